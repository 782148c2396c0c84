/*
 * Checks how a Canvas turns the screen size into a scale factor and a size in reference units.
 * ScaleFor is tested as a plain calculation from a table, while the other tests change the shared
 * Screen size and read the fixture's canvas. A new size is expected to show after world.Step(),
 * after ForceUpdateCanvases() or once the match is set, not straight after SetSize. Child
 * rectangles are compared in screen pixels, so a wrong scale shows up in their world bounds.
 */
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "support/LogCapture.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

using testing::RectNear;

struct ScaleCase {
  const char* Name;
  Vector2 Screen;
  float Match;
  float Expected;
};

// Match 0 takes the width ratio w, 1 the height ratio h, and values between give w^(1-m) * h^m.
// For 3840 x 1080 the ratios are 2 and 1, so a match of 7 must give 1, as a match of 1 does;
// unclamped it would give 2^-6.
const ScaleCase kScales[] = {
    {"the reference itself", {1920, 1080}, 0.3f, 1},
    {"twice the reference", {3840, 2160}, 0, 2},
    {"half the reference", {960, 540}, 1, 0.5f},
    {"wide phone by width", {2436, 1125}, 0, 2436.0f / 1920},
    {"wide phone by height", {2436, 1125}, 1, 1125.0f / 1080},
    {"half way is the geometric mean", {2436, 1125}, 0.5f, std::sqrt((2436.0f / 1920) * (1125.0f / 1080))},
    {"tablet by height", {2048, 1536}, 1, 1536.0f / 1080},
    {"match is clamped", {3840, 1080}, 7, 1},
};

class CanvasTest : public testing::UIStage {};

TEST_F(CanvasTest, ScaleForBlendsTheWidthAndHeightRatios) {
  for (const ScaleCase& c : kScales) {
    SCOPED_TRACE(c.Name);
    EXPECT_NEAR(Canvas::ScaleFor(c.Screen, Canvas::DEFAULT_REFERENCE_RESOLUTION, c.Match), c.Expected, 1e-4f);
  }
}

TEST_F(CanvasTest, CoversTheScreenInReferenceUnits) {
  struct Case {
    int Width, Height;
    float Match;
  };
  // At 1280 x 960 with match 0 the scale is 1280 / 1920 = 2/3, so the canvas measures 1920 x 1440
  // units.
  for (const Case& c : {Case{1920, 1080, 1}, Case{2436, 1125, 1}, Case{1280, 960, 0}, Case{640, 360, 0.5f}}) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    Screen::SetSize(c.Width, c.Height);
    canvas->SetMatchWidthOrHeight(c.Match);
    const float scale = Canvas::ScaleFor({float(c.Width), float(c.Height)}, Canvas::DEFAULT_REFERENCE_RESOLUTION, c.Match);
    EXPECT_NEAR(canvas->ScaleFactor(), scale, 1e-5f);
    EXPECT_NEAR(CanvasRect().Size().x, c.Width / scale, 1e-2f);
    EXPECT_NEAR(CanvasRect().Size().y, c.Height / scale, 1e-2f);
    EXPECT_TRUE(RectNear(CanvasRect().WorldBounds(), {0, 0, float(c.Width), float(c.Height)}));

    // A badge pinned to the top-right corner lands on the screen's corner at the canvas scale.
    RectTransform& badge = Element("Badge");
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetAnchoredPosition({});
    EXPECT_TRUE(RectNear(badge.WorldBounds(), {c.Width - 100 * scale, c.Height - 100 * scale, 100 * scale, 100 * scale}));
    Object::DestroyImmediate(&badge.GetGameObject());
  }
}

TEST_F(CanvasTest, FollowsAScreenChangeOnTheNextFrame) {
  RectTransform& stretched = Element("Stretched");
  stretched.SetAnchors({0, 0}, {1, 1});
  stretched.SetSizeDelta({});
  Screen::SetSize(3840, 2160);
  EXPECT_EQ(CanvasRect().Size(), (Vector2{1920, 1080}));  // not before the frame ends

  world.Step();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
  EXPECT_TRUE(RectNear(stretched.WorldBounds(), {0, 0, 3840, 2160}));

  // The height decides here: 1440 / 1080 = 4/3, which leaves 1920 / (4/3) = 1440 units of width.
  // The local rect starts at minus half the size because the pivot is in the centre.
  Screen::SetSize(1920, 1440);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 4.0f / 3);
  EXPECT_TRUE(RectNear(CanvasRect().LocalRect(), {-720, -540, 1440, 1080}));
}

TEST_F(CanvasTest, ANestedCanvasBelongsToItsRootAndDoesNotScale) {
  Screen::SetSize(3840, 2160);
  world.Step();
  RectTransform& panel = Element("Panel", {100, 100}, {400, 300});
  Canvas& inner = panel.GetGameObject().AddComponent<Canvas>();
  EXPECT_FALSE(inner.IsRootCanvas());
  EXPECT_EQ(&inner.RootCanvas(), canvas);
  // The root's scale of 2 is applied once: 100 becomes 200 and 400 x 300 becomes 800 x 600.
  EXPECT_TRUE(RectNear(panel.WorldBounds(), {200, 200, 800, 600}));
}

TEST_F(CanvasTest, OnAPlainObjectItComplains) {
  testing::LogCapture log;
  GameObject::Create("Plain").AddComponent<Canvas>();
  EXPECT_TRUE(log.Contains("needs a UI object"));
}

}  // namespace
}  // namespace hopscape
