/*
 * Reads a stage's set pieces from JSON and builds them as objects under one "SetPieces" root.
 * Loading gives nothing if the file is missing or any value is bad; within a valid file each
 * section and field may be left out, and the struct's defaults apply. Building needs the finished
 * StageLayout, whose block names and sizes place the gondola areas, and the SpawnScript, which
 * supplies a spawn point for the meme trigger. The trigger areas share the PLAYER_TRIGGERS layer,
 * and its collision rules are set before they are created.
 */
#include "content/StageSetPieces.h"

#include <nlohmann/json.hpp>

#include "content/Looks.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonAsset.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "content/TemplateParts.h"
#include "pickups/GondolaSounds.h"
#include "pickups/GondolaTriggers.h"
#include "pickups/MemeBlocker.h"
#include "pickups/MemeTrigger.h"
#include "pickups/PartyMode.h"
#include "spawning/EnemySpawnLocation.h"
#include "spawning/SpawnLocation.h"
#include "spawning/SpawnScript.h"

namespace hopscape::content {

namespace {

constexpr std::string_view MEME_TUNE = "Sounds/Music/Meme";

// Matches the exact name, case included; an unknown name gives no value, which Read reports as a
// fault.
std::optional<SpawnLocation> SpawnLocationNamed(std::string_view name) {
  for (const SpawnLocation location : ALL_SPAWN_LOCATIONS)
    if (SpawnLocationName(location) == name) return location;
  return std::nullopt;
}

// An absent key counts as success and leaves the default in `out`, unlike Number in the stage
// layout reader, where it counts as failure. The test is written as "not above 0" so that NaN
// would fail as well as 0 and negatives.
bool Positive(const nlohmann::json& object, const char* key, float& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number() || !(it->get<float>() > 0)) return false;
  out = it->get<float>();
  return true;
}

// Like Positive, but takes any number, negative ones included; a caller that needs a range must
// check it afterwards.
bool Coordinate(const nlohmann::json& object, const char* key, float& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}

std::optional<StageSetPieces> Read(const nlohmann::json& json, std::string& fault) {
  StageSetPieces pieces;
  // Sets the reason, then yields the empty result. An empty object passes: it means every piece
  // with its default values.
  if (!json.is_object()) return fault = "it is not a JSON object", std::nullopt;
  if (const auto meme = json.find("memeTrigger"); meme != json.end()) {
    if (!meme->is_object() || !Coordinate(*meme, "x", pieces.MemeTriggerAt.x) || !Coordinate(*meme, "y", pieces.MemeTriggerAt.y) ||
        !Positive(*meme, "size", pieces.MemeTriggerSize) || !Positive(*meme, "spriteScale", pieces.MemeTriggerSpriteScale))
      return fault = "'memeTrigger' should hold numbers x and y and a size and spriteScale above 0", std::nullopt;
    if (meme->contains("sprite")) {
      if (!(*meme)["sprite"].is_string()) return fault = "'memeTrigger.sprite' should be a sprite path", std::nullopt;
      pieces.MemeTriggerSprite = (*meme)["sprite"].get<std::string>();
    }
    if (const auto ball = meme->find("party"); ball != meme->end()) {
      DiscoBall& b = pieces.Ball;
      // Just the z part of the swing comes from the file; x and y keep their defaults. The times
      // go through Coordinate because 0 is a valid value for them, so the negative ones have to be
      // caught at the end of the condition. The pulse is a scale factor and must be above 0.
      if (!ball->is_object() || !Coordinate(*ball, "swingDegrees", b.Swing.z) || !Coordinate(*ball, "swingSeconds", b.SwingSeconds) ||
          !Positive(*ball, "pulse", b.Pulse) || !Coordinate(*ball, "pulseSeconds", b.PulseSeconds) ||
          !Coordinate(*ball, "knockEvery", b.KnockEvery) || !Coordinate(*ball, "knockGap", b.KnockGap) || b.SwingSeconds < 0 ||
          b.PulseSeconds < 0 || b.KnockEvery < 0 || b.KnockGap < 0)
        return fault = "'memeTrigger.party' should hold numbers (seconds not below 0, a pulse above 0)", std::nullopt;
    }
    if (meme->contains("lastEnemySpawn")) {
      const auto& name = (*meme)["lastEnemySpawn"];
      // A value that is not a string becomes "no location" too, so the single check below covers
      // both a wrong type and an unknown name.
      const std::optional<SpawnLocation> location =
          name.is_string() ? SpawnLocationNamed(name.get<std::string>()) : std::nullopt;
      if (!location) return fault = "'memeTrigger.lastEnemySpawn' should name a spawn point", std::nullopt;
      pieces.LastEnemySpawn = *location;
    }
  }
  if (const auto blocker = json.find("memeBlocker"); blocker != json.end())
    if (!blocker->is_object() || !Positive(*blocker, "width", pieces.MemeBlockerSize.x) ||
        !Positive(*blocker, "height", pieces.MemeBlockerSize.y))
      return fault = "'memeBlocker' should hold a width and a height above 0", std::nullopt;
  if (const auto gondolas = json.find("gondolas"); gondolas != json.end()) {
    GondolaAreas& g = pieces.Gondolas;
    // The touch offset may be negative, as its default of -0.15 is, so it does not go through
    // Positive like the sizes.
    if (!gondolas->is_object() || !Positive(*gondolas, "surfaceHeight", g.SurfaceHeight) ||
        !Positive(*gondolas, "zoneHeight", g.ZoneHeight) || !Positive(*gondolas, "touchWidth", g.TouchSize.x) ||
        !Positive(*gondolas, "touchHeight", g.TouchSize.y) || !Coordinate(*gondolas, "touchOffsetY", g.TouchOffsetY))
      return fault = "'gondolas' should hold heights and widths above 0 and a number touchOffsetY", std::nullopt;
  }
  return pieces;
}

/// A trigger area only the goat sets off.
template <class T>
T& AddArea(GameObject& parent, const std::string& name, Vector2 center, Vector2 size) {
  auto& object = GameObject::Create(name, &parent.GetTransform());
  // The layer is what limits the area to the goat: BuildStageSetPieces turns off this layer's
  // collisions with all others but PLAYER. On another layer the box would follow that layer's
  // rules instead.
  object.SetLayer(Layers::PLAYER_TRIGGERS);
  object.GetTransform().SetPosition({center.x, center.y, 0});
  object.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = size, .IsTrigger = true});
  return object.AddComponent<T>();
}

// Puts one pair of sounds on the root, shared by the gondolas, then gives each gondola block three
// trigger areas of its own.
void BuildGondolaAreas(GameObject& root, const StageLayout& layout, const GondolaAreas& areas) {
  auto& sounds = root.AddComponent<GondolaSounds>();
  sounds.EnterSound = &AddSound(root, "GondolaEnter", "Sounds/Effects/GondolaEnter");
  sounds.TouchSound = &AddSound(root, "GondolaBounce", "Sounds/Effects/Bounce");
  for (const StageBlock& block : layout.Blocks) {
    // The name prefix in the stage file is the sole link between a block and its areas; renaming
    // the block there removes them without a warning.
    if (!block.Name.starts_with("Gondola")) continue;
    // Surface and zone both start at the block's top and reach upwards, so with the default
    // heights the surface lies inside the zone. For a block centred at y 5 and 1 high, the top is
    // 5.5: the surface is centred at 5.65 and covers 5.5 to 5.8, the zone is centred at 8 and
    // covers 5.5 to 10.5.
    const float top = block.Center.y + 0.5f * block.Size.y;
    auto& gondola = GameObject::Create(block.Name + "Areas", &root.GetTransform());
    AddArea<GondolaTopSurfaceTrigger>(gondola, "TopSurface", {block.Center.x, top + 0.5f * areas.SurfaceHeight},
                                      {block.Size.x, areas.SurfaceHeight});
    AddArea<GondolaTopZoneTrigger>(gondola, "TopZone", {block.Center.x, top + 0.5f * areas.ZoneHeight},
                                   {block.Size.x, areas.ZoneHeight});
    // Placed from the block's centre, not its top, and with a size of its own: for the same block
    // it is centred at 4.85 and covers 4.55 to 5.15, whatever the block's width.
    AddArea<GondolaTouchEventTrigger>(gondola, "Touch", {block.Center.x, block.Center.y + areas.TouchOffsetY}, areas.TouchSize);
  }
}

// Returns a source in any case. If the tune cannot be loaded it has no clip, and if the mixer has
// no "Music" group its output is left unset.
AudioSource& AddTune(GameObject& parent) {
  auto& source = GameObject::Create("MemeTune", &parent.GetTransform()).AddComponent<AudioSource>();
  if (std::optional<AudioClip> clip = AudioClips::Load(MEME_TUNE)) source.SetClip(std::move(*clip));
  const std::vector<AudioMixerGroup*> music = AudioMixer::Main().FindMatchingGroups("Music");
  if (!music.empty()) source.SetOutputAudioMixerGroup(music.front());
  return source;
}

// Creates the trigger with its tune and picture, then the blocker as a separate object at the same
// point. Both hang under the root, so neither is a child of the other.
void BuildMeme(GameObject& root, const StageSetPieces& pieces, const SpawnScript& spawns, GameObject* mainUI) {
  const Vector3 at{pieces.MemeTriggerAt.x, pieces.MemeTriggerAt.y, 0};
  const float size = pieces.MemeTriggerSize;
  auto& object = GameObject::Create("MemeTrigger", &root.GetTransform());
  object.SetLayer(Layers::PLAYER_TRIGGERS);
  object.GetTransform().SetPosition(at);
  object.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {size, size}, .IsTrigger = true});
  auto& trigger = object.AddComponent<MemeTrigger>();
  trigger.StartSource = &AddTune(object);
  // The file names a spawn location by enum value; the script turns it into the location object of
  // the stage being built.
  trigger.LastEnemySpawn = spawns.Location(pieces.LastEnemySpawn);
  trigger.MainUI = mainUI;
  // The picture sits on a child object, so its scale, 0.6 by default, does not shrink the trigger
  // box on the parent.
  auto& sprite = GameObject::Create("Sprite", &object.GetTransform());
  sprite.GetTransform().SetLocalScale({pieces.MemeTriggerSpriteScale, pieces.MemeTriggerSpriteScale, 1});
  auto& renderer = sprite.AddComponent<SpriteRenderer>(LoadLook(pieces.MemeTriggerSprite));
  renderer.SetSortingLayerName("Stage");
  renderer.SetSortingOrder(2);
  // The disco ball sways on its string, throbs and now and then gets knocked about.
  auto& party = sprite.AddComponent<PartyMode>();
  party.Rotation = pieces.Ball.Swing;
  party.RotationDuration = pieces.Ball.SwingSeconds;
  party.Scale = pieces.Ball.Pulse;
  party.ScaleDuration = pieces.Ball.PulseSeconds;
  party.KnockFrequency = pieces.Ball.KnockEvery;
  party.KnockGap = pieces.Ball.KnockGap;

  auto& blocker = GameObject::Create("MemeBlocker", &root.GetTransform());
  blocker.SetLayer(Layers::PLATFORMS);
  blocker.GetTransform().SetPosition(at);
  // Not marked as a trigger, and on the platforms' layer, unlike the box it surrounds. With the
  // default sizes of 1.4 and 1 it reaches (1.4 - 1) / 2 = 0.2 units beyond the trigger on each
  // side; a blocker smaller than the trigger would leave the trigger's edges uncovered.
  blocker.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = pieces.MemeBlockerSize});
  blocker.AddComponent<MemeBlocker>();
}

}  // namespace

// No value means the caller has nothing to build; the reason has already been logged. The preset
// text stands for a file that could not be loaded, and Read overwrites it when it finds a fault.
std::optional<StageSetPieces> LoadStageSetPieces(std::string_view stage) {
  const std::string path = "Stages/" + std::string(stage) + "SetPieces";
  const std::optional<JsonAsset> asset = Resources::LoadJson(path);
  std::string fault = "it is missing or not valid JSON";
  if (asset)
    if (std::optional<StageSetPieces> pieces = Read(asset->Value, fault)) return pieces;
  Log::Warning("Stage: " + path + ".json cannot be used (" + fault + "); the stage has no gondola areas and no meme");
  return std::nullopt;
}

void BuildStageSetPieces(const StageSetPieces& pieces, const StageLayout& layout, const SpawnScript& spawns,
                         GameObject* mainUI) {
  // The areas hear the goat and nothing else.
  Physics2D& physics = Physics2D::Current();
  // The last argument says whether to ignore the pair, so PLAYER gets false and each other layer
  // true. The loop includes PLAYER_TRIGGERS itself, which keeps overlapping areas such as a
  // gondola's surface and zone from setting each other off. The rule holds for the whole layer in
  // the current physics world, not just for these objects.
  for (int other = 0; other < Layers::COUNT; ++other)
    physics.IgnoreLayerCollision(Layers::PLAYER_TRIGGERS, other, other != Layers::PLAYER);
  auto& root = GameObject::Create("SetPieces");
  BuildGondolaAreas(root, layout, pieces.Gondolas);
  BuildMeme(root, pieces, spawns, mainUI);
}

}  // namespace hopscape::content
