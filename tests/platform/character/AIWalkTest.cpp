/*
 * Puts a walking AI character among blocks, steps the world frame by frame and watches which way
 * its body faces. The walk steers either a horizontal movement component or the controller
 * directly, and it decides on turns from what the controller reports, so the tests read facing,
 * contacts and position together after a step. Covered are turning at walls, ignoring a wall at
 * its back, turning at ledges on request, and adopting a facing that other code has set.
 */
#include "platform/character/AIWalk.h"

#include <gtest/gtest.h>

#include "platform/character/CharacterHorizontalMovement.h"
#include "support/CharacterStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::AddBlock;
using testing::CharacterParts;
using testing::MakeCharacter;

TEST(AIWalkTest, TurnsRoundAtTheWallItWalksInto) {
  struct Case {
    const char* label;
    FacingDirection facing;
    bool withMovement;  // steering a horizontal movement, or the controller directly
  };
  const Case cases[] = {
      {"walking right", FacingDirection::Right, true},
      {"walking left", FacingDirection::Left, true},
      {"walking right without a horizontal movement", FacingDirection::Right, false},
  };
  for (const Case& c : cases) {
    testing::TestWorld world;
    AddBlock("floor", {0, -0.5f}, {40, 1});
    // The walls' inner faces are at x 3 and -3. The creep's box is one unit wide, so its centre
    // can travel between -2.5 and 2.5.
    AddBlock("right wall", {3.5f, 2}, {1, 4});
    AddBlock("left wall", {-3.5f, 2}, {1, 4});
    CharacterParts creep = MakeCharacter("creep", {.Position = {0, 0.5f}, .Type = CharacterType::AI, .Facing = c.facing});
    if (c.withMovement) creep.Object->AddComponent<CharacterHorizontalMovement>();
    auto& walk = creep.Object->AddComponent<AIWalk>(AIWalkDef{.WalkSpeed = 4});
    const bool startedRight = creep.Body->IsFacingRight();
    int turns = 0;
    bool facing = startedRight;
    for (int frame = 0; frame < 150; ++frame) {
      world.Step();
      if (creep.Body->IsFacingRight() != facing) {
        ++turns;
        facing = creep.Body->IsFacingRight();
        const auto& s = creep.Controller->State();
        // Read in the very frame of the turn: the contact still stands on the side it came from,
        // now behind it. A turn for another reason would show no contact there.
        EXPECT_TRUE(facing ? s.IsCollidingLeft : s.IsCollidingRight) << c.label << ": turned at a wall ahead";
      }
    }
    // 2.5 units to the first wall, then 5 between walls, at 4 units per second for 2.5 s.
    EXPECT_EQ(turns, 2) << c.label;
    // Two turns bring it back to its first facing. Direction, body and speed must agree, or it
    // would walk backwards.
    EXPECT_EQ(walk.Direction(), facing ? 1.0f : -1.0f) << c.label;
    EXPECT_EQ(creep.Controller->Speed().x > 0, facing) << c.label;
  }
}

TEST(AIWalkTest, AWallBehindItDoesNotTurnIt) {
  testing::TestWorld world;
  BoxCollider2D& belt = AddBlock("moving floor", {0, -0.5f}, {4, 1});
  AddBlock("wall", {3, 2}, {1, 4});
  CharacterParts creep =
      MakeCharacter("creep", {.Position = {0, 0.5f}, .Type = CharacterType::AI, .Facing = FacingDirection::Left});
  creep.Object->AddComponent<CharacterHorizontalMovement>();
  creep.Object->AddComponent<AIWalk>(AIWalkDef{.WalkSpeed = 1});
  world.Step();
  bool pushedIntoWall = false;
  Vector3 at = belt.GetTransform().Position();
  for (int frame = 0; frame < 90; ++frame) {
    // 0.08 units a frame is 4.8 a second against a walk of 1, so the creep drifts right while
    // facing left and covers the 2 units to the wall in about 32 frames.
    at.x += 0.08f;  // carries the creep right, faster than it walks left
    belt.GetTransform().SetPosition(at);
    world.Step();
    // Latched, since one contact during the run is enough and the belt later slides out from under
    // the creep.
    pushedIntoWall = pushedIntoWall || creep.Controller->State().IsCollidingRight;
  }
  ASSERT_TRUE(pushedIntoWall);
  EXPECT_FALSE(creep.Body->IsFacingRight());
}

TEST(AIWalkTest, TurnsAtLedgesOnlyWhenAvoidingFalls) {
  struct Case {
    const char* label;
    bool avoidFalling;
    bool staysUp;
  };
  const Case cases[] = {{"avoiding falls it paces the ledge", true, true}, {"otherwise it walks off", false, false}};
  for (const Case& c : cases) {
    testing::TestWorld world;
    AddBlock("floor", {0, -0.5f}, {40, 1});
    // The ledge's top is at y 3 and it spans x -2 to 2, so the creep starts standing on its
    // middle.
    AddBlock("ledge", {0, 2.75f}, {4, 0.5f});
    CharacterParts creep = MakeCharacter("creep", {.Position = {0, 3.5f}, .Type = CharacterType::AI});
    creep.Object->AddComponent<CharacterHorizontalMovement>();
    creep.Object->AddComponent<AIWalk>(AIWalkDef{.WalkSpeed = 3, .AvoidFalling = c.avoidFalling});
    int turns = 0;
    bool facing = true;
    for (int frame = 0; frame < 300; ++frame) {
      world.Step();
      if (creep.Body->IsFacingRight() != facing) ++turns;
      facing = creep.Body->IsFacingRight();
    }
    // Standing on the ledge puts the feet at 3 and walking off puts them at 0, so 2.9 separates
    // the two.
    EXPECT_EQ(creep.Feet() > 2.9f, c.staysUp) << c.label;
    if (c.staysUp) {
      // At 3 units a second the 5 s cover 15 units: 2 to the first edge, then at most 4 per
      // crossing. That makes at least four turns, and three leaves a margin.
      EXPECT_GE(turns, 3) << c.label;
    }
  }
}

TEST(AIWalkTest, TakesOverAFacingSetFromOutside) {
  testing::TestWorld world;
  AddBlock("floor", {0, -0.5f}, {40, 1});
  CharacterParts creep = MakeCharacter("creep", {.Position = {0, 0.5f}, .Type = CharacterType::AI});
  auto& movement = creep.Object->AddComponent<CharacterHorizontalMovement>();
  auto& walk = creep.Object->AddComponent<AIWalk>();
  world.Step();
  creep.Body->Face(FacingDirection::Left);
  // Turning the body alone does not redirect the walk. The call takes the new facing over into
  // both the walk and the movement at once, which is why they are checked before another step.
  walk.TakeOverFacing();
  EXPECT_EQ(walk.Direction(), -1);
  EXPECT_EQ(movement.HorizontalMove(), -1);
  world.Frames(10);
  EXPECT_LT(creep.Position().x, -0.2f);
}

}  // namespace
}  // namespace hopscape
