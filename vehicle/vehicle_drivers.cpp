/*
 * Each driver finds the car's controller on its own object and rewrites inputF every frame; the
 * computer chooses it from the controller's last computed safe and eulerAngles.
 */
#include "vehicle/vehicle_drivers.h"

#include "shell/input/input_manager.h"
#include "vehicle/vehicle_controller.h"

void VehiclePlayer::OnCreate() {
  carController = object().Get<VehicleController>();
}

void VehiclePlayer::Update() {
  VehicleController* c = carController.get();
  if (!c) return;
  InputManager* in = InputManager::Instance();
  using A = InputSettings::InputAction;
  // Left is tested first, so it wins when both are held.
  if (in && in->IsActionPressed(A::Left))
    c->inputF = -1.f;
  else if (in && in->IsActionPressed(A::Right))
    c->inputF = 1.f;
  else
    c->inputF = 0.f;
}

void VehicleAI::OnCreate() {
  vehicleController = object().Get<VehicleController>();
}

// At 90 degrees it returns -1, lowering the angle to 0; at 270 it returns 1, raising it to 360.
float VehicleAI::RightingInput(float a) {
  if (a < 30.f || a >= 330.f) return 0.f;
  if (a < 180.f) return -1.f;
  return 1.f;
}

void VehicleAI::Update() {
  VehicleController* c = vehicleController.get();
  if (!c) return;
  if (c->safe) {
    const eng::Object* p = player.get();
    // With nobody to chase it waits.
    c->inputF = !p ? 0.f : (p->transform().position().x > transform().position().x ? 1.f : -1.f);
  } else {
    c->inputF = RightingInput(c->eulerAngles);
  }
}
