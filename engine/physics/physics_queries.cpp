// Queries: overlaps and casts against the synced world.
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

// ---- queries ----

bool PhysicsWorld::Visible(const Collider& c, uint32_t mask) const {
  // The clamp keeps the shift inside the mask's range, whatever number the object has as its
  // layer. With mask 0b100 only colliders on layer 2 pass.
  return c.link().world == this && !c.IsDestroyPending() && c.object().IsActiveInScene() &&
         ((mask >> ClampLayer(c.object().layer())) & 1u);
}

// std::unique removes only neighbouring repeats, so the sort has to come first. It also gives
// callers registration order instead of tree or memory order, which could differ from run to run.
void PhysicsWorld::SortUnique(std::vector<Collider*>& v) const {
  std::sort(v.begin(), v.end(), [](const Collider* a, const Collider* b) { return a->order() < b->order(); });
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

void PhysicsWorld::Overlap(Area kind, Vec2 center, Vec2 half, float angle, uint32_t mask,
                           std::vector<Collider*>& out) {
  Sync();
  out.clear();
  // Placed after the clear, so input with a NaN or infinity gives an empty result and not the
  // colliders of an earlier query.
  if (!Finite(center) || !Finite(half) || !std::isfinite(angle)) return;
  b2PolygonShape box;
  b2CircleShape circle;
  const b2Shape* shape;
  if (kind == Area::Box) {
    // A negative half extent would reverse the winding of the corners. With fabs, (-1, 2) makes
    // the same box as (1, 2).
    box.SetAsBox(std::fabs(half.x), std::fabs(half.y));
    box.m_radius = 0;
    shape = &box;
  } else {
    circle.m_radius = std::fabs(half.x);
    shape = &circle;
  }
  b2Transform xf(ToB2(center), b2Rot(angle));
  Bounds bounds = TightBounds(*shape, xf);
  // By layer rather than through the tree: a crowd of shots on other layers costs nothing here.
  IndexLayers();
  for (int layer = 0; layer < Layers::kCount; ++layer) {
    if (!((mask >> layer) & 1u)) continue;
    for (Collider* c : byLayer_[static_cast<size_t>(layer)]) {
      for (b2Fixture* g : c->link().fixtures) {
        // Bounds first: most colliders of the layer are far away, and those need no other look.
        if (!MayTouch(*g, bounds.box)) continue;
        // Visibility belongs to the collider, so once it fails there is no point in trying its
        // other fixtures.
        if (!Visible(*c, mask)) break;
        const b2Transform& gxf = g->GetBody()->GetTransform();
        if (Overlaps(bounds, *shape, xf, TightBounds(*g->GetShape(), gxf), *g->GetShape(), gxf)) {
          out.push_back(c);
          break;
        }
      }
    }
  }
  SortUnique(out);
}

void PhysicsWorld::IndexLayers() {
  if (!byLayerDirty_ && byLayerChanges_ == Object::LayerChanges()) return;
  byLayerDirty_ = false;
  byLayerChanges_ = Object::LayerChanges();
  for (auto& list : byLayer_) list.clear();
  // Filing by clamped layer lets Overlap test a mask bit once per list and skip whole layers.
  for (Collider* c : colliders_) byLayer_[static_cast<size_t>(ClampLayer(c->object().layer()))].push_back(c);
}

void PhysicsWorld::OverlapPoint(Vec2 point, uint32_t mask, std::vector<Collider*>& out) {
  Sync();
  out.clear();
  if (!Finite(point)) return;
  b2AABB aabb;
  // The tree is searched with a box, so the point is widened a little. TestPoint still decides on
  // the exact point, so the margin adds no hits.
  aabb.lowerBound = ToB2(point - Vec2(1e-4f));
  aabb.upperBound = ToB2(point + Vec2(1e-4f));
  b2Vec2 p = ToB2(point);
  Query(*world_, aabb, [&](b2Fixture* g) {
    Collider* c = ColliderOf(g);
    if (Visible(*c, mask) && g->TestPoint(p)) out.push_back(c);
    // True keeps the search going. A collider with several fixtures here is pushed once for each,
    // and SortUnique folds them.
    return true;
  });
  SortUnique(out);
}

Collider* PhysicsWorld::FirstAtPoint(Vec2 point, uint32_t mask) {
  OverlapPoint(point, mask, scratch_);
  // This is the collider registered first, not the nearest or topmost one.
  return scratch_.empty() ? nullptr : scratch_.front();
}

int PhysicsWorld::CopyOverlap(Area kind, Vec2 center, Vec2 half, float angle, uint32_t mask,
                              std::span<Collider*> results) {
  Overlap(kind, center, half, angle, mask, scratch_);
  size_t n = std::min(scratch_.size(), results.size());
  std::copy_n(scratch_.begin(), n, results.begin());
  // The count is of colliders copied: five overlaps with room for three return 3, the three
  // registered first.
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
  // A zero direction, or one whose length is not finite, becomes zero, and the cast then reports
  // only what covers the origin.
  Vec2 dir = len > 0.f && std::isfinite(len) ? direction / len : Vec2(0.f);
  float reach = std::isnan(distance) || distance < 0.f ? 0.f : std::min(distance, kMaxCastDistance);

  // Started inside: a hit at the origin, facing back along the cast.
  OverlapPoint(origin, mask, scratch_);
  for (Collider* c : scratch_) out.push_back(RaycastHit{c, origin, -dir, 0.f, 0.f});

  if (dir != Vec2(0.f) && reach > 0.f) {
    b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * reach);
    RayFn cb([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
      Collider* c = ColliderOf(f);
      // To Box2D, -1 means carry on as if this fixture were absent and 1 means carry on at full
      // length. Returning the fraction would shorten the ray and lose the hits behind.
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
  // One hit per collider, its nearest.
  // One hit per collider, its nearest, kept in place.
  size_t n = 0;
  // The list is sorted nearest first, so the first entry of a collider is the one to keep: A, B, A
  // becomes A, B. n never passes i, so no unread entry is overwritten.
  for (size_t i = 0; i < out.size(); ++i) {
    bool seen = false;
    for (size_t k = 0; k < n && !seen; ++k) seen = out[k].collider == out[i].collider;
    if (!seen) out[n++] = out[i];
  }
  out.erase(out.begin() + static_cast<std::ptrdiff_t>(n), out.end());
  // The fraction is of the distance asked for, not of the clamped reach: a hit at 4 with distance
  // 10 gives 0.4. An infinite distance gives 0.
  for (RaycastHit& h : out)
    h.fraction = std::isfinite(distance) && distance > 0.f ? h.distance / distance : 0.f;
}

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  RaycastAll(origin, direction, distance, mask, rayScratch_);
  return rayScratch_.empty() ? RaycastHit{} : rayScratch_.front();
}

}  // namespace eng
