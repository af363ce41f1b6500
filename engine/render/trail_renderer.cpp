/*
 * Records where the object has been and draws the record as a strip of triangles. LateUpdate drops
 * expired points and appends a new one once the object has moved far enough; Draw expires again,
 * copies the survivors to a scratch list, adds the current position as a temporary head and emits
 * two vertices per point. Both depend on the points staying oldest first.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace eng {

namespace {
Color LerpColor(const Color& a, const Color& b, float t) {
  return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
          LerpUnclamped(a.a, b.a, t)};
}
}  // namespace

void TrailRenderer::OnEnable() {
  points_.clear();
}

void TrailRenderer::Age(double now) {
  // Points are in birth order, so erasing the prefix before the first young one is enough. With
  // time_ 0.5 and now 10, a point born at 9.4 goes and one born at 9.6 stays.
  auto keep =
      std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born <= time_; });
  points_.erase(points_.begin(), keep);
}

void TrailRenderer::LateUpdate() {
  double now = Runtime::Get().clock().timeExact();
  Age(now);
  if (!emitting_) return;
  Vec3 p = transform().position();
  if (points_.empty() || glm::distance(Vec2(points_.back().pos), Vec2(p)) >= minVertexDistance_)
    points_.push_back({p, now});
}

void TrailRenderer::Draw(DrawContext& ctx) {
  double now = Runtime::Get().clock().timeExact();
  Age(now);
  std::vector<Point>& pts = drawn_;
  pts.assign(points_.begin(), points_.end());
  if (emitting_) {
    Vec3 head = transform().position();
    // The head goes only into the scratch copy, so the ribbon reaches the object without adding to
    // positionCount.
    if (pts.empty() || glm::distance(Vec2(pts.back().pos), Vec2(head)) > 1e-5f) pts.push_back({head, now});
  }
  if (pts.size() < 2 || time_ <= 0.f) return;
  DrawBatch& b = ctx.list.Batch(nullptr, material().kind(), ctx.clip);
  auto base = static_cast<uint32_t>(b.vertices.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    // t = 0 at the head (newest), 1 at the tail's end of life.
    float t = Clamp01(static_cast<float>((now - pts[i].born) / time_));
    float w = LerpUnclamped(startWidth_, endWidth_, t) * 0.5f;
    // The last point has no successor and reuses the segment before it; the size check above
    // guarantees there is one.
    Vec2 dir = i + 1 < pts.size() ? Vec2(pts[i + 1].pos - pts[i].pos) : Vec2(pts[i].pos - pts[i - 1].pos);
    float len = glm::length(dir);
    Vec2 n = len > 1e-6f ? Vec2(-dir.y, dir.x) / len : Vec2(0, 1);
    Color c = Tint(LerpColor(startColor_, endColor_, t));
    Vec3 p = pts[i].pos;
    b.vertices.push_back({ctx.view.ToPixels(p + Vec3(n * w, 0)), {0, 0}, c});
    b.vertices.push_back({ctx.view.ToPixels(p - Vec3(n * w, 0)), {0, 0}, c});
  }
  for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
    uint32_t a = base + 2 * i;
    for (uint32_t k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) b.indices.push_back(k);
  }
}

}  // namespace eng
