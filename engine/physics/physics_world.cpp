// The physics service itself: the Box2D world, the layer filter and the order of a fixed step.
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/frame_probe.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/shape_list.h"

namespace eng {

using namespace physics_detail;

// ---- Box2D callbacks ----

struct PhysicsWorld::Listener : b2ContactFilter, b2ContactListener, b2DestructionListener {
  explicit Listener(PhysicsWorld& w) : world(w) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world.ShouldCollide(a, b); }
  bool MayPair(b2Fixture* f) override { return world.MayPair(f); }
  void BeginContact(b2Contact* c) override {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = c->GetManifold()->pointCount;
    Vec2 p = FromB2(wm.points[0]);
    // A contact with two points is reported once, at their middle: (0, 0) and (2, 0) give (1, 0).
    if (n > 1) p = (p + FromB2(wm.points[1])) * 0.5f;
    world.BeginContact(c->GetFixtureA(), c->GetFixtureB(), p, FromB2(wm.normal));
  }
  void EndContact(b2Contact* c) override { world.EndContact(c->GetFixtureA(), c->GetFixtureB()); }
  // Box2D calls this when destroying a body takes its joints along. The joint pointer is dead
  // afterwards, so nobody may keep it.
  void SayGoodbye(b2Joint* j) override { world.JointGone(j); }
  void SayGoodbye(b2Fixture*) override {}
  PhysicsWorld& world;
};

PhysicsWorld::PhysicsWorld(Runtime&) : world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))) {
  listener_ = std::make_unique<Listener>(*this);
  shapes_ = std::make_unique<ShapeList>();
  pass_ = std::make_unique<PassIndex>();
  pass_->fixtures.reserve(2048);
  pass_->hearing.reserve(1024);
  // The world stores these as plain pointers, so listener_ must stay alive for as long as world_
  // is used.
  world_->SetContactFilter(listener_.get());
  world_->SetContactListener(listener_.get());
  world_->SetDestructionListener(listener_.get());
  world_->SetContinuousPhysics(false);
  // Every pair of layers collides until SetLayerCollision says otherwise.
  matrix_.fill(Layers::kAll);
  // Room for a crowded fight's pairs and events up front, so that a busier frame than any
  // before it does not grow them mid-fight.
  pairs_.reserve(1024);
  nextPairs_.reserve(1024);
  queue_.reserve(2048);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive us must not reach a dead world.
  for (Body* b : bodies_) {
    b->link().world = nullptr;
    b->link().host.body = nullptr;
    b->link().colliders.clear();
  }
  for (Collider* c : colliders_) {
    c->link().world = nullptr;
    c->link().fixtures.clear();
    c->link().ownHost.body = nullptr;
    c->link().body = nullptr;
    c->link().host = nullptr;
  }
  for (WheelJoint* j : joints_) {
    j->link().world = nullptr;
    j->link().joint = nullptr;
  }
  for (AreaEffector* e : effectors_) e->link().world = nullptr;
  // Members are destroyed in reverse order, which would free listener_ first. Resetting here lets
  // the world go while its listener still exists.
  world_.reset();
}

Vec2 PhysicsWorld::gravity() const {
  return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 g) {
  world_->SetGravity(ToB2(g));
  // Box2D does not apply gravity to sleeping bodies, so without the wake-up a resting body would
  // ignore the new value.
  for (Body* b : bodies_)
    if (b->link().host.body) b->link().host.body->SetAwake(true);
}

bool PhysicsWorld::continuousPhysics() const {
  return world_->GetContinuousPhysics();
}
void PhysicsWorld::SetContinuousPhysics(bool on) {
  world_->SetContinuousPhysics(on);
}

// ---- layers ----

bool PhysicsWorld::Collides(int a, int b) const {
  return (matrix_[ClampLayer(a)] >> ClampLayer(b)) & 1u;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  // Numbers out of range are refused here, not clamped as in Collides, because clamping would
  // change the rule of some other layer.
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
    Log::Warning("Layer collision " + std::to_string(a) + "/" + std::to_string(b) +
                 " is out of range; ignored");
    return;
  }
  if (collide) {
    // Both rows are written to keep the table symmetric, since Collides reads only one of them.
    // For layers 2 and 5, row 2 gets bit 5 and row 5 gets bit 2.
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  // Box2D keeps the contacts it already has without asking the filter again. Refiltering makes it
  // ask, so pairs already touching follow the new rule too.
  RefilterAll();
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return Collides(a, b);
}

void PhysicsWorld::RefilterAll() {
  for (Collider* c : colliders_)
    for (b2Fixture* f : c->link().fixtures) f->Refilter();
}

// The sides of ShouldCollide that refuse whatever the other fixture is. Box2D skips the pair search
// for such a fixture: with every shot a trigger, that was most of the search.
bool PhysicsWorld::MayPair(b2Fixture* f) {
  Collider* c = ColliderOf(f);
  return c && c->link().world && !c->isTrigger();
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  Collider* a = ColliderOf(fa);
  Collider* b = ColliderOf(fb);
  if (!a || !b || !a->link().world || !b->link().world) return false;
  if (a->isTrigger() || b->isTrigger()) return false;  // our own pass handles triggers
  return Collides(a->object().layer(), b->object().layer());
}

// ---- the fixed step ----

void PhysicsWorld::OnPhysicsStep() {
  std::optional<FrameProbe::Scope> timing(std::in_place, FrameProbe::Stage::PhysicsStep);
  Sync();
  // A layer change alone moves nothing, so Box2D would not notice it. The layer last filtered with
  // is kept in the link, and only colliders that differ are refiltered.
  for (Collider* c : colliders_)
    if (c->object().layer() != c->link().layer) {
      c->link().layer = c->object().layer();
      for (b2Fixture* f : c->link().fixtures) f->Refilter();
    }
  ApplyEffectors();

  const float dt = Clock::kFixedDeltaTime;
  for (Body* b : bodies_) {
    b2Body* bb = b->link().host.body;
    // Skipped before the requests are cleared, so a body with no Box2D body yet keeps its force
    // and move for a later step.
    if (!bb) continue;
    if (b->link().force != Vec2(0.f)) bb->ApplyForceToCenter(ToB2(b->link().force), true);
    if (b->link().torque != 0.f) bb->ApplyTorque(b->link().torque, true);
    // Requests last for one step; left in place they would push again on the next.
    b->link().force = Vec2(0.f);
    b->link().torque = 0;
    if (b->link().hasMove) {
      // A move borrows the body's velocity for one step, so the real one is put aside first and
      // given back after Step.
      b->link().savedVelocity = FromB2(bb->GetLinearVelocity());
      // The speed that covers the remaining way in one step: with a dt of 0.02, a target 0.1 away
      // needs 5 units per second.
      bb->SetLinearVelocity(ToB2((b->link().moveTarget - FromB2(bb->GetPosition())) / dt));
      bb->SetAwake(true);
    }
    if (b->link().hasTurn) {
      b->link().savedAngular = bb->GetAngularVelocity();
      bb->SetAngularVelocity((b->link().turnTarget - bb->GetAngle()) / dt);
      bb->SetAwake(true);
    }
  }

  world_->Step(dt, kVelocityIterations, kPositionIterations);

  for (Body* b : bodies_) {
    b2Body* bb = b->link().host.body;
    if (!bb) continue;
    // Without this the body would keep flying at the borrowed speed after reaching its target.
    if (b->link().hasMove) bb->SetLinearVelocity(ToB2(b->link().savedVelocity));
    if (b->link().hasTurn) bb->SetAngularVelocity(b->link().savedAngular);
    b->link().hasMove = b->link().hasTurn = false;
  }
  // Has to follow Step and the restored velocities, and comes before the trigger pass.
  WriteBack();
  // emplace destroys the first scope before it makes the second, so the two stages are timed one
  // after the other and not nested.
  timing.emplace(FrameProbe::Stage::Triggers);
  TriggerPass();
}

void PhysicsWorld::OnPhysicsCallbacks() {
  FrameProbe::Scope timing(FrameProbe::Stage::TriggerCallbacks);
  // Callbacks run here, outside Step, during which Box2D is locked and refuses to create or
  // destroy bodies.
  DeliverQueue();
}

}  // namespace eng
