#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

/// A 400 x 300 view at (100, 100) on the screen whose content is a column of 100-high rows,
/// grown by a size fitter and hanging from the view's top edge.
class ScrollRectTest : public testing::UIStage {
 protected:
  ScrollRectTest() : view(Element("View", {100, 100}, {400, 300})), content(Element("Content", view)) {
    view.GetGameObject().AddComponent<Image>();
    view.GetGameObject().AddComponent<RectMask2D>();
    scroll = &view.GetGameObject().AddComponent<ScrollRect>();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    content.SetAnchoredPosition({});
    auto& column = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    column.SetChildForceExpandHeight(false);
    content.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(&content);
  }
  void AddRows(int count) {
    for (int i = 0; i < count; ++i) {
      RectTransform& row = Element("Row", content);
      row.GetGameObject().AddComponent<Image>();
      row.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(100);
    }
    world.Step();
  }
  float ContentY() const { return content.AnchoredPosition().y; }

  RectTransform& view;
  RectTransform& content;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTheBottomToTheTop) {
  AddRows(10);  // 1000 high in a 300 high view: 700 hidden
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  struct Case {
    float Set, ContentY;
  };
  for (const Case& c : {Case{0, 700}, Case{0.5f, 350}, Case{1, 0}, Case{0.25f, 525}, Case{1.7f, 0}, Case{-1, 700}}) {
    SCOPED_TRACE(c.Set);
    scroll->SetVerticalNormalizedPosition(c.Set);
    EXPECT_NEAR(ContentY(), c.ContentY, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), std::clamp(c.Set, 0.0f, 1.0f), 1e-5f);
  }
}

TEST_F(ScrollRectTest, ScrollingStopsAtBothEnds) {
  AddRows(10);
  struct Case {
    float Delta, ContentY;
  };
  for (const Case& c : {Case{200, 200}, Case{-50, 150}, Case{1000, 700}, Case{-2000, 0}, Case{-10, 0}}) {
    SCOPED_TRACE(c.Delta);
    scroll->ScrollBy(c.Delta);
    EXPECT_NEAR(ContentY(), c.ContentY, 1e-3f);
  }
  // A content moved out of bounds from outside is pulled back at the end of the frame.
  content.SetAnchoredPosition({0, -120});
  world.Step();
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, AShortContentRestsAtTheTop) {
  AddRows(2);
  scroll->ScrollBy(50);
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, ListenersHearAChangedPositionOncePerFrame) {
  AddRows(10);
  std::vector<float> heard;
  scroll->OnValueChanged().AddListener([&](float p) { heard.push_back(p); });
  scroll->ScrollBy(100);
  scroll->ScrollBy(100);
  EXPECT_TRUE(heard.empty());
  world.Step();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0], 500.0f / 700, 1e-5f);

  world.Step();
  EXPECT_EQ(heard.size(), 1u);

  // More rows grow the content at the end of the frame; the same scroll offset is now higher up.
  AddRows(10);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NEAR(heard[1], 1500.0f / 1700, 1e-5f);
}

TEST_F(ScrollRectTest, DraggingAndTheWheelMoveTheContentAndCancelTheClick) {
  AddRows(10);
  GameObject& firstRow = content.GetChild(0)->GetGameObject();
  int clicks = 0;
  firstRow.AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });
  auto& input = UIInput::Current();

  // The first row spans y 300..400 on the screen; drag it up by 150 pixels.
  input.PointerDown({200, 350});
  input.PointerMove({200, 420});
  input.PointerMove({200, 500});
  input.PointerUp({200, 500});
  world.Step();
  EXPECT_NEAR(ContentY(), 150, 1e-3f);
  EXPECT_EQ(clicks, 0);

  input.Scroll({200, 250}, -2);  // towards the user: the content moves up by two notches
  world.Step();
  EXPECT_NEAR(ContentY(), 150 + 2 * scroll->ScrollSensitivity(), 1e-3f);
}

}  // namespace
}  // namespace hopscape
