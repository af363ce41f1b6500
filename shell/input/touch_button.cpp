#include "shell/input/touch_button.h"

#include <vector>

#include "engine/ui/ui_system.h"

void TouchButton::OnPointerEnter(const eng::ui::PointerData& d) {
  if (d.pressed) Rest(d.pointerId);  // a finger sliding on, or the mouse dragged on while down
}
void TouchButton::OnPointerExit(const eng::ui::PointerData& d) {
  Unrest(d.pointerId);
}
void TouchButton::OnPointerDown(const eng::ui::PointerData& d) {
  Rest(d.pointerId);
}
void TouchButton::OnPointerUp(const eng::ui::PointerData& d) {
  Unrest(d.pointerId);
}

void TouchButton::Update() {
  if (resting_.empty()) return;
  // The mouse let go after sliding here from another button: the up went to that one.
  auto* ui = eng::Runtime::Get().FindService<eng::ui::UISystem>();
  std::vector<int> gone;
  for (int id : resting_) {
    const eng::ui::PointerData* p = ui ? ui->FindPointer(id) : nullptr;
    if (!p || !p->pressed) gone.push_back(id);
  }
  for (int id : gone) Unrest(id);
}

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
