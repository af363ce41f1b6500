#pragma once
// Character 4's spirit: a quick jab and a heavy blow, and every hit heals its owner a little.
#include <vector>

#include "characters/player_stand.h"

class Damager;
class Lifesteal;
class Unit;

class StandTheWorld : public PlayerStand {
 public:
  static constexpr int kDamagers = 2;
  static constexpr float kLifesteal = 0.15f;

  std::vector<eng::Ref<Damager>> damager;
  eng::Ref<Lifesteal> lifesteal;

  StandTheWorld();

  void SetDmg(float atk, Unit* unit);
  void AnimListClear();
};
