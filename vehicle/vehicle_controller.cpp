/*
 * Turns the driver's inputF into motion each frame: a throttle kept within -1 to 1 drives both
 * wheel motors, then the body's angle and the ground probes choose between driving and air
 * handling. OnCreate has to find the body before InitData, which otherwise skips the mass. Until
 * InitData runs, speedMax and rotate are 0, so input neither drives nor turns the car.
 */
#include "vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "vehicle/vehicle_rider.h"

void VehicleController::OnCreate() {
  motor.maxMotorTorque = kMotorTorque;
  rb = object().Get<eng::Body>();
}

void VehicleController::InitSkin(int _player) {
  if (_player < 0 || _player > 1) return;
  if (eng::SpriteRenderer* b = bodywork.get()) b->SetSprite(bodyworkSkin[_player]);
  for (auto& t : tire)
    if (eng::SpriteRenderer* r = t.get()) r->SetSprite(tireSkin[_player]);
}

void VehicleController::InitPlayerHelmet(int _player, eng::SpritePtr _helmet) {
  if (VehicleRider* r = vehicleRider.get()) r->Init(_player);
  if (eng::SpriteRenderer* r = rider.get()) r->SetSprite(std::move(_helmet));
}

void VehicleController::InitData(float _mass, int _speedMax, float _speedAcceleration, int _rotate) {
  if (eng::Body* b = rb.get()) b->SetMass(_mass);
  speedMax = _speedMax;
  speedAcceleration = _speedAcceleration;
  rotate = _rotate;
}

// Casts a line between two groundCheck points, against the Platforms layer alone, so standing on a
// collider of another layer does not count as grounded. A missing point also reads as not
// grounded.
bool VehicleController::Probe(int from, int to) const {
  const eng::Object* a = groundCheck[static_cast<size_t>(from)].get();
  const eng::Object* b = groundCheck[static_cast<size_t>(to)].get();
  if (!a || !b) return false;
  static const uint32_t platforms = eng::Physics::GetMask({"Platforms"});
  const eng::Vec3 pa = a->transform().position();
  const eng::Vec3 pb = b->transform().position();
  return static_cast<bool>(eng::Physics::Linecast({pa.x, pa.y}, {pb.x, pb.y}, platforms));
}

void VehicleController::Update() {
  const float dt = eng::Time::deltaTime();
  // Releasing the input winds the throttle back at the rate it built up, stopping at 0.
  if (inputF != 0.f)
    speedCur = std::clamp(speedCur + dt * speedAcceleration * inputF, -1.f, 1.f);
  else if (speedCur > 0.f)
    speedCur = std::clamp(speedCur - dt * speedAcceleration, 0.f, 1.f);
  else if (speedCur < 0.f)
    speedCur = std::clamp(speedCur + dt * speedAcceleration, -1.f, 0.f);

  // Wheels turn clockwise, so the car rolls toward +x, for a positive throttle.
  motor.motorSpeed = speedCur * -static_cast<float>(speedMax);
  for (auto& j : wheelJoint2Ds)
    if (eng::WheelJoint* w = j.get()) w->SetMotor(motor);

  eng::Body* body = rb.get();
  if (!body) return;
  eulerAngles = std::fmod(body->rotation(), 360.f);
  // fmod keeps the sign, so -10 becomes 350 here. A tiny negative angle can round up to exactly
  // 360, which the next line folds to 0 to keep the range below 360.
  if (eulerAngles < 0.f) eulerAngles += 360.f;
  if (eulerAngles >= 360.f) eulerAngles = 0.f;

  groundedF = Probe(0, 1);
  groundedB = Probe(2, 3);

  float factor = 0.f;
  // Both wheels must touch and the tilt must be under the limit: 20 and 340 degrees pass, exactly
  // 30 does not.
  if (groundedF && groundedB && (eulerAngles < kSafeAngle || eulerAngles > 360.f - kSafeAngle)) {
    body->SetGravityScale(kSafeGravity);
    curRotate = 0;
    safe = true;
  } else {
    body->SetGravityScale(kAirGravity);
    safe = false;
    curRotate = rotate;
    factor = static_cast<float>(rotate);
  }
  // Only a car off its wheels can be turned by the driver.
  body->AddTorque(inputF * factor * dt, eng::ForceMode::Force);

  const float w = body->angularVelocity();
  if (w > maxRotationSpeed)
    body->SetAngularVelocity(maxRotationSpeed);
  else if (w < -maxRotationSpeed)
    body->SetAngularVelocity(-maxRotationSpeed);
}
