/*
 * Follows coroutines started through an owner as they are stopped, fail or are awaited from
 * outside. They write to a trace held by the fixture, and a guard inside the frame adds an entry
 * when the frame goes, so the order of entries shows when it was destroyed. Tests move the
 * routines on by draining or stepping the world.
 */
#include "platform/tasks/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Waits.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::LogCapture;

// As a local of a coroutine it lives in the frame, so it reports both a normal end and the
// destruction of a suspended frame.
struct Guard {
  std::vector<std::string>* trace;
  ~Guard() { trace->push_back("destroyed"); }
};

// A stand-in for a component: its routines use its state across waits.
class Blinker {
 public:
  explicit Blinker(std::vector<std::string>* trace) : _trace(trace) {}
  Task<void> WaitFor(Task<int> gate) {
    Guard g{_trace};
    _trace->push_back("waiting");
    co_await gate;
    _trace->push_back("resumed");
  }
  Task<void> StopsItself(RoutineOwner* owner, Routine* self) {
    Guard g{_trace};
    // The body runs inside Start up to this wait, when the caller's Routine is not assigned yet.
    // Waiting first makes sure that Stop reads the real handle.
    co_await Yield();
    owner->Stop(*self);
    _trace->push_back("after stop, same turn");
    co_await Yield();
    _trace->push_back("next turn");
  }
  Task<void> Fails() {
    co_await Yield();
    throw std::runtime_error("blinker broke");
  }
  Task<void> Ticks(int* ticks) {
    // Has no end of its own, so only a stop or an error finishes it.
    for (;;) {
      co_await WaitGameSeconds(0.25);
      ++*ticks;
    }
  }

 private:
  std::vector<std::string>* _trace;
};

class RoutineTest : public testing::WorldTest {
 protected:
  std::vector<std::string> trace;
  Blinker blinker{&trace};
  // Declared last and so destroyed first: routines still running then write their last entries
  // while the trace and the blinker exist.
  RoutineOwner owner;
};

TEST_F(RoutineTest, StoppingDestroysASuspendedRoutineAtOnceAndItNeverResumes) {
  TaskCompletionSource<int> gate;
  auto r = owner.Start([&] { return blinker.WaitFor(gate.GetTask()); });
  EXPECT_TRUE(r.Running());
  owner.Stop(r);
  EXPECT_EQ(trace, (std::vector<std::string>{"waiting", "destroyed"}));
  // The frame that waited on the gate is gone, so completing it must find nothing to resume.
  gate.SetResult(1);
  world.Drain();
  EXPECT_EQ(trace.back(), "destroyed");
  EXPECT_FALSE(r.Running());
  EXPECT_TRUE(r.GetTask().IsCanceled());
}

TEST_F(RoutineTest, ARoutineStoppedWhileRunningEndsAtItsNextWait) {
  Routine self;
  self = owner.Start([&] { return blinker.StopsItself(&owner, &self); });
  world.Drain();
  // Stop leaves the executing frame alone, so the line after it still runs. The second Yield is
  // where the routine ends, and "next turn" is missing.
  EXPECT_EQ(trace, (std::vector<std::string>{"after stop, same turn", "destroyed"}));
}

TEST_F(RoutineTest, StopAllAndTheOwnersEndStopEveryRoutine) {
  int ticksA = 0, ticksB = 0;
  auto other = std::make_unique<RoutineOwner>();
  owner.Start([&] { return blinker.Ticks(&ticksA); });
  other->Start([&] { return blinker.Ticks(&ticksB); });
  world.Step(0.25);
  EXPECT_EQ(owner.RunningCount(), 1u);
  owner.StopAll();
  other.reset();
  world.Step(0.25);
  world.Step(0.25);
  // The first step gave one tick to each; the two later steps would have brought both counts to 3.
  EXPECT_EQ(ticksA, 1);
  EXPECT_EQ(ticksB, 1);
  EXPECT_EQ(owner.RunningCount(), 0u);
}

TEST_F(RoutineTest, AnErrorEndsThatRoutineAloneAndIsLogged) {
  LogCapture log;
  int ticks = 0;
  auto failing = owner.Start([&] { return blinker.Fails(); });
  owner.Start([&] { return blinker.Ticks(&ticks); });
  world.Step(0.25);
  world.Step(0.25);
  EXPECT_TRUE(failing.GetTask().IsFaulted());
  EXPECT_EQ(ticks, 2);
  const auto errors = log.AtLeast(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("blinker broke"), std::string::npos);
}

Task<std::string> AwaitRoutine(Routine r) {
  try {
    co_await r;
    co_return "finished";
  } catch (const TaskCanceledError&) {
    co_return "canceled";
  }
}

TEST_F(RoutineTest, AWaiterOfAStoppedRoutineLearnsItWasCanceled) {
  TaskCompletionSource<int> gate;
  auto r = owner.Start([&] { return blinker.WaitFor(gate.GetTask()); });
  auto waiter = AwaitRoutine(r);
  // The waiter is already suspended on the routine, so the stop has to wake it with an error or it
  // would hang.
  owner.Stop(r);
  world.Drain();
  EXPECT_EQ(waiter.Result(), "canceled");
}

TEST_F(RoutineTest, StartRequiresACallableThatMakesACoroutine) {
  auto existing = CompletedTask();
  // The callable returns a task made earlier, so no coroutine is created during the call for the
  // owner to bind.
  EXPECT_THROW(owner.Start([&] { return existing; }), std::logic_error);
  // The refused binding must not stick to the next coroutine.
  TaskCompletionSource<int> gate;
  auto detached = blinker.WaitFor(gate.GetTask());
  // If detached had been bound to the owner, this would cancel it and it could not complete
  // successfully below.
  owner.StopAll();
  gate.SetResult(1);
  world.Drain();
  EXPECT_TRUE(detached.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace hopscape
