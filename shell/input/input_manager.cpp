/*
 * Merges touch and bound input into one state per action. Touch relays report pointers as they
 * come and go, which keeps a held flag for each action. Each frame's update combines that flag
 * with the key or axis binding and advances the state, and the late step then retires Down and Up.
 * Setup clears the maps before binding the buttons, so no holder from before survives.
 */
#include "shell/input/input_manager.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "shell/input/touch_button.h"

using Action = InputSettings::InputAction;
using State = InputSettings::ButtonState;

namespace {
Action At(int i) {
  return static_cast<Action>(i);
}
}  // namespace

void InputManager::OnCreate() {
  Singleton<InputManager>::OnCreate();
  if (_instance.get() != this) return;  // a duplicate, on its way out
  if (!object().Get<InputManagerLateStep>()) object().Add<InputManagerLateStep>();
  InitializeInput();
  BindTouchEvents();
}

void InputManager::InitializeInput() {
  _actionStates.clear();
  _touchPressStates.clear();
  touchHolders_.clear();
  for (int i = 0; i < InputSettings::kActionCount; ++i) {
    _actionStates[At(i)] = State::Off;
    _touchPressStates[At(i)] = false;
  }
}

void InputManager::BindTouchEvents() {
  // The lists pair up by index, so with unequal lengths no button is bound at all; keys and axes
  // still work.
  if (touchButtons.size() != buttonActions.size()) {
    eng::Log::Error("触屏按钮与动作数量不匹配！", &object());
    return;
  }
  for (size_t i = 0; i < touchButtons.size(); ++i) BindButtonEvent(touchButtons[i].get(), buttonActions[i]);
}

void InputManager::BindButtonEvent(eng::ui::Button* button, InputAction action) {
  if (!button) return;
  TouchButton* relay = button->object().Get<TouchButton>();
  if (!relay) relay = button->object().Add<TouchButton>();
  relay->onTouchBegin.Join(this,
                           [this, action, relay](int pointerId) { OnTouch(action, relay, pointerId, true); });
  relay->onTouchEnd.Join(this,
                         [this, action, relay](int pointerId) { OnTouch(action, relay, pointerId, false); });
}

void InputManager::OnTouch(InputAction action, const TouchButton* button, int pointerId, bool resting) {
  // Holders are a set of button and pointer pairs, so a repeated begin counts once. Two fingers on
  // two buttons of one action keep it held until both have left.
  auto& holders = touchHolders_[action];
  if (resting)
    holders.insert({button, pointerId});
  else
    holders.erase({button, pointerId});
  _touchPressStates[action] = !holders.empty();
}

InputSettings::ButtonState InputManager::GetButtonState(InputAction action) const {
  auto it = _actionStates.find(action);
  return it == _actionStates.end() ? State::Off : it->second;
}

bool InputManager::IsBindingPressed(const std::string& binding) {
  if (binding.starts_with("Key:")) {
    eng::KeyCode key = eng::KeyCodeFromName(std::string_view(binding).substr(4));
    // A name that resolves to None, as in "Key:None", never counts as pressed.
    return key != eng::KeyCode::None && eng::Input::GetKey(key);
  }
  if (binding.starts_with("Axis:")) {
    std::string axis;
    int direction = 0;
    if (!InputSettings::ParseAxisBinding(binding, axis, direction)) return false;
    float value = eng::Input::GetAxisRaw(axis);
    // The stick must pass half its travel, so 0.5 exactly is not a press. Direction 1 tests the
    // positive side and any other number the negative.
    return direction == 1 ? value > 0.5f : value < -0.5f;
  }
  return false;
}

void InputManager::UpdateAllInputStates() {
  for (int i = 0; i < InputSettings::kActionCount; ++i) UpdateSingleActionState(At(i));
}

// A press goes Off to Down here, then Pressed in LateStep; a release goes Pressed to Up here, then
// Off. Off and Up share a branch, as do Down and Pressed, so the next state is the same whether or
// not LateStep ran in between. A new press straight from Up gives Down again.
void InputManager::UpdateSingleActionState(InputAction action) {
  bool held = _touchPressStates[action] || IsBindingPressed(InputSettings::GetBinding(action));
  State& s = _actionStates[action];
  switch (s) {
    case State::Off:
    case State::Up:
      s = held ? State::Down : State::Off;
      break;
    case State::Down:
    case State::Pressed:
      s = held ? State::Pressed : State::Up;
      break;
  }
}

void InputManager::LateStep() {
  for (auto& [action, s] : _actionStates) {
    if (s == State::Down)
      s = State::Pressed;
    else if (s == State::Up)
      s = State::Off;
  }
}

void InputManagerLateStep::LateUpdate() {
  InputManager* m = object().Get<InputManager>();
  // A disabled manager keeps its states as they are, since neither step then advances them.
  if (m && m->IsEnabled()) m->LateStep();
}
