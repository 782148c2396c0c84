#pragma once
// TestWorld: a fresh engine for one test. It resets the main clock and scheduler, owns a World
// (frame loop, scenes, objects) stepped with exact deltas, and at the end drops whatever still
// waits and every service, so one test never leaks into the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/Svc.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape::testing {

class TestWorld {
 public:
  TestWorld() : _world(std::make_unique<World>(Prepare())) {}
  ~TestWorld() {
    // The objects go first: a dialog or a component destroyed with its scene answers its waiters,
    // and those resumptions must be cleared with everything else.
    _world.reset();
    Scheduler::Main().Clear();
    Svc::ShutdownAllServices();
    Scheduler::Main().Clear();
  }
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  World& Engine() { return *_world; }
  FrameLoop& Loop() { return _world->Loop(); }
  SceneManager& Scenes() { return _world->Scenes(); }
  /// One frame of `seconds` real time.
  void Step(double seconds = FrameLoop::HeadlessStep) { _world->RunFrame(seconds); }
  /// Frames of at most `step` seconds until `seconds` have passed: one frame never advances game
  /// time by more than a third of a second, so longer spans take several.
  void Play(double seconds, double step = 0.25) {
    for (double left = seconds; left > 1e-9; left -= std::min(left, step)) Step(std::min(left, step));
  }
  /// `count` frames of the headless step.
  void Frames(int count) { _world->RunFrames(count); }
  /// Runs the posted work until nothing is left (no clock moves).
  void Drain() { Scheduler::Main().RunUntilIdle(); }

 private:
  static FrameLoop::RealClock Prepare() {
    Scheduler::Main().Clear();
    Scheduler::Main().BindToCurrentThread();
    Clock::Main().Reset();
    return FrameLoop::RealClock::Virtual;
  }
  std::unique_ptr<World> _world;
};

/// A fixture owning a TestWorld.
class WorldTest : public ::testing::Test {
 protected:
  TestWorld world;
};

}  // namespace hopscape::testing
