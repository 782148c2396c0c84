#pragma once
// RoutineState: what the scheduler knows of a routine bound to an owner, and Continuation: one
// suspended coroutine waiting to be resumed, together with the routine it belongs to (if any).
//
// Stopping a routine destroys its frame at once when it is suspended (or as soon as it suspends
// when it is running), and every continuation that still names it is skipped. So no code of a
// stopped routine ever runs again, and nothing it waited on can resume a dead frame.

#include <coroutine>
#include <cstdint>
#include <utility>

namespace hopscape {

class RoutineOwner;

class RoutineState {
 public:
  /// True once the routine was stopped; it will never run again.
  bool Cancelled() const { return _cancelled; }
  /// True while the routine's frame exists (false once it finished or was stopped).
  bool Alive() const { return static_cast<bool>(_frame); }

  /// Stops the routine: destroys its frame now if it is suspended, else when it next suspends.
  void Cancel();

  // Used by the task machinery.
  void AttachFrame(std::coroutine_handle<> frame) { _frame = frame; }
  void DetachFrame() { _frame = {}; }
  void SetRunning(bool running) { _running = running; }
  /// After the routine ran: destroys the frame if it was stopped while running.
  void FinishRun() {
    _running = false;
    if (_cancelled && _frame) DestroyFrame();
  }

  void AddRef() { ++_refs; }
  void Release() {
    if (--_refs == 0) delete this;
  }

 private:
  void DestroyFrame();

  std::coroutine_handle<> _frame;
  std::uint32_t _refs = 0;
  bool _cancelled = false;
  bool _running = false;
};

/// Intrusive strong reference to a RoutineState.
class RoutineRef {
 public:
  RoutineRef() = default;
  explicit RoutineRef(RoutineState* state) : _state(state) {
    if (_state) _state->AddRef();
  }
  RoutineRef(const RoutineRef& other) : RoutineRef(other._state) {}
  RoutineRef(RoutineRef&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}
  RoutineRef& operator=(RoutineRef other) noexcept {
    std::swap(_state, other._state);
    return *this;
  }
  ~RoutineRef() {
    if (_state) _state->Release();
  }
  RoutineState* operator->() const { return _state; }
  RoutineState* Get() const { return _state; }
  explicit operator bool() const { return _state != nullptr; }
  friend bool operator==(const RoutineRef& a, const RoutineRef& b) { return a._state == b._state; }

 private:
  RoutineState* _state = nullptr;
};

/// A suspended coroutine and the routine it belongs to (empty for detached tasks).
struct Continuation {
  std::coroutine_handle<> Handle;
  RoutineRef Routine;

  explicit operator bool() const { return static_cast<bool>(Handle); }
  /// True when resuming would run a stopped routine.
  bool Skipped() const { return Routine && (Routine->Cancelled() || !Routine->Alive()); }
};

/// Resumes a continuation on the calling (main) thread, unless its routine was stopped.
void Resume(Continuation& continuation);

/// Destroys the frame of a continuation that will never be resumed (scheduler shutdown).
void Abandon(Continuation& continuation);

}  // namespace hopscape
