#include "platform/engine/MathConstants.h"
#include "platform/engine/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace hopscape {

namespace {

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod may leave 360 after rounding
  return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const float hx = xDeg * DEG_TO_RAD * 0.5f, hy = yDeg * DEG_TO_RAD * 0.5f, hz = zDeg * DEG_TO_RAD * 0.5f;
  const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
  const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
  const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
  // z first, then x, then y: q = qy * qx * qz.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (len < 1e-12f) return Identity();
  const float h = degrees * DEG_TO_RAD * 0.5f;
  const float s = std::sin(h) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quaternion Quaternion::Normalized() const {
  const float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-12f) return Identity();
  return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::Rotate(const Vector3& v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  const float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
  return Vector3{v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of q = qy * qx * qz: read x from the rotated z axis, then y and z.
  const Quaternion q = Normalized();
  const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: x is ±90; fold z into y.
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * RAD_TO_DEG;
    ez = 0;
  } else {
    ex = std::asin(sinX) * RAD_TO_DEG;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * RAD_TO_DEG;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * RAD_TO_DEG;
  }
  return Vector3{Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // From the relative rotation; atan2 stays precise near zero where acos of a dot does not.
  const Quaternion r = a.Normalized().Inverse() * b.Normalized();
  const float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  return 2.0f * std::atan2(v, std::fabs(r.w)) * RAD_TO_DEG;
}

}  // namespace hopscape
