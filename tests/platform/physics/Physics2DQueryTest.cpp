/*
 * Checks what the physics world's queries answer: box, point and collider overlaps, rays and box
 * casts, all asked of one small stage that is built anew for each test. No test here steps the
 * world; a collider moved by hand reaches the queries through SyncTransforms, and several tests
 * look at the moment before that sync. Overlap results are compared as lists of names in the order
 * the world returns them, so the order of registration is part of what is expected. The fixture's
 * one result list is refilled by each query.
 */
#include "platform/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/SlopeCollider2D.h"
#include "support/PhysicsStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::AddBox;
using testing::Names;
using Strings = std::vector<std::string>;

// A small stage, registered in this order:
//   ground  [-10, 10] x [-2, 0]      Platforms
//   crate   [1.5, 2.5] x [0, 1]      Default
//   enemy   [-2.5, -1.5] x [0, 1]    Enemy
//   hitbox  [-2.6, -1.4] x [-0.1, 1.1] EnemyVulnerableHitbox, trigger
//   ramp    [4, 8] x [0, 2]          Default, rising to the right
//   ledge   [-2, 2] x [2.75, 3.25]   Platforms, one-way
//   ceiling [-10, 10] x [5.5, 6.5]   Default
class Physics2DQueryTest : public testing::WorldTest {
 protected:
  // The order of these calls is the order the overlap tests expect in their results, so a collider
  // added in between changes their lists. The crate's address is kept because tests move, disable
  // and relayer it.
  void SetUp() override {
    AddBox("ground", {0, -1}, {20, 2}, Layers::PLATFORMS);
    crate = &AddBox("crate", {2, 0.5f}, {1, 1});
    AddBox("enemy", {-2, 0.5f}, {1, 1}, Layers::ENEMY);
    AddBox("hitbox", {-2, 0.5f}, {1.2f, 1.2f}, Layers::ENEMY_VULNERABLE_HITBOX, true);
    auto& ramp = GameObject::Create("ramp");
    ramp.GetTransform().SetPosition({6, 1, 0});
    ramp.AddComponent<SlopeCollider2D>(SlopeCollider2DDef{.Size = {4, 2}});
    AddBox("ledge", {0, 3}, {4, 0.5f}, Layers::PLATFORMS).SetOneWay(true);
    AddBox("ceiling", {0, 6}, {20, 1});
  }

  // Takes the full size, not half of it: center (0, 0.25) with size (8, 0.6) covers x from -4 to 4
  // and y from -0.05 to 0.55. The names keep the order in which the colliders were found.
  Strings Box(Vector2 center, Vector2 size, const ContactFilter2D& filter) {
    physics.OverlapBox(center, size, filter, found);
    return Names(found);
  }

  // Bound while the fixture is constructed, after its base class, so a current world has to exist
  // before SetUp runs.
  Physics2D& physics = Physics2D::Current();
  BoxCollider2D* crate = nullptr;
  std::vector<Collider2D*> found;
};

// The query box spans x from -15 to 15 and y from -3 to 7, which takes in the whole stage, so only
// the filter decides what is missing from a result.
TEST_F(Physics2DQueryTest, OverlapBoxFiltersByLayerMaskAndTriggers) {
  struct Case {
    const char* label;
    ContactFilter2D filter;
    Strings expected;
  };
  // The default filter leaves out triggers but keeps all layers. In the last case the mask is
  // empty but switched off by the first field, so it must be ignored; if it were applied, nothing
  // would be found.
  const Case cases[] = {
      {"no filter", ContactFilter2D::NoFilter(), {"ground", "crate", "enemy", "hitbox", "ramp", "ledge", "ceiling"}},
      {"default: no triggers", ContactFilter2D{}, {"ground", "crate", "enemy", "ramp", "ledge", "ceiling"}},
      {"creep layers with triggers",
       ContactFilter2D::ForLayers(LayerMask::Of(Layers::ENEMY) | LayerMask::Of(Layers::ENEMY_VULNERABLE_HITBOX), true),
       {"enemy", "hitbox"}},
      {"trigger layer without triggers", ContactFilter2D::ForLayers(LayerMask::Of(Layers::ENEMY_VULNERABLE_HITBOX), false),
       {}},
      {"platforms", ContactFilter2D::ForLayers(LayerMask::GetMask({"Platforms"}), false), {"ground", "ledge"}},
      {"mask switched off", ContactFilter2D{false, LayerMask::Nothing(), false},
       {"ground", "crate", "enemy", "ramp", "ledge", "ceiling"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Box({0, 2}, {30, 10}, c.filter), c.expected) << c.label;
}

// The box reaches 0.05 into the ground and ends at x = 4, exactly where the ramp begins. The ramp
// stays out of the list because a shared edge is no overlap.
TEST_F(Physics2DQueryTest, ResultsComeInRegistrationOrderAndRejoiningGoesLast) {
  EXPECT_EQ(Box({0, 0.25f}, {8, 0.6f}, ContactFilter2D::NoFilter()), (Strings{"ground", "crate", "enemy", "hitbox"}));
  // Disabling takes the crate out of the world and enabling registers it anew, so it moves from
  // second place to last although it never changed position.
  crate->SetEnabled(false);
  crate->SetEnabled(true);
  EXPECT_EQ(Box({0, 0.25f}, {8, 0.6f}, ContactFilter2D::NoFilter()), (Strings{"ground", "enemy", "hitbox", "crate"}));
}

TEST_F(Physics2DQueryTest, TouchingEdgesDoNotOverlapButPointsOnEdgesCount) {
  // This box covers x from 2.5 to 3.5 and y from 0 to 1, so it shares one edge with the crate and
  // one with the ground. The next one is 0.01 wider, begins at 2.495, and that 0.005 of depth is
  // enough to find the crate.
  EXPECT_EQ(Box({3, 0.5f}, {1, 1}, ContactFilter2D{}), Strings{}) << "side by side with the crate, on the ground";
  EXPECT_EQ(Box({3, 0.5f}, {1.01f, 1}, ContactFilter2D{}), Strings{"crate"});

  struct Case {
    Vector2 point;
    Strings expected;
  };
  // Points count on the edge itself: (2, 0) lies on the ground's top and on the crate's bottom and
  // finds both. The ramp rises 2 over a width of 4, so its surface at x is (x - 4) / 2.
  const Case cases[] = {
      {{2, 1}, {"crate"}},
      {{2, 0}, {"ground", "crate"}},
      {{7, 1.4f}, {"ramp"}},  // the ramp's surface is at 1.5 there
      {{5, 1.4f}, {}},        // and at 0.5 here
      {{-2, 0.5f}, {"enemy", "hitbox"}},
      {{0, 20}, {}},
  };
  for (const Case& c : cases) {
    physics.OverlapPoint(c.point, ContactFilter2D::NoFilter(), found);
    EXPECT_EQ(Names(found), c.expected) << c.point.x << ", " << c.point.y;
  }
}

TEST_F(Physics2DQueryTest, OverlapColliderTakesItsOwnPlaceNowAndTheOthersFromTheLastSync) {
  // Starts far from the stage so that the first query finds nothing. The filter has to let
  // triggers in, since the hitbox is one.
  auto& feet = AddBox("feet", {10, 10}, {0.5f, 0.5f}, Layers::PLAYER, true);
  const auto filter = ContactFilter2D::ForLayers(LayerMask::Of(Layers::ENEMY_VULNERABLE_HITBOX), true);
  EXPECT_EQ(physics.OverlapCollider(feet, filter, found), 0);
  // The feet now reach down to 1.2 - 0.25 = 0.95, which is 0.15 below the hitbox's top at 1.1.
  feet.GetTransform().SetPosition({-2, 1.2f, 0});
  EXPECT_EQ(physics.OverlapCollider(feet, filter, found), 1) << "moved by hand, not yet synced, and still found";
  EXPECT_EQ(Names(found), Strings{"hitbox"});

  physics.OverlapCollider(*crate, ContactFilter2D::NoFilter(), found);
  EXPECT_EQ(Names(found), Strings{}) << "resting on the ground touches it, no more";
  // From here the crate has two places: box queries still see it at (2, 0.5), while
  // OverlapCollider reads its transform and asks from (-2, 0.5). Only the sync below brings the
  // two together, and the crate then comes before the enemy because moving keeps its place in the
  // order.
  crate->GetTransform().SetPosition({-2, 0.5f, 0});
  EXPECT_EQ(Box({-2, 0.5f}, {0.2f, 0.2f}, ContactFilter2D{}), Strings{"enemy"}) << "others as of the last sync";
  physics.OverlapCollider(*crate, ContactFilter2D::NoFilter(), found);
  EXPECT_EQ(Names(found), (Strings{"enemy", "hitbox"})) << "its own place now, never itself";
  physics.SyncTransforms(crate->GetGameObject());
  EXPECT_EQ(Box({-2, 0.5f}, {0.2f, 0.2f}, ContactFilter2D{}), (Strings{"crate", "enemy"}));

  feet.SetEnabled(false);
  // A leftover entry, so that the check for an empty list proves the query clears it even when it
  // returns early with 0.
  found.push_back(crate);
  EXPECT_EQ(physics.OverlapCollider(feet, filter, found), 0) << "a collider out of the world overlaps nothing";
  EXPECT_TRUE(found.empty()) << "the caller's list is cleared";
}

TEST_F(Physics2DQueryTest, ASyncSeesEveryWayAColliderIsMovedFromAbove) {
  // Colliders are read again only when a transform on their way up has changed since: each of
  // these changes must be noticed. The tag sits 1 to the right of its carrier, which sits on a
  // holder at (0, 10).
  struct Case {
    // Each expected place follows from the tag's offset of 1. Moving the carrier to 3 gives 3 + 1
    // = 4, scaling the holder by 2 gives 2, and turning it by 180 degrees gives -1. The carrier
    // handed over with false keeps its local placement, so the tag lands at 7 + 1 = 8, at the new
    // holder's height of 20.
    const char* what;
    void (*change)(Transform& holder, Transform& carrier, Transform& elsewhere);
    Vector2 expected;
  } cases[] = {
      {"the carrier moved", [](Transform&, Transform& c, Transform&) { c.SetLocalPosition({3, 0, 0}); }, {4, 10}},
      {"the holder moved", [](Transform& h, Transform&, Transform&) { h.SetPosition({-5, 10, 0}); }, {-4, 10}},
      {"the holder scaled", [](Transform& h, Transform&, Transform&) { h.SetLocalScale({2, 2, 1}); }, {2, 10}},
      {"the holder turned", [](Transform& h, Transform&, Transform&) { h.SetLocalEulerAngles({0, 0, 180}); }, {-1, 10}},
      {"the carrier handed to another holder", [](Transform&, Transform& c, Transform& e) { c.SetParent(&e, false); }, {8, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& holder = GameObject::Create("holder").GetTransform();
    holder.SetPosition({0, 10, 0});
    auto& elsewhere = GameObject::Create("elsewhere").GetTransform();
    elsewhere.SetPosition({7, 20, 0});
    auto& carrier = GameObject::Create("carrier", &holder).GetTransform();
    auto& tag = GameObject::Create("tag", &carrier);
    tag.GetTransform().SetLocalPosition({1, 0, 0});
    tag.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {0.5f, 0.5f}});
    // The collider has to be read once at its starting place; otherwise the second sync could pass
    // merely by reading it for the first time.
    physics.SyncTransforms();
    EXPECT_EQ(Box({1, 10}, {0.1f, 0.1f}, ContactFilter2D{}), Strings{"tag"});
    c.change(holder, carrier, elsewhere);
    physics.SyncTransforms();
    EXPECT_EQ(Box(c.expected, {0.1f, 0.1f}, ContactFilter2D{}), Strings{"tag"});
    // Both roots must go: in the last case the carrier and its tag hang under the second one, and
    // a tag left behind could be found by a later query.
    Object::DestroyImmediate(&holder.GetGameObject());
    Object::DestroyImmediate(&elsewhere.GetGameObject());
  }
}

TEST_F(Physics2DQueryTest, AKeptColliderTreeFollowsCollidersComingGoingAndChangingParent) {
  // A character keeps the list of its colliders from one move to the next; after each change the
  // tree is read as it is now, never as it was. Every object exists from the start, so each step
  // changes one thing only: a collider, or a parent.
  auto& root = GameObject::Create("root");
  // With these offsets the arm sits at the root's x + 1 and the hand at x + 2, which is how the
  // positions asked for below are worked out.
  auto& arm = GameObject::Create("arm", &root.GetTransform());
  arm.GetTransform().SetLocalPosition({1, 0, 0});
  auto& hand = GameObject::Create("hand", &arm.GetTransform());
  hand.GetTransform().SetLocalPosition({1, 0, 0});
  auto& stranger = GameObject::Create("stranger");
  stranger.GetTransform().SetPosition({-8, 10, 0});
  auto& shelf = GameObject::Create("shelf");
  shelf.GetTransform().SetPosition({30, 0, 0});
  const BoxCollider2DDef small{.Size = {0.5f, 0.5f}};
  root.AddComponent<BoxCollider2D>(small);
  auto& armBox = arm.AddComponent<BoxCollider2D>(small);
  // Handed to every sync in this test, so whatever it remembers from one move is still there at
  // the next, after colliders have come or gone.
  Physics2D::ColliderTree tree;
  // Syncs the root's tree alone, never the whole world, so a collider outside the tree is not
  // refreshed by this call.
  const auto moveTo = [&](float x) {
    root.GetTransform().SetPosition({x, 10, 0});
    physics.SyncTransforms(root, tree);
  };
  const auto at = [&](float x) { return Box({x, 10}, {0.1f, 0.1f}, ContactFilter2D{}); };
  moveTo(2);
  EXPECT_EQ(at(3), Strings{"arm"});

  hand.AddComponent<BoxCollider2D>(small);
  moveTo(4);
  EXPECT_EQ(at(6), Strings{"hand"}) << "a collider that came is read with the tree";

  armBox.SetEnabled(false);
  moveTo(-1);
  EXPECT_EQ(at(0), Strings{}) << "the arm's collider went";
  stranger.AddComponent<BoxCollider2D>(small);  // may take the place the arm's collider left
  moveTo(0);
  EXPECT_EQ(at(-8), Strings{"stranger"}) << "a collider that went is not read as the tree's";
  EXPECT_EQ(at(2), Strings{"hand"});

  armBox.SetEnabled(true);
  moveTo(1);
  // The last move put the root at 1 and so the arm at 2. The next one takes the root to -6; an arm
  // still counted as part of the tree would follow it to -5 instead of staying at 2.
  arm.GetTransform().SetParent(&shelf.GetTransform());
  moveTo(-6);
  EXPECT_EQ(at(2), Strings{"arm"}) << "a collider that left the tree stays where it was";
  EXPECT_EQ(at(-6), Strings{"root"});
}

TEST_F(Physics2DQueryTest, AColliderMovedToAnotherLayerIsFoundOnThatLayerOnly) {
  // Queries look only among the layers they ask for: a collider must be looked for where its
  // object's layer is now, however the change reached the physics.
  const ContactFilter2D platforms = ContactFilter2D::ForLayers(LayerMask::Of(Layers::PLATFORMS), false);
  const ContactFilter2D defaults = ContactFilter2D::ForLayers(LayerMask::Of(Layers::DEFAULT), false);
  // The ray runs from y = 3 down to 0.5. It meets the crate's top at 1 and ends above the ground
  // at 0, so the ground, which is on the platforms layer, cannot be hit in its place. The ledge,
  // whose edge the ray starts on, must not stop it either.
  const auto castHits = [&](const ContactFilter2D& filter) {
    const RaycastHit2D hit = physics.Raycast({2, 3}, {0, -1}, 2.5f, filter);
    return hit && hit.Collider == crate;
  };
  struct Case {
    const char* how;
    void (*change)(BoxCollider2D& crate);
  } cases[] = {
      {"in place", [](BoxCollider2D& c) { c.GetGameObject().SetLayer(Layers::PLATFORMS); }},
      {"moved as well",
       [](BoxCollider2D& c) {
         c.GetGameObject().SetLayer(Layers::PLATFORMS);
         // This is the place the crate already has, so the same queries fit all three cases.
         c.GetTransform().SetPosition({2, 0.5f, 0});
       }},
      {"while out of the world",
       [](BoxCollider2D& c) {
         c.SetEnabled(false);
         c.GetGameObject().SetLayer(Layers::PLATFORMS);
         c.SetEnabled(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The crate outlives each case and is left on the platforms layer, so it is put back and
    // synced before the next change.
    crate->GetGameObject().SetLayer(Layers::DEFAULT);
    physics.SyncTransforms();
    ASSERT_TRUE(castHits(defaults));
    c.change(*crate);
    physics.SyncTransforms();
    EXPECT_EQ(Box({2, 0.5f}, {0.5f, 0.5f}, platforms), Strings{"crate"});
    EXPECT_EQ(Box({2, 0.5f}, {0.5f, 0.5f}, defaults), Strings{});
    EXPECT_TRUE(castHits(platforms));
    EXPECT_FALSE(castHits(defaults));
  }
  // Triggers too are looked for apart from solid colliders.
  crate->SetIsTrigger(true);
  // The crate is still on the platforms layer from the last case. There is no sync between
  // switching the trigger flag and asking, so the switch has to take effect at once for overlaps
  // and casts alike.
  EXPECT_EQ(Box({2, 0.5f}, {0.5f, 0.5f}, platforms), Strings{});
  EXPECT_EQ(Box({2, 0.5f}, {0.5f, 0.5f}, ContactFilter2D::ForLayers(LayerMask::Of(Layers::PLATFORMS), true)), Strings{"crate"});
  EXPECT_FALSE(castHits(platforms));
  crate->SetIsTrigger(false);
  EXPECT_TRUE(castHits(platforms));
}

// Casts report a surface only when they move into it. One-way ledges stop movement from above
// alone, a start inside a collider does not count as a hit, and touching counts only if the cast
// presses on: the box resting on the ground hits it at distance 0 going down but slides freely to
// the right.
TEST_F(Physics2DQueryTest, CastsStopAtTheFirstSurfaceTheyMoveInto) {
  struct Case {
    const char* label;
    bool box;
    Vector2 origin;
    Vector2 direction;
    float distance;
    const char* hit;  // "" for none
    float travelled;
    Vector2 normal;
  };
  // The ramp runs 4 across and 2 up; turning that direction by a quarter gives (-2, 4), which
  // points up and to the left.
  const Vector2 rampNormal = Vector2{-2, 4}.Normalized();
  const Vector2 up{0, 1}, down{0, -1}, right{1, 0}, left{-1, 0};
  // Distances are those the origin or the box's center travels. The unit box at (3, 0.6) has its
  // lower right corner at (3.5, 0.1); the ramp is 0.1 high at x = 4.2, so it travels 0.7. Misses
  // end just short of the next collider: the ray from inside the crate stops at 3.9, before the
  // ramp at 4.
  const Case cases[] = {
      {"ray onto the ground", false, {-5, 2}, down, 5, "ground", 2, up},
      {"ray too short", false, {-5, 2}, down, 1.9f, "", 0, {}},
      {"direction need not be unit", false, {-5, 2}, {0, -7}, 5, "ground", 2, up},
      {"ray into the crate's side", false, {0, 0.5f}, right, 5, "crate", 1.5f, left},
      {"ray starting inside the crate", false, {2, 0.5f}, right, 1.9f, "", 0, {}},
      {"ray onto the ramp", false, {7, 3}, down, 5, "ramp", 1.5f, rampNormal},
      {"ray up through the one-way ledge", false, {0, 1.5f}, up, 10, "ceiling", 4, down},
      {"ray down onto the one-way ledge", false, {0, 5}, down, 10, "ledge", 1.75f, up},
      {"box lands on the ledge", true, {0, 4.25f}, down, 3, "ledge", 0.5f, up},
      {"box inside the ledge drops through", true, {0, 3}, down, 5, "ground", 2.5f, up},
      {"box into the ledge's side passes", true, {-4, 3}, right, 8, "", 0, {}},
      {"box resting on the ground", true, {-5, 0.5f}, down, 1, "ground", 0, up},
      {"box sliding along the ground", true, {-5, 0.5f}, right, 1.9f, "", 0, {}},
      {"box up against the ramp", true, {3, 0.6f}, right, 3, "ramp", 0.7f, rampNormal},
  };
  for (const Case& c : cases) {
    const RaycastHit2D hit = c.box ? physics.BoxCast(c.origin, {1, 1}, c.direction, c.distance, ContactFilter2D{})
                                   : physics.Raycast(c.origin, c.direction, c.distance, ContactFilter2D{});
    const std::string name = hit ? hit.Collider->GetGameObject().Name() : "";
    EXPECT_EQ(name, c.hit) << c.label;
    if (!hit) continue;
    EXPECT_NEAR(hit.Distance, c.travelled, 1e-4f) << c.label;
    // The fraction is measured against the distance asked for, not against the length of the
    // direction vector.
    EXPECT_NEAR(hit.Fraction, c.travelled / c.distance, 1e-4f) << c.label;
    EXPECT_NEAR(hit.Normal.x, c.normal.x, 1e-5f) << c.label;
    EXPECT_NEAR(hit.Normal.y, c.normal.y, 1e-5f) << c.label;
  }
}

// A ray has no extent, so its centroid and point are the same. For a box the centroid is its
// center at contact, 4.25 - 0.5 = 3.75, and the point lies half a box lower, on the ledge's top.
TEST_F(Physics2DQueryTest, CastHitsSayWhereTheyTouch) {
  const RaycastHit2D ray = physics.Raycast({-5, 2}, {0, -1}, 5, ContactFilter2D{});
  EXPECT_EQ(ray.Point, (Vector2{-5, 0}));
  EXPECT_EQ(ray.Centroid, (Vector2{-5, 0}));
  const RaycastHit2D box = physics.BoxCast({0, 4.25f}, {1, 1}, {0, -1}, 3, ContactFilter2D{});
  EXPECT_EQ(box.Centroid, (Vector2{0, 3.75f}));
  EXPECT_EQ(box.Point, (Vector2{0, 3.25f})) << "middle of the touching part of the ledge's top";
}

// Both tops lie at y = 0, so the ray travels 2 to either and registration decides. The second cast
// filters the ground out, which shows that the other box can be hit and only lost the tie.
TEST_F(Physics2DQueryTest, EqualCastDistancesGoToTheEarlierRegisteredCollider) {
  AddBox("later", {-6, -0.5f}, {2, 1});  // its top is the ground's top
  const RaycastHit2D hit = physics.Raycast({-6, 2}, {0, -1}, 5, ContactFilter2D{});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.Collider->GetGameObject().Name(), "ground");
  const auto filter = ContactFilter2D::ForLayers(LayerMask::Of(Layers::DEFAULT), false);
  EXPECT_EQ(physics.Raycast({-6, 2}, {0, -1}, 5, filter).Collider->GetGameObject().Name(), "later");
}

}  // namespace
}  // namespace hopscape
