#pragma once
// Internal to engine/physics: Box2D shapes built from collider geometry, and exact tests.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <memory>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace eng::physics_detail {

inline b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
  }
  return b2_staticBody;
}

// Shapes held by value, so a list reused for every rebuild allocates nothing once warm.
struct ShapeItem {
  std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape> value;
  const b2Shape& shape() const {
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, value);
  }
  b2Shape::Type type() const { return shape().GetType(); }
};

struct ShapeList {
  std::vector<ShapeItem> items;
  std::vector<Vec2> scratch[3];  // working memory of the hull
  // Each returns false (adding nothing) for degenerate input.
  bool AddConvex(const Vec2* points, int count);
  // Any simple outline: convex ones with up to 8 points stay whole, others become triangles.
  bool AddOutline(const std::vector<Vec2>& points);
  bool AddCircle(Vec2 center, float radius);
  bool AddEdge(Vec2 a, Vec2 b);
};

inline b2Vec2 ToB2(Vec2 v) {
  return b2Vec2(v.x, v.y);
}
inline Vec2 FromB2(const b2Vec2& v) {
  return Vec2(v.x, v.y);
}

// Exact overlap of two shapes (polygon skins ignored); touching counts.
bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB);

// Tight world bounds of a shape without Box2D's polygon skin; `exact` tells whether the shape is
// an axis-aligned box, whose overlap with another such box the bounds alone decide.
struct Bounds {
  b2AABB box;
  bool exact;
};
Bounds TightBounds(const b2Shape& shape, const b2Transform& xf);

// ShapesOverlap's answer for two circles, or a circle and an axis-aligned box, where the
// distance is clear of its threshold by far more than the iterative test's rounding: 1 touching,
// 0 apart, -1 too close to call (or other shapes).
int ClearOverlap(const Bounds& ba, const b2Shape& a, const b2Transform& xfA, const Bounds& bb,
                 const b2Shape& b, const b2Transform& xfB);

// ShapesOverlap, answered from the bounds or a direct distance where they suffice.
inline bool Overlaps(const Bounds& ba, const b2Shape& a, const b2Transform& xfA, const Bounds& bb,
                     const b2Shape& b, const b2Transform& xfB) {
  if (bb.box.lowerBound.x > ba.box.upperBound.x || ba.box.lowerBound.x > bb.box.upperBound.x ||
      bb.box.lowerBound.y > ba.box.upperBound.y || ba.box.lowerBound.y > bb.box.upperBound.y)
    return false;
  if (ba.exact && bb.exact) return true;
  const int clear = ClearOverlap(ba, a, xfA, bb, b, xfB);
  if (clear >= 0) return clear == 1;
  return ShapesOverlap(a, 0, xfA, b, 0, xfB);
}

}  // namespace eng::physics_detail
