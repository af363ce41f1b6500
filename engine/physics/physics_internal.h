#pragma once
// Helpers shared by the physics world's source files; game code has no use for them.
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/shape_list.h"

namespace eng::physics_detail {

// Casts longer than this are cut short (an infinite cast would poison the tree's bounds).
constexpr float kMaxCastDistance = 1e5f;

inline Collider* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

inline int ClampLayer(int layer) {
  return layer < 0 || layer >= Layers::kCount ? 0 : layer;
}

template <class F>
struct QueryFn : b2QueryCallback {
  explicit QueryFn(F f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
  F fn;
};
template <class F>
inline void Query(b2World& w, const b2AABB& box, F fn) {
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

// Whether Box2D's tree would report the fixture to a query of box. The tree holds a fattened
// copy of the fixture's own bounds, and those contain the shape as it stands, so this keeps
// every fixture the shape tests that follow can accept.
inline bool MayTouch(const b2Fixture& f, const b2AABB& box) {
  return f.GetBody()->IsEnabled() && b2TestOverlap(f.GetAABB(0), box);
}

// One fixture as the trigger pass sees it, taken once at the start of the pass so that each
// pair costs a bounds test on memory read in a row.
struct PassFixture {
  b2AABB proxy;  // the bounds MayTouch reads
  Bounds tight;
  b2Fixture* fixture;
  Collider* collider;
};

// The fixtures of enabled bodies, grouped by their collider's layer in registration order; and
// apart from them the same for colliders that take trigger callbacks.
struct PassIndex {
  std::vector<PassFixture> fixtures, hearing;
  std::array<size_t, Layers::kCount + 1> begin{}, hearingBegin{};
};

// ---- transform chains ----

enum class ChainState { Same, Moved, Reparented };

inline bool LinkMatches(const ChainLink& l, const Object* o) {
  const Transform& t = o->transform();
  return l.position == t.localPosition() && l.euler == t.localEulerAngles() && l.scale == t.localScale();
}

// Compares the objects from start up to (not including) stop with what was captured.
inline ChainState CheckChain(const std::vector<ChainLink>& chain, const Object* start, const Object* stop) {
  ChainState state = ChainState::Same;
  size_t i = 0;
  for (const Object* o = start; o != stop; o = o->parent(), ++i) {
    if (!o || i >= chain.size() || chain[i].object != o) return ChainState::Reparented;
    if (state == ChainState::Same && !LinkMatches(chain[i], o)) state = ChainState::Moved;
  }
  return i == chain.size() ? state : ChainState::Reparented;
}

inline void CaptureChain(std::vector<ChainLink>& chain, const Object* start, const Object* stop) {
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

inline Frame WorldFrame(const Object& o) {
  glm::mat4 m = o.transform().worldMatrix();
  return {Vec2(m[3]), glm::mat2(Vec2(m[0]), Vec2(m[1]))};
}

inline glm::mat2 Rotation(float a) {
  float c = Cos(a), s = Sin(a);
  return glm::mat2(c, s, -s, c);
}

// Box2D angle of a frame: the direction of its x axis, or of -x when the frame is mirrored, so
// that a mirror stays in the baked shape and turns stay turns.
inline float FrameAngle(const glm::mat2& l) {
  Vec2 x = l[0];
  if (glm::determinant(l) < 0.f) x = -x;
  if (x.x * x.x + x.y * x.y < 1e-12f) return 0.f;
  return Atan2(x.y, x.x);
}

inline bool Near(const glm::mat2& a, const glm::mat2& b) {
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r)
      if (std::fabs(a[c][r] - b[c][r]) > 1e-4f * (1.f + std::fabs(b[c][r]))) return false;
  return true;
}

inline bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

inline bool IsSelfOrAncestor(const Object* a, const Object* of) {
  for (const Object* o = of; o; o = o->parent())
    if (o == a) return true;
  return false;
}

}  // namespace eng::physics_detail
