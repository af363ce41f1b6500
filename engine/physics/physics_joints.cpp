// Wheel joints and area effectors.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_list.h"

namespace eng {

using namespace physics_detail;

// ---- registration ----

void PhysicsWorld::AddJoint(WheelJoint& j) {
  // A joint registered with any world, this one included, is left alone, so moving it takes
  // RemoveJoint on the old world first.
  if (j.link().world) return;
  j.link().world = this;
  joints_.push_back(&j);
  structureDirty_ = true;
}

void PhysicsWorld::RemoveJoint(WheelJoint& j) {
  if (j.link().world != this) return;
  // Must come before the wheel is forgotten: the Box2D joint holds a raw pointer to it in its user
  // data.
  DestroyJoint(j);
  std::erase(joints_, &j);
  j.link().world = nullptr;
}

void PhysicsWorld::AddEffector(AreaEffector& e) {
  if (e.link().world) return;
  e.link().world = this;
  effectors_.push_back(&e);
}

void PhysicsWorld::RemoveEffector(AreaEffector& e) {
  if (e.link().world != this) return;
  std::erase(effectors_, &e);
  e.link().world = nullptr;
}

// ---- joints ----

b2Body* PhysicsWorld::GroundBody() {
  if (!ground_) {
    // A default definition gives a static body at the origin, unrotated, so its local points equal
    // world points.
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
  }
  return ground_;
}

void PhysicsWorld::CreateJoint(WheelJoint& j) {
  if (j.link().joint) return;
  Body* a = NearestBody(j.object());
  if (!a) {
    Log::WarningOnce(
        "physics:jointbody:" + j.object().name(),
        "Wheel joint on '" + j.object().name() + "' has no Body on its object or parents; it waits for one",
        &j.object());
    return;
  }
  // Without a Box2D body on both ends nothing is made, and the link stays null so that a later
  // call can try again.
  if (!a->link().host.body) return;
  b2Body* ba = a->link().host.body;
  Body* conn = j.connectedBody();
  b2Body* bb = nullptr;
  if (conn) {
    if (conn->link().world != this || !conn->link().host.body) return;  // waits for the wheel
    bb = conn->link().host.body;
  } else {
    bb = GroundBody();
  }
  if (bb == ba) {
    Log::WarningOnce("physics:joint:" + j.object().name(),
                     "Wheel joint on '" + j.object().name() + "' is connected to its own body; ignored",
                     &j.object());
    return;
  }
  glm::mat4 m = j.object().transform().worldMatrix();
  // w = 1 lets the translation move the anchor; the axis below uses w = 0, so only rotation and
  // scale reach it.
  Vec2 anchor = Vec2(m * glm::vec4(j.anchor(), 0.f, 1.f));
  Vec2 axis = Vec2(m * glm::vec4(j.axis(), 0.f, 0.f));
  // A zero axis or a collapsed scale cannot be normalized, so world up stands in.
  axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec2(0.f, 1.f);
  b2WheelJointDef def;
  def.bodyA = ba;
  def.bodyB = bb;
  def.localAnchorA = ba->GetLocalPoint(ToB2(anchor));
  if (conn && !j.autoConfigureConnectedAnchor()) {
    Vec3 wb = conn->object().transform().TransformPoint(Vec3(j.connectedAnchor(), 0.f));
    def.localAnchorB = bb->GetLocalPoint(b2Vec2(wb.x, wb.y));
  } else {
    // Both anchors start at the same world point; with a connected body, that point is also
    // written back to the wheel in that object's local space.
    def.localAnchorB = bb->GetLocalPoint(ToB2(anchor));
    if (conn)
      j.SetAutoConnectedAnchor(Vec2(conn->object().transform().InverseTransformPoint(Vec3(anchor, 0.f))));
  }
  def.localAxisA = ba->GetLocalVector(ToB2(axis));
  def.enableMotor = j.useMotor();
  // Degrees per second become radians: 360 turns into about 6.28.
  def.motorSpeed = j.motor().motorSpeed * kDeg2Rad;
  def.maxMotorTorque = j.motor().maxMotorTorque;
  def.collideConnected = j.enableCollision();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
  j.link().joint = world_->CreateJoint(&def);
  j.ApplySuspension();
}

void PhysicsWorld::DestroyJoint(WheelJoint& j) {
  if (!j.link().joint) return;
  world_->DestroyJoint(j.link().joint);
  j.link().joint = nullptr;
}

// Clears the link without destroying anything, so a later DestroyJoint on this wheel returns early
// instead of passing Box2D a dead pointer.
void PhysicsWorld::JointGone(b2Joint* joint) {
  if (auto* j = reinterpret_cast<WheelJoint*>(joint->GetUserData().pointer)) j->link().joint = nullptr;
  structureDirty_ = true;
}

// ---- effectors ----

void PhysicsWorld::ApplyEffectors() {
  std::vector<b2Body*>& pushed = pushed_;
  for (AreaEffector* e : effectors_) {
    if (e->forceMagnitude() == 0.f) continue;
    float rad = e->forceAngle() * kDeg2Rad;
    Vec2 dir(Cos(rad), Sin(rad));
    if (!e->useGlobalAngle()) {
      Vec2 d = Vec2(e->object().transform().worldMatrix() * glm::vec4(dir, 0.f, 0.f));
      // Normalizing keeps the object's scale out of the force: angle 0 on an object turned 90
      // degrees pushes along (0, 1) at the plain magnitude.
      if (glm::length(d) > 1e-6f) dir = glm::normalize(d);
    }
    // Emptied per effector, so one effector pushes a body once, while several effectors add up.
    pushed.clear();
    for (const auto& comp : e->object().components()) {
      if (comp->physicsRole() != Component::PhysicsRole::Collider) continue;
      auto* tc = static_cast<Collider*>(comp.get());
      if (tc->link().world != this || !tc->isTrigger()) continue;
      for (b2Fixture* f : tc->link().fixtures) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        Bounds bounds = TightBounds(*f->GetShape(), xf);
        // Returning true only moves the query on to the next fixture; a body counts once it
        // reaches pushed.
        Query(*world_, bounds.box, [&](b2Fixture* g) {
          b2Body* gb = g->GetBody();
          if (gb->GetType() != b2_dynamicBody || gb == f->GetBody()) return true;
          Collider* c = ColliderOf(g);
          // A collider on layer 3 needs bit 3 (value 8) in the mask; an out-of-range layer is
          // tested as layer 0.
          if (c->isTrigger() || !((e->colliderMask() >> ClampLayer(c->object().layer())) & 1u)) return true;
          if (std::find(pushed.begin(), pushed.end(), gb) != pushed.end()) return true;
          const b2Transform& gxf = gb->GetTransform();
          // The query matches Box2D's fattened boxes, so the shapes themselves still need testing.
          if (Overlaps(bounds, *f->GetShape(), xf, TightBounds(*g->GetShape(), gxf), *g->GetShape(), gxf))
            pushed.push_back(gb);
          return true;
        });
      }
    }
    b2Vec2 force = ToB2(dir * e->forceMagnitude());
    // Pushing at the center of mass adds no spin, and true wakes sleeping bodies.
    for (b2Body* gb : pushed) gb->ApplyForceToCenter(force, true);
  }
}

}  // namespace eng
