#pragma once
// Placeholder digit pictures 0-9 for the stage clock and the countdowns, drawn at run time from a
// small pixel font until the generated art replaces them.
#include <array>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

class DigitSprites {
 public:
  static std::array<eng::SpritePtr, 10> Make(eng::Color color);
};
