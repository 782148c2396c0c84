/*
 * Checks the scaling of an element so that it fills its parent's width or height, held between a
 * minimum and a maximum. The fixture puts a card in a frame, configures the component while
 * inactive and plays one frame so that the first fit is done. The later tests cover the task that
 * reports when the scale has settled, a parent that changes size, and an element that has no size.
 */
#include "ui/ScaleToFit.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/UIStage.h"

namespace hopscape {
namespace {

class ScaleToFitTest : public testing::UIStage {
 protected:
  /// A card of `size` in a frame of `frame`, fitted by a ScaleToFit set up by `configure`.
  template <class F>
  ScaleToFit& Fit(Vector2 frame, Vector2 size, F configure) {
    RectTransform& parent = Element("Frame", {0, 0}, frame);
    RectTransform& card = Element("Card", parent, {0, 0}, size);
    card.GetGameObject().SetActive(false);
    configure(card.GetGameObject().AddComponent<ScaleToFit>());
    card.GetGameObject().SetActive(true);
    world.Step();
    return *card.GetGameObject().GetComponent<ScaleToFit>();
  }
  static float Scale(const ScaleToFit& fit) { return fit.GetTransform().LocalScale().x; }
};

TEST_F(ScaleToFitTest, TheScaleFillsTheParentsWidthOrHeightWithinItsLimits) {
  struct Case {
    const char* Name;
    ScaleToFit::Mode Mode;
    float Min, Max;
    float Expected;
  };
  // A 400 x 100 card in a 1000 x 150 frame: 2.5 to fill the width, 1.5 to fill the height.
  const std::vector<Case> cases = {
      {"width", ScaleToFit::Mode::Width, 0, 0, 2.5f},
      {"height", ScaleToFit::Mode::Height, 0, 0, 1.5f},
      {"capped", ScaleToFit::Mode::Width, 0, 2, 2},
      {"no cap when the maximum is 0", ScaleToFit::Mode::Width, 1, 0, 2.5f},
      {"raised to the minimum", ScaleToFit::Mode::Height, 1.8f, 3, 1.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ScaleToFit& fit = Fit({1000, 150}, {400, 100}, [&](ScaleToFit& f) {
      f.FitMode = c.Mode;
      f.MinScale = c.Min;
      f.MaxScale = c.Max;
    });
    EXPECT_FLOAT_EQ(Scale(fit), c.Expected);
    EXPECT_FLOAT_EQ(fit.GetTransform().LocalScale().y, c.Expected);
    // Only x and y are scaled; depth stays as it was.
    EXPECT_FLOAT_EQ(fit.GetTransform().LocalScale().z, 1);
  }
}

TEST_F(ScaleToFitTest, ItSettlesOnceNothingMovesAndRefitsWhenTheParentChanges) {
  ScaleToFit& fit = Fit({1000, 150}, {400, 100}, [](ScaleToFit&) {});
  Task<bool> settled = fit.SettledTask();
  EXPECT_FALSE(settled.IsCompleted()) << "the first frame has nothing to compare with";
  // The second frame finds the same result as the first, which is what completes the task.
  world.Step();
  ASSERT_TRUE(settled.IsCompleted());
  EXPECT_TRUE(settled.Result());

  // Only the width changes, and 800 / 400 = 2 shows that the mode left unset here fits the width.
  RectTransform::Of(*fit.Parent)->SetSizeDelta({800, 150});
  world.Step();
  EXPECT_FLOAT_EQ(Scale(fit), 2);
}

TEST_F(ScaleToFitTest, AnElementWithoutSizeIsLeftAloneAndAGoneOneAnswersFalse) {
  // A width of 0 has no scale that would fill the frame, so the scale must stay at 1.
  ScaleToFit& fit = Fit({1000, 150}, {0, 100}, [](ScaleToFit&) {});
  EXPECT_FLOAT_EQ(Scale(fit), 1);
  Task<bool> settled = fit.SettledTask();
  // The component goes at once, and the waiting task has to be answered within this call; `fit` is
  // not to be used after it.
  Object::DestroyImmediate(&fit);
  ASSERT_TRUE(settled.IsCompleted());
  EXPECT_FALSE(settled.Result());
}

}  // namespace
}  // namespace hopscape
