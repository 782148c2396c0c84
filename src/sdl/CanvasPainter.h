#pragma once
// CanvasPainter: the UI over the stage. Root canvases draw in rising sorting order (ties: in the
// order of their scenes and places in them), each tree in hierarchy order, parents under their
// children. An image draws its sprite stretched over its rectangle, or a plain rectangle of its
// colour without one, whole or filled; a text draws through TextTextures. Colours carry the
// graphic's tint and the alpha of every canvas group above it; a RectMask2D above clips to its
// rectangle, and graphics it hides entirely are skipped.

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/render/Rect.h"
#include "sdl/Letterbox.h"
#include "sdl/QuadPlacement.h"

namespace hopscape {
class Canvas;
class GameObject;
class Image;
class Transform;
}  // namespace hopscape

namespace hopscape::sdl {

class SpritePainter;
class SpriteTextures;
class TextTextures;

class CanvasPainter {
 public:
  CanvasPainter(SDL_Renderer& renderer, SpritePainter& painter, SpriteTextures& sprites, TextTextures& texts)
      : _renderer(renderer), _painter(painter), _sprites(sprites), _texts(texts) {}

  /// Draws every root canvas of the current world into `view`.
  void Draw(const Letterbox& view);

  /// Graphics drawn in the last Draw (diagnostics).
  std::size_t Drawn() const { return _drawn; }

 private:
  void DrawTree(const GameObject& object);
  void DrawImage(const Image& image, const OutputFrame& frame);
  void DrawRadial(const Image& image, const Transform& transform);
  /// Clips to `clip` (game screen pixels) within the view, or to the view without one; false
  /// when nothing of it is on the output.
  bool ClipTo(const std::optional<Rect>& clip);
  Vector2 ToOutput(const Transform& transform, Vector2 local) const;

  SDL_Renderer& _renderer;
  SpritePainter& _painter;
  SpriteTextures& _sprites;
  TextTextures& _texts;
  Letterbox _view;
  std::vector<const Canvas*> _canvases;
  std::optional<SDL_Rect> _clip;  // set on the renderer now
  std::size_t _drawn = 0;
};

}  // namespace hopscape::sdl
