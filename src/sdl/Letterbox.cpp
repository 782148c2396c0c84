/*
 * Computes the centred view box and maps points between it and the output. The two mappings shift
 * x and mirror y about the box's bottom edge without scaling, so each undoes the other.
 */
#include "sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace hopscape::sdl {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, float aspect) {
  // A zero or negative size counts as 1, which keeps the division below defined.
  const int w = std::max(outputWidth, 1), h = std::max(outputHeight, 1);
  Letterbox box;
  if (static_cast<float>(w) / static_cast<float>(h) > aspect) {
    // Wider than the game: bars left and right.
    box.Height = h;
    box.Width = std::clamp(static_cast<int>(std::lround(static_cast<float>(h) * aspect)), 1, w);
  } else {
    // For 1920 x 1200 the ratio 1.6 is below 16:9, so the height becomes 1080 and Y 60.
    box.Width = w;
    box.Height = std::clamp(static_cast<int>(std::lround(static_cast<float>(w) / aspect)), 1, h);
  }
  box.X = (w - box.Width) / 2;
  box.Y = (h - box.Height) / 2;
  return box;
}

Vector2 Letterbox::ToScreen(Vector2 output) const {
  return {output.x - static_cast<float>(X), static_cast<float>(Y + Height) - output.y};
}

Vector2 Letterbox::ToOutput(Vector2 screen) const {
  return {static_cast<float>(X) + screen.x, static_cast<float>(Y + Height) - screen.y};
}

// Half-open: the left and top edges belong to the view, the right and bottom ones do not.
bool Letterbox::Contains(Vector2 output) const {
  return output.x >= static_cast<float>(X) && output.y >= static_cast<float>(Y) &&
         output.x < static_cast<float>(X + Width) && output.y < static_cast<float>(Y + Height);
}

}  // namespace hopscape::sdl
