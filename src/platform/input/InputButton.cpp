/*
 * Queues press and release edges in a ring and lets Advance() play back one per call, so a tap
 * within one frame still shows as JustPressed, then JustReleased.
 */
#include "platform/input/InputButton.h"

namespace hopscape {

void InputButton::Press() {
  if (_down || !_accepting || _count == CAPACITY) return;
  // With _head at CAPACITY - 1 and one edge waiting, the new edge wraps to index 0.
  _edges[(_head + _count) % CAPACITY] = true;
  ++_count;
  _down = true;
}

void InputButton::Release() {
  if (!_down || _count == CAPACITY) return;
  _edges[(_head + _count) % CAPACITY] = false;
  ++_count;
  _down = false;
}

void InputButton::Advance() {
  // One-frame states end first; then the oldest waiting edge, if any, takes this frame.
  if (_state == ButtonState::JustPressed) _state = ButtonState::Held;
  if (_state == ButtonState::JustReleased) _state = ButtonState::Off;
  if (_count == 0) return;
  const bool press = _edges[_head];
  _head = (_head + 1) % CAPACITY;
  --_count;
  _state = press ? ButtonState::JustPressed : ButtonState::JustReleased;
}

void InputButton::SetAccepting(bool accepting) {
  _accepting = accepting;
  if (!accepting) Reset();
}

void InputButton::Reset() {
  _head = 0;
  _count = 0;
  // Without this, Press() would stay ignored until a Release().
  _down = false;
  _state = ButtonState::Off;
}

}  // namespace hopscape
