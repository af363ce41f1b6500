/*
 * Builds each frame as a draw list and hands it to the attached back end. RenderNow refills one
 * reused list through Build: a black clear, then each enabled camera's sorted renderers, then the
 * overlay. The list stays afterwards, so a screenshot can replay it. Cameras and renderers are
 * held as raw pointers that they must remove before they die. Screen coordinates have y up and
 * target coordinates y down, and screenRect ties the two together.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace eng {

RenderSystem::RenderSystem(Runtime& runtime) : runtime_(runtime) {}
RenderSystem::~RenderSystem() {
  // Components may outlive this system; with the flag cleared, Renderer::Unregister returns
  // without looking for it.
  for (Renderer* r : renderers_) r->registered_ = false;
  for (Camera* c : cameras_) c->registered_ = false;
}

void RenderSystem::UseSoftwareRenderer(int width, int height) {
  target_ = std::make_unique<SoftwareTarget>(width, height);
}

void RenderSystem::UseTarget(std::unique_ptr<RenderTarget> target) {
  target_ = std::move(target);
}

SoftwareTarget* RenderSystem::softwareTarget() const {
  // Null when no target is attached or when it is another kind of back end.
  return dynamic_cast<SoftwareTarget*>(target_.get());
}

void RenderSystem::SetScreenSize(int width, int height) {
  screenW_ = std::max(1, width);
  screenH_ = std::max(1, height);
}

IntRect RenderSystem::screenRect() const {
  if (!target_) return {0, 0, screenW_, screenH_};
  int w = std::max(1, target_->width()), h = std::max(1, target_->height());
  if (letterbox_ <= 0.f) return {0, 0, w, h};
  // Compares the target's shape with the wanted one. A 1000 x 500 target has aspect 2; with a
  // letterbox of 1.5 the screen is 750 wide and starts at x = 125. A narrower target gets its bars
  // above and below instead.
  float a = static_cast<float>(w) / static_cast<float>(h);
  if (a > letterbox_) {
    int sw = std::max(1, RoundToInt(static_cast<float>(h) * letterbox_));
    return {(w - sw) / 2, 0, sw, h};
  }
  int sh = std::max(1, RoundToInt(static_cast<float>(w) / letterbox_));
  return {0, (h - sh) / 2, w, sh};
}

int RenderSystem::screenWidth() const {
  return screenRect().w;
}
int RenderSystem::screenHeight() const {
  return screenRect().h;
}

Vec2 RenderSystem::ScreenToTarget(Vec2 s) const {
  IntRect r = screenRect();
  // Screen y = 0 is the rectangle's bottom edge, which is r.y + r.h on the target.
  return {static_cast<float>(r.x) + s.x, static_cast<float>(r.y + r.h) - s.y};
}

Vec2 RenderSystem::TargetToScreen(Vec2 t) const {
  IntRect r = screenRect();
  return {t.x - static_cast<float>(r.x), static_cast<float>(r.y + r.h) - t.y};
}

void RenderSystem::Add(Renderer* r) {
  // Renderers and cameras draw from one counter, so a sequence number is unique and can settle
  // sorting ties. Callers test registered_ before adding, because a second Add would list the
  // renderer twice.
  r->drawSeq_ = nextSeq_++;
  r->registered_ = true;
  renderers_.push_back(r);
}
void RenderSystem::Remove(Renderer* r) {
  std::erase(renderers_, r);
  r->registered_ = false;
}
void RenderSystem::Add(Camera* c) {
  c->seq_ = nextSeq_++;
  cameras_.push_back(c);
}
void RenderSystem::Remove(Camera* c) {
  std::erase(cameras_, c);
}

void RenderSystem::OnRender() {
  RenderNow();
}

void RenderSystem::RenderNow() {
  // Without a target the previous list and triangle count are left as they were.
  if (!target_) return;
  // One list for the program's life: its buffers keep their capacity from frame to frame.
  if (!list_)
    list_ = std::make_unique<DrawList>(target_->width(), target_->height());
  else
    list_->Reset(target_->width(), target_->height());
  Build(*list_);
  target_->Draw(*list_);
  lastTriangles_ = list_->triangleCount();
}

void RenderSystem::Build(DrawList& list) {
  // Covers the whole target, so the letterbox bars outside the screen rectangle are black.
  list.Clear({0, 0, list.width(), list.height()}, Color::Black());
  const IntRect scr = screenRect();

  std::vector<Camera*>& cams = cams_;
  cams.clear();
  for (Camera* c : cameras_)
    if (c->IsActiveAndEnabled()) cams.push_back(c);
  // Registration order breaks ties (a stable sort would take a scratch buffer every frame).
  std::sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    // Lower depth is drawn first, so cameras with higher depth paint over it.
    if (a->depth() != b->depth()) return a->depth() < b->depth();
    return a->seq() < b->seq();
  });

  std::vector<DrawItem>& items = items_;
  for (Camera* cam : cams) {
    Rect pr = cam->pixelRect();
    // Edges are rounded, not sizes, so two cameras that meet at x = 100.4 both use 100 and leave
    // no gap or overlap.
    int x0 = RoundToInt(pr.x), x1 = RoundToInt(pr.x + pr.width);
    int y0 = RoundToInt(pr.y), y1 = RoundToInt(pr.y + pr.height);
    // Flips y: on a 720-pixel screen at the target's top, a camera covering y 0 to 360 starts at
    // target row 360.
    IntRect vp = IntRect{scr.x + x0, scr.y + scr.h - y1, x1 - x0, y1 - y0}.Intersect(scr);
    if (vp.Empty()) continue;
    if (cam->clearFlags() == CameraClearFlags::SolidColor) list.Clear(vp, cam->backgroundColor());

    CameraView view;
    view.camera = cam;
    Vec3 cp = cam->transform().position();
    view.center = {cp.x, cp.y};
    float ortho = cam->orthographicSize();
    // The orthographic size is half the visible height in world units. For size 5 and a 1280 x 720
    // viewport the half width is about 8.89 and a unit covers 72 pixels. The viewport here is
    // already cut to the screen, and the empty test above keeps its height from being zero.
    view.halfExtents = {ortho * static_cast<float>(vp.w) / static_cast<float>(vp.h), ortho};
    view.viewport = vp;
    view.pixelsPerUnit = static_cast<float>(vp.h) / (2.f * ortho);

    items.clear();
    for (Renderer* r : renderers_) {
      if (!r->IsActiveAndEnabled()) continue;
      int layer = r->object().layer();
      // The range test comes first because shifting a 32-bit value by a negative count or by 32 or
      // more is undefined.
      if (layer < 0 || layer > 31 || !(cam->cullingMask() & (1u << layer))) continue;
      items.push_back({r, r->transform().position().z});
    }
    // Sorting layer outranks sorting order, which outranks z. The registration number comes last
    // because std::sort does not keep equal items in order, and overlapping sprites could
    // otherwise swap.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.r->sortingLayer() != b.r->sortingLayer()) return a.r->sortingLayer() < b.r->sortingLayer();
      if (a.r->sortingOrder() != b.r->sortingOrder()) return a.r->sortingOrder() < b.r->sortingOrder();
      if (a.z != b.z) return a.z > b.z;  // farther from the camera first
      return a.r->drawSeq() < b.r->drawSeq();
    });
    DrawContext ctx{list, view, vp};
    for (const DrawItem& it : items) it.r->Draw(ctx);
  }

  // Runs after the camera loop so that it covers every camera, and gets the letterboxed rectangle
  // rather than the whole target.
  if (auto* overlay = runtime_.FindServiceWith<ScreenOverlay>()) overlay->Draw(list, scr);
}

bool RenderSystem::Screenshot(const std::filesystem::path& path) {
  if (!target_ || !list_) {
    Log::Error(
        "Screenshot needs a rendered frame; none was drawn (headless runs need the software renderer)");
    return false;
  }
  if (auto* sw = softwareTarget()) return sw->SavePng(path);
  // Other back ends have the kept list drawn again in memory, at the size the list was built for
  // rather than the target's present size.
  SoftwareTarget copy(list_->width(), list_->height());
  copy.Draw(*list_);
  return copy.SavePng(path);
}

Color32 RenderSystem::ReadPixel(int x, int y) const {
  auto* sw = softwareTarget();
  if (!sw) return {0, 0, 0, 0};
  IntRect r = screenRect();
  // The extra 1 turns an edge into a row index: with a 720-high screen at the top, y = 0 reads row
  // 719.
  return sw->Pixel(r.x + x, r.y + r.h - 1 - y);
}

int Screen::width() {
  Runtime* rt = Runtime::Current();
  // Without a current runtime, this and the height below match the system's default screen size.
  if (!rt) return 1280;
  return rt->GetService<RenderSystem>().screenWidth();
}

int Screen::height() {
  Runtime* rt = Runtime::Current();
  if (!rt) return 720;
  return rt->GetService<RenderSystem>().screenHeight();
}

bool Render::Screenshot(const std::filesystem::path& path) {
  return Runtime::Get().GetService<RenderSystem>().Screenshot(path);
}

// ---- Renderer registration ----

Renderer::~Renderer() {
  Unregister();
}

void Renderer::OnCreate() {
  // The flag keeps a repeated call from registering the renderer twice.
  if (!registered_) Runtime::Get().GetService<RenderSystem>().Add(this);
}

void Renderer::OnDestroy() {
  Unregister();
}

void Renderer::Unregister() {
  // Reached from both OnDestroy and the destructor; the second call stops here.
  if (!registered_) return;
  if (Runtime* rt = Runtime::Current())
    if (auto* rs = rt->FindService<RenderSystem>()) rs->Remove(this);
  // Cleared even when no runtime or render system is left to remove it from.
  registered_ = false;
}

}  // namespace eng
