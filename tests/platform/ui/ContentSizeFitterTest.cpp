/*
 * Checks that a size fitter sets a rectangle's size from what the components on the same object
 * ask for, each axis by its own fit mode. One label is reused through three stages, and each
 * changes the settings and then forces a rebuild, since the sizes are read straight afterwards
 * without a frame passing.
 */
#include "platform/ui/ContentSizeFitter.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class ContentSizeFitterTest : public testing::UIStage {};

TEST_F(ContentSizeFitterTest, SizesItsRectangleToItsContentPerAxis) {
  RectTransform& rect = Element("Label", {10, 10}, {37, 41});
  GameObject& label = rect.GetGameObject();
  Text& text = label.AddComponent<Text>();
  text.SetText("Loading more scores...");
  text.SetWrap(false);
  auto& fitter = label.AddComponent<ContentSizeFitter>();
  fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);

  LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  EXPECT_FLOAT_EQ(rect.Size().x, text.PreferredWidth());
  EXPECT_FLOAT_EQ(rect.Size().y, 41);  // unconstrained

  auto& element = label.AddComponent<LayoutElement>();
  element.SetMinHeight(12);
  // The layout element supplies the minimum, so the height drops from 41 to 12.
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::MinSize);
  LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  EXPECT_FLOAT_EQ(rect.Size().y, 12);

  // Pivot and anchors stay; a stretched axis is sized through its size delta.
  rect.SetAnchors({0, 0}, {1, 0});
  // The layout element sets no preferred height, so this one comes from the text.
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  EXPECT_FLOAT_EQ(rect.Size().x, text.PreferredWidth());
  EXPECT_FLOAT_EQ(rect.Size().y, text.PreferredHeight());
  EXPECT_EQ(rect.Pivot(), (Vector2{0, 0}));
}

}  // namespace
}  // namespace hopscape
