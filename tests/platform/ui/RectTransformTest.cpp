/*
 * Pins down the geometry of anchored rectangles: how anchors, pivot, anchored position and size
 * delta combine, and what stays fixed when a parent is resized, re-pivoted or swapped. The
 * children hang from a 400 x 200 parent whose pivot is at its centre, so its edges lie at -200,
 * 200, -100 and 100 in the expected numbers. Changes are read back at once, without stepping the
 * world. The last two tests place elements straight on the stage to check turned, scaled and
 * flattened shapes in world space.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

using testing::RectNear;

class RectTransformTest : public testing::UIStage {
 protected:
  RectTransformTest() : parent(*RectTransform::Of(CreateUIObject("Parent", &CanvasRect()))) {
    parent.SetSizeDelta({400, 200});
  }
  // A new child starts as 100 x 100, centred on the parent; tests override just the parts they are
  // about.
  RectTransform& Child(const char* name = "Child") { return *RectTransform::Of(CreateUIObject(name, &parent)); }

  RectTransform& parent;  // 400 x 200, pivot at its centre: its own rectangle is (-200, -100)
};

struct PlacementCase {
  const char* Name;
  Vector2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
  Rect Expected;  // in the parent's space
};

// The size is the span between the anchors plus the size delta, and the pivot sits at the anchored
// position from a reference point between the anchors. In the last case the span is 400, so the
// width is 400 - 100 = 300. A pivot x of 1 picks the right anchor at 200, so the rectangle runs
// from -100 to 200. In the fractions case the anchors lie at -200 + 0.25 * 400 = -100 and at 100,
// giving a width of 200 with no delta.
const PlacementCase kPlacements[] = {
    {"defaults sit centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {-50, -50, 100, 100}},
    {"from the lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, {-190, -80, 50, 40}},
    {"pivot at the top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40}, {140, 50, 50, 40}},
    {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
    {"across the top, fixed height", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {-200, 65, 400, 30}},
    {"anchors at fractions", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {-100, -100, 200, 100}},
    {"pivot picks the reference between anchors", {0, 0}, {1, 0}, {1, 0}, {0, 0}, {-100, 50}, {-100, -100, 300, 50}},
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.Name);
    RectTransform& child = Child(c.Name);
    child.SetAnchors(c.AnchorMin, c.AnchorMax);
    child.SetPivot(c.Pivot);
    child.SetSizeDelta(c.SizeDelta);
    child.SetAnchoredPosition(c.AnchoredPosition);
    EXPECT_TRUE(RectNear(child.GetRect(), c.Expected));
    EXPECT_EQ(child.Size(), c.Expected.Size());
    // The local position is the pivot's place in the parent.
    const Vector3 local = child.LocalPosition();
    // For the top-right case this is 140 + 1 * 50 = 190, which is 10 left of the parent's right
    // edge at 200.
    EXPECT_NEAR(local.x, c.Expected.x + c.Pivot.x * c.Expected.width, 1e-3f);
    EXPECT_NEAR(local.y, c.Expected.y + c.Pivot.y * c.Expected.height, 1e-3f);
  }
}

TEST_F(RectTransformTest, CreateUIObjectMakesACentredElement) {
  GameObject& object = CreateUIObject("Fresh", &parent);
  RectTransform* rect = RectTransform::Of(object);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->Parent(), &parent);
  EXPECT_TRUE(RectNear(rect->GetRect(), {-50, -50, 100, 100}));
  // A plain object has no rectangle, and asking for one gives null instead of creating it.
  EXPECT_EQ(RectTransform::Of(GameObject::Create("Plain")), nullptr);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSize) {
  RectTransform& stretched = Child("Stretched");
  stretched.SetAnchors({0, 0}, {1, 1});
  stretched.SetSizeDelta({-20, -20});
  // A grandchild, to show that a resize reaches further than the direct children.
  RectTransform& inner = *RectTransform::Of(CreateUIObject("Inner", &stretched));
  inner.SetAnchors({0, 0}, {1, 0});
  inner.SetPivot({0, 0});
  inner.SetSizeDelta({0, 10});
  RectTransform& corner = Child("Corner");
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetSizeDelta({30, 30});

  // The parent's rectangle now starts at (-300, -150). The stretched child becomes 600 - 20 = 580
  // wide, and the corner one keeps its size and starts at 300 - 30 = 270.
  parent.SetSize({600, 300});

  EXPECT_TRUE(RectNear(stretched.GetRect(), {-290, -140, 580, 280}));
  EXPECT_TRUE(RectNear(inner.GetRect(), {-290, -140, 580, 10}));
  EXPECT_TRUE(RectNear(corner.GetRect(), {270, 120, 30, 30}));
  // World positions move with them, not only the rectangles.
  const Rect world = inner.WorldBounds();
  const Rect parentWorld = parent.WorldBounds();
  EXPECT_NEAR(world.x, parentWorld.x + 10, 1e-3f);
  EXPECT_NEAR(world.y, parentWorld.y + 10, 1e-3f);
}

TEST_F(RectTransformTest, ParentPivotMovesItsRectangleNotTheChildsAnchor) {
  RectTransform& child = Child();
  child.SetAnchors({0, 0}, {0, 0});
  child.SetPivot({0, 0});
  child.SetAnchoredPosition({5, 5});
  parent.SetPivot({0, 0});
  // The parent's rectangle now starts at its origin; the child is still 5 in from its corner.
  EXPECT_TRUE(RectNear(parent.LocalRect(), {0, 0, 400, 200}));
  EXPECT_TRUE(RectNear(child.GetRect(), {5, 5, 100, 100}));
}

TEST_F(RectTransformTest, MovesThroughTheTransformBecomeTheAnchoredPosition) {
  RectTransform& child = Child();
  child.SetAnchors({1, 1}, {1, 1});
  // The anchor point is (200, 100) in the parent; a local position of (150, 60) is 50 left, 40 down.
  child.SetLocalPosition({150, 60, 0});
  EXPECT_EQ(child.AnchoredPosition(), (Vector2{-50, -40}));
  parent.SetSize({600, 300});
  EXPECT_EQ(child.AnchoredPosition(), (Vector2{-50, -40}));
  // The anchor point has moved to (300, 150), and the kept offset of (-50, -40) gives (250, 110).
  EXPECT_NEAR(child.LocalPosition().x, 250, 1e-3f);
  EXPECT_NEAR(child.LocalPosition().y, 110, 1e-3f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionOrTheAnchoredPosition) {
  RectTransform& other = *RectTransform::Of(CreateUIObject("Other", &CanvasRect()));
  other.SetAnchoredPosition({300, 100});
  other.SetSizeDelta({200, 200});
  RectTransform& child = Child();
  child.SetAnchoredPosition({10, 20});
  const Vector3 world = child.Position();

  // Keeping the world position means rewriting the anchored one. The new parent's centre is (300,
  // 100) away from the old one, so (10, 20) becomes (-290, -80).
  child.SetParent(&other, true);
  EXPECT_NEAR(child.Position().x, world.x, 1e-3f);
  EXPECT_NEAR(child.Position().y, world.y, 1e-3f);
  EXPECT_NEAR(child.AnchoredPosition().x, -290, 1e-3f);
  EXPECT_NEAR(child.AnchoredPosition().y, -80, 1e-3f);

  // Puts the child back under its first parent with a known offset before trying the other mode.
  child.SetParent(&parent, false);
  child.SetAnchoredPosition({10, 20});
  child.SetParent(&other, false);
  EXPECT_EQ(child.AnchoredPosition(), (Vector2{10, 20}));
  // The centre is 10 right and 20 up from the new parent's centre, and half of 100 is taken off on
  // both axes.
  EXPECT_TRUE(RectNear(child.GetRect(), {-40, -30, 100, 100}));
}

TEST_F(RectTransformTest, EdgeInsetsAndOffsets) {
  RectTransform& top = Child("Top");
  top.SetPivot({0.5f, 0.5f});
  // Each call settles one axis: the top edge at 100 gives y = 100 - 10 - 30 = 60, and the right
  // edge at 200 gives x = 200 - 20 - 50 = 130. The second call must not disturb the first.
  top.SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 30);
  top.SetInsetAndSizeFromParentEdge(RectEdge::Right, 20, 50);
  EXPECT_TRUE(RectNear(top.GetRect(), {130, 60, 50, 30}));

  RectTransform& inset = Child("Inset");
  inset.SetAnchors({0, 0}, {1, 1});
  // The offsets run from each anchor to the matching corner: the lower-left goes to (-190, -80)
  // and the upper-right to (170, 60), which makes 360 x 140.
  inset.SetOffsetMin({10, 20});
  inset.SetOffsetMax({-30, -40});
  EXPECT_TRUE(RectNear(inset.GetRect(), {-190, -80, 360, 140}));
  EXPECT_EQ(inset.OffsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(inset.OffsetMax(), (Vector2{-30, -40}));
}

TEST_F(RectTransformTest, WorldCornersTurnAndScaleAboutThePivot) {
  RectTransform& e = Element("Turned", {500, 500}, {100, 50});
  e.SetPivot({0.5f, 0.5f});
  // Places the new pivot, now the centre, at (500, 500), so the turn and the scale leave that
  // point still.
  e.SetAnchoredPosition({500, 500});
  e.SetLocalEulerAngles({0, 0, 90});
  e.SetLocalScale({2, 2, 1});

  // Doubled, the element is 200 x 100, and the quarter turn swaps the sides to 100 x 200 about
  // (500, 500).
  EXPECT_TRUE(RectNear(e.WorldBounds(), {450, 400, 100, 200}));
  // A point 90 above the centre is inside the half height of 100, while one 90 to the right is
  // beyond the half width of 50.
  EXPECT_TRUE(e.ContainsScreenPoint({500, 590}));
  EXPECT_FALSE(e.ContainsScreenPoint({590, 500}));
  const auto corners = e.GetWorldCorners();  // bottom-left of the element is now at the lower right
  EXPECT_NEAR(corners[0].x, 550, 1e-3f);
  EXPECT_NEAR(corners[0].y, 400, 1e-3f);
}

TEST_F(RectTransformTest, ElementsSeenEdgeOnOrScaledToNothingContainNoPoint) {
  RectTransform& flipped = Element("Flipped", {0, 0}, {200, 200});
  EXPECT_TRUE(flipped.ContainsScreenPoint({100, 100}));
  // A quarter turn about the x axis leaves the element with no visible height.
  flipped.SetLocalEulerAngles({90, 0, 0});
  EXPECT_FALSE(flipped.ContainsScreenPoint({100, 100}));

  RectTransform& squashed = Element("Squashed", {0, 0}, {200, 200});
  squashed.SetLocalScale({0, 1, 1});
  // The point lies on the line the element has shrunk to, and still does not count as inside.
  EXPECT_FALSE(squashed.ContainsScreenPoint({0, 100}));
}

}  // namespace
}  // namespace hopscape
