#pragma once
// TestWorld: a fresh engine for one test. It owns a World (its own clock, scheduler, frame loop,
// scenes, objects, settings) stepped with exact deltas, and at the end shuts every service down
// while the world still stands, so one test never leaks into the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/Svc.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape::testing {

class TestWorld {
 public:
  TestWorld() : _world(std::make_unique<World>(FrameLoop::RealClock::Virtual)) {}
  ~TestWorld() {
    // The objects go first: a dialog or a component destroyed with its scene answers its waiters.
    // Services go next, while the world stands: they unsubscribe from its channels. What either
    // woke is dropped with the world's waiting work.
    _world->DestroyObjects();
    {
      World::Scope use(*_world);
      Svc::ShutdownAllServices();
    }
    _world.reset();
  }
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  World& Engine() { return *_world; }
  FrameLoop& Loop() { return _world->Loop(); }
  SceneManager& Scenes() { return _world->Scenes(); }
  /// One frame of `seconds` real time.
  void Step(double seconds = FrameLoop::HEADLESS_STEP) { _world->RunFrame(seconds); }
  /// Frames of at most `step` seconds until `seconds` have passed: one frame never advances game
  /// time by more than a third of a second, so longer spans take several.
  void Play(double seconds, double step = 0.25) {
    for (double left = seconds; left > 1e-9; left -= std::min(left, step)) Step(std::min(left, step));
  }
  /// `count` frames of the headless step.
  void Frames(int count) { _world->RunFrames(count); }
  /// Runs the posted work until nothing is left (no clock moves).
  void Drain() {
    World::Scope use(*_world);
    Log::DeliverFromOtherThreads();
    _world->GetScheduler().RunUntilIdle();
  }
  /// The world's clock and scheduler.
  Clock& Time() { return _world->GetClock(); }
  Scheduler& Tasks() { return _world->GetScheduler(); }

 private:
  std::unique_ptr<World> _world;
};

/// A fixture owning a TestWorld.
class WorldTest : public ::testing::Test {
 protected:
  TestWorld world;
};

}  // namespace hopscape::testing
