#pragma once
// The two drivers of a car: the player's Left and Right actions, or the computer, which drives at
// the player's car on its wheels and turns itself back toward level when it is not.
#include "engine/core/engine.h"

class VehicleController;

class VehiclePlayer : public eng::Component {
 public:
  eng::Ref<VehicleController> carController;

  void OnCreate() override;
  void Update() override;
};

class VehicleAI : public eng::Component {
 public:
  eng::Ref<VehicleController> vehicleController;
  eng::Ref<eng::Object> player;  // the player's car

  void OnCreate() override;
  void Update() override;
  void SetPlayer(eng::Object* go) { player = go; }

  // The input for a car that is not safe, by its angle: back toward level the short way.
  static float RightingInput(float eulerAngles);
};
