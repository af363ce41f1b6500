#pragma once
// A wheel on a suspension: holds the connected body's anchor on a line through this body's
// anchor along `axis`, lets it spin, and can drive that spin with a motor.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace eng {

struct JointMotor {
  float motorSpeed = 0;      // degrees per second of the connected body relative to this one
  float maxMotorTorque = 0;  // newton-metres
};

class WheelJoint : public Component {
 public:
  WheelJoint() = default;
  explicit WheelJoint(Body* connected) : connected_(connected) {}
  ~WheelJoint() override;

  // The wheel; none ties the joint to the world.
  Body* connectedBody() const { return connected_.get(); }
  void SetConnectedBody(Body* body);
  // In this object's local space (mirror and scale apply).
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);
  // In the connected body's local space; computed from `anchor` while auto-configured.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConnected_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  // Suspension direction in this object's local space.
  Vec2 axis() const { return axis_; }
  void SetAxis(Vec2 axis);
  bool enableCollision() const { return collide_; }
  void SetEnableCollision(bool on);

  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor motor() const { return motor_; }
  // Also turns the motor on.
  void SetMotor(JointMotor motor);
  float motorSpeed() const { return motor_.motorSpeed; }
  void SetMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return motor_.maxMotorTorque; }
  void SetMaxMotorTorque(float torque);

  float suspensionFrequency() const { return frequency_; }  // hertz; 0 lets the wheel slide freely
  void SetSuspensionFrequency(float hertz);
  float suspensionDampingRatio() const { return dampingRatio_; }
  void SetSuspensionDampingRatio(float ratio);

  // Live readings; 0 while the joint does not exist.
  float jointSpeed() const;        // degrees per second
  float jointTranslation() const;  // metres along the axis
  bool IsConnected() const { return link_.joint != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  // The physics world's bookkeeping for this joint, and what it asks of it.
  physics_detail::JointLink& link() { return link_; }
  // Retunes the spring for the masses of the bodies it joins.
  void ApplySuspension();
  // The connected anchor worked out while auto-configured.
  void SetAutoConnectedAnchor(Vec2 anchor) { connectedAnchor_ = anchor; }

 private:
  void Rebuild();
  void ApplyMotor();

  Ref<Body> connected_;
  Vec2 anchor_{0.f};
  Vec2 connectedAnchor_{0.f};
  bool autoConnected_ = true;
  Vec2 axis_{0.f, 1.f};
  bool collide_ = false;
  bool useMotor_ = false;
  JointMotor motor_;
  float frequency_ = 2;
  float dampingRatio_ = 0.7f;
  physics_detail::JointLink link_;
};

}  // namespace eng
