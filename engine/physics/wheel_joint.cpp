/*
 * Keeps a wheel joint's settings in the component and carries them to the Box2D joint held in
 * link_. Body, anchor, axis and collision changes go through Rebuild, which has the world destroy
 * the joint and marks it dirty; motor and suspension changes are pushed into the live joint. While
 * no joint exists, setters just store their value.
 */
#include "engine/physics/wheel_joint.h"

#include <box2d/box2d.h>

#include "engine/core/runtime.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {
// The downcast is unchecked, so pass only the joint from this component's own link.
b2WheelJoint* Wheel(b2Joint* j) {
  return static_cast<b2WheelJoint*>(j);
}
}  // namespace

WheelJoint::~WheelJoint() {
  if (link_.world) link_.world->RemoveJoint(*this);
}

void WheelJoint::OnEnable() {
  Runtime::Get().GetService<PhysicsWorld>().AddJoint(*this);
}

void WheelJoint::OnDisable() {
  if (link_.world) link_.world->RemoveJoint(*this);
}

void WheelJoint::Rebuild() {
  if (!link_.world) return;
  link_.world->DestroyJoint(*this);
  link_.world->MarkDirty();
}

void WheelJoint::SetConnectedBody(Body* body) {
  // Setting the same body again keeps the live joint and its motion state.
  if (connected_.get() == body) return;
  connected_ = body;
  Rebuild();
}

void WheelJoint::SetAnchor(Vec2 anchor) {
  anchor_ = anchor;
  Rebuild();
}

void WheelJoint::SetConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  // An explicit anchor ends auto-configuration, whose result would otherwise be stored over it.
  autoConnected_ = false;
  Rebuild();
}

void WheelJoint::SetAutoConfigureConnectedAnchor(bool on) {
  autoConnected_ = on;
  Rebuild();
}

void WheelJoint::SetAxis(Vec2 axis) {
  axis_ = axis;
  Rebuild();
}

void WheelJoint::SetEnableCollision(bool on) {
  collide_ = on;
  Rebuild();
}

void WheelJoint::ApplyMotor() {
  if (!link_.joint) return;
  b2WheelJoint* w = Wheel(link_.joint);
  w->EnableMotor(useMotor_);
  // Box2D works in radians: 180 degrees per second becomes about 3.14.
  w->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
  w->SetMaxMotorTorque(motor_.maxMotorTorque);
  // The solver skips sleeping bodies, so a resting vehicle would not respond to its motor.
  if (useMotor_) {
    w->GetBodyA()->SetAwake(true);
    w->GetBodyB()->SetAwake(true);
  }
}

void WheelJoint::ApplySuspension() {
  if (!link_.joint) return;
  b2WheelJoint* w = Wheel(link_.joint);
  float stiffness = 0, damping = 0;
  // At frequency 0 both values stay 0, so no spring acts. With 2 Hz, ratio 0.7 and a reduced mass
  // of 1 kg, stiffness is about 158 and damping about 17.6.
  if (frequency_ > 0.f)
    b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, w->GetBodyA(), w->GetBodyB());
  w->SetStiffness(stiffness);
  w->SetDamping(damping);
  // Stiffness and damping fit only these masses, so they are recorded with the tuning.
  link_.massA = w->GetBodyA()->GetMass();
  link_.massB = w->GetBodyB()->GetMass();
}

void WheelJoint::SetUseMotor(bool on) {
  useMotor_ = on;
  ApplyMotor();
}

void WheelJoint::SetMotor(JointMotor motor) {
  motor_ = motor;
  useMotor_ = true;
  ApplyMotor();
}

void WheelJoint::SetMotorSpeed(float degreesPerSecond) {
  motor_.motorSpeed = degreesPerSecond;
  ApplyMotor();
}

void WheelJoint::SetMaxMotorTorque(float torque) {
  motor_.maxMotorTorque = torque;
  ApplyMotor();
}

void WheelJoint::SetSuspensionFrequency(float hertz) {
  frequency_ = hertz;
  ApplySuspension();
}

void WheelJoint::SetSuspensionDampingRatio(float ratio) {
  dampingRatio_ = ratio;
  ApplySuspension();
}

float WheelJoint::jointSpeed() const {
  return link_.joint ? Wheel(link_.joint)->GetJointAngularSpeed() * kRad2Deg : 0.f;
}

float WheelJoint::jointTranslation() const {
  return link_.joint ? Wheel(link_.joint)->GetJointTranslation() : 0.f;
}

}  // namespace eng
