#include "sdl/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "sdl/PixelEffects.h"

namespace hopscape::sdl {

namespace {

constexpr float FullColour = 1.0f - 1.0f / 255.0f;  // saturations above this are full colour
constexpr float Grey = 1.0f / 255.0f;           // and below this plain grey

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Never returns 0, so a very thin quad still asks for a raster of at least one pixel.
int Pixels(float side) { return std::max(1, static_cast<int>(std::lround(side))); }

}  // namespace

void SpritePainter::Copy(SDL_Renderer& renderer, SDL_Texture* texture, const Quad& q, const Color& modulate,
                         const SDL_Rect* source, SDL_BlendMode blend, bool opaque) {
  if (!texture) return;
  SDL_SetTextureColorMod(texture, Channel(modulate.r), Channel(modulate.g), Channel(modulate.b));
  SDL_SetTextureAlphaMod(texture, Channel(modulate.a));
  if (opaque && blend == SDL_BLENDMODE_BLEND && Channel(modulate.a) == 255 && q.Upright()) blend = SDL_BLENDMODE_NONE;
  SDL_SetTextureBlendMode(texture, blend);
  SDL_FRect dst{q.X, q.Y, q.Width, q.Height};
  if (q.Upright()) {
    // Each edge on the pixel nearest to it, so pieces laid side by side meet at any scale, where
    // rounding each one's corner and size apart leaves seams. A texture that then covers exactly
    // its own size is copied unscaled, sharp (and on the software renderer's fast path).
    const float left = std::round(q.X), top = std::round(q.Y);
    dst = {left, top, std::max(1.0f, std::round(q.X + q.Width) - left), std::max(1.0f, std::round(q.Y + q.Height) - top)};
    if (!q.FlipX && !q.FlipY) {
      SDL_RenderCopyF(&renderer, texture, source, &dst);
      return;
    }
  }
  const SDL_FPoint centre{q.CenterX, q.CenterY};
  const auto flip = static_cast<SDL_RendererFlip>((q.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (q.FlipY ? SDL_FLIP_VERTICAL : 0));
  SDL_RenderCopyExF(&renderer, texture, source, &dst, q.Angle, &centre, flip);
}

void SpritePainter::Draw(const Sprite& sprite, const Quad& quad, const Color& colour, const MaterialLook& look,
                         const std::optional<SpritePart>& part) {
  const Color tint = Times(colour, look.Multiply);
  if (tint.a <= 0 || look.Invisible()) return;
  const int step = DissolveStep(look.Dissolve);
  // Catches amounts above zero that round down to step 0, which Invisible lets through.
  if (step == 0) return;
  // For a part, the quad covers only a piece, so the raster is chosen by the whole sprite's size
  // to keep its resolution right.
  const int wide = part ? part->FullWidth : Pixels(quad.Width);
  const int high = part ? part->FullHeight : Pixels(quad.Height);
  SpriteTextures::Raster* raster = _textures.Pick(sprite, wide, high);
  if (!raster) return;

  SDL_Rect source{};
  const SDL_Rect* sourcePart = nullptr;
  if (part) {
    const auto w = static_cast<float>(raster->Width), h = static_cast<float>(raster->Height);
    // Fractions become raster pixels here; each side is at least 1 so that a thin slice never
    // makes an empty source.
    source = {static_cast<int>(std::lround(part->Fraction.x * w)), static_cast<int>(std::lround(part->Fraction.y * h)),
              std::max(1, static_cast<int>(std::lround(part->Fraction.width * w))),
              std::max(1, static_cast<int>(std::lround(part->Fraction.height * h)))};
    sourcePart = &source;
  }
  // Raster pixels to output pixels: the raster may be a neighbouring size while a new one settles.
  const float scale = quad.Width / (static_cast<float>(raster->Width) * (part ? part->Fraction.width : 1.0f));

  // The radius is in raster pixels, so it is divided by the scale. An outline of 2 on a raster
  // shown at scale 2 gives radius 1, and the quad then grows by 1 * 2 = 2 output pixels. The lower
  // limit on the scale prevents a division by zero.
  if (look.HasOutline() && !part) {
    // The outline is as wide on screen whatever size the raster has.
    const int radius = std::max(1, static_cast<int>(std::lround(static_cast<float>(_outline) / std::max(scale, 1e-3f))));
    if (SDL_Texture* grown = _textures.Texture(sprite, *raster, {SpriteTextures::Look::Outline, step, radius}))
      Copy(_renderer, grown, quad.Grown(static_cast<float>(radius) * scale),
           {look.Outline.r, look.Outline.g, look.Outline.b, look.Outline.a * tint.a});
  }

  const float saturation = look.Saturation;
  // At saturation 0.25 the colour copy is drawn at the tint's alpha and the grey copy over it at
  // 0.75 of that, leaving a quarter of the colour on an opaque sprite. Near 0 or 1 one copy is
  // enough and the other is skipped.
  if (saturation > Grey)
    Copy(_renderer, _textures.Texture(sprite, *raster, {SpriteTextures::Look::Colour, step, 0}), quad, tint, sourcePart,
         SDL_BLENDMODE_BLEND, raster->Opaque && step == DissolveSteps);
  if (saturation < FullColour) {
    // Grey over colour at 1 - saturation: an exact blend where the sprite is opaque.
    Color grey = tint;
    // Without a colour copy beneath, grey keeps the full alpha; reducing it would let the
    // background through.
    if (saturation > Grey) grey.a *= 1 - saturation;
    Copy(_renderer, _textures.Texture(sprite, *raster, {SpriteTextures::Look::Grey, step, 0}), quad, grey, sourcePart);
  }

  // The flash uses the sprite's alpha, not the tint's, which is already in the channels, so it
  // fades along with the sprite.
  if (look.HasTint())
    Copy(_renderer, _textures.Texture(sprite, *raster, {SpriteTextures::Look::Shape, step, 0}), quad,
         {look.Tint.r, look.Tint.g, look.Tint.b, tint.a}, sourcePart, SDL_BLENDMODE_ADD);
}

}  // namespace hopscape::sdl
