#pragma once
// Easing curves for UI animation: t in 0..1 to progress in 0..1.
namespace eng::ui {

enum class Ease {
  Linear,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  QuartOut,
  SineIn,
  SineOut,
  SineInOut,
  ExpoOut,
  BackOut,
};

float Evaluate(Ease ease, float t);

}  // namespace eng::ui
