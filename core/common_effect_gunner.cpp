/*
 * Takes effect objects from pools, places them and switches them on. The usual effects use pools
 * assigned from outside, while SpawnCustomEffect finds or makes a pool for the template it is
 * given. A missing pool, or a pool with nothing to give, means no effect rather than an error. Two
 * of the pooled objects also run logic of their own: StunBar follows its target until the
 * countdown ends, and RockmanIntro is coloured by id before its animation plays. Smoke is a timed
 * routine that fires a gunner instead of using a pool here.
 */
#include "core/common_effect_gunner.h"

#include "core/gunner_velocity.h"
#include "core/unit.h"
#include "shell/audio/sound_manager.h"

eng::Object* CommonEffectGunner::Take(SimpleObjectPooler* pool) {
  return pool ? pool->GetPooledGameObject() : nullptr;
}

// The object is moved before it is activated, so whatever reacts to activation already sees the
// new position instead of the one from its last use.
eng::Object* CommonEffectGunner::Place(SimpleObjectPooler* pool, eng::Vec2 v2) {
  eng::Object* o = Take(pool);
  if (!o) return nullptr;
  o->transform().SetPosition(eng::Vec3(v2, 0.f));
  o->SetActive(true);
  return o;
}

void CommonEffectGunner::Dash(eng::Vec2 v2, bool flip) {
  eng::Object* o = Take(poolerDash.get());
  if (!o) return;
  o->transform().SetPosition(eng::Vec3(v2, 0.f));
  // The dust trails behind the dasher, so it is mirrored when the dasher faces left.
  if (auto* sr = o->Get<eng::SpriteRenderer>()) sr->SetFlipX(!flip);
  o->SetActive(true);
}

void CommonEffectGunner::IceBroken(eng::Vec2 v2) {
  Place(poolerIceBroken.get(), v2);
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(seIceBroken, v2);
}

// The ghost is handed over neither placed nor activated here; the caller does both.
eng::Object* CommonEffectGunner::GetGhost() {
  return Take(poolerGhost.get());
}

void CommonEffectGunner::RockmanIntro(eng::Vec2 v2, int id) {
  eng::Object* o = Place(poolerRockmanIntro.get(), v2);
  if (!o) return;
  // The leading :: is needed because inside this class the plain name means the member function,
  // not the component type.
  if (auto* r = o->Get<::RockmanIntro>()) r->Intro(id);
}

void CommonEffectGunner::RockmanExit(eng::Vec2 v2, int id) {
  eng::Object* o = Place(poolerRockmanIntro.get(), v2);
  if (!o) return;
  if (auto* r = o->Get<::RockmanIntro>()) r->Exit(id);
}

eng::Object* CommonEffectGunner::StunBar(Unit* unit, eng::Transform* target, float duration) {
  eng::Object* o = Take(poolerStunBar.get());
  if (!o) return nullptr;
  if (target) o->transform().SetPosition(target->position());
  // Activation comes before the countdown starts. The countdown may switch the bar off again, and
  // a later SetActive(true) would bring a finished bar back.
  o->SetActive(true);
  if (auto* bar = o->Get<::StunBar>()) bar->Activate(unit, target, duration);
  return o;
}

void CommonEffectGunner::SpawnCustomEffect(const eng::Template& effect, eng::Vec2 position,
                                           const eng::AudioClip& sound) {
  SimpleObjectPooler* pool = GetOrCreateDynamicPool(effect);
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  if (!o) return;
  o->transform().SetPosition(eng::Vec3(position, 0.f));
  o->SetActive(true);
  if (sound)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(sound, position);
}

// An empty template has no pool. Otherwise the template's identity is the key, so repeated
// requests for one template share a pool for as long as that pool exists.
SimpleObjectPooler* CommonEffectGunner::GetOrCreateDynamicPool(const eng::Template& effect) {
  if (effect.IsEmpty()) return nullptr;
  auto it = _dynamicEffectPools.find(effect.identity());
  if (it != _dynamicEffectPools.end()) {
    if (it->second.pool) return it->second.pool.get();
    _dynamicEffectPools.erase(it);  // its pool went with something else; make a new one
  }
  return CreateDynamicPool(effect);
}

SimpleObjectPooler* CommonEffectGunner::CreateDynamicPool(const eng::Template& effect) {
  eng::Object* holder = eng::CreateObject("DynamicPool_" + effect.name());
  if (!_dynamicPoolsParent) _dynamicPoolsParent = &object();
  holder->SetParent(_dynamicPoolsParent.get());
  auto* pool = holder->Add<SimpleObjectPooler>();
  pool->GameObjectToPool = effect;
  // The map entry holds the template as well as the pool; if the template were freed, its address
  // could be reused and lead to the wrong pool.
  _dynamicEffectPools[effect.identity()] = DynamicPool{effect, pool};
  return pool;
}

void CommonEffectGunner::Smoke(float duration, eng::Transform* parentTransform, eng::Rect spawnArea,
                               int shootAngle, float spawnInterval) {
  // The routine gets the object rather than a raw transform pointer, so it can hold a Ref and
  // notice between puffs that the parent is gone.
  StartRoutine(SmokeCoroutine(duration, parentTransform ? &parentTransform->object() : nullptr, spawnArea,
                              shootAngle, spawnInterval));
}

eng::Routine CommonEffectGunner::SmokeCoroutine(float duration, eng::Ref<eng::Object> parent,
                                                eng::Rect spawnArea, int shootAngle, float spawnInterval) {
  float elapsed = 0.f;
  // The first puff comes at once, and elapsed grows only by spawnInterval, which must therefore be
  // positive. A duration of 1 with an interval of 0.25 gives four puffs, at 0, 0.25, 0.5 and 0.75.
  while (elapsed < duration && parent && parent->IsActiveInScene()) {
    // Drawn one at a time: compilers differ in the order they evaluate a call's arguments.
    const float x = eng::Random::Range(spawnArea.x, spawnArea.xMax());
    const float y = eng::Random::Range(spawnArea.y, spawnArea.yMax());
    eng::Vec3 local(x, y, 0.f);
    // The area is in the parent's local space and is converted for each puff, so the smoke follows
    // a moving parent.
    eng::Vec3 world = parent->transform().TransformPoint(local);
    if (GunnerVelocity* g = gunnerSmoke.get()) {
      g->transform().SetPosition(world);
      g->shootAngle = shootAngle;
      g->Fire(true, nullptr);
    }
    co_await eng::Wait{spawnInterval};
    elapsed += spawnInterval;
  }
}

// ---- stun bar ----

void StunBar::Activate(Unit* unit, eng::Transform* target, float duration) {
  _unit = unit;
  _target = target ? &target->object() : nullptr;
  // A reused bar may still be counting; two countdowns would both write the width, and the older
  // one could hide the bar early.
  if (_currentCoroutine) StopRoutine(_currentCoroutine);
  _currentCoroutine = StartRoutine(CountdownCoroutine(duration));
}

eng::Routine StunBar::CountdownCoroutine(float duration) {
  float remaining = duration;
  for (;;) {
    eng::Object* t = _target.get();
    Unit* u = _unit.get();
    if (remaining <= 0.f || !t || !t->IsActiveInScene() || !u || u->CurrentHP <= 0) {
      // The handle is cleared before the bar is hidden, so the next Activate does not try to stop
      // a finished routine.
      _currentCoroutine = {};
      object().SetActive(false);
      co_return;
    }
    transform().SetPosition(t->transform().position());
    remaining -= eng::Time::deltaTime();
    // With 0.5 s left of 2 s the value is 0.25. The last step can take remaining below zero, and
    // the clamp keeps the width from turning negative.
    value = eng::Clamp01(eng::SafeDiv(remaining, duration));
    if (eng::Object* s = slider.get()) {
      eng::Vec3 sc = s->transform().localScale();
      s->transform().SetLocalScale(eng::Vec3(value, sc.y, sc.z));
    }
    co_await eng::NextFrame{};
  }
}

// ---- beam-in and beam-out ----

void RockmanIntro::Intro(int id) {
  Color(id);
  if (eng::Animator* a = anim.get()) a->Play("intro");
}

void RockmanIntro::Exit(int id) {
  Color(id);
  if (eng::Animator* a = anim.get()) a->Play("exit");
}

void RockmanIntro::Color(int id) {
  const Color32* c0 = nullptr;
  const Color32* c1 = nullptr;
  switch (id) {
    case 0:
      c0 = &rockmanC0, c1 = &rockmanC1;
      break;
    case 1:
      c0 = &rikielC0, c1 = &rikielC1;
      break;
    case 2:
      c0 = &ungaloC0, c1 = &ungaloC1;
      break;
    case 3:
      c0 = &versusC0, c1 = &versusC1;
      break;
    case 4:
      c0 = &pucciC0, c1 = &pucciC1;
      break;
    case 5:
      c0 = &ansC0, c1 = &ansC1;
      break;
    case 6:
      c0 = &wetC0, c1 = &wetC1;
      break;
    default:
      // An unknown id leaves both parts in the colours they already have, on a reused object those
      // of its last use; the animation still plays.
      return;
  }
  if (eng::SpriteRenderer* s = part[0].get()) s->SetColor(c0->ToColor());
  if (eng::SpriteRenderer* s = part[1].get()) s->SetColor(c1->ToColor());
}
