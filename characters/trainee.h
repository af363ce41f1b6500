#pragma once
// The training character: a plain PlayerControl with one swing, one mana skill on the ground and
// in the air, and the stats of the chosen character's table row. It stands in for every kit not
// built yet and lets each base behaviour be seen and tested.
#include "characters/player_control.h"

class Damager;

class Trainee : public PlayerControl {
 public:
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 18.f;

  eng::Ref<Damager> hitbox;
  eng::Ref<Damager> spellBox;

  void Upgrade() override;
  void CharSkill() override;
  void SetAtkRelational(float _atk) override;

  static void RegisterTemplate();
};
