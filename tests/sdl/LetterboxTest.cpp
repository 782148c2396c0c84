/*
 * Checks how the largest 16:9 view is centred in an output of a given size, and how points are
 * carried between output pixels, with y down, and screen pixels, with y up. A parameterised suite
 * compares whole fitted boxes; a single test takes one fitted box and maps points through it in
 * both directions.
 */
#include "sdl/Letterbox.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace hopscape::sdl {

void PrintTo(const Letterbox& box, std::ostream* os) {
  *os << "(" << box.X << ", " << box.Y << ") " << box.Width << " x " << box.Height;
}

namespace {

struct FitCase {
  const char* Name;
  int OutputWidth, OutputHeight;
  Letterbox Expected;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, CentresTheLargest16By9View) {
  const FitCase& c = GetParam();
  const Letterbox box = Letterbox::Fit(c.OutputWidth, c.OutputHeight);
  EXPECT_EQ(box, c.Expected);
}

// Odd sizes round down: 1001 x 400 gives 400 * 16 / 9 = 711 wide, with (1001 - 711) / 2 = 145 to
// its left, and 720 x 1280 leaves 875 spare rows, 437 of them above. An output without area still
// gets a 1 x 1 view.
INSTANTIATE_TEST_SUITE_P(Outputs, LetterboxFit,
                         ::testing::Values(FitCase{"Exact", 1280, 720, {0, 0, 1280, 720}},
                                           FitCase{"Taller", 1920, 1200, {0, 60, 1920, 1080}},
                                           FitCase{"Wider", 2560, 1080, {320, 0, 1920, 1080}},
                                           FitCase{"OddSizes", 1001, 400, {145, 0, 711, 400}},
                                           FitCase{"Portrait", 720, 1280, {0, 437, 720, 405}},
                                           FitCase{"Degenerate", 0, -5, {0, 0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Letterbox, MapsOutputPixelsToScreenPixelsFromTheViewsBottomLeft) {
  const Letterbox box = Letterbox::Fit(1920, 1200);  // bars of 60 above and below
  EXPECT_EQ(box.ToScreen({0, 1140}), (Vector2{0, 0}));     // the view's bottom-left
  EXPECT_EQ(box.ToScreen({1920, 60}), (Vector2{1920, 1080}));  // its top-right
  // The view ends at output row 60 + 1080 = 1140, and 1140 - 30 = 1110: points in the bars are not
  // clamped.
  EXPECT_EQ(box.ToScreen({100, 30}).y, 1110);               // in the top bar: above the screen
  EXPECT_EQ(box.ToOutput(box.ToScreen({333, 444})), (Vector2{333, 444}));
  EXPECT_TRUE(box.Contains({10, 60}));
  // Row 60 is the view's first and row 1140 is one past its last.
  EXPECT_FALSE(box.Contains({10, 59}));
  EXPECT_FALSE(box.Contains({10, 1140}));
}

}  // namespace
}  // namespace hopscape::sdl
