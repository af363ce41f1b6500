#pragma once
// The stage's pause menu. For now only its panel bus: true shows the menu again (the character
// panel raises it when it closes over a paused stage).
#include "engine/core/engine.h"

class MenuUI : public eng::Component {
 public:
  static inline eng::Event<bool> onUiSwitch;
};
