#pragma once
// TurnedTexture: a texture kept turned. SDL's software renderer turns a texture anew on every
// copy at an angle (a fresh rotated surface each time, milliseconds for a large one); a tilted
// picture that only moves or fades is turned once into a texture of its own and then copied
// upright, which is the software renderer's fast path.

#include <SDL.h>

#include "platform/engine/Color.h"
#include "sdl/QuadPlacement.h"
#include "sdl/SdlPtr.h"

namespace hopscape::sdl {

class TurnedTexture {
 public:
  /// Draws `texture` over `quad` (turned, not mirrored, scaled alike both ways) in `colour`;
  /// turns it again only when the texture, the turn or the pivot changed. False when it could not
  /// (no target textures, a squashed quad): then the caller copies it the ordinary way.
  bool Draw(SDL_Renderer& renderer, SDL_Texture* texture, const Quad& quad, const Color& colour);
  /// Forgets the turned copy (its source is going away).
  void Reset() { _turned.reset(); }

 private:
  bool Matches(const SDL_Texture* texture, const Quad& quad) const;
  bool Turn(SDL_Renderer& renderer, SDL_Texture* texture, const Quad& quad);

  TexturePtr _turned;
  const SDL_Texture* _source = nullptr;
  double _angle = 0;
  float _width = 0, _height = 0, _centerX = 0, _centerY = 0;
  float _offsetX = 0, _offsetY = 0;  // of the turned copy's top-left from the pivot
  int _turnedWidth = 0, _turnedHeight = 0;
};

}  // namespace hopscape::sdl
