/*
 * Pins down when tasks start, resume and finish, and how results, faults and cancellations reach
 * whoever awaits them. A typical test awaits a completion source's task in a small helper
 * coroutine, completes the source and then drains the world. The drain is needed because a source
 * posts its waiters to the scheduler, whereas a finishing coroutine resumes its own waiters
 * directly.
 */
#include "platform/tasks/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tasks/Awaitables.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::LogCapture;
using TaskTest = testing::WorldTest;

Task<int> AddOne(Task<int> source, std::vector<std::string>* trace) {
  trace->push_back("before");
  const int v = co_await source;
  trace->push_back("after");
  co_return v + 1;
}

TEST_F(TaskTest, CoroutineRunsEagerlyUntilItsFirstWait) {
  std::vector<std::string> trace;
  TaskCompletionSource<int> tcs;
  auto t = AddOne(tcs.GetTask(), &trace);
  EXPECT_EQ(trace, std::vector<std::string>{"before"});
  EXPECT_FALSE(t.IsCompleted());
}

TEST_F(TaskTest, CompletionSourceNeverResumesAWaiterInsideItsOwnCall) {
  std::vector<std::string> trace;
  TaskCompletionSource<int> tcs;
  auto t = AddOne(tcs.GetTask(), &trace);
  tcs.SetResult(41);
  EXPECT_EQ(trace.size(), 1u) << "resumed inside SetResult";
  world.Drain();
  EXPECT_EQ(trace.back(), "after");
  EXPECT_EQ(t.Result(), 42);
}

Task<int> Inner(Task<int> gate) { co_return co_await gate * 2; }
Task<int> Outer(Task<int> gate, int* resumedAtDrain) {
  const int v = co_await Inner(gate);
  *resumedAtDrain = static_cast<int>(Scheduler::Main().PendingCount());
  co_return v;
}

TEST_F(TaskTest, FinishedCoroutineResumesItsWaitersInline) {
  TaskCompletionSource<int> tcs;
  // A value no queue count can have, so the test can tell that Outer really resumed.
  int pendingWhenResumed = -1;
  auto t = Outer(tcs.GetTask(), &pendingWhenResumed);
  tcs.SetResult(5);
  // One drain resumes Inner; Outer follows inline without another trip through the scheduler.
  EXPECT_EQ(Scheduler::Main().RunPosted(), 1u);
  EXPECT_EQ(t.Result(), 10);
  // Outer took this count while the one job was still running; zero means Inner queued nothing to
  // wake it.
  EXPECT_EQ(pendingWhenResumed, 0);
}

Task<int> Echo(Task<int> t) { co_return co_await t; }

TEST_F(TaskTest, ManyWaitersOfOneTaskAllGetItsResult) {
  TaskCompletionSource<int> tcs;
  std::vector<Task<int>> waiters;
  // Each Echo suspends within the loop, so five waiters hang on one task before it completes.
  for (int i = 0; i < 5; ++i) waiters.push_back(Echo(tcs.GetTask()));
  tcs.SetResult(7);
  world.Drain();
  for (auto& w : waiters) EXPECT_EQ(w.Result(), 7);
}

TEST_F(TaskTest, AwaitingACompletedTaskDoesNotSuspend) {
  auto t = Echo(FromResult(3));
  // Nothing is drained here, so a suspended Echo would still be incomplete.
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), 3);
}

// Turns the outcome of a task into text, so a test can read a fault or a cancellation through
// Result() without a throw.
Task<std::string> Catch(Task<int> t) {
  try {
    co_await t;
    co_return "value";
  } catch (const TaskCanceledError&) {
    co_return "canceled";
  } catch (const std::exception& e) {
    co_return std::string("fault: ") + e.what();
  }
}

TEST_F(TaskTest, WaitersSeeFaultsAndCancellations) {
  struct Case {
    const char* name;
    void (*complete)(TaskCompletionSource<int>&);
    TaskStatus status;
    const char* seen;
  };
  const Case cases[] = {
      {"result", [](TaskCompletionSource<int>& s) { s.SetResult(1); }, TaskStatus::Succeeded, "value"},
      {"fault", [](TaskCompletionSource<int>& s) { s.SetException(std::make_exception_ptr(std::runtime_error("boom"))); },
       TaskStatus::Faulted, "fault: boom"},
      {"cancel", [](TaskCompletionSource<int>& s) { s.SetCanceled(); }, TaskStatus::Canceled, "canceled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<int> tcs;
    auto seen = Catch(tcs.GetTask());
    c.complete(tcs);
    // The source's own task changes status at once; it is the waiter that needs the drain.
    EXPECT_EQ(tcs.GetTask().Status(), c.status);
    world.Drain();
    EXPECT_EQ(seen.Result(), c.seen);
  }
}

TEST_F(TaskTest, SecondResultRaisesAndTryReportsIt) {
  TaskCompletionSource<int> tcs;
  tcs.SetResult(1);
  EXPECT_THROW(tcs.SetResult(2), std::logic_error);
  EXPECT_THROW(tcs.SetCanceled(), std::logic_error);
  EXPECT_FALSE(tcs.TrySetResult(3));
  // Neither the throwing calls nor the refused try may replace the first result.
  EXPECT_EQ(tcs.GetTask().Result(), 1);
}

TEST_F(TaskTest, DroppingTheLastSourceCancelsItsTask) {
  Task<std::string> seen;
  {
    TaskCompletionSource<int> tcs;
    // Both sources go at the closing brace. With none left nobody could complete the task, so its
    // waiter is canceled instead of waiting forever.
    auto copy = tcs;
    seen = Catch(tcs.GetTask());
  }
  world.Drain();
  EXPECT_EQ(seen.Result(), "canceled");
}

Task<void> Throws() {
  co_await Yield();
  throw std::runtime_error("lost");
}

TEST_F(TaskTest, AFaultNobodyLookedAtIsLoggedWhenReleased) {
  LogCapture log;
  {
    auto t = Throws();
    world.Drain();
    // Asking for the status does not count as looking at the error, so releasing the handle at the
    // brace still logs it. The capture is declared outside the block to be there for that.
    EXPECT_TRUE(t.IsFaulted());
  }
  EXPECT_TRUE(log.Contains("lost"));
}

TEST_F(TaskTest, ResultWhileRunningAndAwaitingAnEmptyTaskAreErrors) {
  TaskCompletionSource<int> tcs;
  EXPECT_THROW(tcs.GetTask().Result(), std::logic_error);
  Task<int> empty;
  EXPECT_FALSE(empty.Valid());
  // Calling the operator by name checks the error without needing a coroutine around it.
  EXPECT_THROW((void)empty.operator co_await(), std::logic_error);
}

TEST_F(TaskTest, OnCompletedCallsBackOnceCompleteAndLogsItsErrors) {
  LogCapture log;
  TaskCompletionSource<int> tcs;
  int calls = 0;
  tcs.GetTask().OnCompleted([&] { ++calls; });
  // This exception must end in the log and not escape from the drain.
  tcs.GetTask().OnCompleted([] { throw std::runtime_error("callback broke"); });
  tcs.SetResult(1);
  world.Drain();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("callback broke"));
  tcs.GetTask().OnCompleted([&] { ++calls; });
  EXPECT_EQ(calls, 2) << "a completed task calls back at once";
}

}  // namespace
}  // namespace hopscape
