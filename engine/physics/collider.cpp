/*
 * Registers colliders with the physics world and turns their geometry into Box2D shapes. Geometry
 * setters only mark the collider dirty; a later sync calls BuildShapes with a map from object
 * space to body space. Friction and bounciness go straight to the live fixtures. Offsets are added
 * before the map, so they scale, turn and mirror with the object.
 */
#include "engine/physics/collider.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_list.h"

namespace eng {

using physics_detail::Affine2;
using physics_detail::ShapeList;

Collider::Collider() : Component(PhysicsRole::Collider), order_(nextOrder_++) {}

Collider::~Collider() {
  if (link_.world) link_.world->RemoveCollider(*this);
  PhysicsWorld::ScrubCurrent(this);
}

void Collider::OnEnable() {
  Runtime::Get().GetService<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
  if (link_.world) link_.world->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* w = Runtime::Get().FindService<PhysicsWorld>()) w->FlushRemovalEvents();
}

void Collider::MarkGeometryDirty() {
  link_.geometryDirty = true;
  if (link_.world) link_.world->MarkDirty();
}

void Collider::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  MarkGeometryDirty();
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  // The sensor flag is updated where fixtures are built, so a trigger change takes the same path
  // as a new shape.
  MarkGeometryDirty();
}

void Collider::SetFriction(float f) {
  friction_ = f;
  // With no fixtures yet the loop does nothing; BuildFixtures reads the stored value when it makes
  // them.
  for (b2Fixture* fx : link_.fixtures) fx->SetFriction(f);
}

void Collider::SetBounciness(float b) {
  bounciness_ = b;
  for (b2Fixture* fx : link_.fixtures) fx->SetRestitution(b);
}

bool Collider::OverlapPoint(Vec2 point) const {
  // Sync can replace the fixtures, so it must come before the loop over them.
  if (link_.world) link_.world->Sync();
  for (b2Fixture* f : link_.fixtures)
    if (f->TestPoint(physics_detail::ToB2(point))) return true;
  return false;
}

void BoxCollider::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  MarkGeometryDirty();
}

void BoxCollider::BuildShapes(const Affine2& m, ShapeList& out) const {
  // A negative size acts like a positive one: (-2, 1) gives half extents (1, 0.5).
  Vec2 h = glm::abs(size_) * 0.5f, o = offset();
  Vec2 pts[4] = {m.Apply(o + Vec2(-h.x, -h.y)), m.Apply(o + Vec2(h.x, -h.y)), m.Apply(o + Vec2(h.x, h.y)),
                 m.Apply(o + Vec2(-h.x, h.y))};
  out.AddConvex(pts, 4);
}

void CircleCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  MarkGeometryDirty();
}

void CircleCollider::BuildShapes(const Affine2& m, ShapeList& out) const {
  // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 under scale (2,
  // 3) becomes 1.5.
  float s = std::max(glm::length(m.linear[0]), glm::length(m.linear[1]));
  out.AddCircle(m.Apply(offset()), std::fabs(radius_) * s);
}

void PointsCollider::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  MarkGeometryDirty();
}

PolygonCollider::PolygonCollider()
    : PointsCollider({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}

void PolygonCollider::BuildShapes(const Affine2& m, ShapeList& out) const {
  std::vector<Vec2> pts;
  pts.reserve(points_.size());
  for (Vec2 p : points_) pts.push_back(m.Apply(p + offset()));
  out.AddOutline(pts);
}

EdgeCollider::EdgeCollider() : PointsCollider({{-0.5f, 0.f}, {0.5f, 0.f}}) {}

void EdgeCollider::BuildShapes(const Affine2& m, ShapeList& out) const {
  // Written as i + 1 because size() - 1 would wrap around on an empty list. Zero or one point
  // gives no edge, and four points give three.
  for (size_t i = 0; i + 1 < points_.size(); ++i)
    out.AddEdge(m.Apply(points_[i] + offset()), m.Apply(points_[i + 1] + offset()));
}

}  // namespace eng
