#pragma once
// Plain 2D and 3D vectors of floats: positions in world units, directions, velocities. Equality is
// exact, as for any value type; compare with a tolerance where rounding matters.

#include <algorithm>
#include <cmath>

namespace hopscape {

/// A 2D vector; x to the right, y up.
struct Vector2 {
  float x = 0;
  float y = 0;

  /// Component-wise arithmetic; * and / scale by a number.
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return a * s; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  friend constexpr bool operator==(const Vector2&, const Vector2&) = default;

  /// Squared length; cheaper than Magnitude() for comparisons.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  /// Length.
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  /// This direction at length 1; the zero vector when the length is too small to divide by.
  Vector2 Normalized() const {
    const float m = Magnitude();
    return m > NORMALIZE_FLOOR ? *this / m : Vector2{};
  }

  /// Sum of the products of the components.
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  /// Length of a - b.
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  /// The point a fraction `t` of the way from a to b; t is clamped to [0, 1], and 1 gives b exactly.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)};
  }

  /// Lengths at or below this normalise to zero: their direction is noise.
  static constexpr float NORMALIZE_FLOOR = 1e-5f;
};

/// A 3D vector; the stage lies in the x-y plane and z orders sprites.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  /// Component-wise arithmetic; * and / scale by a number.
  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  friend constexpr bool operator==(const Vector3&, const Vector3&) = default;

  /// Squared length; cheaper than Magnitude() for comparisons.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  /// Length.
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  /// This direction at length 1; the zero vector when the length is too small to divide by.
  Vector3 Normalized() const {
    const float m = Magnitude();
    return m > Vector2::NORMALIZE_FLOOR ? *this / m : Vector3{};
  }

  /// Sum of the products of the components.
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  /// Length of a - b.
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  /// The point a fraction `t` of the way from a to b; t is clamped to [0, 1], and 1 gives b exactly.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
  }
};

}  // namespace hopscape
