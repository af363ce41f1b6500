#include "shell/input/touch_button.h"

#include <vector>

#include "engine/input/input.h"

void TouchButton::PointerEnter(int pointerId) {
  // The mouse hovering over a button is not a press; a finger is only ever a pointer while down.
  auto p = eng::Input::GetPointer(pointerId);
  if (p && p->isDown) Rest(pointerId);
}

void TouchButton::PointerExit(int pointerId) { Unrest(pointerId); }
void TouchButton::PointerDown(int pointerId) { Rest(pointerId); }
void TouchButton::PointerUp(int pointerId) { Unrest(pointerId); }

void TouchButton::OnDisable() {
  // A hidden or removed button must not keep its action held.
  std::vector<int> ids(resting_.begin(), resting_.end());
  for (int id : ids) Unrest(id);
}

void TouchButton::Rest(int pointerId) {
  if (resting_.insert(pointerId).second) onTouchBegin.Raise(pointerId);
}

void TouchButton::Unrest(int pointerId) {
  if (resting_.erase(pointerId)) onTouchEnd.Raise(pointerId);
}
