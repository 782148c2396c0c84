#pragma once
// Screen: the facts of the display the game is drawn on: its size and density, and the safe area
// (the part not covered by notches and rounded corners; the whole screen on a desktop). The front
// end sets them when the window opens and whenever it changes; tests set what they need. Each
// world has its own facts, starting at 1920 x 1080 pixels, 96 dots per inch.
//
// Screen coordinates are pixels from the bottom-left corner, y up.

#include "platform/render/Rect.h"

namespace hopscape {

/// What the front end knows about the display.
struct ScreenFacts {
  /// Pixels, at least 1.
  int Width = 1920;
  int Height = 1080;
  /// Pixels from the bottom-left corner; an empty rectangle means the whole screen.
  Rect SafeArea;
  /// Dots per inch, above 0.
  float Dpi = 96;
};

class Screen {
 public:
  /// Pixels.
  static int Width();
  static int Height();
  /// Width / height.
  static float Aspect();
  /// The safe area, pixels from the bottom-left corner, inside the screen.
  static Rect SafeArea();
  /// Dots per inch.
  static float Dpi();
  /// Everything at once (as set, with the safe area filled in and clamped to the screen).
  static ScreenFacts Facts();

  /// Replaces the facts of the current world's screen; sizes below 1 become 1 and a Dpi that is
  /// not above 0 becomes 96, with a warning.
  static void Set(const ScreenFacts& facts);
  /// A new size with the same density; the safe area becomes the whole screen.
  static void SetSize(int width, int height);

  /// Whether the display is kept from going to sleep (a set piece that plays without taps asks
  /// for it); false leaves it to the system. The front end applies it.
  static bool NeverSleep();
  static void SetNeverSleep(bool never);
};

}  // namespace hopscape
