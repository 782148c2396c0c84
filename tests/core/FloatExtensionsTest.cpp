/*
 * Checks that Zeroish accepts just the two signed zeros, with no tolerance around them, and that
 * NonZero is its exact opposite.
 */
#include "core/FloatExtensions.h"

#include <gtest/gtest.h>

#include <limits>

namespace hopscape {
namespace {

TEST(FloatExtensions, OnlySignedZerosAreZeroish) {
  using L = std::numeric_limits<float>;
  struct Case {
    float x;
    bool zeroish;
  };
  // NaN must count as NonZero, which a test written as x < 0 || x > 0 would get wrong.
  const Case cases[] = {
      {0.0f, true},           {-0.0f, true},        {L::denorm_min(), false}, {-L::denorm_min(), false},
      {L::min(), false},      {1e-30f, false},      {-1.0f, false},           {L::infinity(), false},
      {L::quiet_NaN(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Zeroish(c.x), c.zeroish) << c.x;
    EXPECT_EQ(NonZero(c.x), !c.zeroish) << c.x;
  }
  static_assert(Zeroish(0.0f) && NonZero(1.0f), "usable in constant expressions");
}

}  // namespace
}  // namespace hopscape
