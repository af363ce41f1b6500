#pragma once
// Rebinds input actions on the control page: a click on an item's button waits for the next key
// that went down (mouse buttons excluded) or the next axis pushed past half way, and stores it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell/input/input_settings.h"

class RebindManager : public eng::Component {
 public:
  struct RebindItem {
    InputSettings::InputAction action = InputSettings::InputAction::Left;
    eng::Ref<eng::ui::Button> rebindButton;
    eng::Ref<eng::ui::Text> displayText;
  };

  std::vector<RebindItem> rebindItems;

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartRebind(InputSettings::InputAction action);
  void CompleteRebind(std::string newBinding);
  void UpdateAllDisplayTexts();
  void UpdateSingleText(InputSettings::InputAction action, eng::ui::Text* label);
  void UpdateSingleText(InputSettings::InputAction action, const std::string& msg);
  eng::Routine WaitForInput();

  bool IsRebinding() const { return _isRebinding; }

 private:
  bool _isRebinding = false;
  InputSettings::InputAction _currentRebindAction = InputSettings::InputAction::Left;
  std::vector<std::string> _axesToListen;
  eng::Event<>::Token rebindToken_ = 0;
  uint64_t startFrame_ = 0;
};
