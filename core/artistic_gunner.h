#pragma once
// Drawn sound-effect lettering: pooled cells that show a sprite for a while, and a spawner that
// emits one periodically from a fixed place.
#include "core/object_pooler.h"
#include "core/singleton.h"
#include "engine/render/sprite_renderer.h"

class ArtisticGunner : public Singleton<ArtisticGunner> {
 public:
  eng::Ref<SimpleObjectPooler> objectPooler;

  void Fire(const eng::SpritePtr& sprite, float lifetime, eng::Vec2 v2);
  void FireVictory(const eng::SpritePtr& sprite, eng::Vec2 v2) { Fire(sprite, 3.f, v2); }
};

class ArtisticCell : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> spriteRenderer;

  void Init(const eng::SpritePtr& sprite, float lifetime);

 private:
  eng::Routine LifetimeCoroutine(float lifetime);
};

class ArtisticSpawner : public eng::Component {
 public:
  eng::SpritePtr artistic;
  float spawnInterval = 1.f;
  eng::RoutineHandle spawnCoroutine;

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine SpawnTextCoroutine();
};
