#pragma once
// SpriteTextures: sprites as textures, rasterised from their SVG files at the size they are drawn
// (SpriteRaster), each size once, and kept until the texture budget needs the room.
//
// A sprite drawn at a size it has no texture for gets one at once the first time it shows. When
// a texture already exists (a camera zoom, a scale tween), the nearest one is drawn scaled until
// the new size has held for SettleFrames frames; only then is the sprite rasterised again, so a
// zoom does not rasterise every sprite every frame, and a sprite at rest is drawn pixel-sharp.
//
// Material effects that need per-pixel work (grey, a dissolve step, the shape for flashes and
// outlines) are variants of a texture, made from its pixels the first time they are asked for.
// Pixels are kept only for sprites that asked for a variant: backgrounds never hold them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRaster.h"
#include "sdl/PixelEffects.h"
#include "sdl/SdlPtr.h"

namespace hopscape::sdl {

class SpriteTextures {
 public:
  /// Frames a new size must hold before the sprite is rasterised at it.
  static constexpr int SettleFrames = 12;
  /// Bytes of texture pixels kept before the least recently drawn go.
  static constexpr std::size_t DefaultBudget = std::size_t{256} << 20;
  /// A texture found this far off the size asked for is not drawn scaled: the sprite is
  /// rasterised at once.
  static constexpr float MaxStretch = 2.0f;

  enum class Look : std::uint8_t {
    Colour,   ///< as drawn
    Grey,     ///< luminance only
    Shape,    ///< white with the sprite's alpha
    Outline,  ///< the shape grown by a radius, in white
  };
  struct Variant {
    Look What = Look::Colour;
    /// Dissolve step, 0..DissolveSteps (the last: whole).
    int Dissolve = DissolveSteps;
    /// Pixels the outline grows by.
    int Radius = 0;
  };

  /// One size of one sprite.
  struct Raster {
    int Width = 0;
    int Height = 0;
    /// Every pixel fully opaque: drawn whole and upright, it can be copied without blending.
    bool Opaque = false;
    TexturePtr Base;
    std::optional<PixelBuffer> Pixels;
    std::vector<std::uint8_t> Noise;
    std::map<std::uint32_t, TexturePtr> Variants;
    std::size_t Bytes = 0;
    std::uint64_t LastDrawn = 0;
  };

  SpriteTextures(SDL_Renderer& renderer, std::size_t budgetBytes = DefaultBudget);

  /// Starts the next frame; call once before drawing it.
  void NextFrame();
  /// The raster to draw `sprite` with when it covers `width` x `height` output pixels; null when
  /// the sprite cannot be rasterised (warned once).
  Raster* Pick(const Sprite& sprite, int width, int height);
  /// The texture of `raster` in `variant`; null when it cannot be made.
  SDL_Texture* Texture(const Sprite& sprite, Raster& raster, const Variant& variant);
  /// Lets the least recently drawn textures go until the budget holds (never this frame's).
  void Trim();

  /// Bytes of texture pixels held, and textures held (diagnostics).
  std::size_t Bytes() const { return _bytes; }
  std::size_t TextureCount() const;
  /// Sprites rasterised so far (benchmarks and tests check settling with it).
  std::uint64_t RasterisedCount() const { return _rasterised; }

 private:
  struct Pending {
    int Width = 0;
    int Height = 0;
    std::uint64_t First = 0;
    std::uint64_t Last = 0;
  };
  struct Entry {
    std::vector<std::unique_ptr<Raster>> Rasters;
    std::array<Pending, 4> Waiting{};
    bool Failed = false;
  };
  struct Key {
    std::string File;
    Rect Area;
  };
  struct KeyView {
    std::string_view File;
    Rect Area;
  };
  struct KeyLess {
    using is_transparent = void;
    static auto Tie(const KeyView& k) { return std::tie(k.File, k.Area.x, k.Area.y, k.Area.width, k.Area.height); }
    static KeyView View(const Key& k) { return {k.File, k.Area}; }
    static KeyView View(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return Tie(View(a)) < Tie(View(b));
    }
  };

  Raster* Rasterise(const Sprite& sprite, Entry& entry, int width, int height);
  /// True once `width` x `height` has been asked for SettleFrames frames in a row.
  bool Settled(Entry& entry, int width, int height);
  TexturePtr Upload(const PixelBuffer& pixels);
  bool EnsurePixels(const Sprite& sprite, Raster& raster);

  SDL_Renderer& _renderer;
  std::size_t _budget;
  int _maxSide;
  std::size_t _bytes = 0;
  std::uint64_t _frame = 1;
  std::uint64_t _rasterised = 0;
  std::map<Key, Entry, KeyLess> _entries;
};

}  // namespace hopscape::sdl
