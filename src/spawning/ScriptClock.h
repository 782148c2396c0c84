#pragma once
// ScriptClock: the waits of a long scripted sequence, in game time. Each wait ends a set time
// after the end of the one before (or the restart), not after the frame in which the previous
// wait happened to resume, so a script of many waits stays on its schedule instead of running a
// frame late per wait.
//
//   _clock.Restart();
//   co_await _clock.Wait(3);   // 3 s after the restart
//   co_await _clock.Wait(4);   // 7 s after the restart

#include <coroutine>

#include "platform/engine/Clock.h"
#include "platform/tasks/Scheduler.h"
#include "platform/tasks/Task.h"

namespace hopscape {

namespace detail {
/// Resumes once the game clock reaches Due; does not suspend when it already has.
struct GameDeadline {
  double Due;
  bool await_ready() const noexcept { return Clock::Main().GameTime() >= Due; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    Scheduler::Main().AtTime(TimeBase::Game, Due, ContinuationOf(h));
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

class ScriptClock {
 public:
  /// Counts from now (game clock).
  void Restart() {
    _start = Clock::Main().GameTime();
    _elapsed = 0;
  }
  /// Waits until `seconds` (game time) after the end of the previous wait.
  detail::GameDeadline Wait(double seconds) {
    if (seconds > 0) _elapsed += seconds;
    return {_start + _elapsed};
  }
  /// Seconds of waits since the restart.
  double Elapsed() const { return _elapsed; }

 private:
  double _start = 0;
  double _elapsed = 0;
};

}  // namespace hopscape
