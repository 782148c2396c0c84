/*
 * Turns a material's named properties into plain numbers for drawing. Each read is guarded by
 * HasProperty, so a missing property leaves the field's neutral default in place.
 */
#include "sdl/MaterialLook.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Material.h"

namespace hopscape::sdl {

namespace {
constexpr float Visible = 1.0f / 255.0f;  // below this a channel changes no pixel

// NaN needs its own test because std::clamp would pass it through.
float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

MaterialLook MaterialLook::Of(const Material& m) {
  MaterialLook look;
  if (m.HasProperty("_Color")) look.Multiply = m.GetColor("_Color");
  if (m.HasProperty("_DissolveAmount")) look.Dissolve = Unit(m.GetFloat("_DissolveAmount"));
  if (m.HasProperty("_Saturation")) look.Saturation = Unit(m.GetFloat("_Saturation"));
  if (m.HasProperty("_Tint")) {
    // The alpha is folded into the channels here and then set to 1, so strength 0.5 on a full red
    // gives (0.5, 0, 0).
    const Color t = m.GetColor("_Tint");
    const float a = Unit(t.a);
    look.Tint = {Unit(t.r * a), Unit(t.g * a), Unit(t.b * a), 1};
  }
  if (m.HasProperty("_OutlineColor")) {
    const Color o = m.GetColor("_OutlineColor");
    look.Outline = {Unit(o.r), Unit(o.g), Unit(o.b), Unit(o.a)};
  }
  return look;
}

bool MaterialLook::HasTint() const { return Tint.r >= Visible || Tint.g >= Visible || Tint.b >= Visible; }

}  // namespace hopscape::sdl
