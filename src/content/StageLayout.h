#pragma once
// StageLayout: the geometry of a stage, read from assets/Stages/<name>.json: the camera's view,
// the bounds the camera keeps to, the start point and the solid blocks. A missing or broken file
// falls back to a plain floor between two walls, with a warning, so the game always has a stage.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Vector.h"
#include "platform/physics/Bounds2D.h"

namespace hopscape::content {

struct StageBlock {
  std::string Name;
  Vector2 Center{};  ///< world units
  Vector2 Size{1, 1};
  bool OneWay = false;
  /// A ramp filling the box instead of a block: rising to the right (+1) or to the left (-1); 0 is
  /// a plain block.
  int Slope = 0;
};

/// A picture of the stage: a sprite placed (and repeated along x) on a sorting layer, following
/// the camera by `Follow` (0 stays with the stage, 1 moves with the view).
struct StageDecor {
  std::string Sprite;
  Vector2 Position{};  ///< world units, of the first copy
  Vector2 Pivot{0.5f, 0.5f};
  float Scale = 1;
  std::string Layer = "Stage";
  int Order = 0;
  float Follow = 0;
  int Repeat = 1;
  float SpacingX = 0;  ///< world units between copies
};

/// A fixed gem point: a gem appears there `Delay` seconds after each round starts.
struct StageGemPoint {
  Vector2 Position{};  ///< world units
  float Delay = 0;     ///< seconds
};

struct StageLayout {
  /// Half the view's height, world units.
  float CameraSize = 9;
  Bounds2D Bounds{{-20, -3}, {20, 17}};
  /// Where the goat comes back to life, world units (its centre).
  Vector2 Start{0, 0.6f};
  std::vector<StageBlock> Blocks;
  std::vector<StageDecor> Decor;
  /// Where portals open, by spawn-point name ("E1FarLeft", ...), world units.
  std::map<std::string, Vector2, std::less<>> SpawnPoints;
  std::vector<StageGemPoint> GemPoints;
  /// Where the mystery box shows, world units (its centre).
  Vector2 MysteryBox{0, 2.5f};
};

/// Reads a list of pictures (the "decor" of a stage file) into `out`; false with `fault` naming
/// the first bad entry.
bool ReadDecor(const nlohmann::json& decor, std::vector<StageDecor>& out, std::string& fault);

/// The layout at "Stages/<name>".
StageLayout LoadStageLayout(std::string_view name);

/// Why the stage "Stages/<name>" cannot be played, naming its file and the first problem (missing,
/// not JSON, a field that does not fit, a spawn point the creeps need left out); empty when it
/// can. A stage without its file or its spawn points would be a round that never ends, so the
/// game checks this before it starts.
std::string StageFault(std::string_view name);

/// The floor and walls used when a stage file cannot be read.
StageLayout FallbackStageLayout();

}  // namespace hopscape::content
