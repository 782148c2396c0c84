/*
 * Turns a stage's JSON file into a StageLayout, all or nothing: Read stops at the first field that
 * does not fit and puts the reason in `fault`. LoadStageLayout and StageFault share that reader
 * but treat a failure differently. The first logs the reason and returns the fallback floor, the
 * second returns the reason as text. StageFault is also the stricter of the two, since it asks for
 * each known spawn location by name, which Read does not.
 */
#include "content/StageLayout.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonAsset.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "spawning/SpawnLocation.h"

namespace hopscape::content {

namespace {

// Returns false both for an absent key and for a value that is not a number, leaving `out` as it
// was. Optional fields therefore need a `contains` test first, or leaving them out would count as
// a fault.
bool Number(const nlohmann::json& object, const char* key, float& out) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return false;
  out = it->get<float>();
  return true;
}

/// Reads the layout, or names the first fault.
std::optional<StageLayout> Read(const nlohmann::json& json, std::string& fault) {
  StageLayout layout;
  layout.Blocks.clear();
  // The comma expression sets `fault` first and then yields the empty result; the returns below
  // use the same form.
  if (!json.is_object()) return fault = "it is not a JSON object", std::nullopt;
  // Optional: without the key the struct's default of 9 stays, but a key with a bad value rejects
  // the whole file.
  if (json.contains("cameraSize") && (!Number(json, "cameraSize", layout.CameraSize) || layout.CameraSize <= 0))
    return fault = "'cameraSize' should be a number above 0", std::nullopt;
  // Required, although StageLayout has default bounds: those serve the fallback layout. The
  // comparisons are strict, so minX 5 with maxX 5 is refused as an area without width.
  const auto bounds = json.find("bounds");
  if (bounds == json.end() || !bounds->is_object() || !Number(*bounds, "minX", layout.Bounds.Min.x) ||
      !Number(*bounds, "minY", layout.Bounds.Min.y) || !Number(*bounds, "maxX", layout.Bounds.Max.x) ||
      !Number(*bounds, "maxY", layout.Bounds.Max.y) || layout.Bounds.Min.x >= layout.Bounds.Max.x ||
      layout.Bounds.Min.y >= layout.Bounds.Max.y)
    return fault = "'bounds' should hold minX < maxX and minY < maxY", std::nullopt;
  const auto start = json.find("start");
  if (start == json.end() || !start->is_object() || !Number(*start, "x", layout.Start.x) || !Number(*start, "y", layout.Start.y))
    return fault = "'start' should hold x and y", std::nullopt;
  const auto blocks = json.find("blocks");
  if (blocks == json.end() || !blocks->is_array() || blocks->empty())
    return fault = "'blocks' should be a list of at least one block", std::nullopt;
  for (std::size_t i = 0; i < blocks->size(); ++i) {
    const nlohmann::json& b = (*blocks)[i];
    StageBlock block;
    // A block without a name, or with one that is not a string, is called after its index, such as
    // "Block0". The name matters beyond messages: the set pieces find the gondolas by their
    // blocks' name prefix.
    block.Name = "Block" + std::to_string(i);
    if (b.is_object() && b.contains("name") && b["name"].is_string()) block.Name = b["name"].get<std::string>();
    // The name lookup above runs before this check, which is why it tests `is_object` for itself.
    if (!b.is_object() || !Number(b, "x", block.Center.x) || !Number(b, "y", block.Center.y) ||
        !Number(b, "width", block.Size.x) || !Number(b, "height", block.Size.y) || block.Size.x <= 0 || block.Size.y <= 0)
      return fault = "block " + std::to_string(i) + " should hold x, y and a width and height above 0", std::nullopt;
    // Without the key Slope stays 0, a plain block. The type test comes before the comparisons, so
    // a number or null is reported like a misspelt word.
    if (b.contains("slope")) {
      const auto& slope = b["slope"];
      if (!slope.is_string() || (slope != "up" && slope != "down"))
        return fault = "block " + std::to_string(i) + ": 'slope' should be \"up\" (rising to the right) or \"down\"", std::nullopt;
      block.Slope = slope == "up" ? 1 : -1;
    }
    if (b.contains("oneWay")) {
      if (!b["oneWay"].is_boolean()) return fault = "block " + std::to_string(i) + ": 'oneWay' should be true or false", std::nullopt;
      block.OneWay = b["oneWay"].get<bool>();
    }
    layout.Blocks.push_back(std::move(block));
  }
  // Optional here, and names are not compared with the known spawn locations. A file without the
  // section still reads, with an empty map, and it is StageFault that reports the gap.
  if (const auto points = json.find("spawnPoints"); points != json.end()) {
    if (!points->is_object()) return fault = "'spawnPoints' should map names to points", std::nullopt;
    for (const auto& [name, point] : points->items()) {
      Vector2 at;
      if (!point.is_object() || !Number(point, "x", at.x) || !Number(point, "y", at.y))
        return fault = "spawn point '" + name + "' should hold x and y", std::nullopt;
      layout.SpawnPoints.emplace(name, at);
    }
  }
  if (const auto gems = json.find("gemPoints"); gems != json.end()) {
    if (!gems->is_array()) return fault = "'gemPoints' should be a list of points", std::nullopt;
    for (std::size_t i = 0; i < gems->size(); ++i) {
      const nlohmann::json& g = (*gems)[i];
      StageGemPoint point;
      // The delay may be left out, which means 0, but a negative one fails the file.
      if (!g.is_object() || !Number(g, "x", point.Position.x) || !Number(g, "y", point.Position.y) ||
          (g.contains("delay") && (!Number(g, "delay", point.Delay) || point.Delay < 0)))
        return fault = "gem point " + std::to_string(i) + " should hold x, y and a delay of at least 0", std::nullopt;
      layout.GemPoints.push_back(point);
    }
  }
  // The box may be left out as a whole, keeping its default place; once present it needs both x
  // and y.
  if (const auto box = json.find("mysteryBox"); box != json.end()) {
    if (!box->is_object() || !Number(*box, "x", layout.MysteryBox.x) || !Number(*box, "y", layout.MysteryBox.y))
      return fault = "'mysteryBox' should hold x and y", std::nullopt;
  }
  // ReadDecor has already written the reason into `fault`, so there is nothing to add here.
  if (const auto decor = json.find("decor"); decor != json.end())
    if (!ReadDecor(*decor, layout.Decor, fault)) return std::nullopt;
  return layout;
}

}  // namespace

// Appends to `out` without clearing it. On a bad entry the ones before it have already been added,
// so a caller should drop the list when this returns false, as Read does with its whole layout.
bool ReadDecor(const nlohmann::json& decor, std::vector<StageDecor>& out, std::string& fault) {
  if (!decor.is_array()) return fault = "'decor' should be a list", false;
  for (std::size_t i = 0; i < decor.size(); ++i) {
    const nlohmann::json& d = decor[i];
    StageDecor item;
    const std::string which = "decor " + std::to_string(i);
    if (!d.is_object() || !d.contains("sprite") || !d["sprite"].is_string() || !Number(d, "x", item.Position.x) ||
        !Number(d, "y", item.Position.y))
      return fault = which + " should hold a sprite path, x and y", false;
    item.Sprite = d["sprite"].get<std::string>();
    // Read as a float because Number yields floats, then cut to a whole number below: 2.7 gives 2
    // copies. The 1..100 check comes before the cast, so at least one copy remains.
    float repeat = 1;
    // Each line passes when its key is absent, keeping the default, or when the value is a number
    // in range. The checks share one message, so the fault names the entry but not which field was
    // wrong.
    const bool numbersOk = (!d.contains("pivotX") || Number(d, "pivotX", item.Pivot.x)) &&
                           (!d.contains("pivotY") || Number(d, "pivotY", item.Pivot.y)) &&
                           (!d.contains("scale") || (Number(d, "scale", item.Scale) && item.Scale > 0)) &&
                           (!d.contains("follow") || (Number(d, "follow", item.Follow) && item.Follow >= 0 && item.Follow <= 1)) &&
                           (!d.contains("repeat") || (Number(d, "repeat", repeat) && repeat >= 1 && repeat <= 100)) &&
                           (!d.contains("spacingX") || Number(d, "spacingX", item.SpacingX));
    if (!numbersOk) return fault = which + " has a pivot, scale (above 0), follow (0..1), repeat (1..100) or spacing that is not a fitting number", false;
    item.Repeat = static_cast<int>(repeat);
    if (d.contains("layer")) {
      if (!d["layer"].is_string()) return fault = which + ": 'layer' should be a name", false;
      item.Layer = d["layer"].get<std::string>();
    }
    if (d.contains("order")) {
      // Stricter than the other numbers: 2 is accepted, while 2.0 is a floating-point value in
      // JSON and is refused.
      if (!d["order"].is_number_integer()) return fault = which + ": 'order' should be a whole number", false;
      item.Order = d["order"].get<int>();
    }
    out.push_back(std::move(item));
  }
  return true;
}

std::string StageFault(std::string_view name) {
  const std::string path = "Stages/" + std::string(name);
  // The full path is for the message; the loader takes the path without root or extension.
  const std::string file = (Resources::Root() / (path + ".json")).string();
  const std::optional<JsonAsset> asset = Resources::LoadJson(path);
  if (!asset) return file + ": it is missing or not valid JSON";
  std::string fault;
  const std::optional<StageLayout> layout = Read(asset->Value, fault);
  if (!layout) return file + ": " + fault;
  // Reports the first location the file lacks. Extra names in the file are ignored.
  for (const SpawnLocation point : ALL_SPAWN_LOCATIONS) {
    const std::string pointName(SpawnLocationName(point));
    if (!layout->SpawnPoints.contains(pointName)) return file + ": it has no spawn point " + pointName;
  }
  return {};
}

StageLayout FallbackStageLayout() {
  StageLayout layout;
  // The floor's top lies at y = -1.5 + 3 / 2 = 0, just under the default start at 0.6. The walls'
  // inner faces are at x = -20 and 20, the same as the default bounds. There are no spawn points
  // in this layout.
  layout.Blocks = {{"Ground", {0, -1.5f}, {44, 3}, false},
                   {"LeftWall", {-20.5f, 8}, {1, 22}, false},
                   {"RightWall", {20.5f, 8}, {1, 22}, false}};
  return layout;
}

StageLayout LoadStageLayout(std::string_view name) {
  const std::string path = "Stages/" + std::string(name);
  const std::optional<JsonAsset> asset = Resources::LoadJson(path);
  // Stands as the reason when no asset was loaded; if Read runs and fails, it replaces this text
  // with its own.
  std::string fault = "it is missing or not valid JSON";
  if (asset) {
    if (std::optional<StageLayout> layout = Read(asset->Value, fault)) return *layout;
  }
  Log::Warning("Stage: " + path + ".json cannot be used (" + fault + "); playing on a plain floor");
  return FallbackStageLayout();
}

}  // namespace hopscape::content
