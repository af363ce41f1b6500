#pragma once
// The one random source of the game, seedable so scripted runs repeat exactly.
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class Random {
 public:
  static void Seed(uint32_t seed);
  // Integer in [lo, hiExclusive); lo when the range is empty.
  static int Range(int lo, int hiExclusive);
  // Float in [lo, hiInclusive].
  static float Range(float lo, float hiInclusive);
  // Float in [0, 1], both ends included.
  static float Value();
  static Vec2 InsideUnitCircle();
  static Vec3 InsideUnitSphere();
};

}  // namespace eng
