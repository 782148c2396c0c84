/*
 * Fills tuning structs from JSON, starting from the header's defaults and overwriting only the
 * fields that pass a check. Each loader builds a default struct, asks LoadObject for the parsed
 * file, and returns the struct untouched when there is none. Otherwise a short-lived Reader looks
 * up one key per call and writes through the reference it is given. The calls share only the file
 * name and the JSON root, so their order affects nothing but the order of warnings.
 */
#include "content/Tuning.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonAsset.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace hopscape::content {

namespace {

/// Reads fields of one tunables file, warning about each one it has to skip.
class Reader {
 public:
  // Holds `root` by reference, so the parsed asset must outlive the Reader; the loaders keep it as
  // a local declared before the Reader.
  Reader(std::string file, const nlohmann::json& root) : _file(std::move(file)), _root(root) {}

  void Number(const char* key, float& out, float min, float max) { Number(_root, key, key, out, min, max); }
  void Int(const char* key, int& out, int min, int max) {
    const nlohmann::json* value = Field(_root, key);
    if (value == nullptr) return;
    // The type test comes first so get() runs only on an integer, and the range is checked as long
    // long so that 5000000000 is refused rather than narrowed into an int. 3.0 is refused too,
    // being stored as a float.
    if (!value->is_number_integer() || value->get<long long>() < min || value->get<long long>() > max) {
      Skip(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
      return;
    }
    out = value->get<int>();
  }
  void Bool(const char* key, bool& out) {
    const nlohmann::json* value = Field(_root, key);
    if (value == nullptr) return;
    if (!value->is_boolean()) return Skip(key, "true or false");
    out = value->get<bool>();
  }
  void Box(const char* key, BoxTuning& out) {
    const nlohmann::json* box = Field(_root, key);
    if (box == nullptr) return;
    if (!box->is_object()) return Skip(key, "an object with width, height, offsetX and offsetY");
    const std::string name(key);
    // The four fields stand alone: a bad width in "body" is reported as body.width and keeps its
    // default while the other three still apply.
    Number(*box, "width", name + ".width", out.Size.x, 0.01f, 100);
    Number(*box, "height", name + ".height", out.Size.y, 0.01f, 100);
    Number(*box, "offsetX", name + ".offsetX", out.Offset.x, -100, 100);
    Number(*box, "offsetY", name + ".offsetY", out.Offset.y, -100, 100);
  }

 private:
  // Null means the key is absent, which callers accept silently. A key present with a JSON null
  // gives a real pointer, fails the type test and is warned about.
  static const nlohmann::json* Field(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }
  void Number(const nlohmann::json& object, const char* key, const std::string& name, float& out, float min, float max) {
    const nlohmann::json* value = Field(object, key);
    if (value == nullptr) return;
    // Compared as the float it becomes: 0.1 in the file is the limit 0.1f, not a hair below it.
    const double given = value->is_number() ? value->get<double>() : std::nan("");
    // A non-number arrives here as NaN and fails isfinite. The magnitude test must precede the
    // cast: 1e39 is a finite double but too large for a float, and that conversion would be
    // undefined.
    const bool fits = std::isfinite(given) && std::abs(given) <= std::numeric_limits<float>::max();
    const float number = fits ? static_cast<float>(given) : 0.0f;
    if (!fits || number < min || number > max) {
      Skip(name, "a number from " + Format(min) + " to " + Format(max));
      return;
    }
    out = number;
  }
  void Skip(const std::string& name, const std::string& wanted) {
    Log::Warning("Tunables: '" + name + "' in " + _file + " should be " + wanted + "; keeping the built-in value");
  }
  static std::string Format(float v) {
    std::string text = std::to_string(v);
    // to_string gives six decimals, so 0.1 goes from "0.100000" to "0.1" and 100 from "100.000000"
    // to "100.". The point stops the trimming before it reaches the zeros of 100, then is dropped
    // itself.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }

  std::string _file;
  const nlohmann::json& _root;
};

/// The file's object, or none (with a warning) when it is missing or not an object.
std::optional<JsonAsset> LoadObject(const std::string& path) {
  std::optional<JsonAsset> asset = Resources::LoadJson(path);
  if (!asset) {
    Log::Warning("Tunables: " + path + ".json is missing or malformed; using the built-in values");
    return std::nullopt;
  }
  // find() on a JSON array or scalar simply finds nothing, so without this test such a file would
  // look like one with its fields left out, and no warning would appear.
  if (!asset->Value.is_object()) {
    Log::Warning("Tunables: " + path + ".json is not a JSON object; using the built-in values");
    return std::nullopt;
  }
  return asset;
}

}  // namespace

GoatTuning LoadGoatTuning() {
  GoatTuning t;
  const std::string path = "Tunables/Goat";
  const std::optional<JsonAsset> asset = LoadObject(path);
  if (!asset) return t;
  Reader r(path + ".json", asset->Value);
  r.Number("speed", t.Speed, 0, 100);
  r.Number("jumpHeight", t.JumpHeight, 0.1f, 50);
  r.Number("airJumpHeight", t.AirJumpHeight, 0, 50);
  r.Int("numberOfJumps", t.NumberOfJumps, 1, 5);
  r.Number("minimumPressTime", t.MinimumPressTime, 0, 1);
  r.Number("releaseSpeedFactor", t.ReleaseSpeedFactor, 0, 1);
  r.Number("jumpMinimumAirTime", t.JumpMinimumAirTime, 0, 1);
  // Gravity must stay negative: the upper limit of -0.1 refuses both zero and a positive value.
  r.Number("gravity", t.Gravity, -500, -0.1f);
  r.Number("fallMultiplier", t.FallMultiplier, 1, 10);
  r.Number("maxFallSpeed", t.MaxFallSpeed, 0.1f, 500);
  r.Number("stompKnockback", t.StompKnockback, 0, 100);
  r.Int("baseAttackDamage", t.BaseAttackDamage, 0, 10000);
  r.Int("health", t.Health, 1, 10000);
  r.Bool("autoJump", t.AutoJump);
  r.Box("body", t.Body);
  r.Box("feet", t.Feet);
  r.Box("defense", t.Defense);
  return t;
}

PickupTuning LoadPickupTuning() {
  PickupTuning t;
  const std::string path = "Tunables/Pickups";
  const std::optional<JsonAsset> asset = LoadObject(path);
  if (!asset) return t;
  Reader r(path + ".json", asset->Value);
  r.Number("gemBobHeight", t.GemBobHeight, 0, 5);
  r.Number("gemBobDuration", t.GemBobDuration, 0.1f, 60);
  r.Number("gemDelayBeforePickupable", t.GemDelayBeforePickupable, 0, 10);
  r.Number("gemSelfDestructTime", t.GemSelfDestructTime, 0.5f, 120);
  r.Int("gemCountForReward", t.GemCountForReward, 1, 100);
  r.Int("gemPoolSize", t.GemPoolSize, 1, 200);
  r.Number("boxFadeInDuration", t.BoxFadeInDuration, 0.05f, 10);
  r.Number("boxSwingDegrees", t.BoxSwingDegrees, 0, 90);
  r.Number("boxSwingDuration", t.BoxSwingDuration, 0.05f, 10);
  r.Number("boxPulseScale", t.BoxPulseScale, 0.1f, 3);
  r.Number("boxPulseDuration", t.BoxPulseDuration, 0.05f, 10);
  r.Number("armor2xDuration", t.Armor2xDuration, 0.5f, 600);
  r.Number("damage2xDuration", t.Damage2xDuration, 0.5f, 600);
  r.Number("damage3xDuration", t.Damage3xDuration, 0.5f, 600);
  r.Int("shadesArmor", t.ShadesArmor, 1, 10000);
  r.Int("helmetArmor", t.HelmetArmor, 1, 10000);
  r.Int("damage2xBuff", t.Damage2xBuff, 0, 10000);
  r.Int("damage3xBuff", t.Damage3xBuff, 0, 10000);
  r.Number("bisonSpeed", t.BisonSpeed, 0.5f, 200);
  r.Number("bisonPortalSpawnMinX", t.BisonPortalSpawnMinX, -100, 100);
  r.Number("bisonTeleportOutMinX", t.BisonTeleportOutMinX, -100, 100);
  // Two flat keys feed one vector here, unlike the nested object that Box reads.
  r.Number("bisonExitPortalX", t.BisonExitPortal.x, -100, 100);
  r.Number("bisonExitPortalY", t.BisonExitPortal.y, -100, 100);
  return t;
}

// `name` is not checked against a list; it becomes part of the path, so "Pea" reads Tunables/Pea,
// and a name with no file yields the default creep after a warning.
CreepTuning LoadCreepTuning(std::string_view name) {
  CreepTuning t;
  const std::string path = "Tunables/" + std::string(name);
  const std::optional<JsonAsset> asset = LoadObject(path);
  if (!asset) return t;
  Reader r(path + ".json", asset->Value);
  r.Number("speed", t.Speed, 0, 100);
  r.Bool("flying", t.Flying);
  r.Number("animationRate", t.AnimationRate, 0.5f, 60);
  r.Int("health", t.Health, 1, 10000);
  r.Int("attackDamage", t.AttackDamage, 0, 10000);
  r.Number("gravity", t.Gravity, -500, -0.1f);
  r.Box("body", t.Body);
  r.Box("vulnerable", t.Vulnerable);
  r.Box("attack", t.Attack);
  return t;
}

}  // namespace hopscape::content
