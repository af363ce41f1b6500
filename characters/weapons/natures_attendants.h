#pragma once
// Card 64: a healer that mends a fifth of the character's health when it falls below 80%, at
// most once per its cooldown. Unlike the attack weapons it keeps going after a death.
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class PlayerCD;
class Unit;

class NaturesAttendants : public eng::Component {
 public:
  static constexpr int kIcon = 14;
  static constexpr float kCooldown = 30.f;
  static constexpr float kLowHealth = 0.8f;
  static constexpr float kHeal = 0.2f;

  eng::AudioClip ac;
  eng::Ref<eng::Animator> anim;
  eng::Ref<Unit> player;
  eng::Wait wfs01f{0.1f};
  eng::Ref<PlayerCD> playerCD;

  void OnEnable() override;
  void OnDisable() override;
  void Init(Unit* _player);
  void CooldownChange(int cd);

 private:
  eng::Routine Healing();
  eng::Event<int>::Token cdToken_ = 0;
};
