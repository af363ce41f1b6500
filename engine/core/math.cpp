#include "engine/core/math.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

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

namespace {

constexpr double kHalfPi = 1.57079632679489661923;
// pi/2 split in two: the high part has few enough bits that k * high is exact for any
// quarter-turn count a float can need here, the low part carries the rest.
constexpr double kHalfPiHigh = 1.57079632673412561417;
constexpr double kHalfPiLow = kHalfPi - kHalfPiHigh;

// Taylor series on |r| <= pi/4; terms to r^17 leave an error far below a double step.
double SinNear(double r) {
  double r2 = r * r, term = r, sum = r;
  for (int n = 2; n <= 16; n += 2) {
    term *= -r2 / (n * (n + 1));
    sum += term;
  }
  return sum;
}
double CosNear(double r) {
  double r2 = r * r, term = 1.0, sum = 1.0;
  for (int n = 1; n <= 17; n += 2) {
    term *= -r2 / (n * (n + 1));
    sum += term;
  }
  return sum;
}

// Sine (cos = false) or cosine of x: x = k * pi/2 + r with |r| <= pi/4, then the quarter picks
// the series and the sign.
float SinCos(float x, bool cos) {
  if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
  const double d = x;
  const double k = std::nearbyint(d / kHalfPi);
  const double r = (d - k * kHalfPiHigh) - k * kHalfPiLow;
  int64_t q = static_cast<int64_t>(k) + (cos ? 1 : 0);
  q &= 3;
  double v = (q & 1) ? CosNear(r) : SinNear(r);
  if (q >= 2) v = -v;
  if (!cos && v == 0.0) return x;  // keeps sin(-0) at -0
  return static_cast<float>(v);
}

// Arctangent of t in [0, 1]: two half-angle steps bring t under 0.2, where the series is short.
double AtanUnit(double t) {
  double scale = 1.0;
  for (int i = 0; i < 2; ++i) {
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    scale *= 2.0;
  }
  double t2 = t * t, power = t, sum = t;
  for (int n = 3; n <= 29; n += 2) {
    power *= -t2;
    sum += power / n;
  }
  return sum * scale;
}

}  // namespace

float Sin(float radians) {
  return SinCos(radians, false);
}
float Cos(float radians) {
  return SinCos(radians, true);
}

float Atan2(float y, float x) {
  constexpr double kPiD = 3.14159265358979323846;
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
  const double ax = std::fabs(static_cast<double>(x)), ay = std::fabs(static_cast<double>(y));
  double a;
  if (ax == 0.0 && ay == 0.0) {
    a = 0.0;
  } else if (std::isinf(ax) || std::isinf(ay)) {
    a = std::isinf(ax) && std::isinf(ay) ? kPiD / 4.0 : (std::isinf(ay) ? kHalfPi : 0.0);
  } else {
    a = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
  }
  if (std::signbit(x)) a = kPiD - a;  // the left half-plane
  return static_cast<float>(std::signbit(y) ? -a : a);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}

}  // namespace eng
