#pragma once
// A map shooter that fires at two alternating intervals and holds still in the player's time stop.
#include <array>

#include "engine/core/engine.h"

class GunnerVelocity;

class PopComponent : public eng::Component {
 public:
  eng::Ref<GunnerVelocity> gunnerVelocity;
  std::array<float, 2> attackSpeed{1.f, 1.f};
  float attackTimer = 0.f;
  int type = 0;
  bool playerTheWorld = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTheWorld(bool b) { playerTheWorld = b; }

 private:
  eng::Event<bool>::Token token_ = 0;
};
