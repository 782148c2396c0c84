#pragma once
// Rotations. Euler angles are degrees, applied about z, then x, then y (so a 2D rotation is
// just z, and a flip is 180 about y).

#include "platform/engine/Vector.h"

namespace hopscape {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static Quaternion Identity() { return {}; }
  /// The rotation of the given Euler angles (degrees).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  /// `degrees` about `axis` (need not be normalised; a zero axis gives the identity).
  static Quaternion AngleAxis(float degrees, const Vector3& axis);

  /// Euler angles (degrees, each in [0, 360)) that give this rotation.
  Vector3 EulerAngles() const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  /// Rotates a vector.
  Vector3 Rotate(const Vector3& v) const;

  friend Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend Vector3 operator*(const Quaternion& q, const Vector3& v) { return q.Rotate(v); }
  friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

/// Angle in degrees between two rotations (0 when equal, whatever the sign of the quaternions).
float Angle(const Quaternion& a, const Quaternion& b);

}  // namespace hopscape
