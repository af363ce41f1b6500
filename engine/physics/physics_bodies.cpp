// Bodies and colliders: registration, attaching colliders to bodies, fixtures, mass, and keeping
// Box2D and the transforms in step both ways.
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

void PhysicsWorld::AddBody(Body& b) {
  // A set world pointer means the body is already registered; without this check it would enter
  // bodies_ twice.
  if (b.link().world) return;
  b.link().world = this;
  b.link().order = nextOrder_++;
  b.link().host.object = &b.object();
  b.link().massDirty = true;
  bodies_.push_back(&b);
  // No Box2D body is made here. The flag sends the next Sync through the full walk, where
  // UpdateHost creates it.
  structureDirty_ = true;
  b.object().transform().WatchForPhysics();
  // Colliders below may now belong to this body.
  MarkAttachDirtyBelow(b.object());
}

void PhysicsWorld::RemoveBody(Body& b) {
  if (b.link().world != this) return;
  if (b2Body* bb = b.link().host.body) {
    // Saved before the Box2D body goes, so velocity() still answers and a body enabled again
    // resumes its motion.
    b.link().velocity = FromB2(bb->GetLinearVelocity());
    b.link().angularVelocity = bb->GetAngularVelocity() * kRad2Deg;
  }
  // Box2D ends the contacts and joints with the body; the colliders find a new host at the next sync.
  DestroyHostBody(b.link().host);
  for (Collider* c : b.link().colliders) {
    // The fixtures were freed together with the Box2D body, so their pointers are only dropped;
    // calling DestroyFixtures here would touch freed memory.
    c->link().fixtures.clear();
    c->link().body = nullptr;
    c->link().host = nullptr;
    c->link().attachDirty = true;
  }
  b.link().colliders.clear();
  std::erase(bodies_, &b);
  b.link().world = nullptr;
  structureDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.link().world) return;
  c.link().world = this;
  c.link().order = nextOrder_++;
  c.link().attachDirty = true;
  c.link().geometryDirty = true;
  colliders_.push_back(&c);
  byLayerDirty_ = true;
  structureDirty_ = true;
  c.object().transform().WatchForPhysics();
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.link().world != this) return;
  // Pairs are ended while the collider still has its body and fixtures, which Detach then clears.
  EndPairsOf(c);
  Detach(c);
  std::erase(colliders_, &c);
  byLayerDirty_ = true;
  c.link().world = nullptr;
  c.link().attachDirty = true;
  c.link().geometryDirty = true;
}

// ---- structure ----

void PhysicsWorld::MarkAttachDirtyBelow(Object& o) {
  // Marks the whole subtree, even colliders that have a nearer body; Resolve finds the same body
  // for those and leaves them attached.
  for (const auto& comp : o.components())
    if (comp->physicsRole() == Component::PhysicsRole::Collider) {
      auto* c = static_cast<Collider*>(comp.get());
      if (c->link().world == this) c->link().attachDirty = true;
    }
  for (Object* child : o.children()) MarkAttachDirtyBelow(*child);
}

Body* PhysicsWorld::NearestBody(Object& from) const {
  for (Object* o = &from; o; o = o->parent())
    for (const auto& comp : o->components())
      if (comp->physicsRole() == Component::PhysicsRole::Body) {
        auto* b = static_cast<Body*>(comp.get());
        // A body that is not registered here or is about to be destroyed is passed over, and the
        // search climbs on to the next one.
        if (b->link().world == this && !b->IsDestroyPending()) return b;
      }
  return nullptr;
}

void PhysicsWorld::Resolve(Collider& c) {
  c.link().attachDirty = false;
  Body* nearest = NearestBody(c.object());
  // Both bodies may be null: a collider that stays static keeps its own host. The host check tells
  // it apart from one never resolved, whose body is null too.
  if (c.link().host && nearest == c.link().body) {
    c.link().geometryDirty = true;  // same body, maybe a new place under it
    return;
  }
  Detach(c);
  c.link().body = nearest;
  if (nearest) {
    nearest->link().colliders.push_back(&c);
    nearest->link().massDirty = true;
    c.link().host = &nearest->link().host;
  } else {
    // A static collider gets a host of its own; SyncCollider later has UpdateHost create the Box2D
    // body for it.
    c.link().ownHost.object = &c.object();
    c.link().host = &c.link().ownHost;
  }
  c.link().geometryDirty = true;
}

void PhysicsWorld::Detach(Collider& c) {
  // Fixtures go first. A static collider's fixtures live on its own host body, and destroying that
  // body first would leave this call with dangling pointers.
  DestroyFixtures(c);
  if (c.link().ownHost.body) DestroyHostBody(c.link().ownHost);
  if (c.link().body) {
    std::erase(c.link().body->link().colliders, &c);
    c.link().body->link().massDirty = true;
    // Nothing may have moved, and without this flag Sync could return early and leave the body
    // with the mass spread of a shape it has lost.
    structureDirty_ = true;
  }
  c.link().body = nullptr;
  c.link().host = nullptr;
  c.link().relChain.clear();
}

void PhysicsWorld::CreateHostBody(Host& h, BodyType type, Body* body) {
  b2BodyDef def;
  def.type = physics_detail::ToB2(type);
  def.position = ToB2(h.position);
  def.angle = h.angle;
  // Box2D keeps this address, so the Host must stay at the same place in memory as long as the
  // body exists.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&h);
  if (body) {
    def.linearVelocity = ToB2(body->link().velocity);
    def.angularVelocity = body->link().angularVelocity * kDeg2Rad;
    def.gravityScale = body->gravityScale();
    def.fixedRotation = body->freezeRotation();
    def.linearDamping = body->linearDamping();
    def.angularDamping = body->angularDamping();
    body->link().massDirty = true;
  }
  h.body = world_->CreateBody(&def);
}

void PhysicsWorld::DestroyHostBody(Host& h) {
  if (!h.body) return;
  world_->DestroyBody(h.body);
  h.body = nullptr;
  h.chain.clear();
}

// Follows the host's object; returns whether its scale or mirror changed (fixtures must follow).
bool PhysicsWorld::UpdateHost(Host& h, BodyType type, Body* body) {
  // An unchanged chain of transforms means that pose and shape both stand, so the matrix work
  // below is skipped.
  if (h.body && CheckChain(h.chain, h.object, nullptr) == ChainState::Same) return false;
  CaptureChain(h.chain, h.object, nullptr);
  Frame f = WorldFrame(*h.object);
  float angle = FrameAngle(f.linear);
  // A Box2D body holds only position and angle. What remains of the matrix once the rotation is
  // taken out (scale, mirror, shear) has to be baked into the fixtures.
  glm::mat2 shape = Rotation(-angle) * f.linear;
  Vec3 s = h.object->transform().localScale();
  // The determinant counts every mirror up the hierarchy, and the object's own mirror cancels out,
  // leaving the parents' sign. Own scale (-1, 1) under a plain parent gives -1 * -1 = 1; own scale
  // (1, 1) under a mirrored parent gives -1, so local and world turns run opposite ways.
  h.turnSign = (glm::determinant(f.linear) < 0.f ? -1.f : 1.f) * (s.x * s.y < 0.f ? -1.f : 1.f);
  bool shapeChanged = !h.body || !Near(shape, h.shape);
  h.shape = shape;
  // NaN or infinity must not reach Box2D. Returning here leaves the stored position and angle
  // alone, and creates no body if there was none.
  if (!Finite(f.position) || !std::isfinite(angle)) {
    Log::WarningOnce("physics:pose:" + h.object->name(),
                     "Object '" + h.object->name() + "' has no finite position; physics keeps its last pose",
                     h.object);
    return false;
  }
  if (!h.body) {
    h.position = f.position;
    h.angle = angle;
    CreateHostBody(h, type, body);
    return true;
  }
  // SetTransform is a teleport, so it is skipped when only the scale changed.
  if (f.position != h.position || angle != h.angle) {
    h.position = f.position;
    h.angle = angle;
    h.body->SetTransform(ToB2(f.position), angle);
    // SetTransform does not wake a sleeping body; a dynamic one lifted off the ground would
    // otherwise hang in the air.
    if (type != BodyType::Static) h.body->SetAwake(true);
  }
  return shapeChanged;
}

void PhysicsWorld::DestroyFixtures(Collider& c) {
  for (b2Fixture* f : c.link().fixtures) f->GetBody()->DestroyFixture(f);
  c.link().fixtures.clear();
}

void PhysicsWorld::BuildFixtures(Collider& c) {
  c.link().geometryDirty = false;
  // The cleared flag is not lost when the host has no body yet: UpdateHost returns true once it
  // creates one, and its callers then mark the geometry dirty again.
  if (!c.link().host || !c.link().host->body) return;
  Host& h = *c.link().host;
  Affine2 toHost;
  if (&c.object() == h.object) {
    toHost.linear = h.shape;
    c.link().relChain.clear();
  } else {
    CaptureChain(c.link().relChain, &c.object(), h.object);
    Frame f = WorldFrame(c.object());
    // Brings the collider into the body's unrotated space: with the host at (5, 0) turned by 90
    // degrees, a collider at (5, 2) gets offset (2, 0). This relies on h.position and h.angle
    // being current, so the host must be synced first.
    glm::mat2 inv = Rotation(-h.angle);
    toHost.linear = inv * f.linear;
    toHost.offset = inv * (f.position - h.position);
  }
  c.link().toHost = toHost;
  ShapeList& list = *shapes_;
  list.items.clear();
  c.AppendShapes(toHost, list);
  if (list.items.empty())
    Log::WarningOnce("physics:shape:" + c.object().name(),
                     "A collider on '" + c.object().name() + "' has no usable shape; it touches nothing",
                     &c.object());

  // Fixtures are reused only if count and types match in order; an outline going from two pieces
  // to three is built anew.
  bool inPlace = !c.link().fixtures.empty() && c.link().fixtures.size() == list.items.size();
  for (size_t i = 0; inPlace && i < list.items.size(); ++i)
    inPlace = c.link().fixtures[i]->GetType() == list.items[i].type();
  if (inPlace) {
    // Same kinds of shapes: reshape in place so contacts carry on without an exit and re-enter.
    for (size_t i = 0; i < list.items.size(); ++i) {
      b2Fixture* f = c.link().fixtures[i];
      const ShapeItem& item = list.items[i];
      switch (item.type()) {
        case b2Shape::e_circle:
          *static_cast<b2CircleShape*>(f->GetShape()) = static_cast<const b2CircleShape&>(item.shape());
          break;
        case b2Shape::e_edge:
          *static_cast<b2EdgeShape*>(f->GetShape()) = static_cast<const b2EdgeShape&>(item.shape());
          break;
        default:
          *static_cast<b2PolygonShape*>(f->GetShape()) = static_cast<const b2PolygonShape&>(item.shape());
          break;
      }
      f->SetFriction(c.friction());
      f->SetRestitution(c.bounciness());
      if (f->IsSensor() != c.isTrigger()) {
        f->SetSensor(c.isTrigger());
        f->Refilter();
      }
    }
    h.body->SetTransform(h.body->GetPosition(), h.body->GetAngle());  // refreshes the broad phase
  } else {
    DestroyFixtures(c);
    for (const ShapeItem& item : list.items) {
      b2FixtureDef def;
      def.shape = &item.shape();
      // One density for all shapes makes their masses proportional to area; ApplyMass then scales
      // the total to the body's own mass.
      def.density = 1.f;
      def.friction = c.friction();
      def.restitution = c.bounciness();
      def.isSensor = c.isTrigger();
      def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
      c.link().fixtures.push_back(h.body->CreateFixture(&def));
    }
  }
  c.link().layer = c.object().layer();
  if (c.link().body) c.link().body->link().massDirty = true;
}

void PhysicsWorld::ApplyMass(Body& b) {
  // Clearing the flag before the checks loses nothing, because creating the Box2D body or changing
  // its type sets it again.
  b.link().massDirty = false;
  b2Body* bb = b.link().host.body;
  if (!bb || bb->GetType() != b2_dynamicBody) return;
  // Shapes give the centre and the spread of the mass; the body's own mass scales it.
  bb->ResetMassData();
  b2MassData md;
  bb->GetMassData(&md);
  if (md.mass > 0.f) {
    // Inertia grows in proportion to mass: shapes weighing 4 with inertia 2, on a body of mass 2,
    // end up with inertia 1.
    md.I *= b.mass() / md.mass;
  } else {
    // With no mass from the shapes there is nothing to scale and the division is avoided. Zero
    // inertia also means that torque cannot turn the body.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = b.mass();
  bb->SetMassData(&md);
}

// The result says whether joints were destroyed and need making again, not whether the body
// changed.
bool PhysicsWorld::SyncBody(Body& b) {
  if (!UpdateHost(b.link().host, b.bodyType(), &b)) return false;
  for (Collider* c : b.link().colliders) c->link().geometryDirty = true;
  // Anchors were baked with the old scale or mirror.
  bool retry = false;
  for (WheelJoint* j : joints_)
    if (j->link().joint && (j->link().joint->GetBodyA() == b.link().host.body ||
                            j->link().joint->GetBodyB() == b.link().host.body)) {
      DestroyJoint(*j);
      retry = true;
    }
  return retry;
}

void PhysicsWorld::SyncCollider(Collider& c, bool unmoved) {
  if (!c.link().host) return;  // never resolved: nothing to follow yet
  // A captured chain of an unmoved transform still matches: comparing it would find it the same.
  if (c.link().host == &c.link().ownHost) {
    if (unmoved && c.link().ownHost.body && !c.link().ownHost.chain.empty()) {
      // the same pose: no new parent, and nothing for Box2D
    } else {
      if (c.link().ownHost.body &&
          CheckChain(c.link().ownHost.chain, c.link().ownHost.object, nullptr) == ChainState::Reparented)
        Resolve(c);  // may now sit under a body
      // Resolve may just have moved the collider to a body's host, so the host is compared again
      // before the static one is updated.
      if (c.link().host == &c.link().ownHost && UpdateHost(c.link().ownHost, BodyType::Static, nullptr))
        c.link().geometryDirty = true;
    }
  } else if (&c.object() != c.link().host->object && !(unmoved && !c.link().relChain.empty())) {
    // This chain ends at the body's object, so moving the body itself changes nothing here; only a
    // move between the collider and its body needs new fixtures.
    switch (CheckChain(c.link().relChain, &c.object(), c.link().host->object)) {
      case ChainState::Same:
        break;
      case ChainState::Moved:
        c.link().geometryDirty = true;
        break;
      case ChainState::Reparented:
        Resolve(c);
        break;
    }
  }
  if (c.link().geometryDirty) BuildFixtures(c);
}

// Only what moved since the last sync, in the order a full walk would take it, so Box2D sees the
// same calls in the same order either way.
void PhysicsWorld::SyncMoved(bool& retryJoints) {
  movedBodies_.clear();
  movedColliders_.clear();
  for (Transform* t : Transform::PhysicsMoved())
    for (const auto& comp : t->object().components()) {
      if (comp->physicsRole() == Component::PhysicsRole::Body) {
        auto* b = static_cast<Body*>(comp.get());
        if (b->link().world == this) movedBodies_.push_back(b);
      } else if (comp->physicsRole() == Component::PhysicsRole::Collider) {
        auto* c = static_cast<Collider*>(comp.get());
        if (c->link().world == this) movedColliders_.push_back(c);
      }
    }
  // Link order is registration order, which is also how bodies_ and colliders_ are arranged, so
  // sorting by it repeats the sequence of the full walk.
  auto byOrder = [](const auto* x, const auto* y) { return x->link().order < y->link().order; };
  std::sort(movedBodies_.begin(), movedBodies_.end(), byOrder);
  for (Body* b : movedBodies_) {
    if (SyncBody(*b)) retryJoints = true;
    for (Collider* c : b->link().colliders)
      if (c->link().geometryDirty) movedColliders_.push_back(c);
  }
  std::sort(movedColliders_.begin(), movedColliders_.end(), byOrder);
  // A collider can be listed both for its own transform and through its body. Order numbers are
  // unique, so the sort puts such duplicates side by side for unique to drop.
  movedColliders_.erase(std::unique(movedColliders_.begin(), movedColliders_.end()), movedColliders_.end());
  for (Collider* c : movedColliders_) {
    SyncCollider(*c);
    if (c->link().body && c->link().body->link().massDirty) ApplyMass(*c->link().body);
  }
  // Catches moved bodies that the collider loop did not reach, such as one without colliders.
  for (Body* b : movedBodies_)
    if (b->link().massDirty) ApplyMass(*b);
}

// Marks the bodies and colliders whose transforms changed since the last sync (every change of
// a transform or of a parent lists it), so a full walk can pass over the rest.
void PhysicsWorld::StampMoved() {
  // Raising the count makes all earlier stamps stale at once, so no flags have to be reset.
  ++structuralSyncs_;
  for (Transform* t : Transform::PhysicsMoved())
    for (const auto& comp : t->object().components()) {
      if (comp->physicsRole() == Component::PhysicsRole::Body) {
        auto* b = static_cast<Body*>(comp.get());
        if (b->link().world == this) b->link().movedSync = structuralSyncs_;
      } else if (comp->physicsRole() == Component::PhysicsRole::Collider) {
        auto* c = static_cast<Collider*>(comp.get());
        if (c->link().world == this) c->link().movedSync = structuralSyncs_;
      }
    }
}

void PhysicsWorld::Sync() {
  if (!structureDirty_ && Transform::PhysicsMoved().empty()) return;
  const bool structural = structureDirty_;
  // Cleared before the work starts, so a flag raised during it, as by Detach inside Resolve, leads
  // to another full walk instead of being lost.
  structureDirty_ = false;

  bool retryJoints = structural;
  if (structural) {
    StampMoved();
    // The order of these passes matters: attachments decide which host a collider uses,
    // BuildFixtures needs the host's new pose, and ApplyMass needs finished fixtures.
    for (Collider* c : colliders_)
      if (c->link().attachDirty) Resolve(*c);
    for (Body* b : bodies_) {
      // Unmoved with a captured chain: its pose and shape stand, and SyncBody would do nothing.
      const Host& h = b->link().host;
      if (h.body && !h.chain.empty() && b->link().movedSync != structuralSyncs_) continue;
      if (SyncBody(*b)) retryJoints = true;
    }
    for (Collider* c : colliders_) SyncCollider(*c, c->link().movedSync != structuralSyncs_);
    for (Body* b : bodies_)
      if (b->link().massDirty) ApplyMass(*b);
  } else {
    SyncMoved(retryJoints);
  }
  Transform::ClearPhysicsMoved();

  for (WheelJoint* j : joints_) {
    if (!j->link().joint) {
      // A missing joint is tried again only after a structural change or when SyncBody has
      // destroyed one, not on each sync.
      if (retryJoints) CreateJoint(*j);
    } else if (j->link().joint->GetBodyA()->GetMass() != j->link().massA ||
               j->link().joint->GetBodyB()->GetMass() != j->link().massB) {
      j->ApplySuspension();
    }
  }
}

void PhysicsWorld::WriteBack() {
  nested_.clear();
  for (Body* b : bodies_) {
    b2Body* bb = b->link().host.body;
    if (!bb || bb->GetType() == b2_staticBody) continue;
    if (b->link().host.object->parent()) {
      // Set aside before the awake check, because a sleeping child still needs correcting when its
      // parent has moved.
      nested_.push_back(b);
      continue;
    }
    if (!bb->IsAwake()) continue;
    Host& h = b->link().host;
    Vec2 p = FromB2(bb->GetPosition());
    float a = bb->GetAngle();
    if (p == h.position && a == h.angle) continue;
    Transform& t = h.object->transform();
    Vec3 lp = t.localPosition(), le = t.localEulerAngles();
    t.SetLocalPosition(Vec3(p, lp.z));
    // The turn since the last stored angle is added to the local z angle, leaving x and y alone:
    // 350 degrees plus a turn of 20 is 370, which fmod brings to 10.
    if (a != h.angle)
      t.SetLocalEulerAngles(Vec3(le.x, le.y, std::fmod(le.z + h.turnSign * (a - h.angle) * kRad2Deg, 360.f)));
    h.position = p;
    h.angle = a;
    // Records the values just written, so the next UpdateHost finds the chain unchanged and does
    // not take the simulated move for an edit to send back to Box2D.
    if (!h.chain.empty())
      h.chain[0] = ChainLink{h.object, t.localPosition(), t.localEulerAngles(), t.localScale()};
  }
  if (nested_.empty()) return;
  // Bodies under other objects (wheels under a car): parents first; each keeps its own simulated
  // pose however its parents moved.
  auto depth = [](const Object* o) {
    int d = 0;
    for (; o->parent(); o = o->parent()) ++d;
    return d;
  };
  // A stable insertion sort: there are few of them, and it needs no scratch memory.
  for (size_t i = 1; i < nested_.size(); ++i) {
    Body* b = nested_[i];
    int d = depth(b->link().host.object);
    size_t k = i;
    // The strict comparison keeps equal depths in their earlier order: depths 2, 1, 1 become 1, 1,
    // 2 without swapping the two 1s.
    for (; k > 0 && depth(nested_[k - 1]->link().host.object) > d; --k) nested_[k] = nested_[k - 1];
    nested_[k] = b;
  }
  for (Body* b : nested_) {
    Host& h = b->link().host;
    b2Body* bb = h.body;
    Vec2 p = FromB2(bb->GetPosition());
    float a = bb->GetAngle();
    bool moved = bb->IsAwake() && (p != h.position || a != h.angle);
    // Even a body that did not move goes on if its chain changed, since a moved parent has carried
    // the object away from its simulated pose.
    if (!moved && CheckChain(h.chain, h.object, nullptr) == ChainState::Same) continue;
    Transform& t = h.object->transform();
    Frame f = WorldFrame(*h.object);
    // Measured afresh, because a parent written earlier in this loop may have turned the object.
    // If the parent turned by 30 degrees while this body stayed at 0, now is 30 and the local
    // angle changes by -30.
    float now = FrameAngle(f.linear);
    Vec3 s = t.localScale();
    float sign = (glm::determinant(f.linear) < 0.f ? -1.f : 1.f) * (s.x * s.y < 0.f ? -1.f : 1.f);
    t.SetPosition(Vec3(p, t.position().z));
    if (a != now) {
      Vec3 le = t.localEulerAngles();
      t.SetLocalEulerAngles(Vec3(le.x, le.y, std::fmod(le.z + sign * (a - now) * kRad2Deg, 360.f)));
    }
    h.position = p;
    h.angle = a;
    h.turnSign = sign;
    // The whole chain is captured, not just the first link as for root objects, because the
    // parents may have moved too.
    CaptureChain(h.chain, h.object, nullptr);
  }
}

}  // namespace eng
