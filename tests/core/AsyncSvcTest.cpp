/*
 * Drives a service's asynchronous load by hand to check when a load starts, who shares it and what
 * its outcome leaves behind. Loader only counts the starts, and the tests finish each load through
 * Succeed or Fail. A running load or a kept success is reused by Load, whereas a failure lets the
 * next call start again.
 */
#include "core/AsyncSvc.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TestWorld.h"

namespace hopscape {
namespace {

// A service whose loads the test completes by hand.
class Loader : public AsyncSvc {
 public:
  int Loads = 0;
  bool FailAtOnce = false;
  void Succeed() { AsyncCompleteLoad(); }
  SvcStatus Fail() { return AsyncLoadFailed(); }

 protected:
  void LoadData() override {
    ++Loads;
    // Reports the failure while Load is still on the stack, before its caller has received a task.
    if (FailAtOnce) AsyncLoadFailed();
  }
};

class AsyncSvcTest : public testing::WorldTest {
 protected:
  Loader& svc = Svc::Get<Loader>();
};

// Wraps the shared task in a coroutine, so that each call stands for a separate caller waiting on
// it.
Task<SvcStatus> Await(Task<SvcStatus> t) { co_return co_await t; }

TEST_F(AsyncSvcTest, ARunningLoadIsSharedByEveryCaller) {
  auto a = Await(svc.Load());
  auto b = Await(svc.Load());
  EXPECT_EQ(svc.Loads, 1);
  EXPECT_FALSE(svc.AsyncReadyForUse());
  svc.Succeed();
  // Gives both waiting coroutines their turn to resume before their results are read.
  world.Drain();
  EXPECT_EQ(a.Result(), SvcStatus::LoadSuccess);
  EXPECT_EQ(b.Result(), SvcStatus::LoadSuccess);
  EXPECT_TRUE(svc.AsyncReadyForUse());
}

TEST_F(AsyncSvcTest, ASuccessIsKeptAndAFailureIsRetried) {
  svc.Load();
  svc.Succeed();
  auto again = svc.Load();
  EXPECT_TRUE(again.IsCompleted()) << "a kept success answers at once";
  EXPECT_EQ(svc.Loads, 1);

  svc.ForceReload();
  EXPECT_EQ(svc.Loads, 2);
  EXPECT_EQ(svc.Fail(), SvcStatus::LoadFail);
  EXPECT_FALSE(svc.AsyncReadyForUse());
  svc.Load();
  EXPECT_EQ(svc.Loads, 3) << "a failed load is retried";
}

TEST_F(AsyncSvcTest, ALoadMayFailBeforeLoadDataReturns) {
  svc.FailAtOnce = true;
  auto t = svc.Load();
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), SvcStatus::LoadFail);
}

TEST_F(AsyncSvcTest, ForceReloadDuringALoadReturnsThatLoad) {
  auto first = svc.Load();
  // Equal tasks mean the same load, so a forced reload joins one that is still running instead of
  // starting a second.
  EXPECT_TRUE(svc.ForceReload() == first);
  EXPECT_EQ(svc.Loads, 1);
  svc.Fail();
  EXPECT_FALSE(svc.ForceReload() == first);
  EXPECT_EQ(svc.Loads, 2);
}

TEST_F(AsyncSvcTest, CompletingTwiceRaisesAndFailingLateChangesNothing) {
  svc.Load();
  svc.Succeed();
  EXPECT_THROW(svc.Succeed(), std::logic_error);
  // A late failure returns the status already reached, LoadSuccess, and leaves the service ready.
  EXPECT_EQ(svc.Fail(), SvcStatus::LoadSuccess);
  EXPECT_TRUE(svc.AsyncReadyForUse());
}

TEST_F(AsyncSvcTest, ReadyForUseOnlyAfterASuccess) {
  EXPECT_FALSE(svc.AsyncReadyForUse());
  EXPECT_FALSE(svc.AsyncGetLoadTask().Valid());
  svc.Load();
  EXPECT_FALSE(svc.AsyncReadyForUse());
  svc.Fail();
  EXPECT_FALSE(svc.AsyncReadyForUse());
  svc.Load();
  svc.Succeed();
  EXPECT_TRUE(svc.AsyncReadyForUse());
}

}  // namespace
}  // namespace hopscape
