/*
 * Converts between a value, its fraction of the range and the anchors that show it. Pointer
 * positions become a fraction in SetFromPointer, then a value in Set, which redraws through
 * UpdateVisuals and raises the event last.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/object.h"

namespace eng::ui {

float Slider::normalizedValue() const {
  // Equal ends would divide by zero. Swapped ends work: min 10, max 0 and value 8 give 0.2.
  return max_ == min_ ? 0.f : Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::Set(float v, bool notify) {
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = Clamp(v, lo, hi);
  if (whole_) v = static_cast<float>(RoundToInt(v));
  // Compared after clamping and rounding, so a drag that stays on the same whole number raises
  // nothing.
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(v);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
  bool reverse = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  int axis = vertical ? 1 : 0;
  if (RectTransform* f = fill_.get()) {
    Vec2 mn(0, 0), mx(1, 1);
    // At t = 0.25 a reversed fill spans 0.75 to 1, a normal one 0 to 0.25.
    if (reverse)
      mn[axis] = 1.f - t;
    else
      mx[axis] = t;
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handle_.get()) {
    Vec2 mn(0, 0), mx(1, 1);
    mn[axis] = mx[axis] = reverse ? 1.f - t : t;
    h->SetAnchors(mn, mx);
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  // The track is the handle's or fill's parent rectangle when there is one, else the slider's own.
  RectTransform* track = nullptr;
  // The handle's parent is tried first, then the fill's.
  for (RectTransform* r : {handle_.get(), fill_.get()})
    if (r && r->object().parent())
      if ((track = r->object().parent()->Get<RectTransform>())) break;
  if (!track) track = &RectOf(object());
  Rect rr = track->rect();
  Vec2 local = track->WorldToLocal(screen);
  bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
  bool reverse = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  // Subtracting the rectangle's origin matters when it isn't zero: x = -50, width 200 and local x
  // 0 give 0.25.
  float t = vertical ? SafeDiv(local.y - rr.y, rr.height) : SafeDiv(local.x - rr.x, rr.width);
  t = Clamp01(t);
  SetNormalizedValue(reverse ? 1.f - t : t);
}

void Slider::OnPointerDown(const PointerData& d) {
  Selectable::OnPointerDown(d);
  if (IsInteractable()) SetFromPointer(d.position);
}

void Slider::OnDrag(const PointerData& d) {
  if (IsInteractable()) SetFromPointer(d.position);
}

}  // namespace eng::ui
