/*
 * Pins down the arithmetic of the two vector types: component-wise operators, lengths, dot
 * products, normalizing and interpolation. Exact equality is used where results must match to the
 * bit, and a float tolerance where a square root or rounding comes in.
 */
#include "platform/engine/Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace hopscape {
namespace {

// Trivially copyable means that values can be copied as raw bytes; a custom copy constructor or
// destructor would break the build here.
static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3>);
static_assert(Vector3{1, 2, 3} + Vector3{4, 5, 6} == Vector3{5, 7, 9}, "arithmetic is constexpr");

TEST(Vector3, ArithmeticIsComponentWise) {
  const Vector3 a{1, -2, 3}, b{0.5f, 4, -1};
  EXPECT_EQ(a + b, (Vector3{1.5f, 2, 2}));
  EXPECT_EQ(a - b, (Vector3{0.5f, -6, 4}));
  EXPECT_EQ(-a, (Vector3{-1, 2, -3}));
  EXPECT_EQ(a * 2, (Vector3{2, -4, 6}));
  EXPECT_EQ(2 * a, a * 2);
  EXPECT_EQ(a / 2, (Vector3{0.5f, -1, 1.5f}));
  Vector3 c = a;
  // Step by step: (1.5,2,2), then (0.5,4,-1), then doubled to (1,8,-2).
  c += b;
  c -= a;
  c *= 2;
  EXPECT_EQ(c, (Vector3{1, 8, -2}));
  EXPECT_NE(a, (Vector3{1, -2, 3.0001f})) << "equality is exact";
}

TEST(Vector3, LengthsAndDirections) {
  // 4 + 9 + 36 = 49, whose root is 7.
  EXPECT_FLOAT_EQ((Vector3{2, 3, 6}).Magnitude(), 7);
  EXPECT_FLOAT_EQ((Vector3{2, 3, 6}).SqrMagnitude(), 49);
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {3, 4, 7}), 7);
  EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12);

  const Vector3 n = Vector3{0, -3, 4}.Normalized();
  EXPECT_FLOAT_EQ(n.Magnitude(), 1);
  EXPECT_FLOAT_EQ(n.y, -0.6f);
  EXPECT_FLOAT_EQ(n.z, 0.8f);
  EXPECT_EQ(Vector3{}.Normalized(), Vector3{}) << "no direction, no division by zero";
  // Too short to give a reliable direction, so it is treated like the zero vector.
  EXPECT_EQ((Vector3{1e-7f, 0, 0}).Normalized(), Vector3{});
}

TEST(Vector3, LerpClampsAndLandsExactlyOnTheEnds) {
  const Vector3 a{0.1f, -7.3f, 1}, b{0.7f, 2.9f, -4};
  EXPECT_EQ(Vector3::Lerp(a, b, 0), a);
  // The plain form a + (b - a) * t can miss b by a rounding error at t = 1, so the end needs exact
  // handling.
  EXPECT_EQ(Vector3::Lerp(a, b, 1), b);
  EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
  const Vector3 mid = Vector3::Lerp({0, 0, 0}, {2, 4, -6}, 0.5f);
  EXPECT_EQ(mid, (Vector3{1, 2, -3}));
}

TEST(Vector2, MatchesVector3InThePlane) {
  const Vector2 a{3, 4}, b{-1, 2};
  EXPECT_EQ(a + b, (Vector2{2, 6}));
  EXPECT_EQ(a - b, (Vector2{4, 2}));
  EXPECT_EQ(-a * 0.5f, (Vector2{-1.5f, -2}));
  EXPECT_FLOAT_EQ(a.Magnitude(), 5);
  EXPECT_FLOAT_EQ(Vector2::Dot(a, b), 5);
  // The difference is (4,2), so the squared distance is 16 + 4 = 20.
  EXPECT_FLOAT_EQ(Vector2::Distance(a, b), std::sqrt(20.0f));
  EXPECT_FLOAT_EQ(a.Normalized().x, 0.6f);
  EXPECT_EQ(Vector2{}.Normalized(), Vector2{});
  EXPECT_EQ(Vector2::Lerp(a, b, 1), b);
  EXPECT_EQ(Vector2::Lerp(a, b, 0.5f), (Vector2{1, 3}));
}

}  // namespace
}  // namespace hopscape
