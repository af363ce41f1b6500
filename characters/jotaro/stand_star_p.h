#pragma once
// Character 0's spirit: four hit areas switched by its own animation, a critical-hit modifier,
// and the picture it leaves behind on an air jump.
#include <array>
#include <vector>

#include "characters/player_stand.h"
#include "engine/render/sprite.h"

class Damager;
class CriticalStrike;

class StandStarP : public PlayerStand {
 public:
  static constexpr int kDamagers = 4;
  static constexpr float kCritChance = 0.2f;
  static constexpr float kCritDamage = 2.f;
  static constexpr float kArtisticLifetime = 0.5f;

  std::vector<eng::Ref<Damager>> damager;
  eng::SpritePtr artistic;
  eng::Ref<CriticalStrike> criticalStrike;
  int facetsSelect = 0;

  StandStarP();

  // The facet's look and whether hits may be critical.
  void Init(int _facetsSelect, bool critical);
  void SetDmg(float atk);

  void AnimAttackClear();
  void AnimJumpJumpArt();
};
