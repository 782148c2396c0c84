#pragma once
// Sprite: a picture drawn from an SVG file. Loading reads only the file's size, as text, so a
// headless run never rasterises anything; the renderer turns the file into pixels when it first
// draws it, at the size it draws it (SpriteRaster). A sprite sheet is a folder of SVG files, and
// each sprite is named after its file.
//
// Sizes: the picture is Width x Height pixels; the sprite shows its Area of it, and covers
// Area / PixelsPerUnit world units, placed so that its Pivot sits on its object's position.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Vector.h"
#include "platform/render/Rect.h"

namespace hopscape {

/// Largest SVG file read as a sprite: a hundred times the largest the game ships. A bigger file
/// would take seconds to parse on the main thread.
inline constexpr std::uintmax_t MAX_SVG_BYTES = 4u << 20;
/// Largest side of a sprite's document, pixels: beyond it a file is refused as not a sprite.
inline constexpr float MAX_SVG_SIDE = 32768;

struct Sprite {
  /// The file's stem: reskinning finds the frames of a sheet by these names.
  std::string Name;
  /// The SVG file the picture is drawn from.
  std::filesystem::path File;
  /// Size of the picture in pixels.
  float Width = 0;
  float Height = 0;
  /// The part of the picture shown, pixels from its top-left corner with y down (as in the file);
  /// an empty rectangle (zero width or height) means the whole picture.
  Rect TextureRect{};
  /// The point of the area that sits on the object's position, as a fraction of the area's size
  /// from its bottom-left corner: (0.5, 0.5) is the centre, (0.5, 0) the middle of the bottom edge.
  Vector2 Pivot{0.5f, 0.5f};
  /// Picture pixels per world unit; above 0.
  float PixelsPerUnit = 100;
  /// SVG text drawn in place of File when not empty: a picture built into the game (the stand-in
  /// for a missing file). It lives for the process.
  std::string_view Picture;

  /// The area of the picture shown, pixels (TextureRect, or the whole picture when it is empty).
  Rect Area() const;
  /// World units covered: the area's size divided by PixelsPerUnit (zero when that is not above 0).
  Vector2 WorldSize() const;
  /// The rectangle covered around the object's origin, world units, before the object's
  /// transform: its corner is -Pivot x WorldSize().
  Rect LocalRect() const;

  /// The sprite of an SVG file; none, with a warning logged naming the file, when it cannot be
  /// read, is larger than MAX_SVG_BYTES, or is not an SVG with a size up to MAX_SVG_SIDE a side.
  static std::optional<Sprite> FromSvgFile(const std::filesystem::path& file);
  /// A loud, unmistakable square (magenta and black checks, one world unit a side) drawn where
  /// the picture of `missing` should be, so a broken install shows rather than hides the gap.
  static Sprite StandIn(const std::filesystem::path& missing);

  /// Pixel size of an SVG document, from its root element's `width` and `height` (px, pt, pc,
  /// mm, cm or in), completed or replaced by its `viewBox`; none when the text has no `svg` root
  /// element or no positive size.
  static std::optional<Vector2> ReadSvgSize(std::string_view svgText);
};

/// How sprites are held once loaded: shared and unchanging (the resource cache hands these out).
using SpriteHandle = std::shared_ptr<const Sprite>;

}  // namespace hopscape
