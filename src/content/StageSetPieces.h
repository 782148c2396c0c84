#pragma once
// The stage's set pieces, read from assets/Stages/<stage>SetPieces.json: the gondolas' trigger
// areas, and the meme trigger high above the stage with the blocker around it. A missing or
// broken file leaves them out, with a warning: the stage plays without them.

#include <optional>
#include <string>
#include <string_view>

#include "content/StageLayout.h"
#include "spawning/SpawnLocation.h"

namespace hopscape {
class GameObject;
class SpawnScript;
}  // namespace hopscape

namespace hopscape::content {

struct GondolaAreas {
  float SurfaceHeight = 0.3f;
  float ZoneHeight = 5;
  Vector2 TouchSize{2.4f, 0.6f};
  float TouchOffsetY = -0.15f;
};

/// How the meme trigger's disco ball moves (PartyMode scene values; 0 seconds: not at all).
struct DiscoBall {
  Vector3 Swing{0, 0, 8};  ///< degrees
  float SwingSeconds = 1.4f;
  float Pulse = 1.08f;
  float PulseSeconds = 0;  ///< a knock takes over the scale, so the ball throbs or is knocked
  float KnockEvery = 3;
  float KnockGap = 0.15f;
};

struct StageSetPieces {
  Vector2 MemeTriggerAt{0, 17.4f};
  float MemeTriggerSize = 1;
  std::string MemeTriggerSprite = "Sprites/Pickups/MemeTrigger";
  float MemeTriggerSpriteScale = 0.6f;
  DiscoBall Ball;
  SpawnLocation LastEnemySpawn = SpawnLocation::E2MidCenter;
  Vector2 MemeBlockerSize{1.4f, 1.4f};
  GondolaAreas Gondolas;
};

/// The set pieces at "Stages/<stage>SetPieces", or none (with a warning).
std::optional<StageSetPieces> LoadStageSetPieces(std::string_view stage);

/// Builds the set pieces onto the stage being built: `layout` gives the gondolas (its blocks named
/// "Gondola..."), `spawns` the spawn point of the creep after a meme, `mainUI` what a meme hides
/// besides the HUD (or null).
void BuildStageSetPieces(const StageSetPieces& pieces, const StageLayout& layout, const SpawnScript& spawns,
                         GameObject* mainUI);

}  // namespace hopscape::content
