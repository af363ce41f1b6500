/*
 * Holds an on/off state that a click flips while interactable, and enables or disables a graphic
 * to match. Listeners hear real changes only.
 */
#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

class Toggle : public Selectable, public IClickHandler {
 public:
  Event<bool> onValueChanged;

  void OnEnable() override {
    Selectable::OnEnable();
    ShowGraphic();
  }
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) {
    if (on == isOn_) return;
    // State and graphic are updated before the event, so a listener that reads isOn or sets it
    // again sees the new state.
    isOn_ = on;
    ShowGraphic();
    onValueChanged.Raise(on);
  }
  void SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
  }
  // Shown while on (the check mark).
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
  }
  void OnPointerClick(const PointerData&) override {
    if (IsInteractable()) SetIsOn(!isOn_);
  }

 private:
  void ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
  }
  bool isOn_ = false;
  Ref<Graphic> graphic_;
};

}  // namespace eng::ui
