#pragma once
// Keyboard and gamepad focus for menus. Arrow keys, the stick and the D-pad move the focus to the
// nearest selectable in that direction, Tab and Shift+Tab go through them in reading order,
// Return, Space or the south button clicks the focused one (a focused slider steps with left and
// right instead), Escape or the east button cancels the topmost focus scope. Only selectables under
// the topmost scope (the one enabled last) take part, so an open popup keeps the focus to itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

// A panel that keeps the focus inside itself while it is the topmost one.
class FocusScope : public Component {
 public:
  Event<> onCancel;  // Escape or the gamepad's east button
  // Focused first when the scope takes the focus; else the first one in reading order.
  Ref<Selectable> firstSelected;

  void OnEnable() override;
  void OnDisable() override;
};

class FocusSystem : public Service {
 public:
  explicit FocusSystem(Runtime& runtime) : runtime_(runtime) {}
  int ServiceOrder() const override { return 110; }  // after the UI system's pointers
  void OnInput() override;
  void OnSceneUnloaded() override { focused_.reset(); }

  Selectable* focused() const;
  void SetFocus(Selectable* s) { focused_ = s; }
  FocusScope* TopScope() const;

  // Navigation steps (the keys call these; tests and tools may too).
  enum class Move { Up, Down, Left, Right, Next, Previous };
  void Navigate(Move m);
  void Submit();
  void Cancel();

  // While suspended the keys do nothing here (a screen that reads raw keys, such as rebinding).
  void SetSuspended(bool on) { suspended_ = on; }
  bool suspended() const { return suspended_; }

  void Push(FocusScope* s);
  void Pop(FocusScope* s);

 private:
  std::vector<Selectable*> Candidates() const;
  bool InTopScope(const Selectable* s) const;
  // Focuses the scope's first choice (or the first in reading order); false when there is none.
  bool FocusFirst();
  [[maybe_unused]] Runtime& runtime_;  // kept for the service interface; nothing reads it yet
  Ref<Selectable> focused_;
  std::vector<Ref<FocusScope>> scopes_;
  float prevX_ = 0.f, prevY_ = 0.f;
  bool suspended_ = false;
};

// A hollow frame drawn around the focused selectable; put it on a canvas drawn above the menus.
class FocusFrame : public Graphic {
 public:
  float thickness = 6.f;  // in this graphic's units
  void OnCreate() override;
  void LateUpdate() override;
  bool IsRaycastLocationValid(Vec2) const override { return false; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Vec3 corners_[4]{};
  bool shown_ = false;
};

}  // namespace eng::ui
