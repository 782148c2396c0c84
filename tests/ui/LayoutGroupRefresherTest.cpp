/*
 * Checks that layout groups under a root can be settled immediately instead of at the end of the
 * frame, separately for columns, rows or both. The fixture lays out one column and one row of two
 * cells each. The tests resize the first cell of each and watch whether the second has moved,
 * which tells which kind of group was refreshed.
 */
#include "ui/LayoutGroupRefresher.h"

#include <gtest/gtest.h>

#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class LayoutGroupRefresherTest : public testing::UIStage {
 protected:
  LayoutGroupRefresherTest() {
    root = &Element("Screen", {0, 0}, {1000, 1000}).GetGameObject();
    RectTransform& column = Element("Column", *RectTransform::Of(*root), {0, 0}, {400, 800});
    // Without forced expansion the spare room is not shared out among the cells, so resizing one
    // shifts the next by exactly the difference.
    column.GetGameObject().AddComponent<VerticalLayoutGroup>().SetChildForceExpandHeight(false);
    top = &Cell("Top", column, 0, 100);
    below = &Cell("Below", column, 0, 100);
    RectTransform& row = Element("Row", *RectTransform::Of(*root), {500, 0}, {400, 100});
    row.GetGameObject().AddComponent<HorizontalLayoutGroup>().SetChildForceExpandWidth(false);
    left = &Cell("Left", row, 100, 0);
    right = &Cell("Right", row, 100, 0);
    // The tests take their starting positions from this layout, so it has to be done before they
    // begin.
    world.Step();  // laid out once
  }
  static LayoutElement& Cell(const char* name, RectTransform& parent, float width, float height) {
    auto& cell = Element(name, parent).GetGameObject().AddComponent<LayoutElement>();
    // A width or height of 0 means that this preference is left unset.
    if (width > 0) cell.SetPreferredWidth(width);
    if (height > 0) cell.SetPreferredHeight(height);
    return cell;
  }
  // y grows upwards, so a cell pushed down the column gets a smaller y.
  static float Y(const LayoutElement& e) { return RectTransform::Of(e.GetGameObject())->GetRect().y; }
  static float X(const LayoutElement& e) { return RectTransform::Of(e.GetGameObject())->GetRect().x; }

  GameObject* root = nullptr;
  LayoutElement* top = nullptr;
  LayoutElement* below = nullptr;
  LayoutElement* left = nullptr;
  LayoutElement* right = nullptr;
};

TEST_F(LayoutGroupRefresherTest, EachRefreshSettlesItsKindOfGroupAtOnce) {
  const float belowY = Y(*below);
  const float rightX = X(*right);
  // The top cell grows by 200 and the left one by 150; these are the shifts expected of their
  // neighbours.
  top->SetPreferredHeight(300);
  left->SetPreferredWidth(250);

  LayoutGroupRefresher::RefreshVertical(*root);
  EXPECT_FLOAT_EQ(Y(*below), belowY - 200) << "the column is laid out without waiting for the frame's end";
  EXPECT_FLOAT_EQ(X(*right), rightX) << "rows are left to the horizontal refresh";
  LayoutGroupRefresher::RefreshHorizontal(*root);
  EXPECT_FLOAT_EQ(X(*right), rightX + 150);

  // With the first sizes restored, one call must bring both neighbours back to where they started.
  top->SetPreferredHeight(100);
  left->SetPreferredWidth(100);
  LayoutGroupRefresher::RefreshBoth(*root);
  EXPECT_FLOAT_EQ(Y(*below), belowY);
  EXPECT_FLOAT_EQ(X(*right), rightX);
}

TEST_F(LayoutGroupRefresherTest, AtStartItRefreshesWhatItsFlagsSay) {
  const float belowY = Y(*below);
  const float rightX = X(*right);
  top->SetPreferredHeight(300);
  left->SetPreferredWidth(250);
  // Only the vertical flag is set, so the row must still be unsettled when the hook reads it.
  root->AddComponent<LayoutGroupRefresher>().RefreshVerticalAtStart = true;
  // Read after Start (Update phase) and before the end-of-frame layout would settle it anyway.
  float seenY = 0, seenX = 0;
  // The hook writes to locals by reference, so it has to be removed before the test returns.
  const int hook = world.Loop().AddHook(FramePhase::LateUpdate, [&] {
    seenY = Y(*below);
    seenX = X(*right);
  });
  world.Step();
  world.Loop().RemoveHook(hook);
  EXPECT_FLOAT_EQ(seenY, belowY - 200);
  EXPECT_FLOAT_EQ(seenX, rightX);
}

}  // namespace
}  // namespace hopscape
