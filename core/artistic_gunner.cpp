/*
 * Places a pooled cell at a point, gives it a sprite and switches it off again when its lifetime
 * has passed. The spawner's loop feeds the same Fire call for as long as the spawner is enabled.
 */
#include "core/artistic_gunner.h"

void ArtisticGunner::Fire(const eng::SpritePtr& sprite, float lifetime, eng::Vec2 v2) {
  SimpleObjectPooler* pool = objectPooler.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  // With no pool or no free cell the lettering is simply dropped.
  if (!o) return;
  o->transform().SetPosition(eng::Vec3(v2, 0.f));
  o->SetActive(true);
  if (auto* cell = o->Get<ArtisticCell>()) cell->Init(sprite, lifetime);
}

void ArtisticCell::Init(const eng::SpritePtr& sprite, float lifetime) {
  if (!spriteRenderer) spriteRenderer = object().Get<eng::SpriteRenderer>();
  if (eng::SpriteRenderer* sr = spriteRenderer.get()) sr->SetSprite(sprite);
  StartRoutine(LifetimeCoroutine(lifetime));
}

eng::Routine ArtisticCell::LifetimeCoroutine(float lifetime) {
  float elapsed = 0.f;
  while (elapsed < lifetime) {
    elapsed += eng::Time::deltaTime();
    co_await eng::NextFrame{};
  }
  object().SetActive(false);
}

void ArtisticSpawner::OnEnable() {
  if (!spawnCoroutine) spawnCoroutine = StartRoutine(SpawnTextCoroutine());
}

void ArtisticSpawner::OnDisable() {
  if (spawnCoroutine) StopRoutine(spawnCoroutine);
  // Cleared so that the next OnEnable starts a new loop.
  spawnCoroutine = {};
}

eng::Routine ArtisticSpawner::SpawnTextCoroutine() {
  for (;;) {
    // Waiting first puts the first lettering one interval after enabling.
    co_await eng::Wait{spawnInterval};
    eng::Vec3 p = transform().position();
    if (ArtisticGunner* g = ArtisticGunner::Instance()) g->Fire(artistic, 1.f, eng::Vec2(p.x, p.y));
  }
}
