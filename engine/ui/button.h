#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

class Button : public Selectable, public IClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(const PointerData&) override {
    if (IsInteractable()) onClick.Raise();
  }
  // Clicks it from code, as a pointer would.
  void Click() { OnPointerClick({}); }
};

}  // namespace eng::ui
