#pragma once
// The math constants the engine and the game share: π and the conversions between degrees and
// radians, each written once. The conversions come in the forms the code has always computed, so
// that results stay the same bit for bit: a multiplication by DEG_TO_RAD or RAD_TO_DEG (one
// rounding), or a multiplication by π or 180 followed by a division (two roundings).

#include <numbers>

namespace hopscape {

/// π in single and double precision.
inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr double PI_D = std::numbers::pi;
/// Radians per degree (π / 180), single precision.
inline constexpr float DEG_TO_RAD = 0.017453292519943295f;
/// Degrees per radian (180 / π), single precision.
inline constexpr float RAD_TO_DEG = 57.29577951308232f;

/// `degrees` x π / 180, in that order, single precision.
constexpr float DegreesToRadians(float degrees) { return degrees * PI / 180.0f; }
/// `degrees` x π / 180, in that order, double precision.
constexpr double DegreesToRadiansD(double degrees) { return degrees * PI_D / 180.0; }
/// `radians` x 180 / π, in that order, double precision.
constexpr double RadiansToDegreesD(double radians) { return radians * 180.0 / PI_D; }

}  // namespace hopscape
