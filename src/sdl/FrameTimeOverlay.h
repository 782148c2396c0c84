#pragma once
// FrameTimeOverlay: the frame-time readout (F3) in the view's top-left corner: milliseconds
// between frames, frames per second, and the game's own work per frame. Its line is rewritten a
// few times a second, so the text is not rendered again every frame.

#include <SDL.h>

#include <string>

#include "sdl/FrameStats.h"
#include "sdl/Letterbox.h"

namespace hopscape::sdl {

class TextTextures;

class FrameTimeOverlay {
 public:
  /// Seconds between rewrites of the line.
  static constexpr double RefreshEvery = 0.25;

  bool Visible() const { return _visible; }
  void Toggle() { _visible = !_visible; }
  void SetVisible(bool visible) { _visible = visible; }

  /// One frame's timings (see FrameStats::Add).
  void Add(double interval, double work);
  FrameStats& Stats() { return _stats; }
  /// The line shown now.
  const std::string& Line() const { return _line; }

  /// Draws the readout when visible.
  void Draw(SDL_Renderer& renderer, TextTextures& texts, const Letterbox& view);

 private:
  FrameStats _stats;
  std::string _line;
  double _sinceRewrite = RefreshEvery;
  bool _visible = false;
};

}  // namespace hopscape::sdl
