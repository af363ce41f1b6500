#pragma once
// Numbers shared by engine and game: vectors, colours, rounding and float text.
#include <glm/glm.hpp>
#include <string>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

// Nearest integer, halves to even, clamped into int range (NaN gives 0).
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);

// Shortest text that reads back to the same float: 120.f -> "120", 0.1f -> "0.1".
std::string FormatFloat(float v);

inline float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
  return Clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
// Sign of 0 is 1, like the game's arithmetic expects for facing.
inline float Sign(float v) {
  return v >= 0.f ? 1.f : -1.f;
}
float MoveTowards(float current, float target, float maxDelta);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
bool Approximately(float a, float b);
// Shortest signed difference between two angles in degrees.
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
// Square root that gives 0 instead of NaN for negative input.
inline float SafeSqrt(float v) {
  return v > 0.f ? std::sqrt(v) : 0.f;
}
// Sine, cosine and arctangent computed with plain arithmetic only, so that every machine gets
// the same bits (the C library's float versions differ in their last bit between builds).
// Radians; accurate to within one float step.
float Sin(float radians);
float Cos(float radians);
float Atan2(float y, float x);

// a / b, or fallback when b is 0 (bars and fractions with a maximum of 0).
inline float SafeDiv(float a, float b, float fallback = 0.f) {
  return b != 0.f ? a / b : fallback;
}

}  // namespace eng
