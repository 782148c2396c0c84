/*
 * Checks that a progress bar passes a fraction or percentage on to its image's fill amount, and
 * that values it cannot show empty the bar and log a warning. The fixture wires the bar to a fill
 * image of its own, and the tests read that image back.
 */
#include "ui/SimpleProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class SimpleProgressBarTest : public testing::UIStage {
 protected:
  SimpleProgressBarTest() {
    GameObject& bar = Element("Bar").GetGameObject();
    fill = &Element("Fill", *RectTransform::Of(bar)).GetGameObject().AddComponent<Image>();
    fill->SetType(Image::Type::Filled);
    progress = &bar.AddComponent<SimpleProgressBar>();
    progress->Fill = fill;
  }
  Image* fill = nullptr;
  SimpleProgressBar* progress = nullptr;
};

TEST_F(SimpleProgressBarTest, TheFillFollowsTheFractionOrPercentage) {
  struct Case {
    float Numerator, Denominator, Expected;
  };
  // 9 / 4 would be 2.25 and is held at a full bar.
  for (const Case& c : std::vector<Case>{{3, 4, 0.75f}, {7, 7, 1}, {0, 5, 0}, {9, 4, 1}}) {
    progress->SetByFraction(c.Numerator, c.Denominator);
    EXPECT_FLOAT_EQ(fill->FillAmount(), c.Expected) << c.Numerator << "/" << c.Denominator;
  }
  // The percentage runs from 0 to 1, not to 100.
  progress->SetByPercentage(0.4f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);
}

TEST_F(SimpleProgressBarTest, NoProgressToShowEmptiesTheBarWithAWarning) {
  testing::LogCapture log;
  // Half filled first, so the 0 read below proves that the bar was emptied and not merely left
  // alone.
  progress->SetByPercentage(0.5f);
  progress->SetByFraction(3, 0);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  progress->SetByPercentage(0.5f);
  // NaN fails every ordered comparison, so a plain clamp need not catch it.
  progress->SetByPercentage(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  // One warning for each bad value; the valid calls between them add none.
  EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 2u);
  progress->Fill = {};
  progress->SetByPercentage(0.5f);  // nothing to fill: warned, no crash
  EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 3u);
}

}  // namespace
}  // namespace hopscape
