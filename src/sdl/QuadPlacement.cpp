/*
 * Finds where a rectangle in an object's own space lands on the output. Place reduces the frame's
 * two axes to a turn, two scales and a mirror flag, with the pivot at the object's origin; Bounds
 * applies that turn to the corners. Shear is dropped, as only the part of the y axis square to the
 * x axis counts.
 */
#include "platform/engine/MathConstants.h"
#include "sdl/QuadPlacement.h"

#include <algorithm>
#include <cmath>

namespace hopscape::sdl {

namespace {
constexpr float Degenerate = 1e-4f;  // output pixels per unit below which nothing shows
constexpr double UprightWithin = 0.01;  // degrees
}  // namespace

Quad Quad::Grown(float pixels) const {
  Quad q = *this;
  q.X -= pixels;
  q.Y -= pixels;
  q.Width += 2 * pixels;
  q.Height += 2 * pixels;
  // The centre is relative to the corner, which just moved out by `pixels`; adding that back keeps
  // the pivot on the same output point.
  q.CenterX += pixels;
  q.CenterY += pixels;
  return q;
}

std::optional<Quad> Place(const OutputFrame& frame, const Rect& local) {
  const Vector2 u = frame.AxisX, v = frame.AxisY;
  const float sx = u.Magnitude();
  // Negated so that a NaN length is refused too.
  if (!(sx > Degenerate)) return std::nullopt;
  double angle = RadiansToDegreesD(std::atan2(u.y, u.x));
  if (std::abs(angle) < UprightWithin) angle = 0;
  const double turn = DegreesToRadiansD(angle);
  // The y axis in the turned frame: pointing up the output (negative) is the usual case; pointing
  // down means the object is mirrored top to bottom.
  const float vy = static_cast<float>(-v.x * std::sin(turn) + v.y * std::cos(turn));
  const float sy = std::abs(vy);
  if (!(sy > Degenerate)) return std::nullopt;
  // AxisX (-1, 0) with AxisY (0, -1) gives angle 180 and vy 1: a left-right mirror becomes a half
  // turn plus FlipY.
  const bool mirrored = vy > 0;

  Quad q;
  q.Angle = angle;
  q.X = frame.Origin.x + local.x * sx;
  q.Width = local.width * sx;
  q.Height = local.height * sy;
  // The top edge: origin 100, local.y 0, height 2 and sy 10 give 80, or 100 when mirrored.
  q.Y = mirrored ? frame.Origin.y + local.y * sy : frame.Origin.y - (local.y + local.height) * sy;
  q.FlipY = mirrored;
  q.CenterX = frame.Origin.x - q.X;
  q.CenterY = frame.Origin.y - q.Y;
  return q;
}

Rect Bounds(const Quad& q) {
  if (q.Upright()) return {q.X, q.Y, q.Width, q.Height};
  const double turn = DegreesToRadiansD(q.Angle);
  const auto c = static_cast<float>(std::cos(turn)), s = static_cast<float>(std::sin(turn));
  const float px = q.X + q.CenterX, py = q.Y + q.CenterY;
  Vector2 lo{}, hi{};
  const float xs[2] = {q.X, q.X + q.Width}, ys[2] = {q.Y, q.Y + q.Height};
  bool first = true;
  for (float x : xs)
    for (float y : ys) {
      const float dx = x - px, dy = y - py;
      const Vector2 p{px + dx * c - dy * s, py + dx * s + dy * c};
      lo = first ? p : Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = first ? p : Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
      first = false;
    }
  return Rect::MinMax(lo, hi);
}

}  // namespace hopscape::sdl
