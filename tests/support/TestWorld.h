#pragma once
// TestWorld: a fresh engine for one test. It resets the main clock and scheduler, steps the frame
// loop with exact deltas, and at the end drops whatever still waits and every service, so one test
// never leaks into the next.

#include <gtest/gtest.h>

#include "core/Svc.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape::testing {

class TestWorld {
 public:
  TestWorld() {
    Scheduler::Main().Clear();
    Scheduler::Main().BindToCurrentThread();
    Clock::Main().Reset();
  }
  ~TestWorld() {
    Scheduler::Main().Clear();
    Svc::ShutdownAllServices();
    Scheduler::Main().Clear();
    Clock::Main().Reset();
  }
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  FrameLoop& Loop() { return _loop; }
  /// One frame of `seconds` real time.
  void Step(double seconds = FrameLoop::HeadlessStep) { _loop.RunFrame(seconds); }
  /// `count` frames of the headless step.
  void Frames(int count) { _loop.RunFrames(count); }
  /// Runs the posted work until nothing is left (no clock moves).
  void Drain() { Scheduler::Main().RunUntilIdle(); }

 private:
  FrameLoop _loop;
};

/// A fixture owning a TestWorld.
class WorldTest : public ::testing::Test {
 protected:
  TestWorld world;
};

}  // namespace hopscape::testing
