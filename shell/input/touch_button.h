#pragma once
// Pointer relay of an on-screen control button. A pointer rests on the button while it is
// pressed and inside it; each finger is its own pointer, so two fingers on two buttons hold
// both, and a finger sliding off releases only the button it left.
#include <set>

#include "engine/core/engine.h"

class TouchButton : public eng::Component {
 public:
  // A pointer came to rest on the button / stopped resting on it.
  eng::Event<int> onTouchBegin;
  eng::Event<int> onTouchEnd;

  // Raw pointer events of the button's rectangle.
  void PointerEnter(int pointerId);
  void PointerExit(int pointerId);
  void PointerDown(int pointerId);
  void PointerUp(int pointerId);

  bool IsHeld() const { return !resting_.empty(); }
  void OnDisable() override;

 private:
  void Rest(int pointerId);
  void Unrest(int pointerId);
  std::set<int> resting_;
};
