#include "platform/physics/detail/Pose.h"

namespace hopscape::physics_detail {

namespace {

Pose2D LocalPose(const Transform& t) {
  const Vector3 p = t.LocalPosition();
  const Vector3 s = t.LocalScale();
  return {{p.x, p.y}, {s.x, s.y}};
}

// The pose of `t` under a parent at `above`, formed as the product of their matrices forms it.
Pose2D ComposePose(const Pose2D& above, const Transform& t) {
  const Vector3 p = t.LocalPosition();
  const Vector3 s = t.LocalScale();
  return {{above.Scale.x * p.x + above.Position.x, above.Scale.y * p.y + above.Position.y},
          {above.Scale.x * s.x, above.Scale.y * s.y}};
}

// The pose of `t` when neither it nor anything above it rotates; false otherwise.
bool ReadUnrotatedPose(const Transform& t, Pose2D& pose) {
  if (!(t.LocalRotation() == Quaternion{})) return false;
  const Transform* parent = t.Parent();
  if (!parent) {
    pose = LocalPose(t);
    return true;
  }
  if (!ReadUnrotatedPose(*parent, pose)) return false;
  pose = ComposePose(pose, t);
  return true;
}

}  // namespace

Pose2D ReadPose(const Transform& t) {
  // The object's own rotation does not move its origin, so only the chain above is checked.
  const Transform* parent = t.Parent();
  if (!parent) return LocalPose(t);
  Pose2D above;
  if (ReadUnrotatedPose(*parent, above)) return ComposePose(above, t);
  const Vector3 world = t.Position();
  const Vector3 scale = t.LossyScale();
  return {{world.x, world.y}, {scale.x, scale.y}};
}

}  // namespace hopscape::physics_detail
