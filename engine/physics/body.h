#pragma once
// A rigid body. Colliders on its object and on descendants without a nearer body move with it.
// Units: metres, seconds, kilograms; angles and angular velocity in degrees at this API.

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace eng {

class Body : public Component {
 public:
  Body() : Component(PhysicsRole::Body) {}
  explicit Body(BodyType type) : Component(PhysicsRole::Body), type_(type) {}
  ~Body() override;

  BodyType bodyType() const { return type_; }
  void SetBodyType(BodyType type);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counterclockwise
  void SetAngularVelocity(float degreesPerSecond);

  float mass() const { return mass_; }
  void SetMass(float mass);
  float inertia() const;
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float d);
  float angularDamping() const { return angularDamping_; }
  void SetAngularDamping(float d);

  // Force: accumulated and applied over the next fixed step. Impulse: changes the velocity now.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);

  // Moves through the next fixed step to this pose, pushing what lies in the way (kinematic bodies).
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  // Pose as the physics world sees it (the object's transform until the body exists).
  Vec2 position() const;
  float rotation() const;  // degrees
  bool IsAwake() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The physics world's bookkeeping for this body.
  physics_detail::BodyLink& link() { return link_; }
  const physics_detail::BodyLink& link() const { return link_; }

 private:
  b2Body* b2() const { return link_.host.body; }

  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  physics_detail::BodyLink link_;
};

}  // namespace eng
