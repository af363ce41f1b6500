#pragma once
// Character 12's spirit: a light, a heavy and a middle hit area, and a critical-hit modifier
// that only the empowering spell switches on.
#include <vector>

#include "characters/player_stand.h"

class Damager;
class CriticalStrike;

class CrazyDiamond : public PlayerStand {
 public:
  static constexpr int kDamagers = 3;
  static constexpr float kCritChance = 0.8f;
  static constexpr float kCritDamage = 2.f;

  std::vector<eng::Ref<Damager>> damager;
  eng::Ref<CriticalStrike> criticalStrike;

  CrazyDiamond();

  void Init();
  void SetCriticalStrike(bool on);
  void SetDmg(float atk);
  void Slam();

  void AnimAttackClear();
};
