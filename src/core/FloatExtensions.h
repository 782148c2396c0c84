#pragma once
// Zero tests for floats that must be exact: a speed, a timer or a scale that was set to zero.
// The bound is the smallest positive float, so only +0 and -0 count as zero; every denormal is
// already "something".

#include <limits>

namespace hopscape {

/// The smallest positive single-precision value (about 1e-45, a denormal).
inline constexpr float ZeroishEpsilon = std::numeric_limits<float>::denorm_min();

/// True when -ZeroishEpsilon < x < ZeroishEpsilon, that is for +0 and -0 only (never for NaN).
constexpr bool Zeroish(float x) { return -ZeroishEpsilon < x && x < ZeroishEpsilon; }
/// Not Zeroish(x); true for NaN.
constexpr bool NonZero(float x) { return !Zeroish(x); }

// A double would be rounded to float first and a tiny double would pass as zero: refuse it.
bool Zeroish(double) = delete;
bool NonZero(double) = delete;

}  // namespace hopscape
