#include "platform/tasks/Scheduler.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/Awaitables.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::LogCapture;
using SchedulerTest = testing::WorldTest;

Task<void> YieldTwice(int* turns) {
  co_await Yield();
  ++*turns;
  co_await Yield();
  ++*turns;
}

TEST_F(SchedulerTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
  int turns = 0;
  auto t = YieldTwice(&turns);
  auto& s = Scheduler::Main();
  // A drain takes what was queued when it began. The second Yield posts during this one, so the
  // count stops at 1.
  s.RunPosted();
  EXPECT_EQ(turns, 1);
  s.RunPosted();
  EXPECT_EQ(turns, 2);
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(SchedulerTest, OtherThreadsPostToTheMainThread) {
  std::thread::id ranOn;
  std::thread worker([&] { Scheduler::Main().PostFromAnyThread([&] { ranOn = std::this_thread::get_id(); }); });
  worker.join();
  // A default id stands for no thread, so finding it after the join shows that the job was queued
  // and not run by the worker.
  EXPECT_EQ(ranOn, std::thread::id());
  world.Drain();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// A worker's answer that arrives after its world is gone (a quit while a backend call is in
// flight) holds the task its caller waits on: dropping it, on whichever thread, wakes nobody.
TEST(SchedulerOrphanTest, WorkLeftForAWorldThatIsGoneWakesNobody) {
  bool woken = false;
  std::optional<Scheduler::Poster> poster;
  std::optional<TaskCompletionSource<int>> answer, held;
  {
    testing::TestWorld world;
    for (auto* source : {&answer, &held}) {
      source->emplace();
      (*source)->GetTask().OnCompleted([&woken] { woken = true; });
    }
    poster = Scheduler::Main().MakePoster();
  }
  std::thread worker([&] {
    poster->Post([source = std::move(*answer)] {});  // posted after the world went
    answer.reset();
    poster.reset();  // the inbox goes with its last poster, here
    held.reset();    // and what the worker itself held goes on the worker
  });
  worker.join();
  EXPECT_FALSE(woken);
}

TEST_F(SchedulerTest, AFailingJobIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  std::vector<int> ran;
  auto& s = Scheduler::Main();
  s.Post([&] { ran.push_back(1); });
  s.Post([] { throw std::runtime_error("job broke"); });
  s.Post([&] { ran.push_back(3); });
  s.RunPosted();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_TRUE(log.Contains("job broke"));
}

struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

Task<void> WaitsOn(Task<int> gate, bool* destroyed, bool* resumed) {
  Guard g{destroyed};
  co_await gate;
  *resumed = true;
}

Task<void> WaitsFrames(bool* destroyed) {
  Guard g{destroyed};
  for (;;) co_await NextFrame();
}

TEST_F(SchedulerTest, ClearDestroysWaitingFramesAndWhatWaitsOnThem) {
  bool frameDestroyed = false, waiterDestroyed = false, waiterResumed = false;
  auto looping = WaitsFrames(&frameDestroyed);
  auto waiter = [&]() -> Task<void> {
    // Wait on the looping routine's task; it never ends by itself.
    return WaitsOn([](Task<void> t) -> Task<int> {
      // The task comes in as a parameter, which is kept in the coroutine frame; a capture would
      // die with the temporary lambda.
      co_await t;
      co_return 0;
    }(looping), &waiterDestroyed, &waiterResumed);
  }();
  // WaitsOn waits for the inner lambda's task, that one for looping, and looping for the next
  // frame. Clear must reach WaitsOn through this chain without running it past its co_await.
  Scheduler::Main().Clear();
  EXPECT_TRUE(frameDestroyed);
  EXPECT_TRUE(waiterDestroyed);
  EXPECT_FALSE(waiterResumed);
  EXPECT_TRUE(looping.IsCanceled());
  EXPECT_EQ(Scheduler::Main().PendingCount(), 0u);
}

}  // namespace
}  // namespace hopscape
