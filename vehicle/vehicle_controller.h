#pragma once
// A two-wheeled car: a throttle that ramps toward the driver's input, one motor shared by both
// wheel joints, ground probes that decide whether the car sits safely on its wheels, and air control
// with a spin cap for when it does not. A driver component writes `inputF`.
#include <array>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

class VehicleRider;

class VehicleController : public eng::Component {
 public:
  static constexpr float kMotorTorque = 10000.f;
  static constexpr float kSafeAngle = 30.f;  // degrees either side of level
  static constexpr float kSafeGravity = 0.5f;
  static constexpr float kAirGravity = 0.2f;

  eng::Ref<eng::SpriteRenderer> bodywork;
  std::array<eng::SpritePtr, 2> bodyworkSkin{};
  std::array<eng::Ref<eng::SpriteRenderer>, 2> tire;
  std::array<eng::SpritePtr, 2> tireSkin{};
  eng::Ref<VehicleRider> vehicleRider;
  eng::Ref<eng::SpriteRenderer> rider;
  std::array<eng::Ref<eng::WheelJoint>, 2> wheelJoint2Ds;
  int speedMax = 0;
  float speedAcceleration = 0.f;
  float speedCur = 0.f;
  eng::JointMotor motor;
  std::array<eng::Ref<eng::Object>, 4> groundCheck;
  bool groundedF = false;
  bool groundedB = false;
  int rotate = 0;
  int curRotate = 0;
  eng::Ref<eng::Body> rb;
  float eulerAngles = 0.f;
  float maxRotationSpeed = 180.f;
  float inputF = 0.f;
  bool safe = false;

  void OnCreate() override;
  void Update() override;

  void InitSkin(int _player);
  void InitPlayerHelmet(int _player, eng::SpritePtr _helmet);
  void InitData(float _mass, int _speedMax, float _speedAcceleration, int _rotate);
  void SetInput(int i) { inputF = static_cast<float>(i); }
  float GetEulerAngles() const { return eulerAngles; }
  bool GetSafe() const { return safe; }

 private:
  bool Probe(int from, int to) const;
};
