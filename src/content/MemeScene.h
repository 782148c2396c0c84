#pragma once
// The additive scene "Meme": the backdrop of a meme's flight and the MemeController with its
// paths, read from assets/Meme/Meme.json.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "content/StageLayout.h"

namespace hopscape::content {

inline constexpr std::string_view MEME_SCENE = "Meme";

struct MemeFlight {
  /// Hue cycles per second of game time.
  float ColorSpeed = 2;
  /// The goat's and the camera's path of each of the four parts, world points.
  std::array<std::vector<Vector3>, 4> GoatPaths;
  std::array<std::vector<Vector3>, 4> CameraPaths;
  std::vector<StageDecor> Decor;
};

/// The flight at "Meme/Meme", or none with `fault` set.
std::optional<MemeFlight> ReadMemeFlight(const nlohmann::json& json, std::string& fault);

/// Registers the scene builder of "Meme".
void RegisterMemeScene();

}  // namespace hopscape::content
