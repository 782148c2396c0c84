/*
 * Runs the jump and back buttons inside a test world's frame loop. The loop's input phase advances
 * the buttons, so a press made between frames shows in the next frame's update hook.
 * Input::Current() is asked for after the TestWorld is built, since a new world starts with fresh
 * button state.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestWorld.h"

namespace hopscape {
namespace {

TEST(InputTest, TheInputPhaseAdvancesTheButtonsOncePerFrameBeforeUpdate) {
  testing::TestWorld world;
  auto& input = Input::Current();
  std::vector<ButtonState> seen;
  int frame = 0;
  world.Loop().AddHook(FramePhase::Update, [&] {
    seen.push_back(input.Jump().State());
    // Frame 3 has already read Held when this release goes in, so frame 4 shows JustReleased and
    // frame 5 Off.
    if (++frame == 3) input.Jump().Release();  // released during a frame: seen from the next one
  });
  input.Jump().Press();
  world.Frames(5);
  EXPECT_EQ(seen, (std::vector<ButtonState>{ButtonState::JustPressed, ButtonState::Held, ButtonState::Held,
                                            ButtonState::JustReleased, ButtonState::Off}));
}

TEST(InputTest, DetectionOffSilencesTheJumpButtonButNotTheBackKey) {
  testing::TestWorld world;
  auto& input = Input::Current();
  input.Jump().Press();
  world.Step();
  input.SetDetectionEnabled(false);
  EXPECT_FALSE(input.DetectionEnabled());
  EXPECT_EQ(input.Jump().State(), ButtonState::Off);
  input.Jump().Release();
  input.Jump().Press();
  input.Back().Press();
  world.Step();
  EXPECT_EQ(input.Jump().State(), ButtonState::Off);
  EXPECT_TRUE(input.Back().JustPressed());
  input.SetDetectionEnabled(true);
  input.Jump().Press();
  world.Step();
  EXPECT_TRUE(input.Jump().JustPressed());
}

TEST(InputTest, EachWorldStartsWithEveryButtonOff) {
  {
    // The inner scope ends this world before the next is built, with a press and disabled
    // detection still set in it.
    testing::TestWorld world;
    Input::Current().Jump().Press();
    Input::Current().SetDetectionEnabled(false);
    world.Step();
  }
  testing::TestWorld world;
  EXPECT_EQ(Input::Current().Jump().State(), ButtonState::Off);
  EXPECT_TRUE(Input::Current().DetectionEnabled());
}

}  // namespace
}  // namespace hopscape
