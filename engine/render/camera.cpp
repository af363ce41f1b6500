/*
 * Converts points between world, viewport and screen space and finds the active cameras. pixelRect
 * is the base: aspect derives from it, halfExtents from aspect, and the conversions build on
 * these. A camera joins the render system in OnCreate and leaves in OnDestroy, or in the
 * destructor if that did not run.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace eng {

Camera::~Camera() {
  // OnDestroy clears the flag, so removal happens once. The runtime may already be gone here,
  // hence the null check.
  if (!registered_) return;
  if (Runtime* rt = Runtime::Current())
    if (auto* rs = rt->FindService<RenderSystem>()) rs->Remove(this);
}

void Camera::OnCreate() {
  Runtime::Get().GetService<RenderSystem>().Add(this);
  registered_ = true;
}

void Camera::OnDestroy() {
  if (!registered_) return;
  if (auto* rs = Runtime::Get().FindService<RenderSystem>()) rs->Remove(this);
  registered_ = false;
}

Rect Camera::pixelRect() const {
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  // Clamps edges, not sizes: x -0.25 with width 0.5 leaves 0 to 0.25, or 250 pixels of 1000.
  float x0 = Clamp01(rect_.x), y0 = Clamp01(rect_.y);
  float x1 = Clamp01(rect_.x + rect_.width), y1 = Clamp01(rect_.y + rect_.height);
  return {x0 * sw, y0 * sh, (x1 - x0) * sw, (y1 - y0) * sh};
}

int Camera::pixelWidth() const {
  return RoundToInt(pixelRect().width);
}
int Camera::pixelHeight() const {
  return RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty viewport counts as square, avoiding a division by zero.
  return r.height > 0.f ? r.width / r.height : 1.f;
}

Vec2 Camera::halfExtents() const {
  return {orthographicSize_ * aspect(), orthographicSize_};
}

// With the camera at x 10 and half width 12, world x 16 gives 6 / 24 + 0.5 = 0.75.
Vec3 Camera::WorldToViewportPoint(const Vec3& w) const {
  Vec3 c = transform().position();
  Vec2 h = halfExtents();
  return {(w.x - c.x) / (2.f * h.x) + 0.5f, (w.y - c.y) / (2.f * h.y) + 0.5f, w.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
  Vec3 c = transform().position();
  Vec2 h = halfExtents();
  return {c.x + (v.x - 0.5f) * 2.f * h.x, c.y + (v.y - 0.5f) * 2.f * h.y, v.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& w) const {
  Vec3 v = WorldToViewportPoint(w);
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, w.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
  Rect r = pixelRect();
  return ViewportToWorldPoint({SafeDiv(s.x - r.x, r.width), SafeDiv(s.y - r.y, r.height), s.z});
}

Camera* Camera::main() {
  Camera* first = nullptr;
  // Without a tagged camera, the render system's order decides which one is returned.
  for (Camera* c : allCameras()) {
    if (c->object().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  Runtime* rt = Runtime::Current();
  if (!rt) return out;
  auto* rs = rt->FindService<RenderSystem>();
  if (!rs) return out;
  for (Camera* c : rs->cameras())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  return out;
}

Rect Camera::LetterboxRect(float sw, float sh, float target) {
  float a = sh > 0.f ? sw / sh : target;
  // A 2:1 screen at 16:9 gets width 0.889 and side bars; a 4:3 screen gets height 0.75, starting
  // at 0.125. Zero height yields the full rectangle.
  if (a >= target) {
    float w = target / a;
    return {(1.f - w) * 0.5f, 0.f, w, 1.f};
  }
  float h = a / target;
  return {0.f, (1.f - h) * 0.5f, 1.f, h};
}

}  // namespace eng
