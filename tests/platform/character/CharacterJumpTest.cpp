/*
 * Makes a goat jump, by the input button or by direct calls, and checks how high it goes, when a
 * jump is allowed and what listeners hear. JumpStage builds the floor, the goat and its jump
 * component and records each jump notification; tests create it after their TestWorld. Button
 * tests press, step and release over counted frames, while tests that call JumpStart and JumpStop
 * themselves turn input reading off so the two cannot interfere. One frame is a sixtieth of a
 * second, which turns the times in the definitions into frame counts.
 */
#include "platform/character/CharacterJump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/input/Input.h"
#include "support/CharacterStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::AddBlock;
using testing::CharacterParts;
using testing::MakeCharacter;

// What one notification said, with the movement state as it stood at that moment. It is copied
// because the jumper's state goes on changing after the call.
struct Heard {
  bool IsGrounded;
  MovementState State;
  int JumpsLeft;
};

// A goat on a floor (top at y 0) with a jump, and the jump notifications it heard.
struct JumpStage {
  explicit JumpStage(const CharacterJumpDef& def, float startFeet = 0, CharacterControllerDef controller = {}) {
    AddBlock("floor", {0, -0.5f}, {200, 1});
    goat = MakeCharacter("goat", {.Position = {0, startFeet + 0.5f}, .Controller = controller});
    jump = &goat.Object->AddComponent<CharacterJump>(def);
    // The listener keeps this stage's address, so a stage must stay where it was built and not be
    // copied or moved. The lambda captures nothing and gets the stage back through self.
    jump->JumpStarted.Add(Listener<CharacterJumpStarted>::Fn(this, [](void* self, const CharacterJumpStarted& e) {
      auto* stage = static_cast<JumpStage*>(self);
      EXPECT_EQ(e.Jumper, stage->goat.Body);
      EXPECT_EQ(e.JumperTransform, &stage->goat.Object->GetTransform());
      stage->heard.push_back({e.IsGrounded, e.Jumper->Movement().CurrentState(), e.NumberOfJumpsLeft});
    }));
  }
  static InputButton& Button() { return Input::Current().Jump(); }

  // Presses, holds for `frames` frames, releases; then runs until the goat is back on the floor.
  // Returns the highest the feet went.
  float JumpAndMeasure(testing::TestWorld& world, int frames) {
    Button().Press();
    // Starts from the feet's present height, so a jump that never leaves the ground measures as no
    // rise.
    float apex = goat.Feet();
    for (int f = 0; f < frames; ++f) {
      world.Step();
      apex = std::max(apex, goat.Feet());
    }
    Button().Release();
    for (int f = 0; f < 600; ++f) {
      world.Step();
      apex = std::max(apex, goat.Feet());
      // Stops at the landing. A hold that outlasts the jump lands before the release, so this flag
      // has already passed and the loop runs to its limit, leaving the apex as it was.
      if (goat.Controller->State().JustGotGrounded) break;
    }
    world.Step();
    return apex;
  }

  CharacterParts goat;
  CharacterJump* jump = nullptr;
  std::vector<Heard> heard;
};

TEST(CharacterJumpTest, AFullHoldReachesTheJumpHeight) {
  struct Case {
    const char* label;
    float height;
    float gravity;
    float fallMultiplier;
    bool proportional;
  };
  // A rise to height h under gravity g needs a take-off speed of about sqrt(2gh): 13.4 for 3 units
  // at 30, 24.5 for 5 units at 60. The fall multiplier may act only on the way down.
  const Case cases[] = {
      {"a low jump", 1.5f, -30, 1, true},
      {"a high jump under strong gravity", 5, -60, 1, true},
      {"a heavy fall does not change the rise", 3, -30, 2.5f, true},
      {"a fixed-height jump from a tap", 3, -30, 1, false},
  };
  for (const Case& c : cases) {
    testing::TestWorld world;
    JumpStage stage({.JumpHeight = c.height, .JumpProportionalToPress = c.proportional}, 0,
                    {.Gravity = c.gravity, .FallMultiplier = c.fallMultiplier});
    world.Step();
    // 200 frames are over 3 s, long past the top of the jump. The fixed-height jump gets a single
    // frame, which would cut a proportional one short.
    const float apex = stage.JumpAndMeasure(world, c.proportional ? 200 : 1);
    EXPECT_NEAR(apex, c.height, 0.01f) << c.label;
  }
}

TEST(CharacterJumpTest, HeightRisesWithHoldTimeAndNeverFalls) {
  const int holds[] = {1, 3, 5, 7, 10, 14, 18, 22, 26, 30, 40, 80};  // frames
  std::vector<float> heights;
  for (int hold : holds) {
    testing::TestWorld world;
    // 0.08 s is 4.8 frames, so releases after 1 and 3 frames both fall under the minimum and must
    // give the same height. From 5 frames on the hold itself decides when the rise is cut.
    JumpStage stage({.JumpHeight = 3, .MinimumPressTime = 0.08f, .ReleaseSpeedFactor = 0.5f});
    world.Step();
    heights.push_back(stage.JumpAndMeasure(world, hold));
  }
  // Once a hold lasts past the top, longer ones give the same height, so the comparison allows
  // equality and a little rounding.
  for (std::size_t i = 1; i < heights.size(); ++i)
    EXPECT_GE(heights[i], heights[i - 1] - 1e-5f) << "held " << holds[i] << " frames vs " << holds[i - 1];
  EXPECT_FLOAT_EQ(heights[0], heights[1]) << "both released before the shortest hold that counts";
  // Indexes 2, 3, 4 and 6 stand for holds of 5, 7, 10 and 18 frames.
  EXPECT_GT(heights[3], heights[2] + 0.05f) << "past the minimum press time a longer hold goes higher";
  EXPECT_GT(heights[6], heights[4] + 0.05f);
  EXPECT_LT(heights[0], 2.5f) << "a tap gives a clearly lower hop";
  EXPECT_NEAR(heights.back(), 3, 0.01f) << "holding past the top gives the full jump";
}

TEST(CharacterJumpTest, GroundJumpsOnlyOnTheGroundAirJumpsOnlyInTheAir) {
  struct Case {
    const char* label;
    int jumps;
    float startFeet;
    std::vector<int> taps;  // frames at which the button goes down (up again the next frame)
    std::vector<bool> heardGrounded;
  };
  // The minimum air time of 0.1 s is 6 frames: after a jump at frame 2, a tap at 4 is refused and
  // one at 10 accepted. Falling off without jumping uses up the ground jump, so of two jumps one
  // remains.
  const Case cases[] = {
      {"a single jump: not in the air, then from the ground, not again in the air", 1, 4, {2, 40, 50}, {true}},
      {"two jumps: the ground jump, then an air jump", 2, 0, {2, 20}, {true, false}},
      {"two jumps give no third", 2, 0, {2, 20, 30}, {true, false}},
      {"an air jump waits for the minimum air time", 2, 0, {2, 4, 10}, {true, false}},
      {"falling without a jump leaves one air jump", 2, 4, {10, 20}, {false}},
      {"landing gives every jump back", 2, 0, {2, 20, 100, 118}, {true, false, true, false}},
  };
  for (const Case& c : cases) {
    testing::TestWorld world;
    JumpStage stage({.NumberOfJumps = c.jumps, .JumpHeight = 3, .JumpMinimumAirTime = 0.1f}, c.startFeet);
    int next = 0;
    for (int frame = 0; frame < 200; ++frame) {
      // A tap is pressed in its own frame and released in the next, so two taps need at least one
      // frame between them for the button to come up.
      if (next < static_cast<int>(c.taps.size()) && c.taps[static_cast<std::size_t>(next)] == frame) {
        JumpStage::Button().Press();
        ++next;
      } else if (JumpStage::Button().IsDown()) {
        JumpStage::Button().Release();
      }
      world.Step();
    }
    std::vector<bool> grounded;
    for (const Heard& h : stage.heard) {
      grounded.push_back(h.IsGrounded);
      // The state has already changed when listeners are told, and it tells a ground jump from an
      // air jump.
      EXPECT_EQ(h.State, h.IsGrounded ? MovementState::Jumping : MovementState::DoubleJumping) << c.label;
    }
    // Comparing whole lists checks the number and the order of the jumps at once, so a refused tap
    // must leave no notification.
    EXPECT_EQ(grounded, c.heardGrounded) << c.label;
  }
}

TEST(CharacterJumpTest, ARestoredAirJumpCanBeUsed) {
  struct Case {
    const char* label;
    bool restore;
    int jumpsLeftSet;  // -1: left alone
    bool allowed;
  };
  const Case cases[] = {
      {"both jumps used", false, -1, false},
      {"an air jump restored", true, -1, true},
      {"jumps left set to one", false, 1, true},
      {"jumps left set to none", false, 0, false},
  };
  for (const Case& c : cases) {
    testing::TestWorld world;
    // With input off, the jumps happen exactly where the test calls for them.
    JumpStage stage({.NumberOfJumps = 2, .ReadInput = false});
    world.Step();
    ASSERT_TRUE(stage.jump->JumpStart()) << c.label;
    world.Frames(10);
    ASSERT_TRUE(stage.jump->JumpStart()) << c.label;
    world.Frames(10);
    // The ground jump and the air jump have used up both, so whatever is allowed next comes from
    // the restore or the setter.
    ASSERT_EQ(stage.jump->NumberOfJumpsLeft(), 0) << c.label;
    if (c.restore) stage.jump->RestoreAirJump();
    if (c.jumpsLeftSet >= 0) stage.jump->SetNumberOfJumpsLeft(c.jumpsLeftSet);
    // Asked before jumping, because the jump spends what is left. Asking must not spend anything,
    // or the JumpStart below would fail with one jump remaining.
    EXPECT_EQ(stage.jump->EvaluateJumpConditions(), c.allowed) << c.label;
    EXPECT_EQ(stage.jump->JumpStart(), c.allowed) << c.label;
    EXPECT_EQ(stage.heard.size(), c.allowed ? 3u : 2u) << c.label;
  }
}

TEST(CharacterJumpTest, ResettingTheReleasedRecordLetsTheNextReleaseCutTheRise) {
  struct Case {
    const char* label;
    bool reset;
    bool cut;
  };
  const Case cases[] = {{"already released: a bounce keeps its speed", false, false},
                        {"reset: releasing the held button cuts the bounce", true, true}};
  for (const Case& c : cases) {
    testing::TestWorld world;
    JumpStage stage({.ReadInput = false});
    world.Step();
    stage.jump->JumpStart();
    world.Frames(10);
    // This first release is recorded. Until the record is cleared, a further JumpStop must leave
    // the rising speed alone.
    stage.jump->JumpStop();
    EXPECT_TRUE(stage.jump->JumpButtonReleased()) << c.label;
    stage.goat.Controller->SetVerticalForce(15);  // bounced off something
    if (c.reset) stage.jump->ResetJumpButtonReleased();
    world.Frames(6);
    // Both speeds are read around JumpStop with no step between them, so gravity cannot account
    // for a difference.
    const float before = stage.goat.Controller->Speed().y;
    stage.jump->JumpStop();
    const float after = stage.goat.Controller->Speed().y;
    EXPECT_EQ(after < before, c.cut) << c.label;
    if (c.cut) {
      // The default release factor halves the upward speed.
      EXPECT_FLOAT_EQ(after, before * 0.5f) << c.label;
    }
  }
}

}  // namespace
}  // namespace hopscape
