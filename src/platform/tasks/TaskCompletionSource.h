#pragma once
// TaskCompletionSource<T>: the producer side of a Task. Whoever completes it never runs a waiter
// inside its own call: waiters resume on a later turn of the main thread.
//
// Copies share one task. When the last copy is dropped before a result was set, the task is
// cancelled, so nobody waits for ever on a producer that is gone.

#include <stdexcept>
#include <utility>

#include "platform/tasks/Task.h"

namespace hopscape {

template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : _state(new detail::TaskState<T>(/*postWaiters=*/true)) { _state->AddProducer(); }
  TaskCompletionSource(const TaskCompletionSource& other) : _state(other._state) {
    if (_state) _state->AddProducer();
  }
  TaskCompletionSource(TaskCompletionSource&& other) noexcept = default;
  TaskCompletionSource& operator=(TaskCompletionSource other) noexcept {
    std::swap(_state, other._state);
    return *this;
  }
  ~TaskCompletionSource() {
    if (_state) _state->ReleaseProducer();
  }

  /// The task this source completes.
  Task<T> GetTask() const { return Task<T>(_state); }
  bool IsCompleted() const { return _state->IsCompleted(); }

  /// Completes the task with a result; a second result raises std::logic_error.
  template <class... A>
  void SetResult(A&&... value) {
    if (!TrySetResult(std::forward<A>(value)...)) Refuse();
  }
  template <class... A>
  bool TrySetResult(A&&... value) {
    if (!_state->SettleValue(std::forward<A>(value)...)) return false;
    _state->WakeWaiters(true);
    return true;
  }
  void SetException(std::exception_ptr error) {
    if (!TrySetException(std::move(error))) Refuse();
  }
  bool TrySetException(std::exception_ptr error) { return _state->TrySetException(std::move(error)); }
  void SetCanceled() {
    if (!TrySetCanceled()) Refuse();
  }
  bool TrySetCanceled() { return _state->TrySetCanceled(); }

 private:
  [[noreturn]] static void Refuse() {
    throw std::logic_error("An attempt was made to complete a task that has already completed.");
  }
  detail::StateRef<T> _state;
};

}  // namespace hopscape
