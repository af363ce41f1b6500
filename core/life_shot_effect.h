#pragma once
// Afterimage shots: ghosts of the target slide off it and come back while it is stunned.
#include <vector>

#include "core/buff_effect.h"
#include "core/object_pooler.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite_renderer.h"

class Unit;

// One pooled afterimage: slides out, waits, slides back, returns to its pool.
class GiornoLifeShot : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> ghost;
  eng::Vec3 targetPosition{0.f};
  eng::Vec3 initialPosition{0.f};
  bool isMoving = false;
  float moveOutTime = 0.15f;
  float waitTime = 0.f;
  float moveBackTime = 0.3f;

  void OnDisable() override { isMoving = false; }
  void Fire(const eng::SpritePtr& sprite, eng::Object* target, float attackerV2x, float dur, float dix);
  void Initialize(eng::Vec2 targetPos);
  void StartMovementSequence();

 private:
  eng::Routine MovementSequence();
  eng::Routine Move(eng::Vec3 from, eng::Vec3 to, float time);
};

class LifeShotEffect : public BuffEffect {
 public:
  float dur = 0.f;
  void Launch(Unit* target, float _dur);
  void RemoveBuff() override;
};

class LifeShotExecutor : public BuffExecutor {
 public:
  int type = 0;                    // 0 a single shot, otherwise a burst of eight
  std::vector<eng::AudioClip> se;  // 0 for the single shot, 1 for the burst
  eng::SpritePtr artistic;
  eng::Ref<SimpleObjectPooler> giornoLifeShotPooler;
  float dur = 0.f;

  void SetType(int _type) { type = _type; }
  void AddBuff(Unit* target) override;

 private:
  void Throw(Unit& target, float duration, float distance);
};
