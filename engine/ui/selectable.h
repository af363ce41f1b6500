#pragma once
// Base of buttons, toggles and sliders: interactable flag and colour states on a target graphic.
#include <set>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace eng::ui {

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerHandler {
 public:
  void OnEnable() override { UpdateTint(); }
  void OnDisable() override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) {
    interactable_ = on;
    UpdateTint();
  }
  // The graphic tinted by the states; the graphic on the same object when not set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g) {
    target_ = g;
    UpdateTint();
  }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) {
    colors_ = c;
    UpdateTint();
  }
  bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }
  bool IsHighlighted() const { return !inside_.empty(); }
  bool IsPressed() const { return !down_.empty(); }

  void OnPointerEnter(const PointerData& d) override;
  void OnPointerExit(const PointerData& d) override;
  void OnPointerDown(const PointerData& d) override;
  void OnPointerUp(const PointerData& d) override;

 protected:
  void UpdateTint();

 private:
  bool interactable_ = true;
  Ref<Graphic> target_;
  ColorBlock colors_;
  std::set<int> inside_, down_;  // pointer ids
};

}  // namespace eng::ui
