#pragma once
// Reading a collider's place from its object's Transform, and turning a collider's local
// description into its world outline.

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/physics/detail/Shape2D.h"

namespace hopscape::physics_detail {

/// World position (x, y) and lossy scale (x, y) of a transform.
struct Pose2D {
  Vector2 Position;
  Vector2 Scale{1, 1};
};

/// The pose of `t`. Chains without rotation (the usual stage) are composed directly, from the root
/// down as the world matrix is, so the pose agrees with Transform::Position bit for bit; any
/// rotation above the object falls back to the full matrices.
Pose2D ReadPose(const Transform& t);

/// The pose of `t` when neither it nor anything above it rotates; false otherwise. What its
/// children's poses compose with (ComposePose), exactly as ReadPose composes them.
bool ReadUnrotatedPose(const Transform& t, Pose2D& pose);

/// The pose of `t` under a parent at `above`, when nothing from the parent up rotates.
inline Pose2D ComposePose(const Pose2D& above, const Transform& t) {
  const Vector3 p = t.LocalPosition();
  const Vector3 s = t.LocalScale();
  return {{above.Scale.x * p.x + above.Position.x, above.Scale.y * p.y + above.Position.y},
          {above.Scale.x * s.x, above.Scale.y * s.y}};
}

/// What a collider component says about its outline, in its object's local units.
struct LocalShape {
  ShapeKind Kind = ShapeKind::Box;
  Vector2 Offset;
  Vector2 Size{1, 1};
  /// Slopes: the high side is at +x (before any mirroring by a negative scale).
  bool RisesToRight = true;
};

/// The world outline of `local` on an object at `pose`. The object's own rotation is ignored
/// (boxes stay axis-aligned); a negative scale mirrors the offset and, for slopes, the triangle.
inline WorldShape BuildShape(const LocalShape& local, const Pose2D& pose) {
  const Vector2 center{pose.Position.x + local.Offset.x * pose.Scale.x, pose.Position.y + local.Offset.y * pose.Scale.y};
  const Vector2 half{std::fabs(local.Size.x * pose.Scale.x) * 0.5f, std::fabs(local.Size.y * pose.Scale.y) * 0.5f};
  if (local.Kind == ShapeKind::Box) return BoxShape(center, half);
  // The right angle sits under the high side: bottom right for a ramp rising to the right.
  const bool right = local.RisesToRight != (pose.Scale.x < 0);
  const bool top = pose.Scale.y < 0;
  return SlopeShape({center - half, center + half}, right, top);
}

}  // namespace hopscape::physics_detail
