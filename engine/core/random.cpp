#include "engine/core/random.h"

#include <random>

namespace eng {
namespace {
std::mt19937& Gen() {
  static std::mt19937 gen(12345u);
  return gen;
}
}  // namespace

void Random::Seed(uint32_t seed) {
  Gen().seed(seed);
}

int Random::Range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hiExclusive) - lo);
  // Modulo bias is negligible for game ranges; keeps the sequence platform independent.
  return lo + static_cast<int>(Gen()() % span);
}

float Random::Value() {
  return static_cast<float>(static_cast<double>(Gen()()) / 4294967295.0);
}

float Random::Range(float lo, float hiInclusive) {
  return lo + (hiInclusive - lo) * Value();
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    // One draw a statement: the order of a call's arguments is up to the compiler.
    const float x = Range(-1.f, 1.f);
    const float y = Range(-1.f, 1.f);
    Vec2 p(x, y);
    if (p.x * p.x + p.y * p.y <= 1.f) return p;
  }
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const float x = Range(-1.f, 1.f);
    const float y = Range(-1.f, 1.f);
    const float z = Range(-1.f, 1.f);
    Vec3 p(x, y, z);
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

}  // namespace eng
