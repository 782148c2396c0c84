#pragma once
// Affine 4x4 matrices (column vectors; the last row is 0 0 0 1), for composing transforms.

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace hopscape {

struct Matrix4x4 {
  // m[row][col]
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 Identity() { return {}; }
  /// Translation, then rotation, then scale, applied to a point in the order scale, rotate, translate.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

  Vector3 MultiplyPoint(const Vector3& p) const;
  Vector3 MultiplyVector(const Vector3& v) const;
  Vector3 Translation() const { return Vector3{m[0][3], m[1][3], m[2][3]}; }
  /// Inverse of an affine matrix; a singular one (a zero scale) yields the identity.
  Matrix4x4 InverseAffine() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

}  // namespace hopscape
