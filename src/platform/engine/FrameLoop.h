#pragma once
// The frame loop: one call of RunFrame is one frame, in this order:
//   clocks -> input -> physics (and trigger callbacks) -> Update -> timers, next-frame waits and
//   posted work -> tweens -> animators -> LateUpdate -> end of frame (waits, deferred destroys)
//   -> render.
// Subsystems hook into a phase; the scheduler drains are built in. Headless runs step a virtual
// real clock by a fixed 1/60 s, so whole runs are reproducible and faster than real time.

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <deque>

namespace hopscape {

class Clock;
class Scheduler;

enum class FramePhase { Input, Physics, Update, Tweens, Animators, LateUpdate, EndOfFrame, Render, Count };

class FrameLoop {
 public:
  /// Fixed step of headless runs, seconds.
  static constexpr double HEADLESS_STEP = 1.0 / 60.0;

  enum class RealClock { Virtual, Wall };
  /// A loop advancing `time` and draining `scheduler` (both its world's).
  FrameLoop(RealClock clock, Clock& time, Scheduler& scheduler);

  using Hook = std::function<void()>;
  /// Runs `hook` every frame in `phase`, after the hooks added before it. Returns its id.
  int AddHook(FramePhase phase, Hook hook);
  void RemoveHook(int id);

  /// One frame: the virtual clock steps HEADLESS_STEP; the wall clock measures the time since the
  /// previous frame.
  void RunFrame();
  /// One frame `realDelta` seconds after the previous one (tests step exact amounts).
  void RunFrame(double realDelta);
  /// Runs `count` frames.
  void RunFrames(int count);

 private:
  struct Entry {
    int Id;
    Hook Run;
    bool Removed = false;
  };
  void RunPhase(FramePhase phase);

  RealClock _clock;
  Clock& _time;
  Scheduler& _scheduler;
  std::chrono::steady_clock::time_point _lastFrame;
  bool _started = false;
  // Each phase's hooks in the order they came. A deque keeps running hooks in place while others
  // are added; removal blanks and compacts later.
  std::array<std::deque<Entry>, static_cast<std::size_t>(FramePhase::Count)> _hooks;
  bool _removed = false;
  int _nextId = 1;
};

}  // namespace hopscape
