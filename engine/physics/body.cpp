#include "engine/physics/body.h"

#include <box2d/box2d.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_list.h"

namespace eng {

using physics_detail::FromB2;
using physics_detail::ToB2;

Body::~Body() {
  if (world_) world_->RemoveBody(*this);
  PhysicsWorld::ScrubCurrent(this);
}

void Body::OnEnable() {
  Runtime::Get().GetService<PhysicsWorld>().AddBody(*this);
}

void Body::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Body::OnDestroy() {
  if (PhysicsWorld* w = Runtime::Get().FindService<PhysicsWorld>()) w->FlushRemovalEvents();
}

void Body::SetBodyType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (b2Body* b = b2()) {
    b->SetType(ToB2(type));
    massDirty_ = true;
    world_->MarkDirty();
  }
}

Vec2 Body::velocity() const {
  return b2() ? FromB2(b2()->GetLinearVelocity()) : velocity_;
}

void Body::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (b2Body* b = b2()) b->SetLinearVelocity(ToB2(v));
}

float Body::angularVelocity() const {
  return b2() ? b2()->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (b2Body* b = b2()) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Body::SetMass(float mass) {
  if (!(mass > 0.f)) mass = 1e-4f;
  mass_ = mass;
  massDirty_ = true;
  if (world_) world_->MarkDirty();
}

float Body::inertia() const {
  return b2() ? b2()->GetInertia() : 0.f;
}

void Body::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (b2Body* b = b2()) b->SetGravityScale(scale);
}

void Body::SetFreezeRotation(bool freeze) {
  if (freeze == freezeRotation_) return;
  freezeRotation_ = freeze;
  if (b2Body* b = b2()) {
    b->SetFixedRotation(freeze);  // resets the mass data
    massDirty_ = true;
    world_->MarkDirty();
  }
}

void Body::SetLinearDamping(float d) {
  linearDamping_ = d;
  if (b2Body* b = b2()) b->SetLinearDamping(d);
}

void Body::SetAngularDamping(float d) {
  angularDamping_ = d;
  if (b2Body* b = b2()) b->SetAngularDamping(d);
}

void Body::AddForce(Vec2 force, ForceMode mode) {
  if (mode == ForceMode::Force) {
    force_ += force;
    return;
  }
  if (b2Body* b = b2())
    b->ApplyLinearImpulseToCenter(ToB2(force), true);
  else if (type_ == BodyType::Dynamic)
    velocity_ += force / mass_;
}

void Body::AddTorque(float torque, ForceMode mode) {
  if (mode == ForceMode::Force) {
    torque_ += torque;
    return;
  }
  if (b2Body* b = b2()) b->ApplyAngularImpulse(torque, true);
}

void Body::MovePosition(Vec2 position) {
  hasMove_ = true;
  moveTarget_ = position;
}

void Body::MoveRotation(float degrees) {
  hasTurn_ = true;
  turnTarget_ = degrees * kDeg2Rad;
}

Vec2 Body::position() const {
  if (world_) world_->Sync();
  return b2() ? FromB2(b2()->GetPosition()) : Vec2(transform().position());
}

float Body::rotation() const {
  if (world_) world_->Sync();
  return b2() ? b2()->GetAngle() * kRad2Deg : transform().eulerAngles().z;
}

bool Body::IsAwake() const {
  return b2() && b2()->IsAwake();
}

void Body::WakeUp() {
  if (b2Body* b = b2()) b->SetAwake(true);
}

}  // namespace eng
