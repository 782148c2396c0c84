#pragma once
// Renderer: draws one frame of the current world into an SDL renderer: black bars around the
// view, the stage through the main camera, the canvases over it, and the frame-time overlay on
// top; and writes what it drew to a PNG file. Works with any SDL render driver, the software one
// included, and without a display (the offscreen video driver).

#include <SDL.h>

#include <filesystem>
#include <string>

#include "sdl/CanvasPainter.h"
#include "sdl/FrameTimeOverlay.h"
#include "sdl/Letterbox.h"
#include "sdl/SpritePainter.h"
#include "sdl/SpriteTextures.h"
#include "sdl/TextTextures.h"
#include "sdl/WorldPainter.h"

namespace hopscape::sdl {

class Renderer {
 public:
  /// Draws into `renderer`, which must outlive this object.
  explicit Renderer(SDL_Renderer& renderer);

  /// Draws the current world into `view` (the rest of the output is black). Does not present.
  void Draw(const Letterbox& view);
  /// Writes the output as drawn by the last Draw (call it before presenting) as a PNG; false,
  /// with an error logged, when it cannot be read back or written.
  bool SavePng(const std::filesystem::path& file) const;

  /// The render driver's name ("software", "opengl", ...).
  std::string DriverName() const;
  FrameTimeOverlay& Overlay() { return _overlay; }
  SpriteTextures& Sprites() { return _sprites; }
  TextTextures& Texts() { return _texts; }
  /// Sprites and graphics drawn in the last frame (diagnostics).
  std::size_t SpritesDrawn() const { return _world.Drawn(); }
  std::size_t GraphicsDrawn() const { return _canvases.Drawn(); }

 private:
  SDL_Renderer& _renderer;
  SpriteTextures _sprites;
  SpritePainter _painter;
  TextTextures _texts;
  WorldPainter _world;
  CanvasPainter _canvases;
  FrameTimeOverlay _overlay;
};

}  // namespace hopscape::sdl
