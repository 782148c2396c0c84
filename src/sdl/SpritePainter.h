#pragma once
// SpritePainter: draws one sprite into a quad with its colour and material look, for world
// sprites and UI images alike. Per draw, back to front: the outline (the grown shape in the
// outline colour), the sprite (its dissolve step, blended from grey by the saturation), and the
// additive flash (the shape in the tint colour, added).

#include <SDL.h>

#include <optional>

#include "platform/engine/Color.h"
#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "sdl/MaterialLook.h"
#include "sdl/QuadPlacement.h"
#include "sdl/SpriteTextures.h"

namespace hopscape::sdl {

/// Part of a sprite drawn stretched over a quad (a filled image): the part as fractions of the
/// picture from its top-left, and the size the whole sprite has on the output.
struct SpritePart {
  Rect Fraction{0, 0, 1, 1};
  int FullWidth = 0;
  int FullHeight = 0;
};

class SpritePainter {
 public:
  SpritePainter(SDL_Renderer& renderer, SpriteTextures& textures) : _renderer(renderer), _textures(textures) {}

  /// Outline width on the output, pixels (the front end follows the screen's size).
  void SetOutlinePixels(int pixels) { _outline = pixels < 1 ? 1 : pixels; }

  /// Draws `sprite` over `quad`, multiplied by `colour` and the look's own colour.
  void Draw(const Sprite& sprite, const Quad& quad, const Color& colour, const MaterialLook& look,
            const std::optional<SpritePart>& part = std::nullopt);

  /// Copies `texture` (or the `source` part of it) over `quad` with a colour and alpha modulation.
  /// An `opaque` texture drawn upright at full alpha is copied without blending, which costs the
  /// software renderer a fraction of a blended copy (full-screen backdrops).
  static void Copy(SDL_Renderer& renderer, SDL_Texture* texture, const Quad& quad, const Color& modulate,
                   const SDL_Rect* source = nullptr, SDL_BlendMode blend = SDL_BLENDMODE_BLEND, bool opaque = false);

 private:
  SDL_Renderer& _renderer;
  SpriteTextures& _textures;
  int _outline = 2;
};

}  // namespace hopscape::sdl
