#pragma once
// The two state machines of a character: what it is doing (movement) and what it may do
// (condition), each with its previous state and a change notification.

#include <cstdint>

#include "platform/engine/ListenerList.h"

namespace hopscape {

/// What a character's body is doing; abilities and the character set it.
enum class MovementState : std::uint8_t {
  Idle,
  Walking,
  Running,
  Jumping,
  DoubleJumping,
  Falling,
};

/// What a character may do; Normal lets every ability act.
enum class ConditionState : std::uint8_t {
  Normal,
  /// Something else moves it (a cutscene, a path); abilities stay out.
  ControlledMovement,
  /// Stands still: no ability acts and the controller does not move it.
  Frozen,
  Stunned,
  Dead,
};

/// One change of a state machine, as its listeners hear it.
template <class T>
struct StateChange {
  T NewState;
  T PreviousState;
};

/// The current and previous state of an enum, with a notification on every change.
template <class T>
class StateMachine {
 public:
  explicit StateMachine(T initial = T{}) : _current(initial), _previous(initial) {}
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  T CurrentState() const { return _current; }
  /// The state before the latest change (the initial state until the first change).
  T PreviousState() const { return _previous; }
  bool Is(T state) const { return _current == state; }

  /// Enters `state`; nothing happens, and nobody is told, when it is already the current one.
  void ChangeState(T state) {
    if (state == _current) return;
    _previous = _current;
    _current = state;
    Changed.Dispatch(StateChange<T>{_current, _previous});
  }
  /// Goes back to the previous state.
  void RestorePreviousState() { ChangeState(_previous); }
  /// Puts the machine in `state` with that as its previous state too, telling nobody (reset).
  void Set(T state) { _current = _previous = state; }

  /// Heard after every change, newest listener first.
  ListenerList<StateChange<T>> Changed;

 private:
  T _current;
  T _previous;
};

}  // namespace hopscape
