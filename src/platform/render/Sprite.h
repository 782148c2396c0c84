#pragma once
// Sprite: a picture drawn from an SVG file. Loading reads only the file's size, as text, so a
// headless run never rasterises anything; the renderer turns the file into pixels when it first
// draws it. A sprite sheet is a folder of SVG files, and each sprite is named after its file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Vector.h"

namespace hopscape {

struct Sprite {
  /// The file's stem: reskinning finds the frames of a sheet by these names.
  std::string Name;
  /// The SVG file the picture is drawn from.
  std::filesystem::path File;
  /// Size of the picture in pixels.
  float Width = 0;
  float Height = 0;

  /// The sprite of an SVG file; none, with a warning logged, when the file cannot be read or is
  /// not an SVG with a usable size.
  static std::optional<Sprite> FromSvgFile(const std::filesystem::path& file);

  /// Pixel size of an SVG document, from its root element's `width` and `height` (px, pt, pc,
  /// mm, cm or in), completed or replaced by its `viewBox`; none when the text has no `svg` root
  /// element or no positive size.
  static std::optional<Vector2> ReadSvgSize(std::string_view svgText);
};

}  // namespace hopscape
