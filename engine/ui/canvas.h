#pragma once
// A screen canvas: its children are laid out in reference pixels scaled to the screen.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng::ui {

class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  ~Canvas() override;
  void OnCreate() override;
  void OnDestroy() override;

  CanvasScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(CanvasScaleMode m) { scaleMode_ = m; }
  Vec2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 r) { reference_ = r; }
  // 0 matches the width, 1 the height, in between a blend (in log space).
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = Clamp01(m); }
  // Scale of ConstantPixelSize.
  void SetScaleFactor(float s) { constantScale_ = s > 0.f ? s : 1.f; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }

  // Screen pixels per canvas unit, and the canvas size in its units, as of the last layout.
  float scaleFactor() const { return scale_; }
  Vec2 size() const { return size_; }
  // Scale for a screen of the given size.
  float ComputeScale(float screenWidth, float screenHeight) const;

  // Places the canvas over the screen; done by the UI system.
  void Fit(float screenWidth, float screenHeight, RectTransform& rect);
  uint64_t seq() const { return seq_; }

 private:
  friend class UISystem;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 reference_{1920, 1080};
  float match_ = 0.f;
  float constantScale_ = 1.f;
  int sortingOrder_ = 0;
  // What the scale and the placement were last worked out from: they only change with these.
  struct FitInputs {
    float width = -1.f, height = -1.f;
    CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize;
    Vec2 reference{0, 0};
    float match = 0.f, constantScale = 0.f;
    bool operator==(const FitInputs&) const = default;
  };
  FitInputs fitIn_;
  glm::mat4 fitMatrix_{1.f};
  float scale_ = 1.f;
  Vec2 size_{1920, 1080};
  uint64_t seq_ = 0;
  bool registered_ = false;
};

}  // namespace eng::ui
