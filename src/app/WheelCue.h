#pragma once
// WheelCue: the --wheel switch: turns the mouse wheel over the middle of the screen, one notch a
// frame from 2 s of game time on, as a player scrolling a list would (screenshots of a screen
// scrolled part way).

namespace hopscape {

class WheelCue {
 public:
  /// Game seconds before the first notch.
  static constexpr double START = 2;

  /// Notches to turn, positive toward the user (down a list); 0: none.
  explicit WheelCue(int notches) : _left(notches) {}

  /// Turns one notch when game time has reached the start and notches are left.
  void Check(double gameTime);

 private:
  int _left;
};

}  // namespace hopscape
