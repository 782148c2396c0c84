/*
 * Puts a character, the goat, on small stages of blocks and ramps, steps the simulation frame by
 * frame, and checks where its box ends up and which contacts the controller reports. A test builds
 * its world first, then the stage, then the goat; table tests do so again for each case, so
 * nothing carries over. Forces are set before a step, and state, speed and position are read after
 * it. On the stages with a floor, its top is at height 0, and the goat's centre is 0.5 above its
 * feet, so a start at y 0.5 means standing on the floor.
 */
#include "platform/character/CharacterController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/Physics2D.h"
#include "support/CharacterStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::AddBlock;
using testing::AddRamp;
using testing::CharacterParts;
using testing::CharacterRecipe;
using testing::MakeCharacter;

constexpr float kRest = 1e-3f;  // how close a resting box sits on what it touches, world units

TEST(CharacterControllerTest, LandingReportsJustGotGroundedForExactlyOneFrame) {
  struct Case {
    const char* label;
    float drop;  // feet above the floor at the start
    float fallMultiplier;
  };
  const Case cases[] = {
      {"a short hop down", 0.3f, 1},
      {"a long drop", 6, 1},
      {"a heavy fall", 6, 3},
  };
  for (const Case& c : cases) {
    testing::TestWorld world;
    AddBlock("floor", {0, -0.5f}, {40, 1});
    CharacterParts goat = MakeCharacter("goat", {.Position = {0, 0.5f + c.drop}, .Controller = {.FallMultiplier = c.fallMultiplier}});
    int justFrames = 0;
    // Stays -1 until the landing frame. Up to then IsGrounded must be false, and from that frame
    // on true. A second landing report would not be hidden by this: justFrames would reach 2.
    int landedAt = -1;
    for (int frame = 0; frame < 180; ++frame) {
      world.Step();
      const CharacterControllerState& s = goat.Controller->State();
      if (s.JustGotGrounded) {
        ++justFrames;
        landedAt = frame;
        EXPECT_TRUE(s.IsGrounded) << c.label;
        EXPECT_FALSE(s.WasGroundedLastFrame) << c.label;
      }
      if (landedAt >= 0) EXPECT_TRUE(s.IsGrounded) << c.label << ", frame " << frame;
      else EXPECT_FALSE(s.IsGrounded) << c.label << ", frame " << frame;
    }
    EXPECT_EQ(justFrames, 1) << c.label;
    EXPECT_NEAR(goat.Feet(), 0, kRest) << c.label;
    // Compared exactly: landing has to clear the vertical speed, not just make it small.
    EXPECT_EQ(goat.Controller->Speed().y, 0) << c.label;
    EXPECT_TRUE(goat.Controller->State().IsCollidingBelow) << c.label;
  }
}

TEST(CharacterControllerTest, WallContactsStopTheMoveAndTellTheSide) {
  struct Case {
    const char* label;
    float speed;       // world units per second, pushed every frame
    float startHeight;  // feet above the floor
  };
  // The wall faces are at 3.0 and -3.0, as the walls are centred at 3.05 and -3.05 and are 0.1
  // thick. At speed 400 one frame of 1/60 second covers about 6.7 units, so a goat starting at 0
  // would end beyond the far face at 3.1 without ever overlapping the wall.
  const Case cases[] = {
      {"running right into a wall", 8, 0},
      {"running left into a wall", -8, 0},
      {"too fast for a thin wall to stop by overlap", 400, 0},
      {"pressed against a wall in the air, it slides down", 8, 4},
  };
  for (const Case& c : cases) {
    testing::TestWorld world;
    AddBlock("floor", {0, -0.5f}, {40, 1});
    AddBlock("right wall", {3.05f, 5}, {0.1f, 10});
    AddBlock("left wall", {-3.05f, 5}, {0.1f, 10});
    CharacterParts goat = MakeCharacter("goat", {.Position = {0, 0.5f + c.startHeight}});
    const bool right = c.speed > 0;
    float previousY = goat.Position().y;
    bool slid = true;
    for (int frame = 0; frame < 90; ++frame) {
      goat.Controller->SetHorizontalForce(c.speed);
      world.Step();
      // At 8 units per second the first 21 frames cover up to 2.8 units, which brings the goat to
      // the wall; from then on it must sink in each airborne frame. Grounded frames are left out
      // because the height no longer changes there, so the floor cases keep slid true.
      if (frame > 20 && !goat.Controller->State().IsGrounded) slid = slid && goat.Position().y < previousY;
      previousY = goat.Position().y;
    }
    const auto& s = goat.Controller->State();
    EXPECT_EQ(s.IsCollidingRight, right) << c.label;
    EXPECT_EQ(s.IsCollidingLeft, !right) << c.label;
    EXPECT_EQ(goat.Controller->Speed().x, 0) << c.label << ": the wall takes the horizontal speed";
    const Bounds2D box = goat.Box->Bounds();
    if (right) EXPECT_NEAR(box.Max.x, 3.0f, kRest) << c.label;
    else EXPECT_NEAR(box.Min.x, -3.0f, kRest) << c.label;
    EXPECT_TRUE(slid) << c.label << ": never held up by the wall";
    EXPECT_TRUE(s.IsGrounded) << c.label;

    // A hundredth of the speed, turned round: 0.08 units per second is still enough to end the
    // contact. The full 400 would carry the goat the 6 units to the opposite wall in one frame and
    // set the other flag.
    goat.Controller->SetHorizontalForce(-c.speed / 100);
    world.Step();
    EXPECT_FALSE(goat.Controller->State().IsCollidingLeft || goat.Controller->State().IsCollidingRight)
        << c.label << ": walking away ends the contact";
  }
}

// Ground height under a box on the ramp stage below (floor at 0, ramp, plateau at the ramp's top).
float GroundUnder(const Bounds2D& box, const SlopeCollider2D& ramp, float plateauFrom, float plateauTo, float top) {
  // A box rests on the highest surface beneath it, so the result is the maximum of floor, ramp and
  // plateau.
  const Bounds2D r = ramp.Bounds();
  float ground = 0;
  // The ramp is sampled at the box's uphill corner, held to the ramp's end. With a ramp from x 2
  // to 6 rising to 2, a box whose right edge is at 3.5 stands at 0.75, and one whose right edge is
  // at 6.4 is sampled at 6 and stands at 2. The strict comparisons leave out a box that merely
  // touches the ramp's edge.
  if (box.Max.x > r.Min.x && box.Min.x < r.Max.x)
    ground = std::max(ground, ramp.SurfaceHeightAt(ramp.RisesToRight() ? std::min(box.Max.x, r.Max.x)
                                                                       : std::max(box.Min.x, r.Min.x)));
  if (box.Max.x > plateauFrom && box.Min.x < plateauTo) ground = std::max(ground, top);
  return ground;
}

TEST(CharacterControllerTest, WalksUpAndDownARampGroundedThroughout) {
  struct Case {
    const char* label;
    float side;    // +1: the ramp rises to the right of the start, -1: to the left
    float height;  // of the ramp (4 units long)
    float speed;
  };
  const Case cases[] = {
      {"a gentle ramp to the right", 1, 2, 6},
      {"a gentle ramp to the left", -1, 2, 6},
      {"a 45 degree ramp, running fast", 1, 4, 14},
      {"a 45 degree ramp to the left, walking", -1, 4, 3},
  };
  for (const Case& c : cases) {
    testing::TestWorld world;
    AddBlock("floor", {0, -0.5f}, {60, 1});
    // The ramp covers x 2 to 6 and the plateau 6 to 12, mirrored for side -1, so the plateau's top
    // continues the ramp's upper end. A height of 2 over 4 units is about 27 degrees, a height of
    // 4 is 45.
    SlopeCollider2D& ramp = AddRamp("ramp", {4 * c.side, c.height / 2}, {4, c.height}, c.side > 0);
    AddBlock("plateau", {9 * c.side, c.height / 2}, {6, c.height});
    const float plateauFrom = c.side > 0 ? 6.0f : -12.0f;
    const float plateauTo = c.side > 0 ? 12.0f : -6.0f;
    CharacterParts goat = MakeCharacter("goat", {.Position = {0, 0.5f}});
    // One step before walking, so the goat has found the floor by the first grounded check.
    world.Step();
    // Multiplying by the direction lets one condition serve both ways: going left to -10 from 0
    // gives (0 + 10) * -1 = -10, so it walks on, and at -10.1 the product is positive and it
    // stops. The 600 frames bound a goat that gets stuck. A failed ASSERT leaves just this lambda,
    // so the test goes on with the next leg.
    auto walk = [&](float direction, float untilX, const char* leg) {
      for (int frame = 0; frame < 600 && (goat.Position().x - untilX) * direction < 0; ++frame) {
        goat.Controller->SetHorizontalForce(direction * c.speed);
        world.Step();
        ASSERT_TRUE(goat.Controller->State().IsGrounded) << c.label << ", " << leg << ", frame " << frame;
        ASSERT_NEAR(goat.Feet(), GroundUnder(goat.Box->Bounds(), ramp, plateauFrom, plateauTo, c.height), 0.05f)
            << c.label << ", " << leg << ", frame " << frame << " at x " << goat.Position().x;
        // Neither the slope nor the plateau's side, which meets the ramp's upper end, may be
        // reported as a wall.
        ASSERT_FALSE(goat.Controller->State().IsCollidingLeft || goat.Controller->State().IsCollidingRight)
            << c.label << ", " << leg;
      }
    };
    // x 10 lies on the plateau and -1 on the floor behind the start, so the two legs cross both
    // ends of the ramp in both directions.
    walk(c.side, 10 * c.side, "up");
    EXPECT_NEAR(goat.Feet(), c.height, kRest) << c.label;
    walk(-c.side, -1 * c.side, "down");
    EXPECT_NEAR(goat.Feet(), 0, kRest) << c.label;
  }
}

TEST(CharacterControllerTest, ARampSteeperThanTheMaximumIsAWall) {
  testing::TestWorld world;
  AddBlock("floor", {0, -0.5f}, {40, 1});
  AddRamp("cliff", {3, 2}, {1, 4}, true);  // 76 degrees
  CharacterParts goat = MakeCharacter("goat", {.Position = {0, 0.5f}});
  for (int frame = 0; frame < 60; ++frame) {
    goat.Controller->SetHorizontalForce(6);
    world.Step();
  }
  EXPECT_TRUE(goat.Controller->State().IsCollidingRight);
  EXPECT_NEAR(goat.Feet(), 0, kRest);
  // The ramp's foot is at x 2.5; the extra 0.1 is slack, so the goat must have stopped there
  // without climbing.
  EXPECT_LT(goat.Box->Bounds().Max.x, 2.6f);
}

TEST(CharacterControllerTest, OneWayPlatformsBlockOnlyFromAbove) {
  struct Case {
    const char* label;
    bool oneWay;
    float startFeet;
    float launch;  // vertical speed given once at the start
    bool drop;     // asks to drop through after settling
    float endFeet;
    bool hitHead;
  };
  // The ledge's upper face: centre 3 plus half of its 0.3 thickness.
  const float top = 3.15f;
  const Case cases[] = {
      {"lands on it from above", true, 5, 0, false, top, false},
      {"jumps through it from below and lands on it", true, 0, 14, false, top, false},
      {"drops through it when asked", true, top, 0, true, 0, false},
      {"a solid platform stops the jump from below", false, 0, 14, false, 0, true},
  };
  for (const Case& c : cases) {
    testing::TestWorld world;
    AddBlock("floor", {0, -0.5f}, {40, 1});
    AddBlock("ledge", {0, 3}, {4, 0.3f}, c.oneWay);
    CharacterParts goat = MakeCharacter("goat", {.Position = {0, c.startFeet + 0.5f}});
    // Lets a goat that starts on the ledge settle there, so that the drop is asked for while it is
    // standing on it.
    world.Frames(5);
    if (c.drop) goat.Controller->DropThroughOneWayPlatforms();
    goat.Controller->SetVerticalForce(c.launch);
    bool hitHead = false;
    for (int frame = 0; frame < 150; ++frame) {
      world.Step();
      // Gathered over the whole run, since the goat has long left the underside of the ledge when
      // the run ends.
      hitHead = hitHead || goat.Controller->State().IsCollidingAbove;
    }
    EXPECT_NEAR(goat.Feet(), c.endFeet, kRest) << c.label;
    EXPECT_TRUE(goat.Controller->State().IsGrounded) << c.label;
    EXPECT_EQ(hitHead, c.hitHead) << c.label;
  }
}

TEST(CharacterControllerTest, AMovingPlatformCarriesWhatStandsOnIt) {
  struct Case {
    const char* label;
    Vector2 perFrame;  // platform motion, world units per frame
    bool oneWay;
  };
  const Case cases[] = {
      {"sideways", {0.05f, 0}, false},
      {"up and to the left", {-0.04f, 0.03f}, false},
      {"down", {0, -0.05f}, false},
      {"a rising one-way platform", {0, 0.05f}, true},
  };
  for (const Case& c : cases) {
    testing::TestWorld world;
    BoxCollider2D& platform = AddBlock("platform", {0, 2}, {4, 0.5f}, c.oneWay);
    // The platform's top is at 2.25, so a centre at 2.75 puts the feet right on it. There is no
    // floor on this stage: nothing else could keep the goat grounded.
    CharacterParts goat = MakeCharacter("goat", {.Position = {0.5f, 2.75f}});
    world.Frames(3);
    ASSERT_TRUE(goat.Controller->State().IsGrounded) << c.label;
    const Vector2 offset = goat.Position() - Vector2{0, 2};
    Vector3 at = platform.GetTransform().Position();
    for (int frame = 0; frame < 40; ++frame) {
      // The platform moves before the step, so the controller has to pick up the motion in the
      // same frame. Sideways, 40 frames of 0.05 bring the platform to x 2 and the goat, which
      // began half a unit right of its centre, to 2.5.
      at += Vector3{c.perFrame.x, c.perFrame.y, 0};
      platform.GetTransform().SetPosition(at);
      world.Step();
      ASSERT_TRUE(goat.Controller->State().IsGrounded) << c.label << ", frame " << frame;
    }
    const Vector2 now = goat.Position() - Vector2{at.x, at.y};
    EXPECT_NEAR(now.x, offset.x, kRest) << c.label;
    EXPECT_NEAR(now.y, offset.y, kRest) << c.label;
    EXPECT_EQ(goat.Controller->StandingOn(), &platform) << c.label;
  }
}

TEST(CharacterControllerTest, GravityAndCollisionsSwitchOff) {
  struct Case {
    const char* label;
    bool gravity;
    bool collisions;
    float endFeet;  // -1: somewhere below the floor
  };
  // The feet start at 2. The value -1 is a marker for a goat that keeps falling, and the grounded
  // check expects true just for the case that ends at 0.
  const Case cases[] = {
      {"both on: it rests on the floor", true, true, 0},
      {"gravity off: it hangs where it was", false, true, 2},
      {"collisions off: it falls through the floor", true, false, -1},
  };
  for (const Case& c : cases) {
    testing::TestWorld world;
    AddBlock("floor", {0, -0.5f}, {40, 1});
    CharacterParts goat = MakeCharacter("goat", {.Position = {0, 2.5f}});
    goat.Controller->SetGravityActive(c.gravity);
    if (!c.collisions) goat.Controller->CollisionsOff();
    world.Frames(60);
    if (c.endFeet < 0) EXPECT_LT(goat.Feet(), -1) << c.label;
    else EXPECT_NEAR(goat.Feet(), c.endFeet, kRest) << c.label;
    EXPECT_EQ(goat.Controller->State().IsGrounded, c.endFeet == 0) << c.label;
  }
}

TEST(CharacterControllerTest, OnlySolidCollidersOfThePlatformMaskBlock) {
  testing::TestWorld world;
  AddBlock("floor", {0, -0.5f}, {40, 1});
  // Each of the two boxes misses one condition for blocking: this one is on the right layer but is
  // a trigger, the next is solid but on another layer. The goat starts above both and must fall
  // through them to the floor.
  testing::AddBox("trigger on the platform layer", {0, 2}, {4, 0.5f}, Layers::PLATFORMS, true);
  testing::AddBox("solid creep layer", {0, 4}, {4, 0.5f}, Layers::ENEMY);
  CharacterParts goat = MakeCharacter("goat", {.Position = {0, 6}});
  world.Frames(90);
  EXPECT_NEAR(goat.Feet(), 0, kRest);
}

TEST(CharacterControllerTest, FallsNoFasterThanTheMaximumFallSpeed) {
  testing::TestWorld world;
  AddBlock("floor", {0, -0.5f}, {40, 1});
  CharacterParts goat = MakeCharacter("goat", {.Position = {0, 200}, .Controller = {.FallMultiplier = 2, .MaxFallSpeed = 12}});
  float fastest = 0;
  // At 12 units per second a frame covers 0.2 units, so the fall of 199.5 units takes about 1000
  // frames; 1500 leaves room for the time spent speeding up.
  for (int frame = 0; frame < 1500 && !goat.Controller->State().IsGrounded; ++frame) {
    const float before = goat.Position().y;
    world.Step();
    // Measured from the distance really moved, times 60 frames per second, and not from the speed
    // the controller reports.
    fastest = std::max(fastest, (before - goat.Position().y) * 60.0f);
  }
  EXPECT_NEAR(fastest, 12, 0.01f);
  EXPECT_NEAR(goat.Feet(), 0, kRest) << "no tunnelling at the limit";
}

TEST(CharacterControllerTest, LastRecordedPositionIsWhereTheLatestMoveBegan) {
  testing::TestWorld world;
  AddBlock("floor", {0, -0.5f}, {40, 1});
  CharacterParts goat = MakeCharacter("goat", {.Position = {0, 3}});
  for (int frame = 0; frame < 30; ++frame) {
    const Vector3 before = goat.Object->GetTransform().Position();
    goat.Controller->SetHorizontalForce(5);
    world.Step();
    EXPECT_EQ(goat.Controller->LastRecordedPosition(), before) << "frame " << frame;
    // The goat must have moved in the frame; otherwise the check above would also pass for a
    // controller that merely reports its present position.
    EXPECT_NE(goat.Object->GetTransform().Position(), before) << "frame " << frame;
  }
  // A teleport counts as no move: the recorded position becomes the target itself, and the ground
  // contact is gone at once, without a step in between.
  goat.Controller->Teleport({7, 5, 0});
  EXPECT_EQ(goat.Controller->LastRecordedPosition(), (Vector3{7, 5, 0}));
  EXPECT_FALSE(goat.Controller->State().IsGrounded);
  std::vector<Collider2D*> found;
  EXPECT_EQ(Physics2D::Current().OverlapPoint({7, 5}, ContactFilter2D::NoFilter(), found), 1)
      << "the box is where the teleport put it, for queries in the same frame";
}

}  // namespace
}  // namespace hopscape
