#pragma once
// Resources: the engine's resource loader. Assets are found by a path relative to the resources
// root ("Sprites/Goat/Run", "Data/Stage"), written with '/' and without a file extension:
// templates are the builders registered under their path (Templates); sprites, texts and data are
// files. "All assets under a path" are those of one folder, sorted by name (templates: every one
// at or under the folder, in path order).
//
// A path never leads out of the root: an absolute path, a ".." part or a symlink pointing outside
// is refused with a warning. A missing asset is none, never an error; a file that cannot be read
// as its type is none with a warning naming it. Main thread only.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/JsonAsset.h"
#include "platform/engine/TextAsset.h"
#include "platform/render/Sprite.h"

namespace hopscape {

class Template;

class Resources {
 public:
  /// Makes `root` the folder paths are read from; once at start-up, before the first load (tests
  /// point it at a folder they fill).
  static void SetRoot(std::filesystem::path root);
  /// The resources root: as set, else the build's assets folder.
  static const std::filesystem::path& Root();

  /// The template registered at `path`, or null.
  static const Template* LoadTemplate(std::string_view path);
  /// Every template at or under the folder `path`, in path order.
  static std::vector<const Template*> LoadAllTemplates(std::string_view path);

  /// The text file `path` + ".txt", else `path` + ".json".
  static std::optional<TextAsset> LoadText(std::string_view path);
  /// Every ".txt" and ".json" file in the folder `path`.
  static std::vector<TextAsset> LoadAllTexts(std::string_view path);

  /// The JSON file `path` + ".json", parsed; none when missing or malformed.
  static std::optional<JsonAsset> LoadJson(std::string_view path);
  /// Every well-formed ".json" file in the folder `path`.
  static std::vector<JsonAsset> LoadAllJson(std::string_view path);

  /// The sprite of the SVG file `path` + ".svg".
  static std::optional<Sprite> LoadSprite(std::string_view path);
  /// The sprite sheet at the folder `path`: a sprite for every readable ".svg" file in it.
  static std::vector<Sprite> LoadAllSprites(std::string_view path);
};

}  // namespace hopscape
