#pragma once
// Sets the game's target frame rate; the title scene sets the same rate by itself.
#include "engine/core/engine.h"

class TargetFrameRateManager {
 public:
  static void SetTFR() { eng::SetTargetFrameRate(120); }
};
