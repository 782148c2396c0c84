#pragma once
// Alignment: the nine places a text sits in its rectangle, or a layout group puts its children.

#include <cstdint>

namespace hopscape {

/// Row (upper, middle, lower) and column (left, center, right).
enum class Alignment : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// Horizontal place as a fraction of the free width from the left: 0, 0.5 or 1.
constexpr float FractionFromLeft(Alignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// Vertical place as a fraction of the free height from the top: 0, 0.5 or 1.
constexpr float FractionFromTop(Alignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace hopscape
