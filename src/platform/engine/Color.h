#pragma once
// RGBA colour, each channel a float in [0, 1] (not clamped: additive tints may exceed it).

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace hopscape {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  /// Parses "#rrggbb" or "#rrggbbaa" (case-insensitive); none for anything else.
  static std::optional<Color> FromHex(std::string_view hex);
  /// The opaque colour of hue `h`, saturation `s` and value `v`, each 0..1 (a hue outside wraps
  /// round; s and v are clamped).
  static Color HSVToRGB(float h, float s, float v);

  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {std::lerp(x.r, y.r, t), std::lerp(x.g, y.g, t), std::lerp(x.b, y.b, t), std::lerp(x.a, y.a, t)};
  }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace hopscape
