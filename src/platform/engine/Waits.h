#pragma once
// Timed waits on the engine clocks, resumed by the frame loop's timer drain:
//   co_await WaitRealSeconds(0.5);   real time: runs on while the game is paused
//   co_await WaitGameSeconds(0.5);   game time: stands still at time scale 0
// A wait of zero or less seconds does not suspend.

#include <coroutine>

#include "platform/engine/Clock.h"
#include "platform/tasks/Scheduler.h"
#include "platform/tasks/Task.h"

namespace hopscape {

namespace detail {
template <TimeBase Base>
struct TimerAwaiter {
  double Seconds;
  bool await_ready() const noexcept { return !(Seconds > 0); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    const double now = Clock::Main().Now(Base == TimeBase::Game);
    Scheduler::Main().AtTime(Base, now + Seconds, ContinuationOf(h));
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::TimerAwaiter<TimeBase::Real> WaitRealSeconds(double seconds) { return {seconds}; }
inline detail::TimerAwaiter<TimeBase::Game> WaitGameSeconds(double seconds) { return {seconds}; }

}  // namespace hopscape
