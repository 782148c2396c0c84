/*
 * Exercises the transform hierarchy: rotations, world and local poses, changes of parent, swapped
 * transforms, sibling order and the active state that follows from a parent. Most tests build a
 * small chain of objects in the world supplied by the fixture, change one link and read the pose
 * at another. Poses are compared with a tolerance, except where the direct point conversions must
 * equal the matrix results exactly.
 */
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"
#include "support/VectorExpect.h"

namespace hopscape {
namespace {

using TransformTest = testing::WorldTest;

using testing::ExpectNear;

TEST_F(TransformTest, EulerAnglesSurviveARoundTrip) {
  // Includes a 90 degree pitch, where different angle triples describe the same turn, and angles
  // beyond 180. That is why the rotations are compared and not the angles themselves.
  const Vector3 cases[] = {{0, 0, 90}, {0, 180, 0}, {90, 0, 0}, {30, 45, 60}, {350, 10, 200}, {0, 0, 0}};
  for (const auto& e : cases) {
    const Quaternion q = Quaternion::Euler(e);
    const Quaternion back = Quaternion::Euler(q.EulerAngles());
    EXPECT_LT(Angle(q, back), 0.01f) << e.x << " " << e.y << " " << e.z;
  }
  // z turns the x axis towards y; y by 180 mirrors x.
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
  ExpectNear(Quaternion::Euler(0, 180, 0) * Vector3{1, 0, 0}, {-1, 0, 0});
}

TEST_F(TransformTest, ChildrenFollowTheirParentsPoseAndReparentingKeepsTheWorldPose) {
  auto& parent = GameObject::Create("parent");
  auto& child = GameObject::Create("child", &parent.GetTransform());
  auto& p = parent.GetTransform();
  auto& c = child.GetTransform();
  p.SetPosition({10, 0, 0});
  p.SetLocalEulerAngles({0, 0, 90});
  p.SetLocalScale({2, 2, 2});
  c.SetLocalPosition({1, 0, 0});
  // Scale, then turn, then move: (1,0,0) doubles to (2,0,0), turns to (0,2,0) and lands at
  // (10,2,0).
  ExpectNear(c.Position(), {10, 2, 0});
  c.SetPosition({10, 4, 0});
  // The same steps undone: (10,4,0) less the parent's position is (0,4,0), turned back (4,0,0),
  // halved (2,0,0).
  ExpectNear(c.LocalPosition(), {2, 0, 0});

  auto& other = GameObject::Create("other");
  other.GetTransform().SetPosition({-5, 0, 0});
  // Passing true keeps the world pose, so the local values must absorb the old parent's turn and
  // scale: 90 degrees and 2, as the new parent has neither.
  c.SetParent(&other.GetTransform(), true);
  ExpectNear(c.Position(), {10, 4, 0});
  ExpectNear(c.LossyScale(), {2, 2, 2});
  EXPECT_NEAR(c.EulerAngles().z, 90, 1e-3);

  c.SetParent(&p, false);
  // Without worldPositionStays the local pose is kept.
  ExpectNear(c.LocalPosition(), {15, 4, 0});
  EXPECT_EQ(p.GetChild(0), &c);
  c.SetParent(nullptr);
  EXPECT_EQ(c.Parent(), nullptr);
  EXPECT_EQ(child.GetScene(), parent.GetScene());
}

TEST_F(TransformTest, AChildFollowsAParentThatSwappedItsTransform) {
  // A parent whose transform is replaced (UI objects get a RectTransform) keeps its children
  // under the new one: they read their world pose through it.
  struct WideTransform : Transform {
    using Transform::Transform;
  };
  auto& parent = GameObject::Create("parent");
  auto& child = GameObject::Create("child", &parent.GetTransform());
  parent.GetTransform().SetLocalPosition({3, 0, 0});
  child.GetTransform().SetLocalPosition({1, 0, 0});
  // The old transform is replaced here, so the code below goes through the returned reference and
  // fetches the child's transform afresh.
  auto& swapped = parent.ReplaceTransform<WideTransform>();
  EXPECT_EQ(child.GetTransform().Parent(), &swapped);
  swapped.SetLocalPosition({5, 0, 0});
  ExpectNear(child.GetTransform().Position(), {6, 0, 0});
  auto& grandchild = GameObject::Create("grandchild", &child.GetTransform());
  // Detaching takes the grandchild along and, without a second argument, keeps the world position:
  // 5 + 1 = 6.
  child.GetTransform().SetParent(nullptr);
  EXPECT_EQ(child.GetTransform().Parent(), nullptr);
  EXPECT_EQ(grandchild.GetTransform().Parent(), &child.GetTransform());
  ExpectNear(child.GetTransform().Position(), {6, 0, 0});
}

TEST_F(TransformTest, UnrotatedChainsGiveWhatTheMatricesGiveExactly) {
  // Moved-and-scaled chains take a short way; the game's rounds must not drift from it by a bit.
  struct Link {
    Vector3 Position, Scale;
  };
  // The chains cover plain moves, uneven scales with a mirrored axis, and a scale near zero, where
  // a different order of float operations would show up as a different last bit.
  const std::vector<std::vector<Link>> chains{
      {{{0.1f, -3.7f, 0}, {1, 1, 1}}, {{1.3f, 0.35f, 0}, {1, 1, 1}}},
      {{{5.25f, 1.1f, 2}, {1.3f, 0.7f, 1}}, {{-0.33f, 2.9f, 0}, {-1, 1, 1}}, {{0.45f, -0.6f, 0.1f}, {0.9f, 1.7f, 1}}},
      {{{-12.5f, 3.3f, 0}, {0.0001f, 3, 1}}, {{7.77f, 0.01f, 0}, {2.5f, 0.2f, 1}}},
  };
  for (std::size_t k = 0; k < chains.size(); ++k) {
    Transform* parent = nullptr;
    for (const Link& link : chains[k]) {
      auto& t = GameObject::Create("link", parent).GetTransform();
      t.SetLocalPosition(link.Position);
      t.SetLocalScale(link.Scale);
      // Each link becomes the parent of the next, so after the loop this points at the innermost
      // one.
      parent = &t;
    }
    const Vector3 local{0.37f, -1.21f, 0.5f};
    const Vector3 viaMatrix = parent->LocalToWorldMatrix().MultiplyPoint(local);
    const Vector3 world = parent->TransformPoint(local);
    // Compared with plain equality on purpose: a tolerance would hide a drift of one bit.
    EXPECT_EQ(world.x, viaMatrix.x) << "chain " << k;
    EXPECT_EQ(world.y, viaMatrix.y) << "chain " << k;
    EXPECT_EQ(world.z, viaMatrix.z) << "chain " << k;
    // Both ways back start from the same world point, so a difference can come only from the
    // inverse itself.
    const Vector3 backViaMatrix = parent->WorldToLocalMatrix().MultiplyPoint(world);
    const Vector3 back = parent->InverseTransformPoint(world);
    EXPECT_EQ(back.x, backViaMatrix.x) << "chain " << k;
    EXPECT_EQ(back.y, backViaMatrix.y) << "chain " << k;
    EXPECT_EQ(back.z, backViaMatrix.z) << "chain " << k;
  }
  // A flattened link has no inverse: the point is left where it is, as the matrix path leaves it.
  auto& flat = GameObject::Create("flat").GetTransform();
  flat.SetLocalScale({0, 1, 1});
  ExpectNear(flat.InverseTransformPoint({3, 4, 5}), {3, 4, 5});
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesAndRefusesCycles) {
  auto& off = GameObject::Create("off");
  off.SetActive(false);
  auto& o = GameObject::Create("o");
  auto& child = GameObject::Create("child", &o.GetTransform());
  o.GetTransform().SetParent(&off.GetTransform());
  EXPECT_FALSE(o.ActiveInHierarchy());
  o.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(o.ActiveInHierarchy());
  // The child is still under o, so this would close a loop. The call leaves o at the root where it
  // was.
  o.GetTransform().SetParent(&child.GetTransform());
  EXPECT_EQ(o.GetTransform().Parent(), nullptr) << "an object cannot go under its own child";
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  auto& parent = GameObject::Create("parent");
  auto& a = GameObject::Create("a", &parent.GetTransform());
  GameObject::Create("b", &parent.GetTransform());
  // With two children, a moves from index 0 to 1 and b slides down to 0.
  a.GetTransform().SetAsLastSibling();
  EXPECT_EQ(parent.GetTransform().GetChild(0)->GetGameObject().Name(), "b");
  EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1u);
  EXPECT_EQ(parent.GetTransform().Find("b")->GetSiblingIndex(), 0u);
}

}  // namespace
}  // namespace hopscape
