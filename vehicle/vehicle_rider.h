#pragma once
// The rider's trigger on a car: anything that reaches it knocks the rider off, which the duel
// hears through its rider event. Which layers can reach it is the scene's collision matrix.
#include "engine/core/engine.h"

class VehicleRider : public eng::Component {
 public:
  int player = 0;  // which car it rides: 0 blue (the player), 1 red (the computer)

  void Init(int _player) { player = _player; }
  void OnTriggerEnter(eng::Collider& other) override;
};
