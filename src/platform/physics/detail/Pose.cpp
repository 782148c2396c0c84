#include "platform/physics/detail/Pose.h"

namespace hopscape::physics_detail {

namespace {

Pose2D LocalPose(const Transform& t) {
  const Vector3 p = t.LocalPosition();
  const Vector3 s = t.LocalScale();
  return {{p.x, p.y}, {s.x, s.y}};
}

}  // namespace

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
