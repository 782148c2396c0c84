#include "platform/physics/detail/Pose.h"

#include <cmath>

namespace hopscape::physics_detail {

Pose2D ReadPose(const Transform& t) {
  // Compose position and scale up the chain while no ancestor rotates; that is the common case
  // and needs no matrix. The object's own rotation does not move its origin, so it is not checked.
  Vector3 p = t.LocalPosition();
  Vector3 s = t.LocalScale();
  for (const Transform* a = t.Parent(); a; a = a->Parent()) {
    if (!(a->LocalRotation() == Quaternion{})) {
      const Vector3 world = t.Position();
      const Vector3 scale = t.LossyScale();
      return {{world.x, world.y}, {scale.x, scale.y}};
    }
    const Vector3 as = a->LocalScale();
    const Vector3 ap = a->LocalPosition();
    p = Vector3{ap.x + as.x * p.x, ap.y + as.y * p.y, ap.z + as.z * p.z};
    s = Vector3{as.x * s.x, as.y * s.y, as.z * s.z};
  }
  return {{p.x, p.y}, {s.x, s.y}};
}

}  // namespace hopscape::physics_detail
