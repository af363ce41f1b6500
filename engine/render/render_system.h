#pragma once
// Draws the world for every camera, then the UI, once a frame (frame phase 10).
// Headless runtimes draw nothing until a back end is attached (UseSoftwareRenderer for tests).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite.h"

namespace eng {

class Renderer;
class Camera;
class DrawList;

// Drawn over every camera's picture (the UI). A module above this one implements it on its
// service; the render system finds it among the runtime's services.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual void Draw(DrawList& list, const IntRect& screenRect) = 0;
};

class RenderSystem : public Service {
 public:
  explicit RenderSystem(Runtime& runtime);
  ~RenderSystem() override;
  int ServiceOrder() const override { return 1000; }  // draws after every other service
  void OnRender() override;

  // Back ends.
  void UseSoftwareRenderer(int width, int height);
  void UseTarget(std::unique_ptr<RenderTarget> target);
  void DisableRendering() { target_.reset(); }
  bool renderingEnabled() const { return target_ != nullptr; }
  RenderTarget* target() const { return target_.get(); }
  // The offscreen target when the software renderer is in use.
  SoftwareTarget* softwareTarget() const;

  // The screen the game sees: the whole target, or its centred part of the letterbox aspect.
  void SetLetterboxAspect(float widthOverHeight) { letterbox_ = widthOverHeight; }
  float letterboxAspect() const { return letterbox_; }
  // Size used while nothing is attached (headless layout and camera maths).
  void SetScreenSize(int width, int height);
  int screenWidth() const;
  int screenHeight() const;
  // The screen's rectangle on the target (target pixels, origin top-left).
  IntRect screenRect() const;
  // Screen pixels (origin bottom-left, y up) to target pixels and back.
  Vec2 ScreenToTarget(Vec2 screen) const;
  Vec2 TargetToScreen(Vec2 target) const;

  // Draws a frame now (normally OnRender does it).
  void RenderNow();
  // Writes the last frame drawn as a PNG (a window's frame is drawn again by the software renderer).
  bool Screenshot(const std::filesystem::path& path);
  // A pixel of the last software frame in screen pixels (origin bottom-left); clear when none.
  Color32 ReadPixel(int x, int y) const;
  size_t lastTriangleCount() const { return lastTriangles_; }

  // Registries, kept by the components themselves.
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);
  const std::vector<Camera*>& cameras() const { return cameras_; }

  SpritePtr LoadSprite(std::string_view path);

 private:
  struct DrawItem {
    Renderer* r;
    float z;
  };
  void Build(DrawList& list);
  Runtime& runtime_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<DrawList> list_;  // the last frame drawn; reused for the next
  std::vector<Camera*> cams_;       // scratch of Build, kept for its capacity
  std::vector<DrawItem> items_;     // likewise
  float letterbox_ = 0.f;
  int screenW_ = 1280, screenH_ = 720;
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
  uint64_t nextSeq_ = 1;
  size_t lastTriangles_ = 0;
};

// The screen in pixels (the letterboxed part of the window).
class Screen {
 public:
  static int width();
  static int height();
};

class Render {
 public:
  static bool Screenshot(const std::filesystem::path& path);
};

}  // namespace eng
