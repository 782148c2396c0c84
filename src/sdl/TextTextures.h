#pragma once
// TextTextures: draws UI texts. Each fragment of a text's layout is rendered once with SDL2_ttf,
// in white (and its outline, in white, when the text has one), at the pixel size it has on the
// output, and kept as a texture; colours, fades and moves only change how the texture is drawn.
// A fragment is rendered again when its words, face or outline change, or when its pixel size
// has changed and held for SpriteTextures::SettleFrames frames (a scale tween draws the old
// texture scaled meanwhile). Texts not drawn for a while give their textures back.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/ui/Fonts.h"
#include "sdl/QuadPlacement.h"
#include "sdl/SdlPtr.h"
#include "sdl/TurnedTexture.h"

namespace hopscape {
class Text;
}

namespace hopscape::sdl {

class TextTextures {
 public:
  /// Largest pixel size text is rendered at; larger text is drawn scaled.
  static constexpr int LargestPixelSize = 512;

  explicit TextTextures(SDL_Renderer& renderer);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  /// Draws `text`, whose own space lands on the output as `frame`.
  void Draw(const Text& text, const OutputFrame& frame);
  /// Draws one line of plain text with its top-left corner at `topLeft` (output pixels); `id`
  /// names the label so its texture is kept between frames.
  void DrawLabel(std::uint64_t id, std::string_view line, int pixelSize, const Color& colour, Vector2 topLeft);

  /// Ends a frame: forgets the texts that were not drawn for a while.
  void EndFrame();

  /// Fragments rendered so far (tests and benchmarks check caching with it).
  std::uint64_t RenderCount() const { return _renders; }

 private:
  struct Fragment {
    std::string Words;
    FontStyle Style = FontStyle::Normal;
    int Outline = 0;  // pixels, at the rendered size
    int Size = 0;     // pixel size rendered at
    TexturePtr Fill;
    TexturePtr Edge;  // the outline, when there is one
    TurnedTexture TurnedFill, TurnedEdge;  // kept turned for a tilted text (software renderer)
    int Width = 0, Height = 0;
    bool Tried = false;   // rendered at least once; a failure is not tried again every frame
    int WaitingSize = 0;  // a new pixel size, and since when it holds
    std::uint64_t WaitingSince = 0;
  };
  struct Entry {
    std::vector<Fragment> Fragments;
    std::uint64_t LastDrawn = 0;
  };

  /// Brings `f` up to date for the words, face and sizes wanted; false when nothing can be drawn.
  bool Refresh(Fragment& f, std::string_view words, FontStyle style, int size, int outline);
  void Render(Fragment& f, std::string_view words, FontStyle style, int size, int outline);
  TTF_Font* Font(FontStyle style, int size, int outline);
  TexturePtr Upload(SDL_Surface* surface);

  SDL_Renderer& _renderer;
  bool _ready = false;
  bool _turnOnce = false;  // a software renderer with target textures: tilted texts are turned once
  bool _warned[2] = {false, false};
  std::map<std::tuple<int, int, int>, FontPtr> _fonts;  // (style, size, outline)
  std::unordered_map<std::uint64_t, Entry> _texts;
  std::unordered_map<std::uint64_t, Entry> _labels;
  std::uint64_t _frame = 1;
  std::uint64_t _renders = 0;
};

}  // namespace hopscape::sdl
