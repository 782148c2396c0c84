#pragma once
// TapRouter: decides what a press means. A press of the mouse, a finger or the space key is a tap
// for the goat (the jump button) unless the pointer lands on the UI: a pointer that goes down on
// a graphic that catches the pointer (UIInput::IsPointerOverUI) belongs to the UI alone, so a
// tap on a button never also makes the goat jump. The mouse or the first finger down is the one
// pointer UIInput routes; a second finger only taps.
//
// Several holders can keep the jump button down at once (two thumbs, a thumb and the space key):
// a new tap while another holds is a fresh press (a double jump), and the button goes up when the
// last holder lets go. No SDL here: the front end turns its events into these calls.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Vector.h"

namespace hopscape {
class Input;
class UIInput;
}  // namespace hopscape

namespace hopscape::sdl {

/// Where a press comes from.
struct TapSource {
  enum class Kind : std::uint8_t { Mouse, Finger, Key };
  Kind What = Kind::Mouse;
  /// The finger's id for a finger; 0 otherwise.
  std::int64_t Id = 0;

  bool IsPointer() const { return What != Kind::Key; }
  friend bool operator==(const TapSource&, const TapSource&) = default;
};

class TapRouter {
 public:
  TapRouter(Input& input, UIInput& ui) : _input(input), _ui(ui) {}

  /// `source` went down, a pointer at `screen` (game screen pixels, from the bottom-left, y up).
  void Down(TapSource source, Vector2 screen = {});
  /// `source` went up, a pointer at `screen`.
  void Up(TapSource source, Vector2 screen = {});
  /// A pointer moved (the mouse hovers even when no button is down).
  void Move(TapSource source, Vector2 screen);
  /// A wheel turn of `notches` with the mouse at `screen`.
  void Scroll(Vector2 screen, float notches);
  /// Lets go of every press (the window lost focus: the releases would never arrive).
  void ReleaseAll();

  /// True while some tap holds the jump button.
  bool HoldingJump() const { return !_holders.empty(); }

 private:
  void Hold(TapSource source);

  Input& _input;
  UIInput& _ui;
  std::optional<TapSource> _uiPointer;  // the pointer UIInput hears, while it is down
  Vector2 _uiPosition;
  std::vector<TapSource> _holders;  // sources holding the jump button
};

}  // namespace hopscape::sdl
