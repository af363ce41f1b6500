#pragma once
// Orthographic cameras. The view is centred on the camera object's position; orthographicSize is
// half the visible height in world units (7: a 25 x 14 view at 16:9). Several cameras draw in
// depth order, each into its viewport rectangle (fractions of the screen, origin bottom-left).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
 public:
  ~Camera() override;
  void OnCreate() override;
  void OnDestroy() override;

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float s) { orthographicSize_ = s > 0.f ? s : 0.01f; }
  // Viewport as fractions of the screen: x, y from the bottom-left corner, width, height.
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  const Color& backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  // Layers drawn, one bit per layer.
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t m) { cullingMask_ = m; }

  // The viewport in screen pixels.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // Screen pixels (origin bottom-left) and viewport fractions to and from world points; z passes through.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  // Half the visible width and height in world units.
  Vec2 halfExtents() const;

  // The camera tagged "MainCamera" (active and enabled), else the first such camera; null if none.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  // The viewport that shows a fixed aspect ratio with bars on a screen of the given size.
  static Rect LetterboxRect(float screenWidth, float screenHeight, float aspect = 16.f / 9.f);

  uint64_t seq() const { return seq_; }

 private:
  friend class RenderSystem;
  float orthographicSize_ = 7.f;
  Rect rect_{0, 0, 1, 1};
  Color background_{0.19f, 0.30f, 0.47f, 1.f};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  float depth_ = 0.f;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  uint64_t seq_ = 0;
  bool registered_ = false;
};

}  // namespace eng
