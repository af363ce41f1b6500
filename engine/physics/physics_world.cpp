#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/shape_list.h"

namespace eng {

using namespace physics_detail;

namespace {

// Casts longer than this are cut short (an infinite cast would poison the tree's bounds).
constexpr float kMaxCastDistance = 1e5f;

Collider* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

int ClampLayer(int layer) {
  return layer < 0 || layer >= Layers::kCount ? 0 : layer;
}

template <class F>
struct QueryFn : b2QueryCallback {
  explicit QueryFn(F f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
  F fn;
};
template <class F>
void Query(b2World& w, const b2AABB& box, F fn) {
  QueryFn<F> cb(std::move(fn));
  w.QueryAABB(&cb, box);
}

template <class F>
struct RayFn : b2RayCastCallback {
  explicit RayFn(F f) : fn(std::move(f)) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    return fn(fixture, point, normal, fraction);
  }
  F fn;
};

// ---- transform chains ----

enum class ChainState { Same, Moved, Reparented };

bool LinkMatches(const ChainLink& l, const Object* o) {
  const Transform& t = o->transform();
  return l.position == t.localPosition() && l.euler == t.localEulerAngles() && l.scale == t.localScale();
}

// Compares the objects from start up to (not including) stop with what was captured.
ChainState CheckChain(const std::vector<ChainLink>& chain, const Object* start, const Object* stop) {
  ChainState state = ChainState::Same;
  size_t i = 0;
  for (const Object* o = start; o != stop; o = o->parent(), ++i) {
    if (!o || i >= chain.size() || chain[i].object != o) return ChainState::Reparented;
    if (state == ChainState::Same && !LinkMatches(chain[i], o)) state = ChainState::Moved;
  }
  return i == chain.size() ? state : ChainState::Reparented;
}

void CaptureChain(std::vector<ChainLink>& chain, const Object* start, const Object* stop) {
  chain.clear();
  for (const Object* o = start; o && o != stop; o = o->parent()) {
    const Transform& t = o->transform();
    chain.push_back({o, t.localPosition(), t.localEulerAngles(), t.localScale()});
  }
}

struct Frame {
  Vec2 position;
  glm::mat2 linear;
};

Frame WorldFrame(const Object& o) {
  glm::mat4 m = o.transform().worldMatrix();
  return {Vec2(m[3]), glm::mat2(Vec2(m[0]), Vec2(m[1]))};
}

glm::mat2 Rotation(float a) {
  float c = std::cos(a), s = std::sin(a);
  return glm::mat2(c, s, -s, c);
}

// Box2D angle of a frame: the direction of its x axis, or of -x when the frame is mirrored, so
// that a mirror stays in the baked shape and turns stay turns.
float FrameAngle(const glm::mat2& l) {
  Vec2 x = l[0];
  if (glm::determinant(l) < 0.f) x = -x;
  if (x.x * x.x + x.y * x.y < 1e-12f) return 0.f;
  return std::atan2(x.y, x.x);
}

bool Near(const glm::mat2& a, const glm::mat2& b) {
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r)
      if (std::fabs(a[c][r] - b[c][r]) > 1e-4f * (1.f + std::fabs(b[c][r]))) return false;
  return true;
}

bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// ---- Box2D callbacks ----

struct PhysicsWorld::Listener : b2ContactFilter, b2ContactListener, b2DestructionListener {
  explicit Listener(PhysicsWorld& w) : world(w) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world.ShouldCollide(a, b); }
  void BeginContact(b2Contact* c) override {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = c->GetManifold()->pointCount;
    Vec2 p = FromB2(wm.points[0]);
    if (n > 1) p = (p + FromB2(wm.points[1])) * 0.5f;
    world.BeginContact(c->GetFixtureA(), c->GetFixtureB(), p, FromB2(wm.normal));
  }
  void EndContact(b2Contact* c) override { world.EndContact(c->GetFixtureA(), c->GetFixtureB()); }
  void SayGoodbye(b2Joint* j) override { world.JointGone(j); }
  void SayGoodbye(b2Fixture*) override {}
  PhysicsWorld& world;
};

PhysicsWorld::PhysicsWorld(Runtime&) : world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))) {
  listener_ = std::make_unique<Listener>(*this);
  world_->SetContactFilter(listener_.get());
  world_->SetContactListener(listener_.get());
  world_->SetDestructionListener(listener_.get());
  world_->SetContinuousPhysics(false);
  matrix_.fill(Layers::kAll);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive us must not reach a dead world.
  for (Body* b : bodies_) {
    b->world_ = nullptr;
    b->host_.body = nullptr;
    b->colliders_.clear();
  }
  for (Collider* c : colliders_) {
    c->world_ = nullptr;
    c->fixtures_.clear();
    c->ownHost_.body = nullptr;
    c->body_ = nullptr;
    c->host_ = nullptr;
  }
  for (WheelJoint* j : joints_) {
    j->world_ = nullptr;
    j->joint_ = nullptr;
  }
  for (AreaEffector* e : effectors_) e->world_ = nullptr;
  world_.reset();
}

Vec2 PhysicsWorld::gravity() const {
  return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 g) {
  world_->SetGravity(ToB2(g));
  for (Body* b : bodies_)
    if (b->host_.body) b->host_.body->SetAwake(true);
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
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
    Log::Warning("Layer collision " + std::to_string(a) + "/" + std::to_string(b) +
                 " is out of range; ignored");
    return;
  }
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  RefilterAll();
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return Collides(a, b);
}

void PhysicsWorld::RefilterAll() {
  for (Collider* c : colliders_)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  Collider* a = ColliderOf(fa);
  Collider* b = ColliderOf(fb);
  if (!a || !b || !a->world_ || !b->world_) return false;
  if (a->trigger_ || b->trigger_) return false;  // our own pass handles triggers
  return Collides(a->object().layer(), b->object().layer());
}

// ---- registration ----

void PhysicsWorld::AddBody(Body& b) {
  if (b.world_) return;
  b.world_ = this;
  b.host_.object = &b.object();
  b.massDirty_ = true;
  bodies_.push_back(&b);
  structureDirty_ = true;
  // Colliders below may now belong to this body.
  for (Collider* c : b.object().GetAllInChildren<Collider>())
    if (c->world_ == this) c->attachDirty_ = true;
}

void PhysicsWorld::RemoveBody(Body& b) {
  if (b.world_ != this) return;
  if (b2Body* bb = b.host_.body) {
    b.velocity_ = FromB2(bb->GetLinearVelocity());
    b.angularVelocity_ = bb->GetAngularVelocity() * kRad2Deg;
  }
  // Box2D ends the contacts and joints with the body; the colliders find a new host at the next sync.
  DestroyHostBody(b.host_);
  for (Collider* c : b.colliders_) {
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->host_ = nullptr;
    c->attachDirty_ = true;
  }
  b.colliders_.clear();
  std::erase(bodies_, &b);
  b.world_ = nullptr;
  structureDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  c.attachDirty_ = true;
  c.geometryDirty_ = true;
  colliders_.push_back(&c);
  structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.world_ != this) return;
  EndPairsOf(c);
  Detach(c);
  std::erase(colliders_, &c);
  c.world_ = nullptr;
  c.attachDirty_ = true;
  c.geometryDirty_ = true;
}

void PhysicsWorld::AddJoint(WheelJoint& j) {
  if (j.world_) return;
  j.world_ = this;
  joints_.push_back(&j);
  structureDirty_ = true;
}

void PhysicsWorld::RemoveJoint(WheelJoint& j) {
  if (j.world_ != this) return;
  DestroyJoint(j);
  std::erase(joints_, &j);
  j.world_ = nullptr;
}

void PhysicsWorld::AddEffector(AreaEffector& e) {
  if (e.world_) return;
  e.world_ = this;
  effectors_.push_back(&e);
}

void PhysicsWorld::RemoveEffector(AreaEffector& e) {
  if (e.world_ != this) return;
  std::erase(effectors_, &e);
  e.world_ = nullptr;
}

// ---- structure ----

Body* PhysicsWorld::NearestBody(Object& from) const {
  for (Object* o = &from; o; o = o->parent())
    for (const auto& comp : o->components())
      if (auto* b = dynamic_cast<Body*>(comp.get()))
        if (b->world_ == this && !b->IsDestroyPending()) return b;
  return nullptr;
}

void PhysicsWorld::Resolve(Collider& c) {
  c.attachDirty_ = false;
  Body* nearest = NearestBody(c.object());
  if (c.host_ && nearest == c.body_) {
    c.geometryDirty_ = true;  // same body, maybe a new place under it
    return;
  }
  Detach(c);
  c.body_ = nearest;
  if (nearest) {
    nearest->colliders_.push_back(&c);
    nearest->massDirty_ = true;
    c.host_ = &nearest->host_;
  } else {
    c.ownHost_.object = &c.object();
    c.host_ = &c.ownHost_;
  }
  c.geometryDirty_ = true;
}

void PhysicsWorld::Detach(Collider& c) {
  DestroyFixtures(c);
  if (c.ownHost_.body) DestroyHostBody(c.ownHost_);
  if (c.body_) {
    std::erase(c.body_->colliders_, &c);
    c.body_->massDirty_ = true;
    structureDirty_ = true;
  }
  c.body_ = nullptr;
  c.host_ = nullptr;
  c.relChain_.clear();
}

void PhysicsWorld::CreateHostBody(Host& h, BodyType type, Body* body) {
  b2BodyDef def;
  def.type = physics_detail::ToB2(type);
  def.position = ToB2(h.position);
  def.angle = h.angle;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&h);
  if (body) {
    def.linearVelocity = ToB2(body->velocity_);
    def.angularVelocity = body->angularVelocity_ * kDeg2Rad;
    def.gravityScale = body->gravityScale_;
    def.fixedRotation = body->freezeRotation_;
    def.linearDamping = body->linearDamping_;
    def.angularDamping = body->angularDamping_;
    body->massDirty_ = true;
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
  if (h.body && CheckChain(h.chain, h.object, nullptr) == ChainState::Same) return false;
  CaptureChain(h.chain, h.object, nullptr);
  Frame f = WorldFrame(*h.object);
  float angle = FrameAngle(f.linear);
  glm::mat2 shape = Rotation(-angle) * f.linear;
  Vec3 s = h.object->transform().localScale();
  h.turnSign = (glm::determinant(f.linear) < 0.f ? -1.f : 1.f) * (s.x * s.y < 0.f ? -1.f : 1.f);
  bool shapeChanged = !h.body || !Near(shape, h.shape);
  h.shape = shape;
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
  if (f.position != h.position || angle != h.angle) {
    h.position = f.position;
    h.angle = angle;
    h.body->SetTransform(ToB2(f.position), angle);
    if (type != BodyType::Static) h.body->SetAwake(true);
  }
  return shapeChanged;
}

void PhysicsWorld::DestroyFixtures(Collider& c) {
  for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
  c.fixtures_.clear();
}

void PhysicsWorld::BuildFixtures(Collider& c) {
  c.geometryDirty_ = false;
  if (!c.host_ || !c.host_->body) return;
  Host& h = *c.host_;
  Affine2 toHost;
  if (&c.object() == h.object) {
    toHost.linear = h.shape;
    c.relChain_.clear();
  } else {
    CaptureChain(c.relChain_, &c.object(), h.object);
    Frame f = WorldFrame(c.object());
    glm::mat2 inv = Rotation(-h.angle);
    toHost.linear = inv * f.linear;
    toHost.offset = inv * (f.position - h.position);
  }
  c.toHost_ = toHost;
  ShapeList list;
  c.BuildShapes(toHost, list);
  if (list.items.empty())
    Log::WarningOnce("physics:shape:" + c.object().name(),
                     "A collider on '" + c.object().name() + "' has no usable shape; it touches nothing",
                     &c.object());

  bool inPlace = !c.fixtures_.empty() && c.fixtures_.size() == list.items.size();
  for (size_t i = 0; inPlace && i < list.items.size(); ++i)
    inPlace = c.fixtures_[i]->GetType() == list.items[i].type();
  if (inPlace) {
    // Same kinds of shapes: reshape in place so contacts carry on without an exit and re-enter.
    for (size_t i = 0; i < list.items.size(); ++i) {
      b2Fixture* f = c.fixtures_[i];
      const ShapeItem& item = list.items[i];
      switch (item.type()) {
        case b2Shape::e_circle:
          *static_cast<b2CircleShape*>(f->GetShape()) = static_cast<const b2CircleShape&>(*item.shape);
          break;
        case b2Shape::e_edge:
          *static_cast<b2EdgeShape*>(f->GetShape()) = static_cast<const b2EdgeShape&>(*item.shape);
          break;
        default:
          *static_cast<b2PolygonShape*>(f->GetShape()) = static_cast<const b2PolygonShape&>(*item.shape);
          break;
      }
      f->SetFriction(c.friction_);
      f->SetRestitution(c.bounciness_);
      if (f->IsSensor() != c.trigger_) {
        f->SetSensor(c.trigger_);
        f->Refilter();
      }
    }
    h.body->SetTransform(h.body->GetPosition(), h.body->GetAngle());  // refreshes the broad phase
  } else {
    DestroyFixtures(c);
    for (const ShapeItem& item : list.items) {
      b2FixtureDef def;
      def.shape = item.shape.get();
      def.density = 1.f;
      def.friction = c.friction_;
      def.restitution = c.bounciness_;
      def.isSensor = c.trigger_;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
      c.fixtures_.push_back(h.body->CreateFixture(&def));
    }
  }
  c.layer_ = c.object().layer();
  if (c.body_) c.body_->massDirty_ = true;
}

void PhysicsWorld::ApplyMass(Body& b) {
  b.massDirty_ = false;
  b2Body* bb = b.host_.body;
  if (!bb || bb->GetType() != b2_dynamicBody) return;
  // Shapes give the centre and the spread of the mass; the body's own mass scales it.
  bb->ResetMassData();
  b2MassData md;
  bb->GetMassData(&md);
  if (md.mass > 0.f) {
    md.I *= b.mass_ / md.mass;
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = b.mass_;
  bb->SetMassData(&md);
}

b2Body* PhysicsWorld::GroundBody() {
  if (!ground_) {
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
  }
  return ground_;
}

void PhysicsWorld::CreateJoint(WheelJoint& j) {
  if (j.joint_) return;
  Body* a = NearestBody(j.object());
  if (!a) {
    Log::WarningOnce(
        "physics:jointbody:" + j.object().name(),
        "Wheel joint on '" + j.object().name() + "' has no Body on its object or parents; it waits for one",
        &j.object());
    return;
  }
  if (!a->host_.body) return;
  b2Body* ba = a->host_.body;
  Body* conn = j.connected_.get();
  b2Body* bb = nullptr;
  if (conn) {
    if (conn->world_ != this || !conn->host_.body) return;  // waits for the wheel
    bb = conn->host_.body;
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
  Vec2 anchor = Vec2(m * glm::vec4(j.anchor_, 0.f, 1.f));
  Vec2 axis = Vec2(m * glm::vec4(j.axis_, 0.f, 0.f));
  axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec2(0.f, 1.f);
  b2WheelJointDef def;
  def.bodyA = ba;
  def.bodyB = bb;
  def.localAnchorA = ba->GetLocalPoint(ToB2(anchor));
  if (conn && !j.autoConnected_) {
    Vec3 wb = conn->object().transform().TransformPoint(Vec3(j.connectedAnchor_, 0.f));
    def.localAnchorB = bb->GetLocalPoint(b2Vec2(wb.x, wb.y));
  } else {
    def.localAnchorB = bb->GetLocalPoint(ToB2(anchor));
    if (conn) j.connectedAnchor_ = Vec2(conn->object().transform().InverseTransformPoint(Vec3(anchor, 0.f)));
  }
  def.localAxisA = ba->GetLocalVector(ToB2(axis));
  def.enableMotor = j.useMotor_;
  def.motorSpeed = j.motor_.motorSpeed * kDeg2Rad;
  def.maxMotorTorque = j.motor_.maxMotorTorque;
  def.collideConnected = j.collide_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
  j.joint_ = world_->CreateJoint(&def);
  j.ApplySuspension();
}

void PhysicsWorld::DestroyJoint(WheelJoint& j) {
  if (!j.joint_) return;
  world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
}

void PhysicsWorld::JointGone(b2Joint* joint) {
  if (auto* j = reinterpret_cast<WheelJoint*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
  structureDirty_ = true;
}

void PhysicsWorld::Sync() {
  uint64_t epoch = Transform::Epoch();
  if (!structureDirty_ && epoch == lastEpoch_) return;
  bool structural = structureDirty_;
  structureDirty_ = false;
  lastEpoch_ = epoch;

  if (structural)
    for (Collider* c : colliders_)
      if (c->attachDirty_) Resolve(*c);

  bool retryJoints = structural;
  for (Body* b : bodies_) {
    if (!UpdateHost(b->host_, b->type_, b)) continue;
    for (Collider* c : b->colliders_) c->geometryDirty_ = true;
    // Anchors were baked with the old scale or mirror.
    for (WheelJoint* j : joints_)
      if (j->joint_ && (j->joint_->GetBodyA() == b->host_.body || j->joint_->GetBodyB() == b->host_.body)) {
        DestroyJoint(*j);
        retryJoints = true;
      }
  }

  for (Collider* c : colliders_) {
    if (!c->host_) continue;  // never resolved: nothing to follow yet
    if (c->host_ == &c->ownHost_) {
      if (c->ownHost_.body &&
          CheckChain(c->ownHost_.chain, c->ownHost_.object, nullptr) == ChainState::Reparented)
        Resolve(*c);  // may now sit under a body
      if (c->host_ == &c->ownHost_ && UpdateHost(c->ownHost_, BodyType::Static, nullptr))
        c->geometryDirty_ = true;
    } else if (&c->object() != c->host_->object) {
      switch (CheckChain(c->relChain_, &c->object(), c->host_->object)) {
        case ChainState::Same:
          break;
        case ChainState::Moved:
          c->geometryDirty_ = true;
          break;
        case ChainState::Reparented:
          Resolve(*c);
          break;
      }
    }
    if (c->geometryDirty_) BuildFixtures(*c);
  }

  for (Body* b : bodies_)
    if (b->massDirty_) ApplyMass(*b);

  for (WheelJoint* j : joints_) {
    if (!j->joint_) {
      if (retryJoints) CreateJoint(*j);
    } else if (j->joint_->GetBodyA()->GetMass() != j->massA_ ||
               j->joint_->GetBodyB()->GetMass() != j->massB_) {
      j->ApplySuspension();
    }
  }
}

// ---- the fixed step ----

void PhysicsWorld::OnPhysicsStep() {
  Sync();
  for (Collider* c : colliders_)
    if (c->object().layer() != c->layer_) {
      c->layer_ = c->object().layer();
      for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
  ApplyEffectors();

  const float dt = Clock::kFixedDeltaTime;
  for (Body* b : bodies_) {
    b2Body* bb = b->host_.body;
    if (!bb) continue;
    if (b->force_ != Vec2(0.f)) bb->ApplyForceToCenter(ToB2(b->force_), true);
    if (b->torque_ != 0.f) bb->ApplyTorque(b->torque_, true);
    b->force_ = Vec2(0.f);
    b->torque_ = 0;
    if (b->hasMove_) {
      b->savedVelocity_ = FromB2(bb->GetLinearVelocity());
      bb->SetLinearVelocity(ToB2((b->moveTarget_ - FromB2(bb->GetPosition())) / dt));
      bb->SetAwake(true);
    }
    if (b->hasTurn_) {
      b->savedAngular_ = bb->GetAngularVelocity();
      bb->SetAngularVelocity((b->turnTarget_ - bb->GetAngle()) / dt);
      bb->SetAwake(true);
    }
  }

  world_->Step(dt, kVelocityIterations, kPositionIterations);

  for (Body* b : bodies_) {
    b2Body* bb = b->host_.body;
    if (!bb) continue;
    if (b->hasMove_) bb->SetLinearVelocity(ToB2(b->savedVelocity_));
    if (b->hasTurn_) bb->SetAngularVelocity(b->savedAngular_);
    b->hasMove_ = b->hasTurn_ = false;
  }
  WriteBack();
  TriggerPass();
}

void PhysicsWorld::WriteBack() {
  nested_.clear();
  for (Body* b : bodies_) {
    b2Body* bb = b->host_.body;
    if (!bb || bb->GetType() == b2_staticBody) continue;
    if (b->host_.object->parent()) {
      nested_.push_back(b);
      continue;
    }
    if (!bb->IsAwake()) continue;
    Host& h = b->host_;
    Vec2 p = FromB2(bb->GetPosition());
    float a = bb->GetAngle();
    if (p == h.position && a == h.angle) continue;
    Transform& t = h.object->transform();
    Vec3 lp = t.localPosition(), le = t.localEulerAngles();
    t.SetLocalPosition(Vec3(p, lp.z));
    if (a != h.angle)
      t.SetLocalEulerAngles(Vec3(le.x, le.y, std::fmod(le.z + h.turnSign * (a - h.angle) * kRad2Deg, 360.f)));
    h.position = p;
    h.angle = a;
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
  std::stable_sort(nested_.begin(), nested_.end(),
                   [&](Body* x, Body* y) { return depth(x->host_.object) < depth(y->host_.object); });
  for (Body* b : nested_) {
    Host& h = b->host_;
    b2Body* bb = h.body;
    Vec2 p = FromB2(bb->GetPosition());
    float a = bb->GetAngle();
    bool moved = bb->IsAwake() && (p != h.position || a != h.angle);
    if (!moved && CheckChain(h.chain, h.object, nullptr) == ChainState::Same) continue;
    Transform& t = h.object->transform();
    Frame f = WorldFrame(*h.object);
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
    CaptureChain(h.chain, h.object, nullptr);
  }
}

void PhysicsWorld::ApplyEffectors() {
  std::vector<b2Body*> pushed;
  for (AreaEffector* e : effectors_) {
    if (e->magnitude_ == 0.f) continue;
    float rad = e->angle_ * kDeg2Rad;
    Vec2 dir(std::cos(rad), std::sin(rad));
    if (!e->globalAngle_) {
      Vec2 d = Vec2(e->object().transform().worldMatrix() * glm::vec4(dir, 0.f, 0.f));
      if (glm::length(d) > 1e-6f) dir = glm::normalize(d);
    }
    pushed.clear();
    for (const auto& comp : e->object().components()) {
      auto* tc = dynamic_cast<Collider*>(comp.get());
      if (!tc || tc->world_ != this || !tc->trigger_) continue;
      for (b2Fixture* f : tc->fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        Bounds bounds = TightBounds(*f->GetShape(), xf);
        Query(*world_, bounds.box, [&](b2Fixture* g) {
          b2Body* gb = g->GetBody();
          if (gb->GetType() != b2_dynamicBody || gb == f->GetBody()) return true;
          Collider* c = ColliderOf(g);
          if (c->trigger_ || !((e->mask_ >> ClampLayer(c->object().layer())) & 1u)) return true;
          if (std::find(pushed.begin(), pushed.end(), gb) != pushed.end()) return true;
          const b2Transform& gxf = gb->GetTransform();
          if (Overlaps(bounds, *f->GetShape(), xf, TightBounds(*g->GetShape(), gxf), *g->GetShape(), gxf))
            pushed.push_back(gb);
          return true;
        });
      }
    }
    b2Vec2 force = ToB2(dir * e->magnitude_);
    for (b2Body* gb : pushed) gb->ApplyForceToCenter(force, true);
  }
}

// ---- triggers ----

void PhysicsWorld::TriggerPass() {
  nextPairs_.clear();
  for (Collider* t : colliders_) {
    if (!t->trigger_ || t->fixtures_.empty()) continue;
    int layer = t->object().layer();
    for (b2Fixture* f : t->fixtures_) {
      const b2Transform& xf = f->GetBody()->GetTransform();
      Bounds bounds = TightBounds(*f->GetShape(), xf);
      Query(*world_, bounds.box, [&](b2Fixture* g) {
        Collider* c = ColliderOf(g);
        if (c == t || g->GetBody() == f->GetBody()) return true;
        if (c->trigger_ && c->order_ < t->order_) return true;  // found from c's side
        if (!Collides(layer, c->object().layer())) return true;
        // The tree holds fattened bounds: tight ones settle most pairs before an exact test.
        const b2Transform& gxf = g->GetBody()->GetTransform();
        if (!Overlaps(bounds, *f->GetShape(), xf, TightBounds(*g->GetShape(), gxf), *g->GetShape(), gxf))
          return true;
        nextPairs_.push_back(t->order_ < c->order_ ? Pair{t, c} : Pair{c, t});
        return true;
      });
    }
  }
  auto less = [](const Pair& x, const Pair& y) {
    return x.a->order_ < y.a->order_ || (x.a == y.a && x.b->order_ < y.b->order_);
  };
  std::sort(nextPairs_.begin(), nextPairs_.end(), less);
  nextPairs_.erase(std::unique(nextPairs_.begin(), nextPairs_.end()), nextPairs_.end());

  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < nextPairs_.size()) {
    if (j == nextPairs_.size() || (i < pairs_.size() && less(pairs_[i], nextPairs_[j]))) {
      QueuePair(EventKind::TriggerExit, *pairs_[i].a, *pairs_[i].b);
      ++i;
    } else if (i == pairs_.size() || less(nextPairs_[j], pairs_[i])) {
      QueuePair(EventKind::TriggerEnter, *nextPairs_[j].a, *nextPairs_[j].b);
      ++j;
    } else {
      QueuePair(EventKind::TriggerStay, *nextPairs_[j].a, *nextPairs_[j].b);
      ++i;
      ++j;
    }
  }
  pairs_.swap(nextPairs_);
}

void PhysicsWorld::EndPairsOf(Collider& c) {
  for (const Pair& p : pairs_)
    if (p.a == &c || p.b == &c) QueuePair(EventKind::TriggerExit, *p.a, *p.b);
  std::erase_if(pairs_, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
}

// ---- contacts ----

void PhysicsWorld::BeginContact(b2Fixture* fa, b2Fixture* fb, Vec2 point, Vec2 normal) {
  Collider* a = ColliderOf(fa);
  Collider* b = ColliderOf(fb);
  if (!a || !b) return;
  PairKey key = std::minmax(a->order_, b->order_);
  if (++contactCounts_[key] != 1) return;
  // Box2D's normal points from a to b; each side gets the one pointing at itself.
  Queue(EventKind::ContactEnter, *a, *b, point, -normal);
  Queue(EventKind::ContactEnter, *b, *a, point, normal);
}

void PhysicsWorld::EndContact(b2Fixture* fa, b2Fixture* fb) {
  Collider* a = ColliderOf(fa);
  Collider* b = ColliderOf(fb);
  if (!a || !b) return;
  auto it = contactCounts_.find(std::minmax(a->order_, b->order_));
  if (it == contactCounts_.end() || --it->second > 0) return;
  contactCounts_.erase(it);
  Queue(EventKind::ContactExit, *a, *b);
  Queue(EventKind::ContactExit, *b, *a);
}

// ---- delivery ----

void PhysicsWorld::Queue(EventKind kind, Collider& self, Collider& other, Vec2 point, Vec2 normal) {
  queue_.push_back(Event{kind, &self, &other, self.body_, other.body_, point, normal});
}

void PhysicsWorld::QueuePair(EventKind kind, Collider& a, Collider& b) {
  Queue(kind, a, b);
  Queue(kind, b, a);
}

void PhysicsWorld::OnPhysicsCallbacks() {
  DeliverQueue();
}

void PhysicsWorld::FlushRemovalEvents() {
  if (!delivering_ && !queue_.empty()) DeliverQueue();
}

void PhysicsWorld::DeliverQueue() {
  if (delivering_) return;
  delivering_ = true;
  // Callbacks may queue more (a deactivation ends overlaps); those go out in this same pass.
  for (size_t i = 0; i < queue_.size(); ++i) {
    Event e = std::move(queue_[i]);
    Deliver(e);
  }
  queue_.clear();
  delivering_ = false;
}

void PhysicsWorld::Scrub(const void* component) {
  for (Event& e : queue_) {
    if (e.self == component || e.other == component) e.self = e.other = nullptr;
    if (e.selfBody == component) e.selfBody = nullptr;
    if (e.otherBody == component) e.otherBody = nullptr;
  }
}

void PhysicsWorld::ScrubCurrent(const void* component) {
  if (Runtime* rt = Runtime::Current())
    if (PhysicsWorld* w = rt->FindService<PhysicsWorld>()) w->Scrub(component);
}

void PhysicsWorld::Deliver(const Event& e) {
  if (!e.self || !e.other) return;
  Ref<Collider> selfRef(e.self), otherRef(e.other);  // held across the callbacks
  Collider* self = e.self;
  Collider* other = e.other;
  Object* targets[2] = {&self->object(), nullptr};
  if (e.selfBody && &e.selfBody->object() != targets[0]) targets[1] = &e.selfBody->object();
  Contact contact{self, other, e.selfBody, e.otherBody, e.point, e.normal};
  for (Object* o : targets) {
    if (!o) continue;
    const auto& comps = o->components();
    const size_t n = comps.size();  // components added by a callback wait for the next event
    for (size_t k = 0; k < n && k < comps.size(); ++k) {
      Component* comp = comps[k].get();
      if (!comp->IsActiveAndEnabled()) continue;
      switch (e.kind) {
        case EventKind::TriggerEnter:
          comp->OnTriggerEnter(*other);
          break;
        case EventKind::TriggerStay:
          comp->OnTriggerStay(*other);
          break;
        case EventKind::TriggerExit:
          comp->OnTriggerExit(*other);
          break;
        case EventKind::ContactEnter:
          comp->OnContactEnter(contact);
          break;
        case EventKind::ContactExit:
          comp->OnContactExit(contact);
          break;
      }
      if (!selfRef || !otherRef) return;
    }
  }
}

// ---- queries ----

bool PhysicsWorld::Visible(const Collider& c, uint32_t mask) const {
  return c.world_ == this && !c.IsDestroyPending() && c.object().IsActiveInScene() &&
         ((mask >> ClampLayer(c.object().layer())) & 1u);
}

void PhysicsWorld::SortUnique(std::vector<Collider*>& v) const {
  std::sort(v.begin(), v.end(), [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

void PhysicsWorld::Overlap(Area kind, Vec2 center, Vec2 half, float angle, uint32_t mask,
                           std::vector<Collider*>& out) {
  Sync();
  out.clear();
  if (!Finite(center) || !Finite(half) || !std::isfinite(angle)) return;
  b2PolygonShape box;
  b2CircleShape circle;
  const b2Shape* shape;
  if (kind == Area::Box) {
    box.SetAsBox(std::fabs(half.x), std::fabs(half.y));
    box.m_radius = 0;
    shape = &box;
  } else {
    circle.m_radius = std::fabs(half.x);
    shape = &circle;
  }
  b2Transform xf(ToB2(center), b2Rot(angle));
  Bounds bounds = TightBounds(*shape, xf);
  Query(*world_, bounds.box, [&](b2Fixture* g) {
    Collider* c = ColliderOf(g);
    if ((!out.empty() && out.back() == c) || !Visible(*c, mask)) return true;
    const b2Transform& gxf = g->GetBody()->GetTransform();
    if (Overlaps(bounds, *shape, xf, TightBounds(*g->GetShape(), gxf), *g->GetShape(), gxf)) out.push_back(c);
    return true;
  });
  SortUnique(out);
}

void PhysicsWorld::OverlapPoint(Vec2 point, uint32_t mask, std::vector<Collider*>& out) {
  Sync();
  out.clear();
  if (!Finite(point)) return;
  b2AABB aabb;
  aabb.lowerBound = ToB2(point - Vec2(1e-4f));
  aabb.upperBound = ToB2(point + Vec2(1e-4f));
  b2Vec2 p = ToB2(point);
  Query(*world_, aabb, [&](b2Fixture* g) {
    Collider* c = ColliderOf(g);
    if (Visible(*c, mask) && g->TestPoint(p)) out.push_back(c);
    return true;
  });
  SortUnique(out);
}

int PhysicsWorld::CopyOverlap(Area kind, Vec2 center, Vec2 half, float angle, uint32_t mask,
                              std::span<Collider*> results) {
  Overlap(kind, center, half, angle, mask, scratch_);
  size_t n = std::min(scratch_.size(), results.size());
  std::copy_n(scratch_.begin(), n, results.begin());
  return static_cast<int>(n);
}

void PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                              std::vector<RaycastHit>& out) {
  out.clear();
  if (!Finite(origin)) {
    Sync();
    return;
  }
  float len = glm::length(direction);
  Vec2 dir = len > 0.f && std::isfinite(len) ? direction / len : Vec2(0.f);
  float reach = std::isnan(distance) || distance < 0.f ? 0.f : std::min(distance, kMaxCastDistance);

  // Started inside: a hit at the origin, facing back along the cast.
  OverlapPoint(origin, mask, scratch_);
  for (Collider* c : scratch_) out.push_back(RaycastHit{c, origin, -dir, 0.f, 0.f});

  if (dir != Vec2(0.f) && reach > 0.f) {
    b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * reach);
    RayFn cb([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
      Collider* c = ColliderOf(f);
      if (!Visible(*c, mask)) return -1.f;
      float d = fraction * reach;
      out.push_back(RaycastHit{c, FromB2(point), FromB2(normal), d, 0.f});
      return 1.f;
    });
    world_->RayCast(&cb, p1, p2);
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.collider->order() < b.collider->order());
  });
  // One hit per collider, its nearest; compacted in place so a cast allocates nothing once warm.
  size_t kept = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto end = out.begin() + static_cast<std::ptrdiff_t>(kept);
    if (std::none_of(out.begin(), end, [&](const RaycastHit& u) { return u.collider == out[i].collider; }))
      out[kept++] = out[i];
  }
  out.resize(kept);
  for (RaycastHit& h : out)
    h.fraction = std::isfinite(distance) && distance > 0.f ? h.distance / distance : 0.f;
}

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  RaycastAll(origin, direction, distance, mask, rayScratch_);
  return rayScratch_.empty() ? RaycastHit{} : rayScratch_.front();
}

}  // namespace eng
