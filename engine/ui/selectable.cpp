/*
 * Turns pointer enter, exit, down and up calls into one tint: the handlers keep sets of pointer
 * ids, and UpdateTint picks a colour from them.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"

namespace eng::ui {

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  return object().Get<Graphic>();
}

// UISystem sends nothing to a disabled component, so ids left here would never be erased and would
// show as hovered or pressed later.
void Selectable::OnDisable() {
  inside_.clear();
  down_.clear();
  UpdateTint();
}

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (!interactable_)
    g->SetTint(colors_.disabled);
  else if (IsPressed())
    g->SetTint(colors_.pressed);
  else if (IsHighlighted())
    g->SetTint(colors_.highlighted);
  else
    g->SetTint(colors_.normal);
}

void Selectable::OnPointerEnter(const PointerData& d) {
  inside_.insert(d.pointerId);
  UpdateTint();
}
void Selectable::OnPointerExit(const PointerData& d) {
  inside_.erase(d.pointerId);
  UpdateTint();
}
void Selectable::OnPointerDown(const PointerData& d) {
  down_.insert(d.pointerId);
  UpdateTint();
}
void Selectable::OnPointerUp(const PointerData& d) {
  down_.erase(d.pointerId);
  UpdateTint();
}

}  // namespace eng::ui
