#pragma once
// Pointer relay of an on-screen control button. A pointer rests on the button while it is
// pressed and inside it; each finger is its own pointer, so two fingers on two buttons hold
// both, and a finger sliding off releases only the button it left. The mouse (pointer 0) only
// holds a button while its button is down, not by hovering.
#include <set>

#include "engine/core/engine.h"
#include "engine/ui/pointer_handler.h"
#include "shell/input/input_manager.h"

class TouchButton : public eng::Component, public eng::ui::IPointerHandler {
 public:
  // A pointer came to rest on the button / stopped resting on it.
  eng::Event<int> onTouchBegin;
  eng::Event<int> onTouchEnd;

  bool IsHeld() const { return !resting_.empty(); }

  void OnPointerEnter(const eng::ui::PointerData& d) override;
  void OnPointerExit(const eng::ui::PointerData& d) override;
  void OnPointerDown(const eng::ui::PointerData& d) override;
  void OnPointerUp(const eng::ui::PointerData& d) override;

  // Just before the input manager reads the flags.
  int UpdateOrder() const override { return InputManager::kOrder - 1; }
  void Update() override;
  void OnDisable() override;

 private:
  void Rest(int pointerId);
  void Unrest(int pointerId);
  std::set<int> resting_;
};
