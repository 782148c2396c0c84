/*
 * Reduces boxes and right triangles to intervals along a few axes, and decides from those whether
 * shapes overlap, how deeply, and when a moving box arrives. ForEachAxis drives Overlap and
 * Penetrate, handing each axis to a callback that ends the walk at the first gap; SweepBox instead
 * narrows one entry and exit time over the axes in the same order. The tests rely on the corners
 * and outward normal that SlopeShape fills in for a slope. Nothing is kept between calls, and
 * results are written only on success.
 */
#include "platform/physics/detail/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hopscape::physics_detail {

namespace {

struct Interval {
  float Lo;
  float Hi;
};

constexpr Vector2 AXIS_X{1, 0};
constexpr Vector2 AXIS_Y{0, 1};

Interval Project(const WorldShape& s, Vector2 axis) {
  // Exact for slopes too, since the legs of the triangle span its whole bounding box.
  if (axis == AXIS_X) return {s.Box.Min.x, s.Box.Max.x};
  if (axis == AXIS_Y) return {s.Box.Min.y, s.Box.Max.y};
  if (s.Kind == ShapeKind::Box) {
    const Vector2 c = s.Box.Center();
    const Vector2 e = s.Box.Extents();
    const float mid = Vector2::Dot(c, axis);
    // The box's reach along a unit axis: half sizes (2, 1) on axis (0.6, 0.8) give 1.2 + 0.8 = 2
    // either side of the centre.
    const float r = e.x * std::fabs(axis.x) + e.y * std::fabs(axis.y);
    return {mid - r, mid + r};
  }
  float lo = Vector2::Dot(s.Tri[0], axis);
  float hi = lo;
  for (int i = 1; i < 3; ++i) {
    const float d = Vector2::Dot(s.Tri[i], axis);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  return {lo, hi};
}

Interval ProjectBox(const Aabb& box, Vector2 axis) {
  const Vector2 c = box.Center();
  const Vector2 e = box.Extents();
  const float mid = Vector2::Dot(c, axis);
  const float r = e.x * std::fabs(axis.x) + e.y * std::fabs(axis.y);
  return {mid - r, mid + r};
}

// y first: a body resting on a floor and touching a wall at the same depth stands on the floor.
template <class F>
bool ForEachAxis(const WorldShape& a, const WorldShape& b, F&& f) {
  if (!f(AXIS_Y)) return false;
  if (!f(AXIS_X)) return false;
  if (a.Kind == ShapeKind::Slope && !f(a.SlopeNormal)) return false;
  if (b.Kind == ShapeKind::Slope && !f(b.SlopeNormal)) return false;
  return true;
}

}  // namespace

WorldShape SlopeShape(const Aabb& box, bool cornerRight, bool cornerTop) {
  WorldShape s;
  s.Kind = ShapeKind::Slope;
  s.Box = box;
  // For a box from (0, 0) to (2, 1) with the corner at bottom right, the corners are (2, 0), (0,
  // 0) and (2, 1), and the normal points up and to the left.
  const float cx = cornerRight ? box.Max.x : box.Min.x;
  const float ox = cornerRight ? box.Min.x : box.Max.x;
  const float cy = cornerTop ? box.Max.y : box.Min.y;
  const float oy = cornerTop ? box.Min.y : box.Max.y;
  s.Tri[0] = {cx, cy};
  s.Tri[1] = {ox, cy};
  s.Tri[2] = {cx, oy};
  const Vector2 side = s.Tri[2] - s.Tri[1];
  Vector2 n = Vector2{-side.y, side.x}.Normalized();
  // The perpendicular may face either way; it must point away from the right angle, or inside and
  // outside would swap.
  if (Vector2::Dot(n, s.Tri[0] - s.Tri[1]) > 0) n = -n;
  // A flat triangle has no sloped side to speak of; its normal falls back to straight up.
  s.SlopeNormal = n == Vector2{} ? Vector2{0, 1} : n;
  return s;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (!a.Box.Overlaps(b.Box)) return false;
  return ForEachAxis(a, b, [&](Vector2 axis) {
    const Interval ia = Project(a, axis);
    const Interval ib = Project(b, axis);
    return ia.Hi > ib.Lo && ib.Hi > ia.Lo;
  });
}

bool ContainsPoint(const WorldShape& shape, Vector2 p) {
  const Aabb& box = shape.Box;
  if (p.x < box.Min.x || p.x > box.Max.x || p.y < box.Min.y || p.y > box.Max.y) return false;
  if (shape.Kind == ShapeKind::Box) return true;
  // A hair of tolerance, so that a point computed on the sloped side counts as on it.
  const float side = Vector2::Dot(shape.Tri[1], shape.SlopeNormal);
  // The tolerance grows with the coordinates, as float rounding does: a `side` of 99 allows 0.001.
  return Vector2::Dot(p, shape.SlopeNormal) <= side + 1e-5f * (1.0f + std::fabs(side));
}

bool Penetrate(const WorldShape& a, const WorldShape& b, Penetration& out) {
  if (!a.Box.Overlaps(b.Box)) return false;
  float best = std::numeric_limits<float>::infinity();
  Vector2 normal;
  const bool overlapping = ForEachAxis(a, b, [&](Vector2 axis) {
    const Interval ia = Project(a, axis);
    const Interval ib = Project(b, axis);
    if (!(ia.Hi > ib.Lo && ib.Hi > ia.Lo)) return false;
    // With a at 0 to 2 and b at -3 to 0.5, up is 0.5 and down is 5, so a is pushed 0.5 along
    // +axis.
    const float up = ib.Hi - ia.Lo;    // moving a along +axis
    const float down = ia.Hi - ib.Lo;  // moving a along -axis
    const float depth = std::min(up, down);
    // Strictly less, so on equal depths the axis tried first, y, keeps the normal.
    if (depth < best) {
      best = depth;
      normal = up <= down ? axis : -axis;
    }
    return true;
  });
  if (!overlapping) return false;
  out = {normal, best};
  return true;
}

bool SweepBox(const Aabb& box, Vector2 translation, const WorldShape& target, Sweep& out) {
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  Vector2 normal;
  auto axis = [&](Vector2 l, Interval a, Interval b) {
    const float v = Vector2::Dot(translation, l);
    if (std::fabs(v) < 1e-12f) return a.Hi > b.Lo && a.Lo < b.Hi;  // parallel: must overlap all along
    // Times are fractions of the translation. A box at 0 to 1 moving by 4 towards a target at 3 to
    // 5 enters at (3 - 1) / 4 = 0.5 and leaves at (5 - 0) / 4 = 1.25.
    const float t0 = v > 0 ? (b.Lo - a.Hi) / v : (b.Hi - a.Lo) / v;
    const float t1 = v > 0 ? (b.Hi - a.Lo) / v : (b.Lo - a.Hi) / v;
    // The last axis to close its gap is the surface touched; a tie keeps the earlier axis.
    if (t0 > enter) {
      enter = t0;
      normal = v > 0 ? -l : l;
    }
    exit = std::min(exit, t1);
    return enter < exit;
  };
  if (!axis(AXIS_Y, {box.Min.y, box.Max.y}, {target.Box.Min.y, target.Box.Max.y})) return false;
  if (!axis(AXIS_X, {box.Min.x, box.Max.x}, {target.Box.Min.x, target.Box.Max.x})) return false;
  if (target.Kind == ShapeKind::Slope &&
      !axis(target.SlopeNormal, ProjectBox(box, target.SlopeNormal), Project(target, target.SlopeNormal)))
    return false;
  // Entered before the start (or never left): the box starts inside, which a cast ignores.
  if (!(enter >= 0.0f) || enter > 1.0f) return false;
  out = {enter, normal};
  return true;
}

Vector2 ContactPoint(const Aabb& box, const WorldShape& target, Vector2 normal) {
  const Aabb& t = target.Box;
  // The middle of the stretch both spans share: 0 to 4 and 3 to 9 give 3.5.
  auto middle = [](float lo1, float hi1, float lo2, float hi2) {
    return (std::max(lo1, lo2) + std::min(hi1, hi2)) * 0.5f;
  };
  if (std::fabs(normal.y) > 0.999f)
    return {middle(box.Min.x, box.Max.x, t.Min.x, t.Max.x), normal.y > 0 ? box.Min.y : box.Max.y};
  if (std::fabs(normal.x) > 0.999f)
    return {normal.x > 0 ? box.Min.x : box.Max.x, middle(box.Min.y, box.Max.y, t.Min.y, t.Max.y)};
  // On a slope the box touches with the corner facing against the normal. The clamp keeps the
  // point within the target's bounds when the box reaches past its end.
  const Vector2 corner{normal.x > 0 ? box.Min.x : box.Max.x, normal.y > 0 ? box.Min.y : box.Max.y};
  return {std::clamp(corner.x, t.Min.x, t.Max.x), std::clamp(corner.y, t.Min.y, t.Max.y)};
}

}  // namespace hopscape::physics_detail
