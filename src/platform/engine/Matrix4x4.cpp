/*
 * Builds, applies, multiplies and inverts affine transforms by computing the upper three rows.
 * Matrix results start as the identity, so the last row never has to be written. Column 3 holds
 * the translation, which MultiplyPoint adds and MultiplyVector leaves out.
 */
#include "platform/engine/Matrix4x4.h"

#include <cmath>

namespace hopscape {

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // The products below assume unit length. A quarter turn about z gives zz = wz = 0.5, so with
  // scale 2 on x the first column is (0, 2, 0).
  const Quaternion q = rotation.Normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r.m[0][0] = (1 - 2 * (yy + zz)) * scale.x;
  r.m[0][1] = (2 * (xy - wz)) * scale.y;
  r.m[0][2] = (2 * (xz + wy)) * scale.z;
  r.m[1][0] = (2 * (xy + wz)) * scale.x;
  r.m[1][1] = (1 - 2 * (xx + zz)) * scale.y;
  r.m[1][2] = (2 * (yz - wx)) * scale.z;
  r.m[2][0] = (2 * (xz - wy)) * scale.x;
  r.m[2][1] = (2 * (yz + wx)) * scale.y;
  r.m[2][2] = (1 - 2 * (xx + yy)) * scale.z;
  r.m[0][3] = position.x;
  r.m[1][3] = position.y;
  r.m[2][3] = position.z;
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  return Vector3{m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                 m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                 m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return Vector3{m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                 m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      float s = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
      // The last row of b is 0 0 0 1, so only column 3 picks up a's translation: shifts of 5 and 3
      // on x give 3 + 5 = 8.
      if (j == 3) s += a.m[i][3];
      r.m[i][j] = s;
    }
  }
  return r;
}

Matrix4x4 Matrix4x4::InverseAffine() const {
  const float a = m[0][0], b = m[0][1], c = m[0][2];
  const float d = m[1][0], e = m[1][1], f = m[1][2];
  const float g = m[2][0], h = m[2][1], i = m[2][2];
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  // The determinant is tested, so a uniform scale of 1e-7 (about 1e-21 here) also counts as
  // singular.
  if (std::fabs(det) < 1e-20f) return Identity();
  const float inv = 1.0f / det;
  Matrix4x4 r;
  r.m[0][0] = A * inv;
  r.m[0][1] = -(b * i - c * h) * inv;
  r.m[0][2] = (b * f - c * e) * inv;
  r.m[1][0] = B * inv;
  r.m[1][1] = (a * i - c * g) * inv;
  r.m[1][2] = -(a * f - c * d) * inv;
  r.m[2][0] = C * inv;
  r.m[2][1] = -(a * h - b * g) * inv;
  r.m[2][2] = (a * e - b * d) * inv;
  const Vector3 t{m[0][3], m[1][3], m[2][3]};
  // Needs the finished 3x3 part. For scale 2 and shift 6 on x it gives -(0.5 * 6) = -3, which
  // takes 10 back to 2.
  for (int row = 0; row < 3; ++row) r.m[row][3] = -(r.m[row][0] * t.x + r.m[row][1] * t.y + r.m[row][2] * t.z);
  return r;
}

}  // namespace hopscape
