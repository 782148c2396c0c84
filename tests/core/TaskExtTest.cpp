/*
 * Tests the waiting and combining helpers by moving a test world's time forward in chosen steps.
 * Pending work is modelled with completion sources that a test finishes when it wants; Step or
 * Drain then lets the combined task react before its state is read. Another test combines AsyncSvc
 * loads and counts how often each service was loaded.
 */
#include "core/TaskExt.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/AsyncSvc.h"
#include "platform/engine/Clock.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using TaskExtTest = testing::WorldTest;

TEST_F(TaskExtTest, WaitForSecondsCountsWholeMillisecondsOfRealTime) {
  EXPECT_TRUE(TaskExt::WaitForSeconds(0).IsCompleted());
  EXPECT_TRUE(TaskExt::WaitForSeconds(0.0009f).IsCompleted()) << "under a millisecond rounds to none";
  auto t = TaskExt::WaitForSeconds(0.0015f);  // 1 ms
  world.Step(0.0009);
  EXPECT_FALSE(t.IsCompleted());
  world.Step(0.0001);
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_THROW(TaskExt::WaitForSeconds(-1), std::invalid_argument);
}

TEST_F(TaskExtTest, WaitForSecondsIgnoresTheTimeScale) {
  Clock::Main().SetTimeScale(0);
  // 0.7f lies just under 0.7; its product with 1000, cut off in double precision, would be 699 and
  // end the wait one step early.
  auto t = TaskExt::Timeout(0.7f);
  world.Step(0.699);
  EXPECT_FALSE(t.IsCompleted());
  world.Step(0.001);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_TRUE(t.Result());
}

TEST_F(TaskExtTest, WaitOrTimeoutTellsWhichCameFirst) {
  struct Case {
    const char* name;
    double completeAt;  // seconds; < 0: never
    bool fault;
    TimeoutStatus expected;
  };
  const Case cases[] = {
      {"completes in time", 0.5, false, TimeoutStatus::Completed},
      {"faults in time", 0.5, true, TimeoutStatus::Completed},
      {"too late", 1.5, false, TimeoutStatus::TimedOut},
      {"never", -1, false, TimeoutStatus::TimedOut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto tcs = TCS::Create<int>();
    auto result = TaskExt::WaitOrTimeout(tcs.GetTask(), 1.0f);
    // At most 2 s in steps of 0.1 s against a 1 s limit. A source due at 0.5 s finishes at step 5;
    // one due at 1.5 s is never completed, because the timeout at step 10 ends the loop.
    for (int step = 1; step <= 20 && !result.IsCompleted(); ++step) {
      // The small tolerance absorbs rounding in step * 0.1, and the last condition keeps the
      // source from being completed twice.
      if (c.completeAt >= 0 && step * 0.1 >= c.completeAt - 1e-9 && !tcs.IsCompleted()) {
        if (c.fault)
          tcs.SetException(std::make_exception_ptr(std::runtime_error("x")));
        else
          tcs.SetResult(1);
      }
      world.Step(0.1);
    }
    ASSERT_TRUE(result.IsCompleted());
    // A fault counts as Completed, and it does not pass into this result.
    EXPECT_EQ(result.Result(), c.expected);
    if (c.fault) (void)tcs.GetTask().Exception();
  }
}

TEST_F(TaskExtTest, WhenAllReducesStatusesOnceAllHaveFinished) {
  // With no tasks there is no failure to report, so the answer is success at once.
  EXPECT_EQ(TaskExt::WhenAll(std::vector<Task<SvcStatus>>{}).Result(), SvcStatus::LoadSuccess);
  auto ok = TCS::Create<SvcStatus>();
  auto bad = TCS::Create<SvcStatus>();
  auto all = TaskExt::WhenAll({ok.GetTask(), bad.GetTask()});
  bad.SetResult(SvcStatus::LoadFail);
  world.Drain();
  EXPECT_FALSE(all.IsCompleted()) << "waits for every task";
  ok.SetResult(SvcStatus::LoadSuccess);
  world.Drain();
  EXPECT_EQ(all.Result(), SvcStatus::LoadFail);
}

TEST_F(TaskExtTest, WhenAllFaultsWhenOneTaskFaults) {
  auto ok = TCS::Create<SvcStatus>();
  auto broken = TCS::Create<SvcStatus>();
  auto all = TaskExt::WhenAll({ok.GetTask(), broken.GetTask()});
  broken.SetException(std::make_exception_ptr(std::runtime_error("down")));
  ok.SetResult(SvcStatus::LoadSuccess);
  world.Drain();
  EXPECT_TRUE(all.IsFaulted());
  // The original exception type comes out of Result.
  EXPECT_THROW(all.Result(), std::runtime_error);
}

class Backend : public AsyncSvc {
 public:
  int Loads = 0;
  bool Works = false;

 protected:
  void LoadData() override {
    ++Loads;
    if (Works)
      AsyncCompleteLoad();
    else
      AsyncLoadFailed();
  }
};
class Profile : public AsyncSvc {
 public:
  int Loads = 0;

 protected:
  void LoadData() override {
    ++Loads;
    AsyncCompleteLoad();
  }
};

TEST_F(TaskExtTest, WhenAllOverServicesRestartsFailedLoadsOnly) {
  auto& backend = Svc::Get<Backend>();
  auto& profile = Svc::Get<Profile>();
  auto first = TaskExt::WhenAll({&backend, &profile});
  world.Drain();
  EXPECT_EQ(first.Result(), SvcStatus::LoadFail);
  backend.Works = true;
  auto second = TaskExt::WhenAll({&backend, &profile});
  world.Drain();
  EXPECT_EQ(second.Result(), SvcStatus::LoadSuccess);
  EXPECT_EQ(backend.Loads, 2);
  EXPECT_EQ(profile.Loads, 1) << "a successful load is kept";
}

TEST_F(TaskExtTest, WaitAtLeastNeverEndsSoonerThanItsTime) {
  auto t = TaskExt::WaitAtLeast(1.0f, FromResult(SvcStatus::LoadSuccess));
  world.Step(0.999);
  EXPECT_FALSE(t.IsCompleted());
  world.Step(0.001);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), SvcStatus::LoadSuccess);

  auto slow = TCS::Create<SvcStatus>();
  auto late = TaskExt::WaitAtLeast(0.5f, std::vector<Task<SvcStatus>>{slow.GetTask()});
  // The minimum time is long over here, so only the unfinished task holds the result back.
  world.Step(2.0);
  EXPECT_FALSE(late.IsCompleted()) << "and never before its task";
  slow.SetResult(SvcStatus::LoadFail);
  // Moves no time; it only lets the combined task react to the finished one.
  world.Step(0.0);
  EXPECT_EQ(late.Result(), SvcStatus::LoadFail);
}

}  // namespace
}  // namespace hopscape
