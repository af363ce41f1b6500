#pragma once
// Game speed and the player's time stop. For now only the notice that normal speed is wanted
// again (the character panel raises it before loading a stage from a paused game).
#include "engine/core/engine.h"

class TimeScale : public eng::Component {
 public:
  static inline eng::Event<> onTimeScale1;
};
