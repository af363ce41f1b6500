/*
 * Turns a sprite or plain colour into triangles for the rectangle of the last layout.
 * OnPopulateMesh first fits the rectangle to the sprite's aspect if asked, then picks one path:
 * nine-slice, whole quad, cut quad or radial fan. The partial fills cut texture coordinates along
 * with the shape, so they reveal part of the sprite instead of squeezing it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace eng::ui {

// Collapsing the anchors to one point makes their span zero, so the size delta alone is the size:
// a 64x32 sprite gives 64x32 under any parent.
void Image::SetNativeSize() {
  if (!sprite_) return;
  RectTransform& r = rectTransform();
  r.SetAnchors(r.anchorMin(), r.anchorMin());
  r.SetSizeDelta(sprite_->rect().size());
  SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  Rect r = rectTransform().rect();
  if (preserveAspect_ && sprite_ && sprite_->rect().height > 0.f && r.height > 0.f) {
    float sa = sprite_->rect().width / sprite_->rect().height, ra = r.width / r.height;
    Vec2 c = r.center();
    // The limiting side stays and the other shrinks around the centre: a square sprite (sa 1) in
    // 200x100 (ra 2) becomes 100x100, with 50 units free left and right.
    if (sa > ra)
      r = Rect(r.x, c.y - r.width / sa * 0.5f, r.width, r.width / sa);
    else
      r = Rect(c.x - r.height * sa * 0.5f, r.y, r.height * sa, r.height);
  }
  Color32 col = Color32::FromColor(color());
  Vec2 uv0 = sprite_ ? sprite_->uvMin() : Vec2(0, 0), uv1 = sprite_ ? sprite_->uvMax() : Vec2(1, 1);
  // Sliced without a sprite has no border to cut by and falls through to the plain quad below.
  if (type_ == ImageType::Sliced && sprite_) {
    PopulateSliced(vh, r, col);
    return;
  }
  if (type_ != ImageType::Filled || fillAmount_ >= 1.f) {
    AddQuad(vh, r.min(), r.max(), col, uv0, uv1);
    return;
  }
  if (fillAmount_ <= 0.f) return;
  auto uvAt = [&](Vec2 p) {
    Vec2 t = (p - r.min()) / r.size();
    return uv0 + (uv1 - uv0) * t;
  };
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    Vec2 mn = r.min(), mx = r.max();
    // With x from 0 to 200 and amount 0.25, len is 50: origin 0 keeps 0 to 50, origin 1 keeps 150
    // to 200 with the last quarter of the texture.
    float len = (mx[axis] - mn[axis]) * fillAmount_;
    if (fillOrigin_ == 1)
      mn[axis] = mx[axis] - len;
    else
      mx[axis] = mn[axis] + len;
    AddQuad(vh, mn, mx, col, uvAt(mn), uvAt(mx));
    return;
  }
  // Radial: a fan from the centre through the part of the border the sweep covers.
  Vec2 c = r.center(), h = r.size() * 0.5f;
  if (h.x <= 0.f || h.y <= 0.f) return;
  static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};
  // The double modulo also maps negative origins into the table: -1 becomes 3.
  float start = kStart[((fillOrigin_ % 4) + 4) % 4];
  float dir = fillClockwise_ ? -1.f : 1.f;
  float sweep = fillAmount_ * 360.f;
  auto border = [&](float deg) {
    float a = deg * kDeg2Rad;
    Vec2 d(std::cos(a), std::sin(a));
    // The nearer side is the one the ray hits; 1e30 rules out sides the ray runs parallel to and
    // avoids dividing by zero.
    float t = std::min(std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e30f,
                       std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e30f);
    return c + d * t;
  };
  std::vector<std::pair<float, Vec2>> pts;  // by how far along the sweep
  pts.push_back({0.f, border(start)});
  const Vec2 corners[4] = {{r.xMax(), r.yMax()}, {r.x, r.yMax()}, {r.x, r.y}, {r.xMax(), r.y}};
  for (const Vec2& k : corners) {
    float ang = std::atan2(k.y - c.y, k.x - c.x) * kRad2Deg;
    // Degrees from the start to this corner in the fill direction; adding 720 keeps fmod's input
    // positive. In a square filled clockwise from the top (90), the top-right corner at 45 gives
    // 45 and the top-left at 135 gives 315, so a quarter fill (sweep 90) takes just the first.
    float s = std::fmod((ang - start) * dir + 720.f, 360.f);
    if (s > 0.f && s < sweep) pts.push_back({s, k});
  }
  pts.push_back({sweep, border(start + dir * sweep)});
  // The corners were tested in a fixed order, but the fan joins neighbouring points, so they must
  // follow the sweep.
  std::sort(pts.begin(), pts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int centre = vh.currentVertCount();
  vh.AddVert(Vec3(c, 0), col, uvAt(c));
  for (const auto& p : pts) vh.AddVert(Vec3(p.second, 0), col, uvAt(p.second));
  for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i)
    vh.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
}

void Image::PopulateSliced(VertexHelper& vh, const Rect& r, Color32 col) {
  const Vec4 b = sprite_->border();
  const Vec2 px = sprite_->rect().size();
  if (px.x <= 0.f || px.y <= 0.f) return;
  // Borders in canvas units, shrunk together when the rectangle is smaller than both of them.
  float lx = b.x * sliceScale_, by = b.y * sliceScale_, rx = b.z * sliceScale_, ty = b.w * sliceScale_;
  // Borders of 30 and 10 in a width of 20 get k = 0.5 and become 15 and 5; the middle column is
  // then empty and skipped below.
  if (lx + rx > r.width && lx + rx > 0.f) {
    float k = r.width / (lx + rx);
    lx *= k;
    rx *= k;
  }
  if (by + ty > r.height && by + ty > 0.f) {
    float k = r.height / (by + ty);
    by *= k;
    ty *= k;
  }
  const Vec2 uv0 = sprite_->uvMin(), uv1 = sprite_->uvMax();
  const Vec2 duv = (uv1 - uv0) / px;  // texture coordinates per sprite pixel
  const float xs[4] = {r.x, r.x + lx, r.xMax() - rx, r.xMax()};
  const float ys[4] = {r.y, r.y + by, r.yMax() - ty, r.yMax()};
  // Texture cuts use the unscaled border, so the slice scale changes the drawn thickness but not
  // which pixels are shown.
  const float us[4] = {uv0.x, uv0.x + b.x * duv.x, uv1.x - b.z * duv.x, uv1.x};
  const float vs[4] = {uv0.y, uv0.y + b.y * duv.y, uv1.y - b.w * duv.y, uv1.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter_) continue;
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      AddQuad(vh, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, col, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
}

}  // namespace eng::ui
