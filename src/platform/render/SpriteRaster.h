#pragma once
// SpriteRaster: sprites turned into pixels at the size they are drawn. SVG art scales to any
// resolution, so the front end asks for each sprite at its on-screen pixel size; the world's
// SpriteRasterCache rasterises each (sprite, size) once and keeps the pixels until cleared.
// Works without a window (nothing here needs a display). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/World.h"
#include "platform/render/Sprite.h"

namespace hopscape {

/// An image in memory: Width x Height pixels, rows from the top, 4 bytes per pixel in the order
/// red, green, blue, alpha, alpha not premultiplied.
struct PixelBuffer {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;

  /// The pixel at column x, row y (from the top-left) as a colour; transparent black outside.
  Color At(int x, int y) const;
};

/// Largest side, pixels, a sprite is rasterised at: beyond it a request is refused.
inline constexpr int MAX_RASTER_SIDE = 8192;

/// Rasterises the SVG document `svgText` at exactly width x height pixels, stretching when the
/// proportions differ from the document's; none, with a warning naming `what`, when the text is
/// not an SVG that can be drawn or a side is not in 1..MaxRasterSide.
std::optional<PixelBuffer> RasteriseSvg(std::string_view svgText, int width, int height, std::string_view what);

/// Rasterises the area of `sprite` shown (Sprite::Area) at width x height pixels: the file is
/// drawn at the scale that makes that area this size, and the area is cut out. None, with a
/// warning, when the file is missing or unreadable, the sprite has no area, or a size is refused.
std::optional<PixelBuffer> RasteriseSprite(const Sprite& sprite, int width, int height);

/// The world's rasterised sprites, each (file, area, size) drawn once.
class SpriteRasterCache final : public WorldSystem {
 public:
  explicit SpriteRasterCache(World&) {}

  /// The current world's cache, built on first use.
  static SpriteRasterCache& Current() { return World::Current().GetSystem<SpriteRasterCache>(); }

  /// The pixels of `sprite` at width x height, rasterised on the first request for that size and
  /// the same buffer afterwards; null when it cannot be rasterised (remembered too, so a bad file
  /// is not read again every frame). Pointers stay valid until Clear or the world ends.
  const PixelBuffer* Get(const Sprite& sprite, int width, int height);

  /// Number of sizes held, failures included (tests and diagnostics).
  std::size_t Size() const { return _entries.size(); }
  /// Drops every buffer (a restart, memory pressure); earlier pointers become invalid.
  void Clear() { _entries.clear(); }

 private:
  struct Key {
    std::string File;
    Rect Area;
    int Width;
    int Height;
  };
  // Looked up every drawn frame, so finding an entry builds no string.
  struct KeyView {
    std::string_view File;
    Rect Area;
    int Width;
    int Height;
  };
  struct KeyLess {
    using is_transparent = void;
    static auto Tie(const KeyView& k) {
      return std::tie(k.File, k.Area.x, k.Area.y, k.Area.width, k.Area.height, k.Width, k.Height);
    }
    static KeyView View(const Key& k) { return {k.File, k.Area, k.Width, k.Height}; }
    static KeyView View(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return Tie(View(a)) < Tie(View(b));
    }
  };
  std::map<Key, std::unique_ptr<const PixelBuffer>, KeyLess> _entries;
};

}  // namespace hopscape
