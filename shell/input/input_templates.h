#pragma once
// Object templates of the input set, so a stage can place them:
// - "Managers/InputManager": the input manager; unless params say {"touchControls": false} it
//   also builds the touch controls as its child and holds their six buttons
//   (0 Left, 1 Right, 2 Attack, 3 Jump, 4 Ultimate, 5 Right for stages of control type 1).
// - "UI/TouchControls": a screen canvas with the control panel, its six buttons and the
//   ControlManager that lays them out.
#include <string_view>

inline constexpr std::string_view kInputManagerTemplate = "Managers/InputManager";
inline constexpr std::string_view kTouchControlsTemplate = "UI/TouchControls";

// Registers both (idempotent; also done at start-up by this file's own registrar).
void RegisterInputTemplates();
