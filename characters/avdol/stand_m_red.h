#pragma once
// Character 3's spirit: a punch through one of two hit areas (the second, wider one once the
// skill slot asks for it), and the fire ankh it throws on the skill.
#include <vector>

#include "characters/player_stand.h"
#include "core/gunner_velocity.h"

class Damager;
class BurningExecutor;

// The ankh spawner: a damage spawner whose shots may also set the target burning.
class FireAnkh : public GunnerVelocityDmg {
 public:
  bool buff = false;
  eng::Ref<BurningExecutor> buffBurning;

  void Init(bool _buff, BurningExecutor* e);
  void SetBullet(int sa, bool isFacingRight) override;
};

class StandMRed : public PlayerStand {
 public:
  std::vector<eng::Ref<Damager>> damager;  // normal, strengthened
  eng::Ref<FireAnkh> gunnerSpell;
  eng::Ref<BurningExecutor> buffBurning;

  StandMRed();

  void SetDmg(float atk);
  void AttackBuffEnable();
  void BurningEnable(BurningExecutor* e);

  void AnimSpellShoot();
};
