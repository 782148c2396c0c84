#pragma once
// MaterialLook: what a material's named properties mean on screen, read once per draw.
//   "_Color"          multiplies the sprite (with the renderer's colour);
//   "_DissolveAmount" 0 invisible ... 1 fully shown, through a noisy threshold with a glowing edge;
//   "_Tint"           an additive flash over the sprite's shape (rgb x alpha; black adds nothing);
//   "_OutlineColor"   an outline around the shape, its alpha the strength;
//   "_Saturation"     0 grey ... 1 full colour.
// A property the material lacks has no effect.

#include "platform/engine/Color.h"

namespace hopscape {
class Material;
}

namespace hopscape::sdl {

struct MaterialLook {
  Color Multiply = Color::White();
  /// 0..1.
  float Dissolve = 1;
  /// Added light, each channel 0..1 (already scaled by the tint's alpha).
  Color Tint = Color::Clear();
  /// Outline colour; alpha 0 draws none.
  Color Outline = Color::Clear();
  /// 0..1.
  float Saturation = 1;

  static MaterialLook Of(const Material& material);

  bool Invisible() const { return Dissolve <= 0 || Multiply.a <= 0; }
  bool HasTint() const;
  bool HasOutline() const { return Outline.a > 0; }
};

}  // namespace hopscape::sdl
