#include "shell/menus/rebind_manager.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/focus.h"

namespace {
// The keys that confirm a focused button: the one that started a rebinding is not its answer.
bool IsConfirmKey(eng::KeyCode k) {
  return k == eng::KeyCode::Return || k == eng::KeyCode::Space || k == eng::JoystickButton(0);
}
void SuspendFocus(bool on) {
  if (eng::Runtime* rt = eng::Runtime::Current()) rt->GetService<eng::ui::FocusSystem>().SetSuspended(on);
}
}  // namespace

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

void RebindManager::OnDisable() {
  // Leaving the page stops the routine: the rebinding ends unsaved, or no later one could start.
  if (!_isRebinding) return;
  _isRebinding = false;
  SuspendFocus(false);
  UpdateAllDisplayTexts();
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
  SuspendFocus(true);  // the next key is the answer, not a menu move
  startFrame_ = eng::Time::frameCount();
  StartRoutine(WaitForInput());
}

void RebindManager::CompleteRebind(std::string newBinding) {
  InputSettings::SetBinding(_currentRebindAction, std::move(newBinding));
  _isRebinding = false;
  SuspendFocus(false);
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
      if (eng::Time::frameCount() == startFrame_ && IsConfirmKey(key)) continue;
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
