/*
 * Checks the random number generator at two levels: the raw Pcg32 outputs and bounded draws, then
 * the process-wide EngineRandom built for floats and ranges. Each EngineRandom test seeds first,
 * so its statistical bounds give the same outcome on each run and do not depend on test order.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

namespace hopscape {
namespace {

TEST(Pcg32, MatchesThePublishedReferenceSequence) {
  // The first outputs of the reference implementation seeded with 42 on stream 54.
  Pcg32 rng(42, 54);
  for (const std::uint32_t want : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
    EXPECT_EQ(rng.Next(), want);
}

TEST(Pcg32, BelowStaysUnderTheBound) {
  Pcg32 rng(1, 2);
  // A bound of zero has no valid result below it, so it is defined to give 0.
  EXPECT_EQ(rng.Below(0), 0u);
  EXPECT_EQ(rng.Below(1), 0u);
  for (int i = 0; i < 1000; ++i) ASSERT_LT(rng.Below(3), 3u);
  // A bound just over half the 32-bit range, which would turn negative if it were handled as a
  // signed int.
  for (int i = 0; i < 1000; ++i) ASSERT_LT(rng.Below(0x80000001u), 0x80000001u);
}

// Reseeds on each call, so two calls inside one comparison do not affect each other, whichever
// runs first.
std::vector<float> Draws(std::uint64_t seed, int n) {
  EngineRandom::Seed(seed);
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(EngineRandom::Value());
  return out;
}

TEST(EngineRandom, ASeedNamesOneSequence) {
  EXPECT_EQ(Draws(2024, 50), Draws(2024, 50));
  EXPECT_NE(Draws(2024, 50), Draws(2025, 50));
}

TEST(EngineRandom, ValueIsUniformOnTheUnitInterval) {
  EngineRandom::Seed(11);
  double sum = 0;
  int low = 0;
  constexpr int n = 20000;
  for (int i = 0; i < n; ++i) {
    const float v = EngineRandom::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    low += v < 0.25f;
  }
  // Seeded, so these hold or fail the same way every run; bounds are several deviations wide.
  EXPECT_NEAR(sum / n, 0.5, 0.01);
  EXPECT_NEAR(static_cast<double>(low) / n, 0.25, 0.015);
}

TEST(EngineRandom, IntRangeReachesEveryValueButTheUpperBound) {
  EngineRandom::Seed(3);
  std::map<int, int> counts;
  // The upper end is excluded, so -2 to 3 has five values, each expected about 1000 times in 5000
  // draws.
  for (int i = 0; i < 5000; ++i) ++counts[EngineRandom::Range(-2, 3)];
  ASSERT_EQ(counts.size(), 5u);
  EXPECT_EQ(counts.begin()->first, -2);
  EXPECT_EQ(counts.rbegin()->first, 2);
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, 1000, 150) << value;

  EXPECT_EQ(EngineRandom::Range(5, 5), 5);
  // An empty or reversed integer range gives its first argument, whereas a reversed float range
  // still draws between its ends.
  EXPECT_EQ(EngineRandom::Range(5, 4), 5);
  bool negative = false, positive = false;
  for (int i = 0; i < 100; ++i) {
    const int v = EngineRandom::Range(INT_MIN, INT_MAX);  // a width past INT_MAX
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(EngineRandom, FloatRangeStaysBetweenTheEndsInEitherOrder) {
  EngineRandom::Seed(8);
  float lowest = 10, highest = -10;
  for (int i = 0; i < 2000; ++i) {
    const float v = EngineRandom::Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float r = EngineRandom::Range(3.0f, 1.0f);
    ASSERT_GE(r, 1.0f);
    ASSERT_LE(r, 3.0f);
  }
  // The range is 4 wide, so about 1 draw in 40 falls within 0.1 of an end, some 50 of the 2000.
  EXPECT_LT(lowest, -1.4f);
  EXPECT_GT(highest, 2.4f);
  EXPECT_EQ(EngineRandom::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace hopscape
