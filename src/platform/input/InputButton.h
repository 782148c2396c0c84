#pragma once
// InputButton: one button as gameplay sees it, advanced once per frame. Presses and releases
// arrive at any time (the front end, the headless bot, tests); each frame's input phase applies
// at most one of them, so a tap shorter than a frame still reads "just pressed" for one frame and
// "just released" the next, and no press is lost between frames.

#include <cstdint>

namespace hopscape {

/// Exactly one of these per frame.
enum class ButtonState {
  /// Not pressed.
  Off,
  /// Went down this frame (one frame only).
  JustPressed,
  /// Down since an earlier frame.
  Held,
  /// Went up this frame (one frame only).
  JustReleased,
};

class InputButton {
 public:
  /// The state for the current frame.
  ButtonState State() const { return _state; }
  bool JustPressed() const { return _state == ButtonState::JustPressed; }
  bool Held() const { return _state == ButtonState::Held; }
  bool JustReleased() const { return _state == ButtonState::JustReleased; }
  /// Down this frame, just pressed or held.
  bool IsDown() const { return _state == ButtonState::JustPressed || _state == ButtonState::Held; }

  /// The button went down; seen from the next frame's input phase. Ignored while it is down or
  /// while the button is switched off.
  void Press();
  /// The button went up; seen from the next frame's input phase. Ignored while it is up.
  void Release();

  /// Whether the button takes presses. Switching it off makes it read Off at once and drops
  /// what was waiting; after switching it on it takes a new press.
  bool Accepting() const { return _accepting; }
  void SetAccepting(bool accepting);

  /// Moves to the next frame's state (the input phase calls this once per frame).
  void Advance();
  /// Off, with nothing waiting.
  void Reset();

 private:
  // Edges waiting for their frame; a burst beyond the capacity is dropped, never reordered.
  static constexpr int CAPACITY = 8;
  bool _edges[CAPACITY] = {};  // true: press
  int _head = 0;
  int _count = 0;
  bool _down = false;  // after the waiting edges
  bool _accepting = true;
  ButtonState _state = ButtonState::Off;
};

}  // namespace hopscape
