/*
 * Turns angles in degrees into unit vectors and compares them with known values; 390 wraps to 30
 * and gives about (0.866, 0.5).
 */
#include "core/AngleHelpers.h"

#include <gtest/gtest.h>

namespace hopscape {
namespace {

TEST(AngleHelpers, AngleToVectorTurnsCounterClockwiseFromPlusX) {
  struct Case {
    float degrees, x, y;
  };
  const Case cases[] = {
      {0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {-90, 0, -1}, {45, 0.70710678f, 0.70710678f}, {390, 0.8660254f, 0.5f},
  };
  for (const auto& c : cases) {
    const Vector3 v = AngleToVector(c.degrees);
    EXPECT_NEAR(v.x, c.x, 1e-6f) << c.degrees;
    EXPECT_NEAR(v.y, c.y, 1e-6f) << c.degrees;
    EXPECT_EQ(v.z, 0.0f);
  }
}

}  // namespace
}  // namespace hopscape
