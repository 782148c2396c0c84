// A goat on a small stage for ten simulated seconds: it runs by itself (turning at the walls),
// jumps and double jumps on scripted taps and holds of the jump button, crosses a one-way
// platform and a ramp. The same script must put it in the same place, bit for bit.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/character/AIWalk.h"
#include "platform/character/CharacterHorizontalMovement.h"
#include "platform/character/CharacterJump.h"
#include "platform/input/Input.h"
#include "support/CharacterStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::AddBlock;
using testing::AddRamp;
using testing::CharacterParts;
using testing::MakeCharacter;

// Where the script leaves the goat, world units: running right on the floor, past the ledge.
constexpr float kEndX = 11.8667f;
constexpr float kEndFeet = 0;

struct ScriptedRun {
  std::vector<Vector2> path;  // the goat's position after every frame
  std::vector<bool> jumpsFromGround;
  int turns = 0;
  bool grounded = false;
  bool facingRight = false;
  float feet = 0;
};

ScriptedRun RunScript() {
  testing::TestWorld world;
  AddBlock("floor", {0, -0.5f}, {30, 1});
  AddBlock("left wall", {-15.5f, 5}, {1, 10});
  AddBlock("right wall", {15.5f, 5}, {1, 10});
  AddBlock("ledge", {6, 2.6f}, {5, 0.3f}, true);
  AddRamp("ramp", {-9, 1}, {4, 2}, false);
  AddBlock("plateau", {-13, 1}, {4, 2});

  CharacterParts goat = MakeCharacter("goat", {.Position = {0, 0.5f}});
  goat.Object->AddComponent<CharacterHorizontalMovement>();
  goat.Object->AddComponent<AIWalk>(AIWalkDef{.WalkSpeed = 7});
  auto& jump = goat.Object->AddComponent<CharacterJump>(CharacterJumpDef{.NumberOfJumps = 2, .JumpHeight = 3});
  ScriptedRun run;
  jump.JumpStarted.Add(Listener<CharacterJumpStarted>::Fn(
      &run, [](void* r, const CharacterJumpStarted& e) { static_cast<ScriptedRun*>(r)->jumpsFromGround.push_back(e.IsGrounded); }));

  struct Tap {
    int down, up;  // frames
  };
  const Tap script[] = {{30, 33},   {45, 48},   {120, 150}, {200, 202}, {260, 262},
                        {275, 300}, {380, 383}, {430, 460}, {470, 473}, {485, 490}};
  InputButton& button = Input::Current().Jump();
  bool facing = true;
  for (int frame = 0; frame < 600; ++frame) {
    for (const Tap& t : script) {
      if (t.down == frame) button.Press();
      if (t.up == frame) button.Release();
    }
    world.Step();
    run.path.push_back(goat.Position());
    if (goat.Body->IsFacingRight() != facing) ++run.turns;
    facing = goat.Body->IsFacingRight();
  }
  run.grounded = goat.Controller->State().IsGrounded;
  run.facingRight = goat.Body->IsFacingRight();
  run.feet = goat.Feet();
  return run;
}

TEST(CharacterScenarioTest, TenSecondsOnASmallStageEndWhereTheyShouldEveryTime) {
  const ScriptedRun first = RunScript();
  const ScriptedRun second = RunScript();

  ASSERT_EQ(first.path.size(), second.path.size());
  EXPECT_EQ(std::memcmp(first.path.data(), second.path.data(), first.path.size() * sizeof(Vector2)), 0)
      << "two runs of the same script move the goat bit for bit the same";
  EXPECT_EQ(first.jumpsFromGround, second.jumpsFromGround);

  // 70 units of running on a 30 unit stage: it met the walls on both sides.
  EXPECT_GE(first.turns, 2);
  for (const Vector2& p : first.path) {
    ASSERT_GE(p.x, -14.5f - 1e-4f) << "inside the walls";
    ASSERT_LE(p.x, 14.5f + 1e-4f) << "inside the walls";
    ASSERT_GT(p.y, 0.49f) << "never below the floor";
  }
  // A tap on the ground jumps from it, the next one in the air is the air jump, a third before
  // landing (frame 485) does nothing.
  const std::vector<bool> expectedJumps = {true, false, true, true, true, false, true, true, false};
  EXPECT_EQ(first.jumpsFromGround, expectedJumps);
  EXPECT_TRUE(first.grounded);
  EXPECT_TRUE(first.facingRight);
  EXPECT_NEAR(first.path.back().x, kEndX, 0.01f);
  EXPECT_NEAR(first.feet, kEndFeet, 0.01f);
}

}  // namespace
}  // namespace hopscape
