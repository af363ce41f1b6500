/*
 * Builds Box2D shapes from points and tells whether two shapes overlap. The adders append to items
 * and return false when they add nothing, so refused input leaves the list as it was. AddConvex
 * takes its points through Hull, and AddOutline cuts an outline into pieces for AddConvex. For
 * overlaps, TightBounds gives a world box and says whether that box is the shape itself.
 * ClearOverlap uses this to settle plain cases cheaply and returns -1 for the rest, which need an
 * iterative test such as ShapesOverlap.
 */
#include "engine/physics/shape_list.h"

#include <algorithm>
#include <cmath>

namespace eng::physics_detail {
namespace {

// Box2D welds closer points and refuses slivers; stay clear of both.
constexpr float kWeld = 0.005f;
constexpr float kMinArea = 1e-5f;

// Positive when b lies counterclockwise of a. The hull, convexity and ear tests all go by this
// sign.
float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for counterclockwise points. The square (0,0), (1,0), (1,1), (0,1) sums 0
// + 1 + 1 + 0, halved to 1.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Convex hull, counterclockwise, collinear and welded points dropped (monotone chain).
// Convex hull, counterclockwise, near points welded, into out; pts and h are working memory.
void Hull(const Vec2* points, int count, std::vector<Vec2>& pts, std::vector<Vec2>& h,
          std::vector<Vec2>& out) {
  pts.assign(points, points + count);
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  h.assign(pts.size() * 2, Vec2(0.f));
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(h[k - 1] - h[k - 2], pts[i] - h[k - 2]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The way back builds the upper chain, and t stops its pops from eating into the finished lower
  // one. With no points, size() - 1 would wrap; AddConvex's count check rules that out.
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 1] - h[k - 2], pts[i] - h[k - 2]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The way back ends on the starting point again, so the last entry is a repeat.
  h.resize(k > 1 ? k - 1 : k);
  out.clear();
  for (Vec2 p : h)
    if (out.empty() || glm::distance(out.back(), p) > kWeld) out.push_back(p);
  while (out.size() > 1 && glm::distance(out.back(), out.front()) <= kWeld) out.pop_back();
}

// Expects a, b, c counterclockwise. Points on an edge count as inside, so AddOutline does not cut
// an ear that touches another corner.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

}  // namespace

bool ShapeList::AddConvex(const Vec2* points, int count) {
  if (count < 3) return false;
  std::vector<Vec2>& h = scratch[2];
  Hull(points, count, scratch[0], scratch[1], h);
  // The vertex limit applies to the hull, not the input: twelve points with six on the hull pass.
  if (h.size() < 3 || h.size() > static_cast<size_t>(b2_maxPolygonVertices) || SignedArea(h) < kMinArea)
    return false;
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < h.size(); ++i) v[i] = ToB2(h[i]);
  b2PolygonShape poly;
  poly.Set(v, static_cast<int32>(h.size()));
  items.push_back({poly});
  return true;
}

bool ShapeList::AddOutline(const std::vector<Vec2>& input) {
  std::vector<Vec2> p;
  for (Vec2 v : input)
    if (p.empty() || glm::distance(p.back(), v) > kWeld) p.push_back(v);
  while (p.size() > 1 && glm::distance(p.back(), p.front()) <= kWeld) p.pop_back();
  if (p.size() < 3) return false;
  float area = SignedArea(p);
  if (std::fabs(area) < kMinArea) return false;
  // The convexity and ear tests below take a left turn as convex, so a clockwise outline is turned
  // round first.
  if (area < 0) std::reverse(p.begin(), p.end());
  const size_t n = p.size();

  bool convex = true;
  // The small negative limit lets nearly straight corners pass as convex in spite of rounding.
  for (size_t i = 0; i < n && convex; ++i)
    convex = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) >= -1e-6f;
  size_t before = items.size();
  if (convex) {
    if (n <= static_cast<size_t>(b2_maxPolygonVertices)) return AddConvex(p.data(), static_cast<int>(n));
    // Fans of up to eight points around the first one.
    for (size_t start = 1; start + 1 < n;) {
      // Neighbouring pieces share the edge from p[0] to p[end], so no gap is left. Ten points give
      // p0 to p7, then p0, p7, p8, p9.
      size_t end = std::min(start + b2_maxPolygonVertices - 2, n - 1);
      std::vector<Vec2> piece{p[0]};
      for (size_t i = start; i <= end; ++i) piece.push_back(p[i]);
      AddConvex(piece.data(), static_cast<int>(piece.size()));
      start = end;
    }
    return items.size() > before;
  }

  // Ear clipping.
  std::vector<size_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = i;
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      // A reflex or straight corner cannot be an ear.
      if (Cross(b - a, c - b) <= 0) continue;
      bool inside = false;
      for (size_t j : idx)
        if (j != ia && j != ib && j != ic && InTriangle(p[j], a, b, c)) {
          inside = true;
          break;
        }
      if (inside) continue;
      Vec2 tri[3] = {a, b, c};
      AddConvex(tri, 3);
      // The corner goes even if AddConvex refused the triangle as a sliver; otherwise the same ear
      // would be found again without end.
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-intersecting outline: keep what was clipped
  }
  if (idx.size() == 3) {
    Vec2 tri[3] = {p[idx[0]], p[idx[1]], p[idx[2]]};
    AddConvex(tri, 3);
  }
  return items.size() > before;
}

bool ShapeList::AddCircle(Vec2 center, float radius) {
  // Written as a negated comparison so that a NaN radius is refused as well. AddEdge does the same
  // for its length.
  if (!(radius > 1e-4f) || !std::isfinite(center.x) || !std::isfinite(center.y)) return false;
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = radius;
  items.push_back({circle});
  return true;
}

bool ShapeList::AddEdge(Vec2 a, Vec2 b) {
  if (!(glm::distance(a, b) > kWeld)) return false;
  b2EdgeShape edge;
  edge.SetTwoSided(ToB2(a), ToB2(b));
  items.push_back({edge});
  return true;
}

bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB) {
  b2DistanceInput in;
  in.proxyA.Set(&a, childA);
  in.proxyB.Set(&b, childB);
  in.transformA = xfA;
  in.transformB = xfB;
  // The distance is measured between the bare cores. Only circle radii are added below, so the
  // thin skin Box2D puts round polygons does not count as overlap.
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  // Circles of radius 1 and 0.5 overlap up to a centre distance of 1.5, plus a tiny tolerance for
  // rounding.
  float r = (a.GetType() == b2Shape::e_circle ? a.m_radius : 0.f) +
            (b.GetType() == b2Shape::e_circle ? b.m_radius : 0.f);
  return out.distance < r + 10.f * b2_epsilon;
}

// Returns 1 for a clear overlap, 0 for clearly apart and -1 for undecided. It handles two circles,
// or a circle and a box whose bounds are exact.
int ClearOverlap(const Bounds& ba, const b2Shape& a, const b2Transform& xfA, const Bounds& bb,
                 const b2Shape& b, const b2Transform& xfB) {
  // The circle second, so that the other is a circle or a box.
  if (a.GetType() == b2Shape::e_circle && b.GetType() != b2Shape::e_circle)
    return ClearOverlap(bb, b, xfB, ba, a, xfA);
  if (b.GetType() != b2Shape::e_circle) return -1;
  const bool circles = a.GetType() == b2Shape::e_circle;
  if (!circles && !ba.exact) return -1;
  const auto& cb = static_cast<const b2CircleShape&>(b);
  // The same centres and corners the iterative test works from.
  const b2Vec2 p = b2Mul(xfB, cb.m_p);
  double dx, dy, size;
  float r = cb.m_radius;
  if (circles) {
    const auto& ca = static_cast<const b2CircleShape&>(a);
    const b2Vec2 q = b2Mul(xfA, ca.m_p);
    r = ca.m_radius + r;
    dx = static_cast<double>(p.x) - q.x;
    dy = static_cast<double>(p.y) - q.y;
    size = std::fabs(q.x) + std::fabs(q.y);
  } else {
    const b2Vec2 lo = ba.box.lowerBound, hi = ba.box.upperBound;
    // Distance from the centre to the box on each axis, zero between the sides. A centre inside
    // the box gives d = 0.
    dx = std::max({static_cast<double>(lo.x) - p.x, 0.0, static_cast<double>(p.x) - hi.x});
    dy = std::max({static_cast<double>(lo.y) - p.y, 0.0, static_cast<double>(p.y) - hi.y});
    size = std::fabs(lo.x) + std::fabs(lo.y) + std::fabs(hi.x) + std::fabs(hi.y);
  }
  size += 1.0 + std::fabs(p.x) + std::fabs(p.y) + std::fabs(r);
  const double limit = r + 10.f * b2_epsilon;  // as ShapesOverlap compares
  // Near the limit, rounding could make this disagree with ShapesOverlap, so that band stays
  // undecided. For a box from (0,0) to (2,2) and a circle of radius 1 at (5,1), size is 12 and the
  // margin 0.0012; d is 3, so the answer is 0.
  const double margin = 1e-4 * size;           // hundreds of float steps at this scale
  if (!std::isfinite(size) || !std::isfinite(limit)) return -1;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d < limit - margin) return 1;
  if (d > limit + margin) return 0;
  return -1;
}

Bounds TightBounds(const b2Shape& shape, const b2Transform& xf) {
  Bounds out{};
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      const auto& c = static_cast<const b2CircleShape&>(shape);
      b2Vec2 p = b2Mul(xf, c.m_p), r(c.m_radius, c.m_radius);
      out.box.lowerBound = p - r;
      out.box.upperBound = p + r;
      out.exact = false;
      return out;
    }
    case b2Shape::e_edge: {
      const auto& e = static_cast<const b2EdgeShape&>(shape);
      b2Vec2 a = b2Mul(xf, e.m_vertex1), b = b2Mul(xf, e.m_vertex2);
      out.box.lowerBound = b2Min(a, b);
      out.box.upperBound = b2Max(a, b);
      out.exact = false;
      return out;
    }
    default: {
      // Whatever is neither circle nor edge is read as a polygon, so a chain shape must not be
      // passed in.
      const auto& poly = static_cast<const b2PolygonShape&>(shape);
      b2Vec2 lo = b2Mul(xf, poly.m_vertices[0]), hi = lo;
      for (int32 i = 1; i < poly.m_count; ++i) {
        b2Vec2 v = b2Mul(xf, poly.m_vertices[i]);
        lo = b2Min(lo, v);
        hi = b2Max(hi, v);
      }
      out.box.lowerBound = lo;
      out.box.upperBound = hi;
      // Four sides, each along a world axis.
      bool axis = poly.m_count == 4 && (xf.q.s == 0.f || xf.q.c == 0.f);
      // The sine or cosine must be exactly zero. A quarter turn computed from a float angle
      // usually misses that by a hair, and the box is then treated as inexact.
      for (int32 i = 0; axis && i < 4; ++i) axis = poly.m_normals[i].x == 0.f || poly.m_normals[i].y == 0.f;
      out.exact = axis;
      return out;
    }
  }
}

}  // namespace eng::physics_detail
