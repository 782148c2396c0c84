#pragma once
// Component-wise closeness of vectors, for results that go through floating-point rounding.

#include <gtest/gtest.h>

#include "platform/engine/Vector.h"

namespace hopscape::testing {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace hopscape::testing
