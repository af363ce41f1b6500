/*
 * Stores a body's settings in its own fields and, while a Box2D body exists, also passes most
 * changes on to it at once. The fields are read again when the physics world creates that body, so
 * values set earlier still count. Mass is not passed on directly: it raises a dirty flag that the
 * next sync settles. Forces, torques and move targets wait in the link.
 */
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
  if (link_.world) link_.world->RemoveBody(*this);
  PhysicsWorld::ScrubCurrent(this);
}

void Body::OnEnable() {
  Runtime::Get().GetService<PhysicsWorld>().AddBody(*this);
}

void Body::OnDisable() {
  if (link_.world) link_.world->RemoveBody(*this);
}

void Body::OnDestroy() {
  if (PhysicsWorld* w = Runtime::Get().FindService<PhysicsWorld>()) w->FlushRemovalEvents();
}

void Body::SetBodyType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (b2Body* b = b2()) {
    b->SetType(ToB2(type));
    // Box2D recomputes the mass from the fixtures on a type change, so the body's own mass has to
    // be applied again.
    link_.massDirty = true;
    link_.world->MarkDirty();
  }
}

Vec2 Body::velocity() const {
  return b2() ? FromB2(b2()->GetLinearVelocity()) : link_.velocity;
}

void Body::SetVelocity(Vec2 v) {
  link_.velocity = v;
  if (b2Body* b = b2()) b->SetLinearVelocity(ToB2(v));
}

float Body::angularVelocity() const {
  return b2() ? b2()->GetAngularVelocity() * kRad2Deg : link_.angularVelocity;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
  link_.angularVelocity = degreesPerSecond;
  if (b2Body* b = b2()) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Body::SetMass(float mass) {
  // The negated test also catches NaN. A mass of zero would make the division in AddForce blow up.
  if (!(mass > 0.f)) mass = 1e-4f;
  mass_ = mass;
  link_.massDirty = true;
  if (link_.world) link_.world->MarkDirty();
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
    link_.massDirty = true;
    link_.world->MarkDirty();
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
    link_.force += force;
    return;
  }
  // Without a Box2D body the impulse is turned into velocity by hand: 6 on a mass of 2 adds 3, and
  // the body is later created with that velocity.
  if (b2Body* b = b2())
    b->ApplyLinearImpulseToCenter(ToB2(force), true);
  else if (type_ == BodyType::Dynamic)
    link_.velocity += force / mass_;
}

void Body::AddTorque(float torque, ForceMode mode) {
  if (mode == ForceMode::Force) {
    link_.torque += torque;
    return;
  }
  if (b2Body* b = b2()) b->ApplyAngularImpulse(torque, true);
}

void Body::MovePosition(Vec2 position) {
  link_.hasMove = true;
  link_.moveTarget = position;
}

void Body::MoveRotation(float degrees) {
  link_.hasTurn = true;
  // Kept in radians, unlike the link's angular velocity, which is in degrees.
  link_.turnTarget = degrees * kDeg2Rad;
}

Vec2 Body::position() const {
  // Sync may create the Box2D body or move it to a changed transform, so it has to run before b2()
  // is asked.
  if (link_.world) link_.world->Sync();
  return b2() ? FromB2(b2()->GetPosition()) : Vec2(transform().position());
}

float Body::rotation() const {
  if (link_.world) link_.world->Sync();
  return b2() ? b2()->GetAngle() * kRad2Deg : transform().eulerAngles().z;
}

bool Body::IsAwake() const {
  return b2() && b2()->IsAwake();
}

void Body::WakeUp() {
  if (b2Body* b = b2()) b->SetAwake(true);
}

}  // namespace eng
