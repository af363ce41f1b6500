#include "engine/core/math.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace eng {

namespace {
int ClampToInt(float r) {
  if (std::isnan(r)) return 0;
  // 2^31 is the first float past INT_MAX; -2^31 is INT_MIN itself and still converts.
  if (r >= 2147483648.f) return INT_MAX;
  if (r < -2147483648.f) return INT_MIN;
  return static_cast<int>(r);
}
}  // namespace

int RoundToInt(float v) {
  return ClampToInt(std::nearbyint(v));
}
int FloorToInt(float v) {
  return ClampToInt(std::floor(v));
}
int CeilToInt(float v) {
  return ClampToInt(std::ceil(v));
}

std::string FormatFloat(float v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.f) return target;
  return current + d / len * maxDelta;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.f) return target;
  return current + d / len * maxDelta;
}

bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.f);
}

float Repeat(float t, float length) {
  if (length == 0.f) return 0.f;
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}

}  // namespace eng
