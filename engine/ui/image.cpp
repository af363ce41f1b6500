#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace eng::ui {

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
    if (sa > ra)
      r = Rect(r.x, c.y - r.width / sa * 0.5f, r.width, r.width / sa);
    else
      r = Rect(c.x - r.height * sa * 0.5f, r.y, r.height * sa, r.height);
  }
  Color32 col = Color32::FromColor(color());
  Vec2 uv0 = sprite_ ? sprite_->uvMin() : Vec2(0, 0), uv1 = sprite_ ? sprite_->uvMax() : Vec2(1, 1);
  if (type_ == ImageType::Simple || fillAmount_ >= 1.f) {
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
  float start = kStart[((fillOrigin_ % 4) + 4) % 4];
  float dir = fillClockwise_ ? -1.f : 1.f;
  float sweep = fillAmount_ * 360.f;
  auto border = [&](float deg) {
    float a = deg * kDeg2Rad;
    Vec2 d(std::cos(a), std::sin(a));
    float t = std::min(std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e30f,
                       std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e30f);
    return c + d * t;
  };
  std::vector<std::pair<float, Vec2>> pts;  // by how far along the sweep
  pts.push_back({0.f, border(start)});
  const Vec2 corners[4] = {{r.xMax(), r.yMax()}, {r.x, r.yMax()}, {r.x, r.y}, {r.xMax(), r.y}};
  for (const Vec2& k : corners) {
    float ang = std::atan2(k.y - c.y, k.x - c.x) * kRad2Deg;
    float s = std::fmod((ang - start) * dir + 720.f, 360.f);
    if (s > 0.f && s < sweep) pts.push_back({s, k});
  }
  pts.push_back({sweep, border(start + dir * sweep)});
  std::sort(pts.begin(), pts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int centre = vh.currentVertCount();
  vh.AddVert(Vec3(c, 0), col, uvAt(c));
  for (const auto& p : pts) vh.AddVert(Vec3(p.second, 0), col, uvAt(p.second));
  for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i)
    vh.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
}

}  // namespace eng::ui
