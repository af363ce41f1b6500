/*
 * Checks the engine's float-to-int conversions, float formatting, seeded random numbers and
 * trigonometry against tables, the C library and pinned results. The tests need no running engine.
 * The random generator is state shared through static calls, so a test that compares draws seeds
 * it first. Trigonometry is checked twice: once for closeness to the exact value and once for
 * identical bits.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/random.h"

namespace {

// A tie goes to the even neighbour: 2.5 gives 2 and 1.5 gives 2, while 2.5001 is no tie and gives
// 3. The last case is exactly 4.5 and so gives 4.
TEST(Math, RoundToIntHalvesToEven) {
  struct Case {
    float in;
    int out;
  } cases[] = {{0.5f, 0},        {1.5f, 2},         {2.5f, 2},    {-0.5f, 0},
               {-1.5f, -2},      {-2.5f, -2},       {2.4999f, 2}, {2.5001f, 3},
               {1e10f, INT_MAX}, {-1e10f, INT_MIN}, {NAN, 0},     {12.f * 0.375f, 4}};
  for (auto c : cases) EXPECT_EQ(eng::RoundToInt(c.in), c.out) << c.in;
}

// Only values past the int range clamp; the largest floats that still fit convert exactly.
TEST(Math, ToIntClampsOnlyOutsideTheIntRange) {
  // Floats just below 2^31 lie 128 apart, so 2147483520 is the largest that fits an int. INT_MAX
  // itself has no float and would round up to 2^31, which is why the boundary needs cases on both
  // sides.
  struct Case {
    const char* name;
    int (*fn)(float);
    float in;
    int out;
  } cases[] = {
      {"round, largest float below 2^31", eng::RoundToInt, 2147483520.f, 2147483520},
      {"floor, largest float below 2^31", eng::FloorToInt, 2147483520.f, 2147483520},
      {"ceil, largest float below 2^31", eng::CeilToInt, 2147483520.f, 2147483520},
      {"round, 2^31", eng::RoundToInt, 2147483648.f, INT_MAX},
      {"floor, 2^31", eng::FloorToInt, 2147483648.f, INT_MAX},
      {"ceil, 2^31", eng::CeilToInt, 2147483648.f, INT_MAX},
      {"round, -2^31", eng::RoundToInt, -2147483648.f, INT_MIN},
      {"floor, -2^31", eng::FloorToInt, -2147483648.f, INT_MIN},
      {"ceil, -2^31", eng::CeilToInt, -2147483648.f, INT_MIN},
      {"floor, below -2^31", eng::FloorToInt, -2147483904.f, INT_MIN},
      {"ceil, infinity", eng::CeilToInt, INFINITY, INT_MAX},
      {"floor, minus infinity", eng::FloorToInt, -INFINITY, INT_MIN},
      {"floor, NaN", eng::FloorToInt, NAN, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.name;
}

TEST(Math, FormatFloatIsShortestAndReadsBack) {
  EXPECT_EQ(eng::FormatFloat(120.f), "120");
  EXPECT_EQ(eng::FormatFloat(0.1f), "0.1");
  EXPECT_EQ(eng::FormatFloat(-2.5f), "-2.5");
  for (float v : {1.f / 3.f, 123456.79f, 1e-7f, 3.4e38f}) {
    std::string s = eng::FormatFloat(v);
    // If parsing fails, from_chars leaves this at 0, which equals none of the values tried, so the
    // comparison fails too.
    float back = 0;
    std::from_chars(s.data(), s.data() + s.size(), back);
    EXPECT_EQ(back, v) << s;
  }
}

TEST(Math, RandomIsSeededAndInRange) {
  eng::Random::Seed(7);
  int a = eng::Random::Range(0, 1000);
  eng::Random::Seed(7);
  EXPECT_EQ(eng::Random::Range(0, 1000), a);
  for (int i = 0; i < 2000; ++i) {
    int r = eng::Random::Range(3, 6);
    // Integer ranges leave out the upper bound, whereas the float range below may return either
    // end.
    EXPECT_TRUE(r >= 3 && r < 6);
    float f = eng::Random::Range(-1.f, 1.f);
    EXPECT_TRUE(f >= -1.f && f <= 1.f);
    EXPECT_LE(glm::length(eng::Random::InsideUnitSphere()), 1.f);
  }
  // An empty integer range returns its bound instead of dividing by a zero width or failing.
  EXPECT_EQ(eng::Random::Range(5, 5), 5);
}

// A point's coordinates are drawn in reading order, whichever compiler built the game.
TEST(Math, RandomPointsDrawXBeforeY) {
  eng::Random::Seed(3);
  float x = 0.f, y = 0.f;
  // Points outside the unit circle are thrown away and both coordinates drawn again, so the match
  // also depends on using the same number of draws.
  do {
    x = eng::Random::Range(-1.f, 1.f);
    y = eng::Random::Range(-1.f, 1.f);
  } while (x * x + y * y > 1.f);
  eng::Random::Seed(3);
  EXPECT_EQ(eng::Random::InsideUnitCircle(), eng::Vec2(x, y));
}

// Our trigonometry is within one float step of the exact value, and its edge values are the
// ones the C library gives.
TEST(Math, TrigIsWithinOneFloatStep) {
  // The double result rounded to float is the target, and its two neighbouring floats are accepted
  // as well.
  auto near = [](float got, double exact) {
    const float want = static_cast<float>(exact);
    return got == want || got == std::nextafter(want, INFINITY) || got == std::nextafter(want, -INFINITY);
  };
  for (int i = -4000; i <= 4000; ++i) {
    const float x = static_cast<float>(i) * 0.01237f;
    EXPECT_TRUE(near(eng::Sin(x), std::sin(static_cast<double>(x)))) << "sin " << x;
    EXPECT_TRUE(near(eng::Cos(x), std::cos(static_cast<double>(x)))) << "cos " << x;
    // The remainder keeps the sign of i, so y runs in scattered order from about -4.5 to 1.5 while
    // x sweeps from about -49.5 to 49.5.
    const float y = static_cast<float>((i * 7919) % 1000) * 0.003f - 1.5f;
    EXPECT_TRUE(near(eng::Atan2(y, x), std::atan2(static_cast<double>(y), static_cast<double>(x))))
        << "atan2 " << y << ", " << x;
  }
  const float z = 0.f, inf = INFINITY;
  const float edges[] = {z, -z, 1.f, -1.f, inf, -inf};
  for (float y : edges)
    for (float x : edges) {
      EXPECT_EQ(eng::Atan2(y, x), std::atan2(y, x)) << y << ", " << x;
      // Zero and minus zero compare equal, so the sign bit needs a check of its own.
      EXPECT_EQ(std::signbit(eng::Atan2(y, x)), std::signbit(std::atan2(y, x))) << y << ", " << x;
    }
  EXPECT_TRUE(std::signbit(eng::Sin(-z)));
  EXPECT_EQ(eng::Cos(z), 1.f);
  EXPECT_TRUE(std::isnan(eng::Sin(inf)));
  EXPECT_TRUE(std::isnan(eng::Atan2(NAN, 1.f)));
}

// The same bits on every machine: these are pinned, so a build whose arithmetic drifts fails here.
TEST(Math, TrigBitsArePinned) {
  EXPECT_EQ(std::bit_cast<uint32_t>(eng::Sin(1.f)), 0x3f576aa4u);
  EXPECT_EQ(std::bit_cast<uint32_t>(eng::Cos(2.5f)), 0xbf4d17bfu);
  EXPECT_EQ(std::bit_cast<uint32_t>(eng::Atan2(0.3f, -0.7f)), 0x402f261bu);
  EXPECT_EQ(std::bit_cast<uint32_t>(eng::Sin(123.456f)), 0xbf4dcee4u);
}

}  // namespace
