#pragma once
// UI rectangles: anchors in the parent's rectangle, a pivot, an anchored position and a size delta.
// The object's transform holds the resulting local position; moving the transform directly moves
// the anchored position with it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace eng {
class Object;
}

namespace eng::ui {

enum class Axis { Horizontal, Vertical };

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p) { pivot_ = p; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
  // The pivot's offset from the anchors' reference point, in the parent's units.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  Vec3 localPosition() const;
  void SetLocalPosition(const Vec3& p);
  // Lower-left and upper-right corners relative to the anchors.
  Vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
  Vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2(1.f) - pivot_); }
  void SetOffsets(Vec2 min, Vec2 max);
  // Anchors at the parent's corners with no offsets: fills the parent.
  void SetStretch() { SetAnchors({0, 0}, {1, 1}), SetSizeDelta({0, 0}), SetAnchoredPosition({0, 0}); }
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space (the pivot is the origin), as of the last layout.
  Rect rect() const;
  // Corners in world space (screen pixels for a screen canvas): bottom-left, top-left, top-right,
  // bottom-right.
  void GetWorldCorners(Vec3 (&out)[4]) const;
  // Screen point (pixels, origin bottom-left) inside this rectangle.
  bool ContainsScreenPoint(Vec2 p) const;
  // A world point in this rectangle's local space.
  Vec2 WorldToLocal(Vec2 world) const;

  // Layout, done by the UI system each time before events and drawing.
  void Layout(const Rect& parentRect);
  bool ConsumeSizeChanged();

 private:
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchored_{0, 0};
  Rect parentRect_;
  Vec2 ref_{0, 0};      // anchors' reference point in the parent's space, as of the last layout
  Vec2 written_{0, 0};  // local position this wrote last
  bool hasWritten_ = false;
  bool anchoredSet_ = false;
  Vec2 lastSize_{-1, -1};
  bool sizeChanged_ = false;
};

// The object's rectangle, added when missing.
RectTransform& RectOf(Object& o);
// A new object with a rectangle under a parent (a canvas or another UI object).
Object* CreateUIObject(std::string name, Object* parent, Vec2 anchoredPosition = {0, 0},
                       Vec2 size = {100, 100});

}  // namespace eng::ui
