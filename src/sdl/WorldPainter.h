#pragma once
// WorldPainter: the stage as the main camera sees it. Fills the camera's viewport with its
// background colour, then draws every sprite renderer in the draw order of SpriteRendererSystem,
// each at its object's position, rotation and scale, mirrored by its flips, in its colour and its
// material's look. Sprites wholly outside the view are skipped before they are rasterised.

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "sdl/Letterbox.h"

namespace hopscape {
class SpriteRenderer;
}

namespace hopscape::sdl {

class SpritePainter;

class WorldPainter {
 public:
  WorldPainter(SDL_Renderer& renderer, SpritePainter& painter) : _renderer(renderer), _painter(painter) {}

  /// Draws the current world's stage into `view`.
  void Draw(const Letterbox& view);

  /// Sprites drawn in the last Draw (diagnostics).
  std::size_t Drawn() const { return _drawn; }

 private:
  SDL_Renderer& _renderer;
  SpritePainter& _painter;
  std::vector<SpriteRenderer*> _order;
  std::size_t _drawn = 0;
};

}  // namespace hopscape::sdl
