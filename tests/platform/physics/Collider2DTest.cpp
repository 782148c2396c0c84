/*
 * Checks how a collider's world outline follows from its transform, offset and size, and when a
 * change to them is seen. The tests build small object hierarchies, compare Bounds() with worked
 * corners, and ask Physics2D through point queries, so that the collider and the world are held to
 * one answer. Slopes are checked through their surface height, angle and normal, and the last test
 * covers leaving and rejoining the world.
 */
#include "platform/physics/Collider2D.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/SlopeCollider2D.h"
#include "support/PhysicsStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using Collider2DTest = testing::WorldTest;

// Compares corners to within 1e-5, as positions that went through scale and rotation carry
// rounding error.
void ExpectBounds(const Bounds2D& b, Vector2 min, Vector2 max, const char* label) {
  EXPECT_NEAR(b.Min.x, min.x, 1e-5f) << label;
  EXPECT_NEAR(b.Min.y, min.y, 1e-5f) << label;
  EXPECT_NEAR(b.Max.x, max.x, 1e-5f) << label;
  EXPECT_NEAR(b.Max.y, max.y, 1e-5f) << label;
}

TEST_F(Collider2DTest, BoundsComeFromTheWorldPositionOffsetAndLossyScale) {
  struct Case {
    const char* label;
    Vector3 parentPosition;
    Vector3 parentScale;
    float parentRotationZ;
    Vector3 childPosition;
    Vector3 childScale;
    Vector2 offset;
    Vector2 size;
    Vector2 min, max;
  };
  // In the scaled parent row the child's origin lands on (10 + 2 * 1, 0 + 3 * 1) = (12, 3), the
  // offset 0.5 becomes 1 and the 1 x 1 size becomes 2 x 3. Centre (13, 3) then gives corners (12,
  // 1.5) and (14, 4.5). In the mirrored row the scale of -1 turns offset 1 into -1 while the width
  // stays 2, so x runs from -2 to 0 with Min still below Max.
  const Case cases[] = {
      {"plain", {0, 0, 0}, {1, 1, 1}, 0, {2, 3, 0}, {1, 1, 1}, {0, 0}, {2, 1}, {1, 2.5f}, {3, 3.5f}},
      {"offset", {0, 0, 0}, {1, 1, 1}, 0, {2, 3, 0}, {1, 1, 1}, {1, -1}, {2, 1}, {2, 1.5f}, {4, 2.5f}},
      {"scaled parent", {10, 0, 0}, {2, 3, 1}, 0, {1, 1, 0}, {1, 1, 1}, {0.5f, 0}, {1, 1}, {12, 1.5f}, {14, 4.5f}},
      {"mirrored child", {0, 0, 0}, {1, 1, 1}, 0, {0, 0, 0}, {-1, 1, 1}, {1, 0}, {2, 2}, {-2, -1}, {0, 1}},
      // The parent's rotation carries the child's origin round; the box itself stays axis-aligned.
      {"rotated parent", {5, 5, 0}, {1, 1, 1}, 90, {2, 0, 0}, {1, 1, 1}, {0, 0}, {1, 1}, {4.5f, 6.5f}, {5.5f, 7.5f}},
  };
  for (const Case& c : cases) {
    auto& parent = GameObject::Create("parent");
    parent.GetTransform().SetLocalPosition(c.parentPosition);
    parent.GetTransform().SetLocalScale(c.parentScale);
    parent.GetTransform().SetLocalEulerAngles({0, 0, c.parentRotationZ});
    auto& child = GameObject::Create("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition(c.childPosition);
    child.GetTransform().SetLocalScale(c.childScale);
    auto& box = child.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Offset = c.offset, .Size = c.size});
    ExpectBounds(box.Bounds(), c.min, c.max, c.label);
    // What the world stores agrees with what the collider reads.
    std::vector<Collider2D*> found;
    Physics2D::Current().OverlapPoint(box.Bounds().Center(), ContactFilter2D::NoFilter(), found);
    EXPECT_EQ(found, std::vector<Collider2D*>{&box}) << c.label;
    // Takes the child and its box along, so the next row's exact list comparison cannot meet a box
    // left from this one.
    Object::DestroyImmediate(&parent);
  }
}

TEST_F(Collider2DTest, ABoxDeepInAScaledChainIsCentredExactlyOnItsTransform) {
  // Composed as the transform composes its world position, not merely to within rounding: the
  // physics and whoever reads Position() must agree on where a creep stands.
  auto& pool = GameObject::Create("pool");
  pool.GetTransform().SetLocalPosition({0.1f, 0.7f, 0});
  pool.GetTransform().SetLocalScale({3, 3, 1});
  auto& creep = GameObject::Create("creep", &pool.GetTransform());
  creep.GetTransform().SetLocalPosition({0.3f, 0.2f, 0});
  creep.GetTransform().SetLocalScale({0.7f, 0.7f, 1});
  auto& hitBox = GameObject::Create("hit box", &creep.GetTransform());
  hitBox.GetTransform().SetLocalPosition({0.35f, 0.15f, 0});
  const auto& box = hitBox.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {1, 1}});
  // Multiplied in the order of the chain, 3 from the pool and then 0.7 from the creep. The exact
  // comparisons below hang on float rounding, so another grouping of the factors could miss by the
  // last bit.
  const float half = 0.5f * (3 * 0.7f);
  const auto expectCentred = [&](const char* when) {
    const Vector3 at = hitBox.GetTransform().Position();
    EXPECT_EQ(box.Bounds().Min.x, at.x - half) << when;
    EXPECT_EQ(box.Bounds().Min.y, at.y - half) << when;
  };
  expectCentred("as it joined the world");
  // Read again after the creep moved, as a character controller has it read after each move.
  creep.GetTransform().SetLocalPosition({0.45f, 0.35f, 0});
  // The box sits on a child of the creep, so this read has to reach below the object that is
  // passed in.
  Physics2D::Current().SyncTransforms(creep);
  expectCentred("read with its creep");
  pool.GetTransform().SetLocalEulerAngles({0, 0, 30});
  creep.GetTransform().SetLocalPosition({0.55f, 0.25f, 0});
  Physics2D::Current().SyncTransforms(creep);
  const Vector3 turned = hitBox.GetTransform().Position();
  // A turn brings sines and cosines into the position, so here closeness is asked for, not equal
  // bits.
  EXPECT_NEAR(box.Bounds().Center().x, turned.x, 1e-5f) << "under a turned parent";
  EXPECT_NEAR(box.Bounds().Center().y, turned.y, 1e-5f) << "under a turned parent";
}

TEST_F(Collider2DTest, BoundsFollowEveryChangeAtOnceBetweenTheWorldsReads) {
  // The world keeps each collider's outline from its last read; a change above the collider since
  // then must never leave Bounds() answering with the old one.
  auto& parent = GameObject::Create("parent");
  auto& other = GameObject::Create("other");
  other.GetTransform().SetLocalPosition({100, 0, 0});
  auto& child = GameObject::Create("child", &parent.GetTransform());
  auto& box = child.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {2, 2}});
  Physics2D::Current().SyncTransforms();
  ExpectBounds(box.Bounds(), {-1, -1}, {1, 1}, "as read");
  parent.GetTransform().SetLocalPosition({5, 0, 0});
  // No sync has run since the move, so the outline stored at the last read would be 5 too far
  // left.
  ExpectBounds(box.Bounds(), {4, -1}, {6, 1}, "its parent moved");
  child.GetTransform().SetLocalScale({2, 1, 1});
  ExpectBounds(box.Bounds(), {3, -1}, {7, 1}, "it was scaled");
  box.SetOffset({0, 1});
  ExpectBounds(box.Bounds(), {3, 0}, {7, 2}, "its offset changed");
  // With false the local values stay as they are: local position 0 puts the centre at x = 100, and
  // the scale of 2 keeps the width at 4, from 98 to 102.
  child.GetTransform().SetParent(&other.GetTransform(), false);
  ExpectBounds(box.Bounds(), {98, 0}, {102, 2}, "it moved to another parent");
}

TEST_F(Collider2DTest, ASlopeClimbsFromItsLowCornerToItsHighSide) {
  struct Case {
    const char* label;
    bool risesToRight;
    float scaleX;
    bool highAtRight;
  };
  const Case cases[] = {
      {"rises to the right", true, 1, true},
      {"rises to the left", false, 1, false},
      {"mirrored by a negative scale", true, -1, false},
  };
  for (const Case& c : cases) {
    auto& o = GameObject::Create("ramp");
    o.GetTransform().SetPosition({10, 0, 0});
    o.GetTransform().SetLocalScale({c.scaleX, 1, 1});
    auto& ramp = o.AddComponent<SlopeCollider2D>(SlopeCollider2DDef{.Size = {4, 2}, .RisesToRight = c.risesToRight});
    // Box from (8, -1) to (12, 1).
    const float lowX = c.highAtRight ? 8.0f : 12.0f;
    const float highX = c.highAtRight ? 12.0f : 8.0f;
    EXPECT_FLOAT_EQ(ramp.SurfaceHeightAt(lowX), -1) << c.label;
    EXPECT_FLOAT_EQ(ramp.SurfaceHeightAt(highX), 1) << c.label;
    EXPECT_FLOAT_EQ(ramp.SurfaceHeightAt(10), 0) << c.label;
    // A rise of 2 over a run of 4 gives atan(0.5), about 26.565 degrees, and the angle stays
    // positive whichever way the ramp faces.
    EXPECT_NEAR(ramp.AngleDegrees(), 26.565051f, 1e-4f) << c.label;
    const Vector2 n = ramp.SurfaceNormal();
    EXPECT_NEAR(n.Magnitude(), 1, 1e-6f) << c.label;
    EXPECT_GT(n.y, 0) << c.label;
    EXPECT_EQ(n.x < 0, c.highAtRight) << c.label << ": the normal leans away from the high side";
    // Under the surface is inside, over it is outside; the surface itself counts.
    const float quarter = c.highAtRight ? 11.0f : 9.0f;  // surface height 0.5 there
    EXPECT_TRUE(ramp.OverlapPoint({quarter, 0.4f})) << c.label;
    EXPECT_TRUE(ramp.OverlapPoint({quarter, 0.5f})) << c.label;
    EXPECT_FALSE(ramp.OverlapPoint({quarter, 0.6f})) << c.label;
    EXPECT_FALSE(ramp.OverlapPoint({lowX, 0.5f})) << c.label << ": the low end is bare";
    Object::DestroyImmediate(&o);
  }
}

TEST_F(Collider2DTest, ChangedSettingsReachQueriesAtOnce) {
  auto& box = testing::AddBox("box", {0, 0}, {1, 1});
  auto& physics = Physics2D::Current();
  std::vector<Collider2D*> found;
  EXPECT_EQ(physics.OverlapPoint({3, 0}, ContactFilter2D::NoFilter(), found), 0);
  box.SetOffset({3, 0});
  EXPECT_EQ(physics.OverlapPoint({3, 0}, ContactFilter2D::NoFilter(), found), 1);
  // The width is stored as 4, so with the offset of 3 the box spans x from 1 to 5 and the point at
  // 4.9 falls inside. At the old width of 1 it would end at 3.5.
  box.SetSize({-4, 1});
  EXPECT_EQ(box.Size().x, 4) << "a size is never negative";
  EXPECT_EQ(physics.OverlapPoint({4.9f, 0}, ContactFilter2D::NoFilter(), found), 1);
  box.SetIsTrigger(true);
  EXPECT_EQ(physics.OverlapPoint({3, 0}, ContactFilter2D{}, found), 0) << "the default filter leaves triggers out";
  EXPECT_EQ(physics.OverlapPoint({3, 0}, ContactFilter2D::NoFilter(), found), 1);
}

TEST_F(Collider2DTest, TakesPartOnlyWhileEnabledOnAnActiveObject) {
  auto& box = testing::AddBox("box", {0, 0}, {1, 1});
  auto& physics = Physics2D::Current();
  EXPECT_TRUE(box.InWorld());
  EXPECT_EQ(physics.ColliderCount(), 1u);
  // Switching off the component and deactivating its object are separate ways out of the world,
  // and undoing either brings the collider back.
  box.SetEnabled(false);
  EXPECT_FALSE(box.InWorld());
  EXPECT_EQ(physics.ColliderCount(), 0u);
  box.SetEnabled(true);
  box.GetGameObject().SetActive(false);
  EXPECT_FALSE(box.InWorld());
  box.GetGameObject().SetActive(true);
  EXPECT_TRUE(box.InWorld());
  ExpectBounds(box.Bounds(), {-0.5f, -0.5f}, {0.5f, 0.5f}, "bounds are read enabled or not");
}

}  // namespace
}  // namespace hopscape
