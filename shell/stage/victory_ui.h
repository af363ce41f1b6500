#pragma once
// The victory panel: slides in when the stage is won; its button returns to the mode screen.
#include "engine/anim/animator.h"
#include "engine/core/engine.h"

class VictoryUI : public eng::Component {
 public:
  void OnVictory();
  void BtnVictoryButton();
  // The mode scene of the current level type: 1 "Rogue", 3 "Versus", any other "Vantor".
  static const char* ModeScene(int levelType);
};
