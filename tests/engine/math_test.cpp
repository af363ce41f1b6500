#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/random.h"

namespace {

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
    EXPECT_TRUE(r >= 3 && r < 6);
    float f = eng::Random::Range(-1.f, 1.f);
    EXPECT_TRUE(f >= -1.f && f <= 1.f);
    EXPECT_LE(glm::length(eng::Random::InsideUnitSphere()), 1.f);
  }
  EXPECT_EQ(eng::Random::Range(5, 5), 5);
}

}  // namespace
