// MemeJump pads: the moments they let pass, the jumps they give, and the press they hold.

#include <gtest/gtest.h>

#include <vector>

#include "pickups/MemeJump.h"
#include "platform/character/CharacterJump.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Subscription.h"
#include "support/CharacterStage.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape::testing {
namespace {

struct JumpLog {
  std::vector<std::int64_t> Frames;
  void Heard(const CharacterJumpStarted&) { Frames.push_back(Clock::Main().FrameCount()); }
};

class MemeJumpTest : public WorldTest {
 protected:
  MemeJumpTest() {
    AddBlock("Ground", {0, -0.5f}, {20, 1});
    goat = MakeCharacter("Goat", {.Position = {0, 0.5f}, .Controller = {.Gravity = -40}});
    // A single jump: once in the air, no jump is allowed until the goat lands again.
    jumper = &goat.Object->AddComponent<CharacterJump>(CharacterJumpDef{.NumberOfJumps = 1, .JumpHeight = 2});
    world.Frames(5);  // lands and settles
    heard = Subscription(jumper->JumpStarted, Listener<CharacterJumpStarted>::Of<&JumpLog::Heard>(&jumps), *jumper);
  }

  MemeJump& AddPad(int skipTimes, int timesUsable) {
    auto& object = GameObject::Create("Pad");
    object.SetLayer(Layers::PLAYER_TRIGGERS);
    object.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {4, 12}, .IsTrigger = true});
    auto& pad = object.AddComponent<MemeJump>();
    pad.SkipTimes = skipTimes;
    pad.TimesUsable = timesUsable;
    padFrom = Clock::Main().FrameCount();
    return pad;
  }

  CharacterParts goat;
  CharacterJump* jumper = nullptr;
  JumpLog jumps;
  Subscription heard;
  std::int64_t padFrom = 0;
};

TEST_F(MemeJumpTest, SkipsTheAllowedMomentsThenJumpsAsOftenAsItMay) {
  struct Case {
    int SkipTimes, TimesUsable;
    std::size_t Jumps;
    std::int64_t FirstJumpFrame;  // counted from the pad's first frame (1)
  };
  const Case cases[] = {
      {2, 1, 1, 3},  // the first two overlapping frames pass, the third jumps, later overlaps do nothing
      {0, 1, 1, 1},
      {0, 2, 2, 1},  // again once it has landed
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "skip " << c.SkipTimes << ", usable " << c.TimesUsable);
    jumps.Frames.clear();
    MemeJump& pad = AddPad(c.SkipTimes, c.TimesUsable);
    world.Frames(240);
    ASSERT_EQ(jumps.Frames.size(), c.Jumps);
    if (c.Jumps > 0) {
      EXPECT_EQ(jumps.Frames.front() - padFrom, c.FirstJumpFrame);
    }
    EXPECT_EQ(pad.SkipTimesLeft(), 0);
    EXPECT_EQ(pad.TimesUsableLeft(), 0);
    Object::DestroyImmediate(&pad.GetGameObject());
    world.Frames(120);  // back on the ground
  }
}

TEST_F(MemeJumpTest, SaysWhetherTheJumpWasAllowedEachFrameItOverlaps) {
  LogCapture log;
  AddPad(1, 1);
  world.Frames(3);
  std::vector<std::string> lines;
  for (const LogEntry& e : log.Entries()) lines.push_back(e.Message);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "MemeJump: Pad jumpAllowed: True");
  EXPECT_EQ(lines[1], "MemeJump: Pad jumpAllowed: True");
  EXPECT_EQ(lines[2], "MemeJump: Pad jumpAllowed: False") << "in the air after the jump";
  EXPECT_EQ(lines[3], "Memejump: Pad jump not allowed - ignoring!");
}

TEST_F(MemeJumpTest, LetsGoOfTheJumpAfterThePressTime) {
  MemeJump& pad = AddPad(0, 1);
  pad.PressTime = 0.5f;
  world.Frames(1);
  ASSERT_EQ(jumps.Frames.size(), 1u);
  world.Frames(29);
  EXPECT_FALSE(jumper->JumpButtonReleased()) << "still held at 0.48 s";
  world.Frames(2);
  EXPECT_TRUE(jumper->JumpButtonReleased());
}

}  // namespace
}  // namespace hopscape::testing
