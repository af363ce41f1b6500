/*
 * Computes each easing curve from a closed formula with no state; t is clamped first, so input
 * outside 0..1 gives the curve's end values.
 */
#include "engine/ui/easing.h"

#include <cmath>

#include "engine/core/math.h"

namespace eng::ui {

float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  float u = 1.f - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::QuadIn:
      return t * t;
    case Ease::QuadOut:
      return 1.f - u * u;
    case Ease::QuadInOut:
      // Both halves give 0.5 at t = 0.5, so the curve has no jump.
      return t < 0.5f ? 2.f * t * t : 1.f - 2.f * u * u;
    case Ease::CubicIn:
      return t * t * t;
    case Ease::CubicOut:
      return 1.f - u * u * u;
    case Ease::CubicInOut:
      return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * u * u * u;
    case Ease::QuartOut:
      return 1.f - u * u * u * u;
    case Ease::SineIn:
      return 1.f - std::cos(t * kPi * 0.5f);
    case Ease::SineOut:
      return std::sin(t * kPi * 0.5f);
    case Ease::SineInOut:
      return 0.5f * (1.f - std::cos(t * kPi));
    case Ease::ExpoOut:
      // The formula alone would end at 1 - 2^-10, about 0.999, so the end is set exactly.
      return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
    case Ease::BackOut: {
      const float s = 1.70158f;
      float v = t - 1.f;
      // Overshoots before settling: t = 0.5 gives about 1.088.
      return 1.f + v * v * ((s + 1.f) * v + s);
    }
  }
  return t;
}

}  // namespace eng::ui
