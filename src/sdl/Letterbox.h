#pragma once
// Letterbox: the game is composed for 16:9; the window may have any shape. The view is the
// largest 16:9 rectangle centred in the window's drawable pixels, with black bars around it, and
// the game's screen (Screen) is exactly that rectangle. Output pixels count from the window's
// top-left, y down; game screen pixels from the view's bottom-left, y up.

#include "platform/engine/Vector.h"

namespace hopscape::sdl {

/// The game's aspect, width / height.
inline constexpr float GameAspect = 16.0f / 9.0f;

struct Letterbox {
  /// The view inside the output, output pixels (whole pixels, at least 1 x 1).
  int X = 0;
  int Y = 0;
  int Width = 1;
  int Height = 1;

  /// The view for an output of `outputWidth` x `outputHeight` pixels.
  static Letterbox Fit(int outputWidth, int outputHeight, float aspect = GameAspect);

  /// Output pixels to game screen pixels (may lie outside the view, in a bar).
  Vector2 ToScreen(Vector2 output) const;
  /// Game screen pixels to output pixels.
  Vector2 ToOutput(Vector2 screen) const;
  /// True when an output point lies inside the view.
  bool Contains(Vector2 output) const;

  friend constexpr bool operator==(const Letterbox&, const Letterbox&) = default;
};

}  // namespace hopscape::sdl
