/*
 * Checks CatmullRom, which maps 0..1 over a whole list of points, on curve points, outside that
 * range, and with lists of one or no points.
 */
#include "platform/tween/Spline.h"

#include <gtest/gtest.h>

#include <vector>

namespace hopscape {
namespace {

TEST(CatmullRom, PassesThroughEveryPointAndEndsExactly) {
  const std::vector<Vector3> points{{0, 0, 0}, {1, 3, 0}, {2, -1, 1}, {5, 0, 2}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Four points leave three equal spans, so point i lies at i / 3: 2/3 must give (2, -1, 1).
    const Vector3 p = CatmullRom(points, static_cast<float>(i) / 3);
    EXPECT_NEAR(p.x, points[i].x, 1e-5f);
    EXPECT_NEAR(p.y, points[i].y, 1e-5f);
    EXPECT_NEAR(p.z, points[i].z, 1e-5f);
  }
  EXPECT_EQ(CatmullRom(points, 1), points.back());
  EXPECT_EQ(CatmullRom(points, 7), points.back());
  EXPECT_EQ(CatmullRom(points, -1), points.front());
}

TEST(CatmullRom, EvenlySpacedPointsOnALineGiveTheLineAndFewPointsAreHandled) {
  const std::vector<Vector3> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  EXPECT_NEAR(CatmullRom(line, 0.3f).x, 0.6f, 1e-5f);
  const std::vector<Vector3> one{{4, 4, 4}};
  EXPECT_EQ(CatmullRom(one, 0.5f), (Vector3{4, 4, 4}));
  EXPECT_EQ(CatmullRom({}, 0.5f), (Vector3{}));
}

}  // namespace
}  // namespace hopscape
