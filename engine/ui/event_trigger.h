/*
 * Turns each pointer callback into an event carrying the same PointerData, so other code can react
 * to an object's pointer input by adding listeners instead of writing a component.
 */
#pragma once
// Relays pointer events of its object to event listeners (touch buttons, hover cards).
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"

namespace eng::ui {

class EventTrigger : public Component, public IPointerHandler, public IClickHandler {
 public:
  Event<const PointerData&> onPointerEnter;
  Event<const PointerData&> onPointerExit;
  Event<const PointerData&> onPointerDown;
  Event<const PointerData&> onPointerUp;
  Event<const PointerData&> onPointerClick;

  // Removes every listener.
  void Clear() {
    // An event added to this class needs a line here too, or its listeners would survive Clear.
    onPointerEnter.Clear();
    onPointerExit.Clear();
    onPointerDown.Clear();
    onPointerUp.Clear();
    onPointerClick.Clear();
  }

  // Unlike Button, these relays do not check whether the object is interactable.
  void OnPointerEnter(const PointerData& d) override { onPointerEnter.Raise(d); }
  void OnPointerExit(const PointerData& d) override { onPointerExit.Raise(d); }
  void OnPointerDown(const PointerData& d) override { onPointerDown.Raise(d); }
  void OnPointerUp(const PointerData& d) override { onPointerUp.Raise(d); }
  void OnPointerClick(const PointerData& d) override { onPointerClick.Raise(d); }
};

}  // namespace eng::ui
