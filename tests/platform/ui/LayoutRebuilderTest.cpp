/*
 * Tests when layouts are rebuilt and how much work that takes. Changes to a text, a child's
 * visibility or order, or a group's size only mark a layout; the next world step performs the
 * rebuild, so the tests change something, step, and then read rectangles. The font system's
 * measure count shows whether texts were measured again. The last test covers how the object to
 * rebuild is found from an element deep inside nested groups.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

using testing::RectNear;

class LayoutRebuilderTest : public testing::UIStage {
 protected:
  /// A prompt-like panel: a column of a fixed title bar and a wrapping description, growing
  /// to fit them.
  LayoutRebuilderTest() : panel(Element("Panel", {100, 100}, {500, 10})) {
    auto& column = panel.GetGameObject().AddComponent<VerticalLayoutGroup>();
    column.SetPadding({10, 10, 10, 10});
    // Without this the column could stretch its children into spare room instead of keeping them
    // at their preferred heights.
    column.SetChildForceExpandHeight(false);
    auto& fitter = panel.GetGameObject().AddComponent<ContentSizeFitter>();
    // Only the height follows the content. The width stays 500, which is what makes the long
    // description wrap.
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Element("Bar", panel).GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(60);
    description = &Element("Description", panel).GetGameObject().AddComponent<Text>();
    description->SetText("Short.");
  }
  float LineHeight() const { return Fonts::Current().LineHeight(description->FontSize(), FontStyle::Normal); }

  RectTransform& panel;
  Text* description = nullptr;
};

TEST_F(LayoutRebuilderTest, RebuildsAChangedLayoutOnceAtTheEndOfTheFrame) {
  world.Step();
  // Top padding, bar, one line of text and bottom padding replace the initial height of 10.
  EXPECT_FLOAT_EQ(panel.Size().y, 10 + 60 + LineHeight() + 10);

  const std::string longer = "A much longer description that has to wrap onto more than one line of the panel.";
  description->SetText("An intermediate text nobody should ever measure.");
  description->SetText(longer);
  EXPECT_FLOAT_EQ(panel.Size().y, 10 + 60 + LineHeight() + 10);  // not yet
  // Two text changes in the same frame share one queued root.
  EXPECT_EQ(UISystem::Current().QueuedLayoutRoots(), 1u);

  const auto before = Fonts::Current().MeasureCount();
  world.Step();
  const auto measuredInFrame = Fonts::Current().MeasureCount() - before;
  const float lines = description->PreferredHeight() / LineHeight();
  EXPECT_GE(lines, 2);
  EXPECT_FLOAT_EQ(panel.Size().y, 80 + description->PreferredHeight());

  // Only the final text was measured: as many pieces as the same text measured on its own.
  Text& alone = Element("Alone").GetGameObject().AddComponent<Text>();
  alone.SetText(longer);
  const auto beforeAlone = Fonts::Current().MeasureCount();
  // Called only to make the text measure itself; the count is the result that matters.
  alone.PreferredWidth();
  EXPECT_EQ(measuredInFrame, Fonts::Current().MeasureCount() - beforeAlone);
}

TEST_F(LayoutRebuilderTest, RebuildingUnchangedTextsMeasuresNothing) {
  world.Step();
  // Taken after the first layout, so the texts have already been measured once.
  const auto measured = Fonts::Current().MeasureCount();
  for (int i = 0; i < 5; ++i) LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  world.Frames(3);
  EXPECT_EQ(Fonts::Current().MeasureCount(), measured);
}

TEST_F(LayoutRebuilderTest, ShowingHidingOrReorderingChildrenRelaysTheGroup) {
  RectTransform& list = Element("List", {0, 0}, {100, 300});
  auto& column = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
  // The group leaves the heights at 50, so positions alone show the order.
  column.SetChildControlHeight(false);
  column.SetChildForceExpandHeight(false);
  RectTransform& a = Element("A", list, {}, {100, 50});
  RectTransform& b = Element("B", list, {}, {100, 50});
  RectTransform& c = Element("C", list, {}, {100, 50});
  world.Step();
  // Three rows of 50 hang from the top of a 300 high list, so the last starts at 300 - 150 = 150.
  // With B hidden, C moves up to 300 - 100 = 200.
  EXPECT_FLOAT_EQ(c.GetRect().y, 150);

  b.GetGameObject().SetActive(false);
  world.Step();
  EXPECT_FLOAT_EQ(c.GetRect().y, 200);

  b.GetGameObject().SetActive(true);
  c.SetAsFirstSibling();
  world.Step();
  // C now comes first and takes 250 to 300, with A and B below it.
  EXPECT_FLOAT_EQ(c.GetRect().y, 250);
  EXPECT_FLOAT_EQ(a.GetRect().y, 200);
  EXPECT_FLOAT_EQ(b.GetRect().y, 150);
}

TEST_F(LayoutRebuilderTest, AGroupResizedFromOutsideRelaysItsChildren) {
  RectTransform& bar = Element("Bar");
  bar.SetAnchors({0, 0}, {1, 0});
  // With the anchors spanning the canvas, a width delta of 0 makes the bar exactly as wide as the
  // canvas. Its two children take half each, so the right one starts at 960 and, after the screen
  // changes, at 1200.
  bar.SetSizeDelta({0, 100});
  bar.GetGameObject().AddComponent<HorizontalLayoutGroup>();
  RectTransform& left = Element("Left", bar);
  RectTransform& right = Element("Right", bar);
  world.Step();
  EXPECT_FLOAT_EQ(right.GetRect().x, 960);

  Screen::SetSize(2400, 1080);  // the canvas widens to 2400 reference pixels
  world.Step();
  EXPECT_FLOAT_EQ(left.GetRect().width, 1200);
  EXPECT_FLOAT_EQ(right.GetRect().x, 1200);
}

TEST_F(LayoutRebuilderTest, TheLayoutRootIsTheOutermostGroupAbove) {
  RectTransform& plain = Element("Plain");
  RectTransform& column = Element("Column", plain);
  column.GetGameObject().AddComponent<VerticalLayoutGroup>();
  RectTransform& row = Element("Row", column);
  row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
  RectTransform& label = Element("Label", row);
  EXPECT_EQ(&LayoutRebuilder::FindLayoutRoot(label), &column);
  // An element with no group on it or above it is its own root.
  EXPECT_EQ(&LayoutRebuilder::FindLayoutRoot(plain), &plain);
  // A disabled group no longer counts, so the search from the label now ends at the row.
  column.GetGameObject().GetComponent<VerticalLayoutGroup>()->SetEnabled(false);
  EXPECT_EQ(&LayoutRebuilder::FindLayoutRoot(label), &row);
}

}  // namespace
}  // namespace hopscape
