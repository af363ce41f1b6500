#pragma once
// What UI components receive from pointers. Every finger is its own pointer; the mouse is pointer 0.
#include "engine/core/math.h"

namespace eng {
class Object;
}

namespace eng::ui {

struct PointerData {
  int pointerId = 0;
  Vec2 position{0, 0};       // screen pixels, origin bottom-left
  Vec2 delta{0, 0};          // since this pointer's previous event
  Vec2 pressPosition{0, 0};  // where it went down
  bool pressed = false;
  bool dragging = false;
};

// Enter and exit go to every object between the topmost hit and the canvas; down and up go to the
// first object up from the hit that has a handler.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerEnter(const PointerData&) {}
  virtual void OnPointerExit(const PointerData&) {}
  virtual void OnPointerDown(const PointerData&) {}
  virtual void OnPointerUp(const PointerData&) {}
};

// Down and up on the same object by the same pointer, with no drag taken by another object between.
class IClickHandler {
 public:
  virtual ~IClickHandler() = default;
  virtual void OnPointerClick(const PointerData&) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerData&) {}
  virtual void OnDrag(const PointerData&) {}
  virtual void OnEndDrag(const PointerData&) {}
  // False: the drag starts as soon as the pointer goes down (sliders).
  virtual bool UseDragThreshold() const { return true; }
};

}  // namespace eng::ui
