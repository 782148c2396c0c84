#pragma once
// PixelEffects: the material effects that SDL's renderer cannot do per pixel, done once on a
// sprite's rasterised pixels and kept as textures: grey, the dissolve at one of a few steps, the
// plain shape (for the additive flash) and the grown shape (for the outline). No SDL here.

#include <cstdint>
#include <vector>

#include "platform/render/SpriteRaster.h"

namespace hopscape::sdl {

/// Steps a dissolve is drawn in: an amount rounds to the nearest step; step 0 hides the sprite,
/// the last step shows it whole.
inline constexpr int DissolveSteps = 32;

/// The step an amount (0..1) is drawn at.
int DissolveStep(float amount);

/// Replaces every colour by its luminance, keeping alpha.
void MakeGrey(PixelBuffer& pixels);
/// Replaces every colour by white, keeping alpha: the shape, to be tinted when drawn.
void MakeShape(PixelBuffer& pixels);

/// Thresholds for the dissolve, one per pixel, spread evenly over 0..255 and laid over the
/// picture's own width and height, so a sprite dissolves in the same pattern at any size.
std::vector<std::uint8_t> DissolveNoise(int width, int height);
/// Shows the pixels whose threshold lies below `step`'s amount, softly, and lights the band just
/// below it; the band narrows as the dissolve completes. `noise` comes from DissolveNoise.
void ApplyDissolve(PixelBuffer& pixels, const std::vector<std::uint8_t>& noise, int step);

/// The shape grown by `radius` pixels, in white: `radius` pixels larger on every side.
PixelBuffer GrownShape(const PixelBuffer& pixels, int radius);

}  // namespace hopscape::sdl
