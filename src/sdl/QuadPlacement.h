#pragma once
// QuadPlacement: where a rectangle of an object's own space lands on the output, in the terms
// SDL draws with: an upright rectangle, turned about a centre, mirrored or not. The object's
// transform is given by where its origin and its unit axes land on the output (y down), so the
// same code places world sprites seen through the camera and UI elements on the screen. No SDL.

#include <optional>

#include "platform/engine/Vector.h"
#include "platform/render/Rect.h"

namespace hopscape::sdl {

/// An object's own space as seen on the output: its origin, and the output offsets of one unit
/// along its x and y axes.
struct OutputFrame {
  Vector2 Origin;
  Vector2 AxisX;
  Vector2 AxisY;
};

struct Quad {
  /// The upright rectangle, output pixels from the top-left.
  float X = 0, Y = 0, Width = 0, Height = 0;
  /// Clockwise turn about (X + CenterX, Y + CenterY), degrees.
  double Angle = 0;
  float CenterX = 0, CenterY = 0;
  /// Mirror the picture left to right / top to bottom inside the rectangle.
  bool FlipX = false;
  bool FlipY = false;

  bool Upright() const { return Angle == 0; }
  /// The same quad grown by `pixels` on every side (an outline around it).
  Quad Grown(float pixels) const;
};

/// Places `local` (the object's own units, y up; its top edge is the picture's first row) for
/// the frame; none when the frame squashes it to nothing. Turns within a hundredth of a degree
/// of upright count as upright, so resting sprites take SDL's fast path.
std::optional<Quad> Place(const OutputFrame& frame, const Rect& local);

/// The axis-aligned bounds of a quad on the output.
Rect Bounds(const Quad& quad);

}  // namespace hopscape::sdl
