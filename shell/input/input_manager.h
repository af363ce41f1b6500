#pragma once
// Turns touch buttons and bound keys or axes into one state per input action per frame.
// Its per-frame step runs before every reader's; its late step runs after everything else, so
// Down and Up are each seen for exactly one frame.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "engine/ui/button.h"
#include "shell/input/input_settings.h"

class TouchButton;

class InputManager : public Singleton<InputManager> {
 public:
  using InputAction = InputSettings::InputAction;
  using ButtonState = InputSettings::ButtonState;
  static constexpr int kOrder = -1000;

  // Set on the scene object; entry i of buttonActions is the action of touchButtons entry i.
  std::vector<eng::Ref<eng::ui::Button>> touchButtons;
  std::vector<InputAction> buttonActions;

  int UpdateOrder() const override { return kOrder; }
  void OnCreate() override;
  void Update() override { UpdateAllInputStates(); }

  ButtonState GetButtonState(InputAction action) const;
  bool IsActionDown(InputAction action) const { return GetButtonState(action) == ButtonState::Down; }
  bool IsActionPressed(InputAction action) const { return GetButtonState(action) == ButtonState::Pressed; }
  bool IsActionUp(InputAction action) const { return GetButtonState(action) == ButtonState::Up; }
  static bool IsBindingPressed(const std::string& binding);

  void InitializeInput();
  void BindTouchEvents();
  // Gives the button's object a pointer relay (reusing one already there) that holds the action.
  void BindButtonEvent(eng::ui::Button* button, InputAction action);
  void UpdateAllInputStates();
  void UpdateSingleActionState(InputAction action);
  // Down becomes Pressed and Up becomes Off; run by InputManagerLateStep.
  void LateStep();

  std::map<InputAction, ButtonState> _actionStates;
  // True while some finger or mouse is held on one of this action's touch buttons.
  std::map<InputAction, bool> _touchPressStates;

 private:
  void OnTouch(InputAction action, const TouchButton* button, int pointerId, bool resting);
  // Which (button, pointer) pairs hold each action, so one finger leaving does not release
  // an action another finger still holds.
  std::map<InputAction, std::set<std::pair<const TouchButton*, int>>> touchHolders_;
};

// The input manager's late step, ordered after every other late step of the frame.
class InputManagerLateStep : public eng::Component {
 public:
  static constexpr int kOrder = 1 << 30;
  int UpdateOrder() const override { return kOrder; }
  void LateUpdate() override;
};
