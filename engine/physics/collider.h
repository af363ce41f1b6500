#pragma once
// Collision shapes. A collider attaches to the nearest enabled Body on its object or its parents;
// without one it is static. Geometry is in the object's local space (scale and mirror apply).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace eng {

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);

  // The body this collider moves with, or none (static).
  Body* attachedBody() const { return link_.body; }
  // Creation order; queries sort by it.
  uint64_t order() const { return order_; }
  // Whether a world point lies inside (edges contain nothing).
  bool OverlapPoint(Vec2 point) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Geometry changed: rebuild the shapes before the next query or step.
  void MarkGeometryDirty();
  // Adds the Box2D shapes of this collider, mapped by `toHost` from object space into the body's space.
  virtual void BuildShapes(const physics_detail::Affine2& toHost, physics_detail::ShapeList& out) const = 0;

 public:
  // The physics world's bookkeeping for this collider.
  physics_detail::ColliderLink& link() { return link_; }
  const physics_detail::ColliderLink& link() const { return link_; }
  // Its shapes, mapped by `toHost` from object space into the body's space.
  void AppendShapes(const physics_detail::Affine2& toHost, physics_detail::ShapeList& out) const {
    BuildShapes(toHost, out);
  }

 private:
  Vec2 offset_{0.f};
  bool trigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  uint64_t order_;
  physics_detail::ColliderLink link_;
  static inline uint64_t nextOrder_ = 1;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec2 size, Vec2 offset = Vec2(0.f)) : size_(size) { SetOffset(offset); }
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void BuildShapes(const physics_detail::Affine2& toHost, physics_detail::ShapeList& out) const override;

 private:
  Vec2 size_{1.f, 1.f};
};

class CircleCollider : public Collider {
 public:
  CircleCollider() = default;
  explicit CircleCollider(float radius, Vec2 offset = Vec2(0.f)) : radius_(radius) { SetOffset(offset); }
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const physics_detail::Affine2& toHost, physics_detail::ShapeList& out) const override;

 private:
  float radius_ = 0.5f;
};

// Colliders shaped by a list of points in the object's space.
class PointsCollider : public Collider {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  explicit PointsCollider(std::vector<Vec2> points) : points_(std::move(points)) {}
  std::vector<Vec2> points_;
};

// A closed outline; concave outlines are split into triangles.
class PolygonCollider : public PointsCollider {
 public:
  PolygonCollider();
  explicit PolygonCollider(std::vector<Vec2> points) : PointsCollider(std::move(points)) {}

 protected:
  void BuildShapes(const physics_detail::Affine2& toHost, physics_detail::ShapeList& out) const override;
};

// An open chain of two-sided segments.
class EdgeCollider : public PointsCollider {
 public:
  EdgeCollider();
  explicit EdgeCollider(std::vector<Vec2> points) : PointsCollider(std::move(points)) {}

 protected:
  void BuildShapes(const physics_detail::Affine2& toHost, physics_detail::ShapeList& out) const override;
};

// A solid touch, as handed to OnContactEnter / OnContactExit of the components on each side.
struct Contact {
  Collider* collider = nullptr;       // the receiving side
  Collider* otherCollider = nullptr;  // what it touched
  Body* body = nullptr;               // collider's body, if any
  Body* otherBody = nullptr;
  Vec2 point{0.f};   // world contact point ((0, 0) on exit)
  Vec2 normal{0.f};  // unit, from otherCollider towards collider ((0, 0) on exit)
};

}  // namespace eng
