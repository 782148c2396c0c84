#pragma once
// Task<T>: the game's asynchronous result, and the eager coroutine that produces one.
//
// [SECTION] TaskStatus, TaskCanceledError
// [SECTION] TaskState   - the shared result and its waiters
// [SECTION] Task        - the handle (copyable; many may await one task)
// [SECTION] Promises    - how a coroutine returning Task<T> runs
//
// A coroutine returning Task<T> starts at once, like an async method, and runs until its first
// suspension. When it finishes, its waiters resume inline on the main thread. Tasks made by a
// TaskCompletionSource post their waiters to the main-thread scheduler instead, so whoever
// completes one never runs a waiting routine inside its own call.
//
// All of this is main-thread only; other threads post to the Scheduler.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/RoutineState.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {

// [SECTION] TaskStatus, TaskCanceledError

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

/// Raised by awaiting a cancelled task.
class TaskCanceledError : public std::runtime_error {
 public:
  TaskCanceledError() : std::runtime_error("A task was canceled.") {}
};

template <class T = void>
class Task;

namespace detail {

// [SECTION] TaskState

struct Unit {};
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

class TaskStateBase {
 public:
  virtual ~TaskStateBase();
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;

  TaskStatus Status() const { return _status; }
  bool IsCompleted() const { return _status != TaskStatus::Running; }

  /// Registers a waiter; the task must still be running.
  void AddWaiter(Job job);
  /// The fault, marking it as seen (an unseen fault is logged when the task is released).
  std::exception_ptr TakeException() {
    _observed = true;
    return _exception;
  }
  /// Throws the fault or cancellation, if any.
  void ThrowIfFailed();

  /// Final states. The first result wins; Try* report whether this call completed the task.
  bool TrySetException(std::exception_ptr error);
  bool TrySetCanceled();
  void MarkObserved() { _observed = true; }

  /// Waiters are posted to the scheduler (completion sources) instead of run inline (coroutines).
  bool PostsWaiters() const { return _postWaiters; }

  void AddRef() { ++_refs; }
  void Release() {
    if (--_refs == 0) delete this;
  }
  void AddProducer() { ++_producers; }
  /// The last completion source let go: a task nobody can complete any more is cancelled.
  void ReleaseProducer() {
    if (--_producers == 0 && !IsCompleted()) TrySetCanceled();
  }

  /// Wakes the waiters of a completed task: posted to the scheduler when `post` or when this task
  /// came from a completion source, else resumed inline.
  void WakeWaiters(bool post);
  /// Completes the status without waking anybody yet (a coroutine wakes them once its frame is gone).
  bool Settle(TaskStatus status, std::exception_ptr error = {});

 protected:
  explicit TaskStateBase(bool postWaiters) : _postWaiters(postWaiters) {}

 private:
  Job _first;
  std::vector<Job> _more;
  std::exception_ptr _exception;
  std::uint32_t _refs = 0;
  std::uint32_t _producers = 0;
  TaskStatus _status = TaskStatus::Running;
  bool _observed = false;
  bool _hasFirst = false;
  bool _postWaiters;
};

template <class T>
class TaskState final : public TaskStateBase {
 public:
  explicit TaskState(bool postWaiters) : TaskStateBase(postWaiters) {}

  template <class... A>
  bool SettleValue(A&&... value) {
    if (IsCompleted()) return false;
    _value.emplace(std::forward<A>(value)...);
    return Settle(TaskStatus::Succeeded);
  }
  /// The result; throws the fault or cancellation, or logic_error while running.
  Stored<T>& Get() {
    if (!IsCompleted()) throw std::logic_error("The task has not completed yet.");
    ThrowIfFailed();
    return *_value;
  }

 private:
  std::optional<Stored<T>> _value;
};

/// Intrusive strong reference to a TaskState.
template <class T>
class StateRef {
 public:
  StateRef() = default;
  explicit StateRef(TaskState<T>* s) : _s(s) {
    if (_s) _s->AddRef();
  }
  StateRef(const StateRef& o) : StateRef(o._s) {}
  StateRef(StateRef&& o) noexcept : _s(std::exchange(o._s, nullptr)) {}
  StateRef& operator=(StateRef o) noexcept {
    std::swap(_s, o._s);
    return *this;
  }
  ~StateRef() {
    if (_s) _s->Release();
  }
  TaskState<T>* operator->() const { return _s; }
  TaskState<T>* Get() const { return _s; }
  explicit operator bool() const { return _s != nullptr; }

 private:
  TaskState<T>* _s = nullptr;
};

class TaskPromiseBase;

/// The continuation for a suspended coroutine, carrying its routine binding when it has one.
template <class P>
Continuation ContinuationOf(std::coroutine_handle<P> h) {
  if constexpr (std::is_base_of_v<TaskPromiseBase, P>) {
    return Continuation{h, h.promise().Routine()};
  } else {
    return Continuation{h, {}};
  }
}

template <class T>
struct ResultAwaiter {
  StateRef<T> State;
  bool await_ready() const { return State->IsCompleted(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    State->AddWaiter(Job{ContinuationOf(h), {}});
  }
  T await_resume() {
    State->MarkObserved();
    if constexpr (std::is_void_v<T>) {
      State->Get();
    } else {
      return State->Get();
    }
  }
};

/// Waits for completion in any final state without rethrowing.
template <class T>
struct DoneAwaiter {
  StateRef<T> State;
  bool await_ready() const { return State->IsCompleted(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    State->AddWaiter(Job{ContinuationOf(h), {}});
  }
  void await_resume() const {}
};

void RunCallbackJob(Job& job);

class TaskPromiseBase {
 public:
  TaskPromiseBase();
  std::suspend_never initial_suspend() noexcept { return {}; }
  const RoutineRef& Routine() const { return _routine; }

 protected:
  /// An exception escaping the coroutine faults its task; a bound routine also logs it as an
  /// error, so that the routine ends alone and the game goes on.
  void Fail(TaskStateBase& state);
  RoutineRef _routine;
};

/// Binds the next coroutine created on this thread to `routine` (see RoutineOwner::Start).
void BindNextCoroutine(RoutineRef routine);
/// True while a binding is requested and no coroutine took it yet; ClearPendingBinding drops it.
bool BindingPending();
void ClearPendingBinding();

template <class T>
struct ValuePromise;
struct VoidPromise;
template <class T>
struct PromiseFor {
  using type = ValuePromise<T>;
};
template <>
struct PromiseFor<void> {
  using type = VoidPromise;
};

}  // namespace detail

// [SECTION] Task

template <class T>
class Task {
 public:
  using promise_type = typename detail::PromiseFor<T>::type;

  /// An empty handle; awaiting it is an error.
  Task() = default;
  explicit Task(detail::StateRef<T> state) : _state(std::move(state)) {}

  bool Valid() const { return static_cast<bool>(_state); }
  TaskStatus Status() const { return _state->Status(); }
  bool IsCompleted() const { return _state->IsCompleted(); }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

  /// The result of a completed task; throws its fault or cancellation, or logic_error while running.
  decltype(auto) Result() const {
    _state->MarkObserved();
    if constexpr (std::is_void_v<T>) {
      _state->Get();
    } else {
      return static_cast<const T&>(_state->Get());
    }
  }
  /// The fault of a faulted task, else empty.
  std::exception_ptr Exception() const { return _state->TakeException(); }

  /// Calls `callback` once the task completes (at once if it has). An error it raises is logged.
  void OnCompleted(std::function<void()> callback) const {
    Job job{{}, std::move(callback)};
    if (IsCompleted()) {
      detail::RunCallbackJob(job);
    } else {
      _state->AddWaiter(std::move(job));
    }
  }

  /// Awaiting yields the result or rethrows the fault (TaskCanceledError when cancelled).
  detail::ResultAwaiter<T> operator co_await() const {
    RequireValid();
    return {_state};
  }
  /// Awaits completion in any final state without rethrowing.
  detail::DoneAwaiter<T> Done() const {
    RequireValid();
    return {_state};
  }

  static Task FromException(std::exception_ptr error) {
    Task t(detail::StateRef<T>(new detail::TaskState<T>(false)));
    t._state->TrySetException(std::move(error));
    return t;
  }
  static Task Canceled() {
    Task t(detail::StateRef<T>(new detail::TaskState<T>(false)));
    t._state->TrySetCanceled();
    return t;
  }

  /// Identity of the underlying task (two handles of one task compare equal).
  friend bool operator==(const Task& a, const Task& b) { return a._state.Get() == b._state.Get(); }

 private:
  void RequireValid() const {
    if (!_state) throw std::logic_error("Awaiting an empty task.");
  }

  detail::StateRef<T> _state;
};

/// A task that already succeeded.
inline Task<void> CompletedTask() {
  detail::StateRef<void> state(new detail::TaskState<void>(false));
  state->SettleValue();
  return Task<void>(std::move(state));
}

/// A task that already succeeded with `value`.
template <class T>
Task<T> FromResult(T value) {
  detail::StateRef<T> state(new detail::TaskState<T>(false));
  state->SettleValue(std::move(value));
  return Task<T>(std::move(state));
}

// [SECTION] Promises

namespace detail {

template <class T, class Derived>
class PromiseCore : public TaskPromiseBase {
 public:
  PromiseCore() : _state(new TaskState<T>(false)) {
    if (_routine) _routine->AttachFrame(std::coroutine_handle<Derived>::from_promise(static_cast<Derived&>(*this)));
  }
  ~PromiseCore() {
    // Destroyed before finishing: the routine was stopped or its frame abandoned. Waiters are
    // posted, never run from inside a teardown.
    if (_state && !_state->IsCompleted()) {
      _state->Settle(TaskStatus::Canceled);
      _state->WakeWaiters(/*post=*/true);
    }
    if (_routine) _routine->DetachFrame();
  }
  PromiseCore(const PromiseCore&) = delete;
  PromiseCore& operator=(const PromiseCore&) = delete;

  Task<T> get_return_object() { return Task<T>(_state); }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<Derived> h) noexcept {
      // Free the frame first, then wake the waiters from this stack frame: they may drop the
      // last handle of anything the frame referred to.
      StateRef<T> state = std::move(h.promise()._state);
      if (auto& routine = h.promise()._routine) routine->DetachFrame();
      h.destroy();
      state->WakeWaiters(/*post=*/false);
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { Fail(*_state.Get()); }

 protected:
  StateRef<T> _state;
};

template <class T>
struct ValuePromise : PromiseCore<T, ValuePromise<T>> {
  template <class U = T>
  void return_value(U&& value) {
    this->_state->SettleValue(std::forward<U>(value));
  }
};

struct VoidPromise : PromiseCore<void, VoidPromise> {
  void return_void() { this->_state->SettleValue(); }
};

}  // namespace detail

}  // namespace hopscape
