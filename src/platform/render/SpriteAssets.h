#pragma once
// Sprites as resources: "Sprites/Goat/Run" is the SVG file Sprites/Goat/Run.svg under the
// resources root, and a sprite sheet is a folder of them. Resources knows nothing of sprites;
// this registers their file kind with it.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace hopscape {

class SpriteAssets {
 public:
  /// Registers the sprite file kind with Resources; the first Load does it too.
  static void Register();
  /// The sprite of the SVG file `path` + ".svg".
  static std::optional<Sprite> Load(std::string_view path);
  /// The sprite sheet at the folder `path`: a sprite for every readable ".svg" file in it.
  static std::vector<Sprite> LoadAll(std::string_view path);

  /// For sprites the game cannot do without: as Load, but a missing or unreadable file gives
  /// Sprite::StandIn and a warning naming the path (once per path for the process).
  static Sprite LoadOrStandIn(std::string_view path);
  /// As LoadAll, but an empty or missing sheet gives one stand-in frame and a warning (once).
  static std::vector<Sprite> LoadAllOrStandIn(std::string_view path);
};

}  // namespace hopscape
