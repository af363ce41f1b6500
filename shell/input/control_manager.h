#pragma once
// Lays out the stage's touch-control panel by the stage's control type and the two layout
// sliders, and slides the whole panel out of view while the player has no control.
#include <vector>

#include "core/singleton.h"
#include "engine/ui/rect_transform.h"

class ControlManager : public Singleton<ControlManager> {
 public:
  static constexpr float kStep = 4.f;  // panel units per slider step

  // Set on the scene object; entries 0 to 5 are used.
  std::vector<eng::Ref<eng::ui::RectTransform>> controlButtons;
  int controlType = 0;
  eng::Ref<eng::ui::RectTransform> controlPanelRect;

  void OnStart() override;

  void ControlOff();
  void ControlOn();
  void InitButtonVisibility();
  void InitButtonPosition();

 private:
  eng::ui::RectTransform* Button(int i) const;
  void MoveButton(int i, float dx);
  void SetPanelPosition(eng::Vec2 p);
  static int StageControlType();
};
