/*
 * Checks that a panel's anchors are fitted to the part of the screen not cut by notches, as
 * fractions of the screen size, and follow it when it changes. Anti-padding lets the panel reach
 * back a little into an edge that is cut. The fixture sets the screen's safe rectangle and builds
 * a panel with anchors of its own, so an axis that is switched off can be recognised by them.
 */
#include "ui/SafeArea.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Screen.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class SafeAreaTest : public testing::UIStage {
 protected:
  // The screen stays 1920 x 1080 and only the safe rectangle (x, y, width, height) varies.
  static void SetSafeArea(Rect safe) { Screen::Set({1920, 1080, safe, 96}); }
  /// A panel with anchors (0.2, 0.3) to (0.8, 0.7), fitted by a SafeArea set up by `configure`.
  template <class F>
  SafeArea& Fit(F configure) {
    RectTransform& rect = Element("Panel");
    rect.SetAnchors({0.2f, 0.3f}, {0.8f, 0.7f});
    rect.GetGameObject().SetActive(false);
    configure(rect.GetGameObject().AddComponent<SafeArea>());
    rect.GetGameObject().SetActive(true);
    return *rect.GetGameObject().GetComponent<SafeArea>();
  }
  static Vector2 Min(const SafeArea& s) { return RectTransform::Of(s.GetGameObject())->AnchorMin(); }
  static Vector2 Max(const SafeArea& s) { return RectTransform::Of(s.GetGameObject())->AnchorMax(); }
};

TEST_F(SafeAreaTest, AnchorsFollowTheSafeAreaAndTheAntiPaddingReachesBackIntoCutEdges) {
  struct Case {
    const char* Name;
    Rect Safe;
    bool Horizontal, Vertical;
    Vector2 Expected[2];
  };
  // A left edge cut by 96 with 48 of anti-padding gives (96 - 48) / 1920 = 0.025. In the rows cut
  // on both sides, the right edge lies at 96 + 1728 = 1824 before its 24 are added. An uncut edge
  // stays at 0 or 1, as anti-padding must not push the panel off the screen.
  const std::vector<Case> cases = {
      {"no notch: whatever the anti-padding", {}, true, true, {{0, 0}, {1, 1}}},
      {"notch on the left", {96, 0, 1824, 1080}, true, true, {{(96 - 48) / 1920.0f, 0}, {1, 1}}},
      {"cut right and bottom", {0, 60, 1800, 1020}, true, true, {{0, 30 / 1080.0f}, {(1800 + 24) / 1920.0f, 1}}},
      {"horizontal only keeps its own vertical anchors", {96, 60, 1728, 960}, true, false,
       {{48 / 1920.0f, 0.3f}, {(1824 + 24) / 1920.0f, 0.7f}}},
      {"vertical only keeps its own horizontal anchors", {96, 60, 1728, 960}, false, true,
       {{0.2f, 30 / 1080.0f}, {0.8f, (1020 + 30) / 1080.0f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Set before the panel is activated, so the first fit already uses it.
    SetSafeArea(c.Safe);
    SafeArea& fit = Fit([&](SafeArea& s) {
      s.Horizontal = c.Horizontal;
      s.Vertical = c.Vertical;
      s.AntiPaddingMin = {48, 30};
      s.AntiPaddingMax = {24, 30};
    });
    EXPECT_FLOAT_EQ(Min(fit).x, c.Expected[0].x);
    EXPECT_FLOAT_EQ(Min(fit).y, c.Expected[0].y);
    EXPECT_FLOAT_EQ(Max(fit).x, c.Expected[1].x);
    EXPECT_FLOAT_EQ(Max(fit).y, c.Expected[1].y);
  }
}

TEST_F(SafeAreaTest, ANewSafeAreaIsFollowedOnTheNextFrame) {
  SafeArea& fit = Fit([](SafeArea&) {});
  EXPECT_FLOAT_EQ(Min(fit).x, 0);
  EXPECT_FLOAT_EQ(fit.AbsoluteX(), 0);
  SetSafeArea({96, 0, 1728, 1080});  // the device turned: the notch is on the left now
  // No anti-padding is set, so the anchors are plain fractions: 96 / 1920 = 0.05 and 1824 / 1920 =
  // 0.95.
  world.Step();
  EXPECT_FLOAT_EQ(Min(fit).x, 0.05f);
  EXPECT_FLOAT_EQ(Max(fit).x, 0.95f);
  EXPECT_FLOAT_EQ(fit.AbsoluteX(), 96) << "the left inset in the canvas's units";
}

}  // namespace
}  // namespace hopscape
