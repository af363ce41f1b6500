/*
 * Keeps a canvas registered with the UI system while it lives and stretches it over the screen.
 * Fit derives the scale, the size in canvas units and the world matrix from the screen size and
 * the settings, and reuses them until one of those inputs changes.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

Canvas::~Canvas() {
  if (!registered_) return;
  // Reached only if OnDestroy has not already unregistered the canvas; there may be no current
  // runtime by now.
  if (Runtime* rt = Runtime::Current())
    if (auto* ui = rt->FindService<UISystem>()) ui->Remove(this);
}

void Canvas::OnCreate() {
  RectOf(object());
  Runtime::Get().GetService<UISystem>().Add(this);
  registered_ = true;
}

void Canvas::OnDestroy() {
  if (!registered_) return;
  if (auto* ui = Runtime::Get().FindService<UISystem>()) ui->Remove(this);
  registered_ = false;
}

float Canvas::ComputeScale(float sw, float sh) const {
  if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
  if (reference_.x <= 0.f || reference_.y <= 0.f || sw <= 0.f || sh <= 0.f) return 1.f;
  float lw = std::log2(sw / reference_.x), lh = std::log2(sh / reference_.y);
  // Blending logarithms gives a geometric mean: at twice the reference width, the same height and
  // match_ 0.5, the scale is 2^0.5, about 1.41.
  return std::exp2(lw + (lh - lw) * match_);
}

void Canvas::Fit(float sw, float sh, RectTransform& r) {
  const FitInputs in{sw, sh, scaleMode_, reference_, match_, constantScale_};
  if (!(in == fitIn_)) {
    fitIn_ = in;
    scale_ = ComputeScale(sw, sh);
    size_ = {sw / scale_, sh / scale_};
    // World space of a screen canvas is screen pixels, origin bottom-left.
    fitMatrix_ = glm::translate(glm::mat4(1.f), Vec3(sw * 0.5f, sh * 0.5f, 0.f));
    fitMatrix_ = glm::scale(fitMatrix_, Vec3(scale_, scale_, 1.f));
  }
  r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r.SetPivot({0.5f, 0.5f});
  r.SetSizeDelta(size_);  // equal anchors: the rect is the size around the pivot
  if (transform().worldMatrix() != fitMatrix_) transform().SetWorldMatrix(fitMatrix_);
}

}  // namespace eng::ui
