/*
 * Converts hex text and HSV values to RGBA floats; malformed text yields no colour, while
 * out-of-range HSV input is wrapped or clamped.
 */
#include "platform/engine/Color.h"

namespace hopscape {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
  float channels[4] = {0, 0, 0, 1};
  // Each pass reads the two digits after index i, so "#ff8000" fills channels 0 to 2 and alpha
  // keeps its default of 1.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i + 1]), lo = i + 2 < hex.size() ? HexDigit(hex[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::HSVToRGB(float h, float s, float v) {
  h -= std::floor(h);
  s = std::clamp(s, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  const float sector = h * 6;
  // The remainder matters when a tiny negative hue wraps to exactly 1 in float: sector 6 becomes
  // 0, red again. For h = -0.25 and s = v = 1, the sector is 4.5, giving case 4 and {0.5, 0, 1}.
  const int i = static_cast<int>(sector) % 6;
  const float f = sector - std::floor(sector);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

}  // namespace hopscape
