#pragma once
// RoutineOwner: routines bound to an owner (a component, a spawn script). Stopping one routine,
// or all of them, ends them for good: a stopped routine's frame is destroyed and nothing it waited
// on can resume it, so no code of it ever runs on a dead owner.
//
//   Routine r = _routines.Start([this] { return Countdown(3); });
//   co_await r;            // another routine may wait for it
//   _routines.Stop(r);     // or _routines.StopAll(), which the destructor does too
//
// The callable must create exactly one coroutine returning Task<void> (call a coroutine member
// function; do not make the lambda itself a coroutine, its captures would not outlive it).

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/tasks/RoutineState.h"
#include "platform/tasks/Task.h"

namespace hopscape {

/// A started routine: its task (awaitable) and the handle that stops it.
class Routine {
 public:
  Routine() = default;
  Routine(Task<void> task, RoutineRef state) : _task(std::move(task)), _state(std::move(state)) {}

  /// True while the routine has neither finished nor been stopped.
  bool Running() const { return _state && _state->Alive() && !_state->Cancelled(); }
  const Task<void>& GetTask() const { return _task; }
  auto operator co_await() const { return _task.operator co_await(); }
  const RoutineRef& State() const { return _state; }

 private:
  Task<void> _task;
  RoutineRef _state;
};

class RoutineOwner {
 public:
  RoutineOwner() = default;
  RoutineOwner(const RoutineOwner&) = delete;
  RoutineOwner& operator=(const RoutineOwner&) = delete;
  ~RoutineOwner() { StopAll(); }

  /// Starts a routine bound to this owner; it runs at once until its first wait.
  template <class F>
  Routine Start(F&& makeRoutine) {
    RoutineRef state(new RoutineState());
    Prune();
    _routines.push_back(state);
    detail::BindNextCoroutine(state);
    state->SetRunning(true);
    Task<void> task;
    try {
      task = std::forward<F>(makeRoutine)();
    } catch (...) {
      detail::ClearPendingBinding();
      state->FinishRun();
      throw;
    }
    const bool unbound = detail::BindingPending();
    detail::ClearPendingBinding();
    state->FinishRun();
    if (unbound) throw std::logic_error("RoutineOwner::Start expects a callable that creates a coroutine.");
    return Routine(std::move(task), std::move(state));
  }

  /// Stops one routine (nothing happens when it already ended).
  void Stop(const Routine& routine);
  /// Stops every routine of this owner.
  void StopAll();
  /// Routines that have neither finished nor been stopped.
  std::size_t RunningCount() const;

 private:
  void Prune();
  std::vector<RoutineRef> _routines;
};

}  // namespace hopscape
