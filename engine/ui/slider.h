/*
 * Holds a number within two bounds and mirrors it in the anchors of an optional fill and handle.
 * Changes to the value or its limits go through Set, while changes to direction or rectangles only
 * refresh the visuals. Presses and drags reach the same path through SetFromPointer.
 */
#pragma once
// A value between min and max set by pressing and dragging along the slider's rectangle.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v) {
    min_ = v;
    // Fits the current value to the new bound silently: raising min from 0 to 0.5 moves a value of
    // 0.2 to 0.5 without an event.
    Set(value_, false);
  }
  void SetMaxValue(float v) {
    max_ = v;
    Set(value_, false);
  }
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool w) {
    whole_ = w;
    Set(value_, false);
  }
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  // Goes through SetValue, so listeners hear pointer input as well as calls from code.
  void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * Clamp01(t)); }
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
  }
  // The fill stretches from the start to the value; the handle sits at the value.
  void SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
  }
  void SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
  }

  void OnEnable() override {
    Selectable::OnEnable();
    UpdateVisuals();
  }
  void OnPointerDown(const PointerData& d) override;
  void OnDrag(const PointerData& d) override;
  // Makes UISystem begin the drag on the press itself, so even a one-pixel move changes the value.
  bool UseDragThreshold() const override { return false; }

 private:
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 screen);
  void UpdateVisuals();
  float min_ = 0.f, max_ = 1.f, value_ = 0.f;
  bool whole_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fill_, handle_;
};

}  // namespace eng::ui
