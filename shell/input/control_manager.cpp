/*
 * Fits the touch buttons to the current stage. At start the control type is read first, because
 * the visibility and position steps both branch on it. The two stored slider values then become
 * sideways shifts of the buttons. A missing table, stage, button or panel is logged and that piece
 * falls back to type 0 or is skipped.
 */
#include "shell/input/control_manager.h"

#include <string>

#include "engine/ui/rect_transform.h"
#include "shell/data/read_all_text.h"
#include "shell/data/temp_data.h"
#include "shell/input/rebind_sl.h"

void ControlManager::OnStart() {
  controlType = StageControlType();
  InitButtonVisibility();
  InitButtonPosition();
}

int ControlManager::StageControlType() {
  ReadAllText* tables = ReadAllText::Instance();
  if (!tables) {
    eng::Log::WarningOnce("ControlManager:tables", "ControlManager: no data tables, default touch layout");
    return 0;
  }
  const auto& rows = tables->AllStageInfo().stageInfos;
  int id = TempData::GetStageID();
  // The stage id is used directly as the row index, so the table's order matters.
  if (id < 0 || id >= static_cast<int>(rows.size())) {
    eng::Log::WarningOnce(
        "ControlManager:stage" + std::to_string(id),
        "ControlManager: stage " + std::to_string(id) + " not in the stage table, default touch layout");
    return 0;
  }
  return rows[static_cast<size_t>(id)].ControlType;
}

eng::ui::RectTransform* ControlManager::Button(int i) const {
  if (i < 0 || i >= static_cast<int>(controlButtons.size()) || !controlButtons[static_cast<size_t>(i)]) {
    eng::Log::WarningOnce("ControlManager:button" + std::to_string(i),
                          "ControlManager: control button " + std::to_string(i) + " is missing", &object());
    return nullptr;
  }
  return controlButtons[static_cast<size_t>(i)].get();
}

void ControlManager::InitButtonVisibility() {
  auto show = [this](int i, bool on) {
    if (eng::ui::RectTransform* b = Button(i)) b->object().SetActive(on);
  };
  // Type 1 swaps buttons 1 to 4 for button 5, type 2 drops only button 4, and other types leave
  // visibility as it was.
  if (controlType == 1) {
    for (int i = 1; i <= 4; ++i) show(i, false);
    show(5, true);
  } else if (controlType == 2) {
    show(4, false);
  }
}

void ControlManager::MoveButton(int i, float dx) {
  eng::ui::RectTransform* b = Button(i);
  if (!b) return;
  // Same local move as shifting x; through the anchored position so the next layout keeps it.
  eng::Vec3 p = b->transform().localPosition();
  b->transform().SetLocalPosition(eng::Vec3(p.x, p.y, 0.f));
  // The shift adds to the present position, so running InitButtonPosition again on the same
  // buttons moves them further.
  b->SetAnchoredPosition(b->anchoredPosition() + eng::Vec2(dx, 0.f));
}

void ControlManager::InitButtonPosition() {
  int s0 = RebindSL::GetOptions("ControlSlider0");
  int s1 = RebindSL::GetOptions("ControlSlider1");
  // Sliders at 5 and 3 give a = 20 and b = 32: buttons 0 and 1 move right by those amounts, 2 and
  // 4 move left by 20 and 3 left by 32. The second slider thus only widens the spacing.
  float a = kStep * static_cast<float>(s0);
  float b = kStep * static_cast<float>(s0 + s1);
  MoveButton(0, a);
  if (controlType == 1)
    MoveButton(5, -a);
  else
    MoveButton(1, b);
  MoveButton(2, -a);
  MoveButton(3, -b);
  MoveButton(4, -a);
}

void ControlManager::ControlOff() {
  // The template's lower buttons have their bottom edge at 70; raised by 500 it sits at 570, above
  // the 540-unit strip that clips them.
  SetPanelPosition({0.f, 500.f});
}
void ControlManager::ControlOn() {
  SetPanelPosition({0.f, 0.f});
}

void ControlManager::SetPanelPosition(eng::Vec2 p) {
  if (!controlPanelRect) {
    eng::Log::WarningOnce("ControlManager:panel", "ControlManager: no control panel set", &object());
    return;
  }
  controlPanelRect->SetAnchoredPosition(p);
}
