#pragma once
// Character 2's clone attack: while he lives, each time its cooldown slot comes round a clone of
// his spirit is left where he stands; the clone strikes the first foe that comes close, or fades.
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class PlayerCD;
class SimpleObjectPooler;
class Damager;

class WukongsCommand : public eng::Component {
 public:
  static constexpr int kIcon = 2;
  static constexpr float kCooldown = 5.f;

  eng::RoutineHandle fireCoroutine;
  eng::Ref<PlayerCD> playerCD;
  int dmg = 0;
  eng::Ref<SimpleObjectPooler> poller;
  eng::AudioClip se;
  eng::Ref<eng::Object> go;
  eng::Wait wfs01f{0.1f};

  void OnEnable() override;
  void OnDisable() override;

  void Init();
  void SetDmg(float _atk);
  void ReductionCD(int _cd);
  void PlayerDeath();

 private:
  eng::Routine Fire();
  void Stop();
  eng::Event<>::Token deathToken_ = 0;
};

class SilverChariotJumpJump : public eng::Component {
 public:
  static constexpr float kReach = 2.f;
  static constexpr float kLifetime = 10.f;

  std::uint32_t targetLayer = 0;
  eng::Ref<Damager> damager;
  eng::Wait lifetime{kLifetime};
  eng::Ref<eng::Animator> _animator;
  bool _hasAttacked = false;
  eng::RoutineHandle lifeCoroutine;

  SilverChariotJumpJump();

  void OnCreate() override;
  void OnEnable() override;
  void Update() override;

  void TriggerAttack();
  void SetDmg(int i);
  // The end of its strike or fade clip: back to the pool.
  void AnimEnd();

 private:
  eng::Routine Life();
};
