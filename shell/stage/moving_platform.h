#pragma once
// A platform that moves along its path. So far only the speed that the player's time stop zeroes
// and restores; the path, easing, waits and riders come with the level-object work.
#include "engine/core/engine.h"

class MovingPlatform : public eng::Component {
 public:
  float MovementSpeed = 0.f;
  float initSpeed = 0.f;

  void OnStart() override { GetInitSpeed(); }
  void GetInitSpeed() { initSpeed = MovementSpeed; }
  void SetSpeedTo0() { MovementSpeed = 0.f; }
  void SetSpeedToInit() { MovementSpeed = initSpeed; }
};
