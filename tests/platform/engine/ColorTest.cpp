/*
 * Checks the conversion from hue, saturation and value to RGB against known colours, including
 * input outside 0 to 1.
 */
#include <gtest/gtest.h>

#include "platform/engine/Color.h"

namespace hopscape {
namespace {

TEST(ColorTest, HSVToRGBGivesTheHueCircleAndWrapsRound) {
  struct Case {
    float H, S, V;
    Color Expected;
  };
  // Hue counts in turns: 1/6 is 60 degrees, yellow. A hue of -1/3 wraps to 2/3, blue, while
  // saturation 2 and value 3 are both cut to 1 and give plain red.
  const Case cases[] = {
      {0, 1, 1, {1, 0, 0, 1}},          {1.0f / 3, 1, 1, {0, 1, 0, 1}}, {2.0f / 3, 1, 1, {0, 0, 1, 1}},
      {1.0f / 6, 1, 1, {1, 1, 0, 1}},   {0.5f, 1, 1, {0, 1, 1, 1}},     {5.0f / 6, 1, 1, {1, 0, 1, 1}},
      {0, 0.5f, 1, {1, 0.5f, 0.5f, 1}}, {0.25f, 0, 0.5f, {0.5f, 0.5f, 0.5f, 1}},
      {1, 1, 1, {1, 0, 0, 1}},          {-1.0f / 3, 1, 1, {0, 0, 1, 1}},  // wraps round
      {0, 2, 3, {1, 0, 0, 1}},          // clamped
  };
  for (const Case& c : cases) {
    const Color got = Color::HSVToRGB(c.H, c.S, c.V);
    SCOPED_TRACE(::testing::Message() << "h " << c.H << " s " << c.S << " v " << c.V);
    EXPECT_NEAR(got.r, c.Expected.r, 1e-5f);
    EXPECT_NEAR(got.g, c.Expected.g, 1e-5f);
    EXPECT_NEAR(got.b, c.Expected.b, 1e-5f);
    EXPECT_EQ(got.a, 1.0f);
  }
}

}  // namespace
}  // namespace hopscape
