/*
 * Checks the bell-curve draw in two ways: exactly, by replaying the same random numbers through
 * the formula, and statistically, over many draws.
 */
#include "spawning/RandomMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/engine/Random.h"

namespace hopscape {
namespace {

TEST(RandomModeTest, TheBellCurveMultipliesTwoDrawsAndFlipsOnAThird) {
  const struct {
    std::uint64_t Seed;
    float Min, Max, Center, Radius;
  } cases[] = {{1, 1, 6, 3, 2}, {2, 1, 6, 3, 2}, {3, 1, 6, 6, 2}, {4, 1, 6, 1, 2}, {5, -10, 10, 0, 8}, {6, 1, 6, 2.5f, 2}};
  for (const auto& c : cases) {
    for (int round = 0; round < 20; ++round) {
      EngineRandom::Seed(c.Seed * 100 + static_cast<std::uint64_t>(round));
      const float u1 = EngineRandom::Value();
      const float u2 = EngineRandom::Value();
      const float flip = EngineRandom::Value();
      // With draws 0.5, 0.5 and 0.7, p is -0.25, so centre 3 and radius 2 give 2.5.
      const float p = flip > 0.5f ? -(u1 * u2) : u1 * u2;
      const float expected = std::clamp(c.Center + p * c.Radius, c.Min, c.Max);
      // Seeding again with the same value makes the function see the very three draws used for the
      // expected result, which also fixes their order and number.
      EngineRandom::Seed(c.Seed * 100 + static_cast<std::uint64_t>(round));
      EXPECT_FLOAT_EQ(RandomMode::BellCurveRandom(c.Min, c.Max, c.Center, c.Radius), expected) << c.Seed << "/" << round;
    }
  }
}

TEST(RandomModeTest, DrawsClusterAtTheCentreWithinTheRadiusAndTheBounds) {
  EngineRandom::Seed(7);
  int nearCentre = 0, atTop = 0;
  double sum = 0;
  constexpr int N = 20000;
  for (int i = 0; i < N; ++i) {
    const float a = RandomMode::BellCurveRandom(1, 6, 3, 2);
    ASSERT_GE(a, 1.0f);
    ASSERT_LE(a, 5.0f);
    sum += a;
    // With radius 2, a distance below 0.5 means u1 u2 is below 1/4, the probability worked out
    // below.
    nearCentre += std::fabs(a - 3) < 0.5f ? 1 : 0;
    const float b = RandomMode::BellCurveRandom(1, 6, 6, 2);
    ASSERT_GE(b, 4.0f);
    ASSERT_LE(b, 6.0f);
    atTop += b == 6.0f ? 1 : 0;
  }
  EXPECT_NEAR(sum / N, 3.0, 0.03);
  // P(u1 u2 < 1/4) = 1/4 (1 + ln 4), about 0.597.
  EXPECT_NEAR(static_cast<double>(nearCentre) / N, 0.597, 0.02);
  // The centre sits on the upper bound, so the half of the draws that go up all land on exactly 6.
  EXPECT_NEAR(static_cast<double>(atTop) / N, 0.5, 0.02) << "every upward draw is clamped to the top";
  EXPECT_THROW(RandomMode::BellCurveRandom(6, 1, 3, 2), std::invalid_argument);
}

}  // namespace
}  // namespace hopscape
