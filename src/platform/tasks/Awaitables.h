#pragma once
// Waits that hand the routine back to the main-thread scheduler:
//   co_await Yield();       a later turn of the main thread (the next scheduler drain)
//   co_await NextFrame();   the routine phase of the next frame
//   co_await EndOfFrame();  the end of the current frame, after LateUpdate
// Timed waits live with the clocks (engine/Waits.h).

#include <coroutine>

#include "platform/tasks/Scheduler.h"
#include "platform/tasks/Task.h"

namespace hopscape {

namespace detail {
enum class Hop { Posted, NextFrame, EndOfFrame };

template <Hop H>
struct HopAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    auto& scheduler = Scheduler::Main();
    if constexpr (H == Hop::Posted) scheduler.Post(ContinuationOf(h));
    if constexpr (H == Hop::NextFrame) scheduler.AtNextFrame(ContinuationOf(h));
    if constexpr (H == Hop::EndOfFrame) scheduler.AtEndOfFrame(ContinuationOf(h));
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::HopAwaiter<detail::Hop::Posted> Yield() { return {}; }
inline detail::HopAwaiter<detail::Hop::NextFrame> NextFrame() { return {}; }
inline detail::HopAwaiter<detail::Hop::EndOfFrame> EndOfFrame() { return {}; }

}  // namespace hopscape
