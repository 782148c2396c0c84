/*
 * Checks the order of a frame's phases, where waiting coroutines resume among them, how game time
 * and real time differ, and hooks that change the list while it runs. The tests drive the loop
 * through world.Step, whose argument is the real length of the frame in seconds.
 */
#include "platform/engine/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Waits.h"
#include "platform/tasks/Awaitables.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using FrameLoopTest = testing::WorldTest;

Task<void> Hops(std::vector<std::string>* trace) {
  co_await NextFrame();
  trace->push_back("next frame");
  co_await EndOfFrame();
  trace->push_back("end of frame");
}

TEST_F(FrameLoopTest, PhasesRunInOrderWithTheWaitsBetweenThem) {
  std::vector<std::string> trace;
  auto& loop = world.Loop();
  // Registered out of order on purpose, so the expected order can come from the phases alone.
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::Render, "render"},       {FramePhase::Input, "input"},     {FramePhase::LateUpdate, "late"},
      {FramePhase::Update, "update"},       {FramePhase::Physics, "physics"}, {FramePhase::Tweens, "tweens"},
      {FramePhase::Animators, "animators"}, {FramePhase::EndOfFrame, "eof"},
  };
  for (auto [phase, name] : phases) loop.AddHook(phase, [&trace, name = std::string(name)] { trace.push_back(name); });
  // Started during the first frame's Update: "next frame" is the second frame.
  Task<void> t;
  const int starter = loop.AddHook(FramePhase::Update, [&] {
    // Starts the coroutine once. The hook is removed after the first frame, and trace outlives the
    // task that writes to it through a pointer.
    if (!t.Valid()) t = Hops(&trace);
  });
  world.Step();
  loop.RemoveHook(starter);
  trace.push_back("|");
  world.Step();
  const std::vector<std::string> frame = {"input", "physics", "update", "tweens", "animators", "late", "eof", "render"};
  std::vector<std::string> expected = frame;
  expected.push_back("|");
  // The first wait resumes between update and tweens, the second between late update and the
  // end-of-frame hooks of the same frame.
  expected.insert(expected.end(), {"input", "physics", "update", "next frame", "tweens", "animators", "late",
                                   "end of frame", "eof", "render"});
  EXPECT_EQ(trace, expected);
  EXPECT_TRUE(t.IsCompleted());
}

Task<void> Wait(bool game, double seconds, bool* done) {
  if (game)
    co_await WaitGameSeconds(seconds);
  else
    co_await WaitRealSeconds(seconds);
  *done = true;
}

TEST_F(FrameLoopTest, GameTimeStandsStillAtScaleZeroAndRealTimeRunsOn) {
  bool gameDone = false, realDone = false;
  auto g = Wait(true, 0.5, &gameDone);
  auto r = Wait(false, 0.5, &realDone);
  Clock::Main().SetTimeScale(0);
  world.Step(0.6);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(gameDone);
  EXPECT_DOUBLE_EQ(Clock::Main().GameTime(), 0.0);
  Clock::Main().SetTimeScale(2);
  // At scale 2 this adds 0.48 game seconds, just short of 0.5; the next 0.01 adds the missing
  // 0.02.
  world.Step(0.24);
  EXPECT_FALSE(gameDone);
  world.Step(0.01);
  EXPECT_TRUE(gameDone);
}

TEST_F(FrameLoopTest, AStallDoesNotTeleportGameTime) {
  world.Step(5.0);
  EXPECT_DOUBLE_EQ(Clock::Main().RealTime(), 5.0);
  // Real time takes the full 5 seconds, while game time moves on by no more than the cap for one
  // frame.
  EXPECT_DOUBLE_EQ(Clock::Main().GameTime(), Clock::MAX_GAME_DELTA);
  EXPECT_THROW(Clock::Main().Advance(-1), std::invalid_argument);
  EXPECT_THROW(Clock::Main().SetTimeScale(-1), std::invalid_argument);
}

TEST_F(FrameLoopTest, AHookMayRemoveItselfAndAddOthers) {
  auto& loop = world.Loop();
  int once = 0, added = 0;
  int id = 0;
  // id is captured by reference because it gets its value after AddHook returns, before the hook
  // first runs.
  id = loop.AddHook(FramePhase::Update, [&] {
    ++once;
    loop.RemoveHook(id);
    loop.AddHook(FramePhase::Update, [&] { ++added; });
  });
  world.Frames(3);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(added, 3) << "a hook added during a phase runs in that phase";
}

}  // namespace
}  // namespace hopscape
