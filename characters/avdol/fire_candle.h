#pragma once
// The walking candle of character 3's double jump: it steps forward on its own, and once a foe
// comes near it runs at it, burning what it touches, until the foe gets away.
#include <cstdint>

#include "characters/player_summon.h"

class Damager;
class BurningExecutor;

class FireCandle : public PlayerSummon {
 public:
  static constexpr float kSearchRadius = 3.f;
  static constexpr float kGiveUpDistance = 10.f;
  static constexpr float kStep = 1.f;
  static constexpr float kChaseSpeed = 2.f;

  std::uint32_t TargetLayerMask = 0;
  eng::Ref<Damager> damager;
  eng::Ref<eng::Collider> _raycast;

  void Init(bool isFR, bool buff, BurningExecutor* e, int dmg);
  void AutoDecision() override;
  void UpdateAction() override;

 private:
  bool TargetGone() const;
  void Settle();
};
