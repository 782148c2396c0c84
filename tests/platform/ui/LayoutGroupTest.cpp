/*
 * Checks how row and column groups place and size their children. A table drives the arrangement
 * along the group's line, and separate tests cover the direction across it, children left out of
 * the layout, and groups inside groups. Each test builds a group, gives its children layout
 * elements or text stating what they want, forces a rebuild and then reads the children's
 * rectangles. Those are in the group's space with y pointing up, so a column's first child has the
 * highest y.
 */
#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

using testing::RectNear;

/// What a child asks for along the group's line.
struct ChildWants {
  // The floor the child is not squeezed below, even when the group is too short for all of them.
  float Min = 0;
  float Preferred = 0;
  // The child's weight when spare room is shared out. Zero takes none, unless the group forces its
  // children to expand.
  float Flexible = 0;
};

/// Where a child ends up: its offset from the group's start edge (left, or top for a column)
/// and its size along the line.
struct Cell {
  float Offset;
  float Size;
};

struct ArrangeCase {
  const char* Name;
  bool Vertical;
  // The two horizontal insets come first, then top, then bottom: {0, 0, 20, 0} starts a column 20
  // below its top edge.
  RectOffset Padding;
  // Goes between neighbours only, so three children with a spacing of 5 use 10 in total.
  float Spacing;
  Alignment Align;
  // When false, the group only positions the children and leaves their sizes as they were.
  bool Control;
  bool Expand;
  float Length;  // the group's size along its line
  std::vector<ChildWants> Children;
  // One cell per child in the same order. The check loop indexes this list by child, so it must
  // not be shorter than the children.
  std::vector<Cell> Expected;
};

// Centred row: 50 + 60 + 70 plus two gaps of 5 is 190, the padding leaves 380, so it starts at 10
// + (380 - 190) / 2 = 105. By weight: 200 spare splits 1 to 3 into 50 and 150, giving 150 and 250.
// Short of room: 150 lies halfway between the minimums' 100 and the preferred 200, so each child
// gets 75. Uncontrolled: 250 spare makes cells of 175 and 225, and centring gives (175 - 50) / 2 =
// 62.5 and 175 + (225 - 100) / 2 = 237.5.
const ArrangeCase kArrangements[] = {
    {"preferred sizes inside padding, with spacing", false, {10, 10, 0, 0}, 5, Alignment::UpperLeft, true, false, 400,
     {{0, 50, 0}, {0, 60, 0}, {0, 70, 0}}, {{10, 50}, {65, 60}, {130, 70}}},
    {"without flexible children the row is aligned", false, {10, 10, 0, 0}, 5, Alignment::MiddleCenter, true, false, 400,
     {{0, 50, 0}, {0, 60, 0}, {0, 70, 0}}, {{105, 50}, {160, 60}, {225, 70}}},
    {"spare room goes to the flexible by weight", false, {}, 0, Alignment::UpperLeft, true, false, 400,
     {{0, 100, 1}, {0, 100, 3}}, {{0, 150}, {150, 250}}},
    {"force expand makes every child flexible", false, {}, 0, Alignment::UpperLeft, true, true, 400,
     {{0, 100, 0}, {0, 100, 0}}, {{0, 200}, {200, 200}}},
    {"short of room, children give up preferred toward min", false, {}, 0, Alignment::UpperLeft, true, false, 150,
     {{50, 100, 0}, {50, 100, 0}}, {{0, 75}, {75, 75}}},
    {"below every minimum, minimums hold", false, {}, 0, Alignment::UpperLeft, true, false, 80,
     {{50, 100, 0}, {50, 100, 0}}, {{0, 50}, {50, 50}}},
    {"a column from the top", true, {0, 0, 20, 0}, 10, Alignment::UpperLeft, true, false, 300,
     {{0, 40, 0}, {0, 60, 0}}, {{20, 40}, {70, 60}}},
    {"a column aligned to the bottom", true, {}, 0, Alignment::LowerLeft, true, false, 300,
     {{0, 40, 0}, {0, 60, 0}}, {{200, 40}, {240, 60}}},
    {"uncontrolled children keep their size in their cells", false, {}, 0, Alignment::MiddleCenter, false, true, 400,
     {{0, 50, 0}, {0, 100, 0}}, {{62.5f, 50}, {237.5f, 100}}},
};

class LayoutGroupTest : public testing::UIStage {
 protected:
  template <class Group>
  Group& MakeGroup(Vector2 size) {
    RectTransform& rect = Element("Group", {}, size);
    return rect.GetGameObject().AddComponent<Group>();
  }
  static RectTransform& AddChild(LayoutGroup& group, const std::string& name, Vector2 size = {100, 100}) {
    return Element(name, *RectTransform::Of(group.GetGameObject()), {}, size);
  }
  static void Rebuild(LayoutGroup& group) { LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(group.GetGameObject())); }
};

TEST_F(LayoutGroupTest, ArrangesChildrenAlongTheLine) {
  for (const ArrangeCase& c : kArrangements) {
    SCOPED_TRACE(c.Name);
    const Vector2 groupSize = c.Vertical ? Vector2{100, c.Length} : Vector2{c.Length, 100};
    // The two branches create different types, so both are cast to the base class to give the
    // conditional one common type.
    LayoutGroup& group = c.Vertical ? static_cast<LayoutGroup&>(MakeGroup<VerticalLayoutGroup>(groupSize))
                                    : static_cast<LayoutGroup&>(MakeGroup<HorizontalLayoutGroup>(groupSize));
    group.SetPadding(c.Padding);
    group.SetSpacing(c.Spacing);
    group.SetChildAlignment(c.Align);
    group.SetChildControlWidth(c.Control);
    group.SetChildControlHeight(c.Control);
    // Expansion is switched on along the line only, so the direction across it does not affect the
    // case.
    group.SetChildForceExpandWidth(c.Vertical ? false : c.Expand);
    group.SetChildForceExpandHeight(c.Vertical ? c.Expand : false);
    std::vector<RectTransform*> children;
    for (const ChildWants& wants : c.Children) {
      // The child's own size along the line equals its preferred size. The case without size
      // control relies on this, because there the rectangle's size is what counts.
      RectTransform& child = AddChild(group, "Child", c.Vertical ? Vector2{20, wants.Preferred} : Vector2{wants.Preferred, 20});
      auto& element = child.GetGameObject().AddComponent<LayoutElement>();
      if (c.Vertical) {
        element.SetMinHeight(wants.Min);
        element.SetPreferredHeight(wants.Preferred);
        element.SetFlexibleHeight(wants.Flexible);
      } else {
        element.SetMinWidth(wants.Min);
        element.SetPreferredWidth(wants.Preferred);
        element.SetFlexibleWidth(wants.Flexible);
      }
      children.push_back(&child);
    }

    Rebuild(group);

    for (std::size_t i = 0; i < children.size(); ++i) {
      SCOPED_TRACE("child " + std::to_string(i));
      const Rect r = children[i]->GetRect();
      // Column offsets are measured down from the top, but y runs up. In the bottom-aligned case
      // the first child has y 60 and height 40, so its offset is 300 - (60 + 40) = 200.
      const float offset = c.Vertical ? c.Length - (r.y + r.height) : r.x;
      EXPECT_NEAR(offset, c.Expected[i].Offset, 1e-3f);
      EXPECT_NEAR(c.Vertical ? r.height : r.width, c.Expected[i].Size, 1e-3f);
    }
    // Removes this case's group at once, before the next case builds its own. The child pointers
    // must not be used after this.
    Object::DestroyImmediate(&group.GetGameObject());
  }
}

TEST_F(LayoutGroupTest, AcrossTheLineChildrenFillOrTakeTheirPreferredSize) {
  auto& row = MakeGroup<HorizontalLayoutGroup>({400, 100});
  row.SetPadding({0, 0, 10, 10});
  row.SetChildAlignment(Alignment::MiddleCenter);
  // Off, so that the flexible height alone tells the two children apart.
  row.SetChildForceExpandHeight(false);
  auto& fixed = AddChild(row, "Fixed").GetGameObject().AddComponent<LayoutElement>();
  fixed.SetPreferredHeight(20);
  auto& filling = AddChild(row, "Filling").GetGameObject().AddComponent<LayoutElement>();
  filling.SetPreferredHeight(20);
  filling.SetFlexibleHeight(1);

  Rebuild(row);

  const Rect fixedRect = RectTransform::Of(fixed.GetGameObject())->GetRect();
  // Padding leaves 80 of the 100 height. A child of 20 centred in that starts at 10 + (80 - 20) /
  // 2 = 40, while the flexible one takes all 80 from y 10.
  EXPECT_NEAR(fixedRect.y, 40, 1e-3f);
  EXPECT_NEAR(fixedRect.height, 20, 1e-3f);
  const Rect fillingRect = RectTransform::Of(filling.GetGameObject())->GetRect();
  EXPECT_NEAR(fillingRect.y, 10, 1e-3f);
  EXPECT_NEAR(fillingRect.height, 80, 1e-3f);
}

TEST_F(LayoutGroupTest, SkipsInactiveChildrenAndThoseThatIgnoreLayout) {
  auto& column = MakeGroup<VerticalLayoutGroup>({100, 400});
  column.SetChildForceExpandHeight(false);
  for (const char* name : {"A", "Hidden", "Free", "B"}) AddChild(column, name).GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(50);
  RectTransform& hidden = *RectTransform::Of(column.GetTransform().Find("Hidden"));
  RectTransform& free = *RectTransform::Of(column.GetTransform().Find("Free"));
  hidden.GetGameObject().SetActive(false);
  free.GetGameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  free.SetAnchoredPosition({7, 9});

  Rebuild(column);

  // A fills 350 to 400 and B follows directly at 300, so the two skipped children leave no gap.
  // The free one keeps its own position and 100 x 100 size.
  EXPECT_TRUE(RectNear(RectTransform::Of(column.GetTransform().Find("A"))->GetRect(), {0, 350, 100, 50}));
  EXPECT_TRUE(RectNear(RectTransform::Of(column.GetTransform().Find("B"))->GetRect(), {0, 300, 100, 50}));
  EXPECT_TRUE(RectNear(free.GetRect(), {7, 9, 100, 100}));
  // Only A and B count, 50 each.
  EXPECT_FLOAT_EQ(column.PreferredHeight(), 100);
}

TEST_F(LayoutGroupTest, NestedGroupsAskForTheirChildrensSizes) {
  auto& panel = MakeGroup<VerticalLayoutGroup>({600, 600});
  panel.SetPadding({20, 20, 30, 30});
  panel.SetSpacing(10);
  auto& row = AddChild(panel, "Row").GetGameObject().AddComponent<HorizontalLayoutGroup>();
  row.SetSpacing(5);
  for (int i = 0; i < 3; ++i) {
    auto& icon = AddChild(row, "Icon").GetGameObject().AddComponent<LayoutElement>();
    icon.SetPreferredWidth(50);
    icon.SetPreferredHeight(40);
  }
  Text& title = AddChild(panel, "Title").GetGameObject().AddComponent<Text>();
  title.SetText("Game over");
  title.SetWrap(false);

  // One rebuild of the outer panel must also measure and arrange the nested row.
  Rebuild(panel);

  EXPECT_FLOAT_EQ(row.PreferredWidth(), 3 * 50 + 2 * 5);
  EXPECT_FLOAT_EQ(row.PreferredHeight(), 40);
  // Across the column the widest child decides: the row's 160 or the title, plus 20 padding on
  // either side. Along it the heights add up, with one gap of 10 and 60 of padding.
  EXPECT_FLOAT_EQ(panel.PreferredWidth(), std::max(160.0f, title.PreferredWidth()) + 40);
  EXPECT_FLOAT_EQ(panel.PreferredHeight(), 40 + 10 + title.PreferredHeight() + 60);
  // The row's children were laid out inside the row the panel sized.
  const Rect third = RectTransform::Of(row.GetTransform().GetChild(2)->GetGameObject())->GetRect();
  // In a row still at its initial width of 100, three equal icons with gaps of 5 would be 30 wide
  // and the third would start at 70.
  EXPECT_GT(third.x, 100);
}

}  // namespace
}  // namespace hopscape
