#include "shell/menus/rebind_manager.h"

#include <cmath>

#include "engine/input/input.h"

void RebindManager::OnCreate() {
  _axesToListen = {"Horizontal", "Vertical"};
}

void RebindManager::OnStart() {
  for (const RebindItem& item : rebindItems)
    if (eng::ui::Button* b = item.rebindButton.get()) {
      const InputSettings::InputAction action = item.action;
      b->onClick.Join(this, [this, action] { StartRebind(action); });
    }
  UpdateAllDisplayTexts();
  rebindToken_ = InputSettings::OnRebindCompleted.Join(this, [this] { UpdateAllDisplayTexts(); });
}

void RebindManager::OnDestroy() {
  if (rebindToken_) InputSettings::OnRebindCompleted.Leave(rebindToken_);
  rebindToken_ = 0;
}

void RebindManager::StartRebind(InputSettings::InputAction action) {
  if (_isRebinding) return;  // one at a time
  _isRebinding = true;
  _currentRebindAction = action;
  UpdateSingleText(action, std::string("请输入新按键..."));
  StartRoutine(WaitForInput());
}

void RebindManager::CompleteRebind(std::string newBinding) {
  InputSettings::SetBinding(_currentRebindAction, std::move(newBinding));
  _isRebinding = false;
}

void RebindManager::UpdateAllDisplayTexts() {
  for (const RebindItem& item : rebindItems) UpdateSingleText(item.action, item.displayText.get());
}

void RebindManager::UpdateSingleText(InputSettings::InputAction action, eng::ui::Text* label) {
  if (label) label->SetText(InputSettings::BindingToDisplayString(InputSettings::GetBinding(action)));
}

void RebindManager::UpdateSingleText(InputSettings::InputAction action, const std::string& msg) {
  for (const RebindItem& item : rebindItems)
    if (item.action == action)
      if (eng::ui::Text* t = item.displayText.get()) t->SetText(msg);
}

eng::Routine RebindManager::WaitForInput() {
  while (_isRebinding) {
    // Lowest key code first; the click that opened the rebinding is a mouse button and never valid.
    for (eng::KeyCode key : eng::AllKeyCodes()) {
      if (!eng::Input::GetKeyDown(key)) continue;
      std::string binding = "Key:" + std::string(eng::KeyCodeName(key));
      if (!InputSettings::IsValidBinding(binding)) continue;
      CompleteRebind(std::move(binding));
      co_return;
    }
    for (const std::string& axis : _axesToListen) {
      float v = eng::Input::GetAxisRaw(axis);
      if (std::fabs(v) <= 0.5f) continue;
      CompleteRebind("Axis:" + axis + ":" + (v > 0.f ? "1" : "-1"));
      co_return;
    }
    co_await eng::NextFrame{};
  }
}
