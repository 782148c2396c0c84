/*
 * Checks the easing functions and the keyed curves that can take their place. EaseAt turns a
 * progress from 0 to 1 into an eased progress, compared here with known values and then at the
 * ends and the middle. EaseCurve does the same from a list of keys joined by Hermite pieces, with
 * tangents that are either given or worked out from the neighbouring keys.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hopscape {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, KnownPointsFollowTheStandardFormulas) {
  // In-out eases squeeze the in form into the first half and mirror it in the second: InOutQuad at
  // 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875. Back and elastic eases leave
  // the range from 0 to 1.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.29289322f},      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::InQuad, 0.5f, 0.25f},            {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},       {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},          {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},         {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},        {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.75f, 0.984375f},
      {Ease::InExpo, 0.5f, 0.03125f},         {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.13397460f},      {Ease::OutCirc, 0.5f, 0.86602540f},
      {Ease::InOutCirc, 0.25f, 0.06698730f},
      {Ease::InBack, 0.5f, -0.0876975f},      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},    {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.25f, 0.01196944f},
      {Ease::OutBounce, 0.2f, 0.3025f},       {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::Spring, 0.25f, 0.6633367f},      {Ease::Spring, 0.5f, 1.0510158f},
  };
  // The expected values are decimals cut to float precision, so they are compared with a small
  // tolerance.
  for (const auto& c : cases)
    EXPECT_NEAR(EaseAt(c.ease, c.t), c.expected, 2e-6f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// The ends are compared exactly, so that a finished tween lands on its end value. An exponential
// such as 2^(10(t - 1)) is still about 0.001 at t = 0, so a plain formula is not enough there.
TEST(Ease, EveryEaseRunsExactlyFromZeroToOneAndInOutsPassTheMiddle) {
  // Casting the counter relies on the enum's values running from 0 without gaps.
  for (int i = 0; i < EASE_COUNT; ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(EaseAt(ease, 0), 0.0f) << i;
    EXPECT_EQ(EaseAt(ease, 1), 1.0f) << i;
  }
  for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                    Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
    EXPECT_NEAR(EaseAt(ease, 0.5f), 0.5f, 1e-6f) << static_cast<int>(ease);
}

TEST(EaseCurve, PassesThroughItsKeysAndHoldsTheEndValuesOutside) {
  const EaseCurve curve{{0.5f, 1.2f}, {0, 0}, {1, 1}};  // given out of order on purpose
  EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.2f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(-3), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(7), 1);
  EXPECT_FLOAT_EQ(EaseCurve{}.Evaluate(0.3f), 0.3f) << "an empty curve is linear";
}

TEST(EaseCurve, AutomaticTangentsAreFlatAtTheEndsAndFollowTheNeighboursInside) {
  // Two keys with flat ends make the smooth step 3t^2 - 2t^3.
  const EaseCurve smooth{{0, 0}, {1, 1}};
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
  // The middle key's slope is (1 - 0) / (1 - 0) = 1.
  const EaseCurve through{{0, 0}, {0.5f, 0.5f}, {1, 1}};
  EXPECT_FLOAT_EQ(through.Keys()[1].InTangent, 1);
  // Halfway through the first piece the values give 0.25, and the slope of 1 at its end takes off
  // 0.125 * 0.5, which leaves 0.1875.
  EXPECT_NEAR(through.Evaluate(0.25f), 0.1875f, 1e-6f);
}

// A key lists time, value, incoming tangent and outgoing tangent.
TEST(EaseCurve, GivenTangentsShapeThePieces) {
  // Slope 1 at both ends of a straight rise: the Hermite piece is the straight line itself.
  const EaseCurve line{{0, 0, 1, 1}, {1, 1, 1, 1}};
  EXPECT_NEAR(line.Evaluate(0.3f), 0.3f, 1e-6f);
  // A steep start overshoots early.
  const EaseCurve steep{{0, 0, 0, 4}, {1, 1, 0, 0}};
  // The rise gives 0.5 at the middle and the start slope adds 0.125 * 4, so the curve is already
  // at 1.
  EXPECT_GT(steep.Evaluate(0.5f), 0.9f);
  // Keys at one time make a step.
  const EaseCurve step{{0, 0}, {0.5f, 0}, {0.5f, 1}, {1, 1}};
  // The jump must not bend the flat pieces on either side of it.
  EXPECT_FLOAT_EQ(step.Evaluate(0.49f), 0);
  EXPECT_FLOAT_EQ(step.Evaluate(0.51f), 1);
}

}  // namespace
}  // namespace hopscape
