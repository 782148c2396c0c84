/*
 * Registers a builder that turns the flight JSON into a scene: backdrop decor plus one
 * MemeController holding the speed and paths. The file is parsed completely into a MemeFlight
 * before the first object is created, so bad data leaves the scene empty instead of half built.
 * The parser reports problems through a fault text, and the builder logs that text together with
 * the asset's name.
 */
#include "content/MemeScene.h"

#include <nlohmann/json.hpp>

#include "content/Decor.h"
#include "content/MainScene.h"
#include "pickups/MemeController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonAsset.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"

namespace hopscape::content {

namespace {

constexpr std::string_view FLIGHT_PATH = "Meme/Meme";

// Appends to `out` as it goes, so a bad point leaves the earlier ones behind; callers have to drop
// the result on false. [[0, 1], [2, 3]] yields (0, 1, 0) and (2, 3, 0), while a lone point fails
// because it gives no stretch to fly.
bool ReadPath(const nlohmann::json& points, std::vector<Vector3>& out) {
  if (!points.is_array() || points.size() < 2) return false;
  for (const auto& p : points) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
    out.push_back({p[0].get<float>(), p[1].get<float>(), 0});
  }
  return true;
}

void BuildMeme(Scene&) {
  const std::optional<JsonAsset> asset = Resources::LoadJson(FLIGHT_PATH);
  std::string fault = "it is missing or not valid JSON";
  // The preset fault survives when the asset did not load; otherwise the parser replaces it on its
  // own failures.
  std::optional<MemeFlight> flight = asset ? ReadMemeFlight(asset->Value, fault) : std::nullopt;
  if (!flight) {
    // Without paths there is no flight: the trigger finds no controller and gives control back.
    Log::Error("Meme: " + std::string(FLIGHT_PATH) + ".json cannot be used (" + fault + "); memes end at once");
    return;
  }
  BuildDecor(flight->Decor, "MemeDecor");
  auto& controller = GameObject::Create("MemeController").AddComponent<MemeController>();
  controller.Speed = flight->ColorSpeed;
  // Back to the stage's own view after every zoom.
  controller.ZoomOutSize = LoadStageLayout(MAIN_SCENE).CameraSize;
  // The controller has separately named fields and the flight has arrays; these pointer tables
  // pair them by index, so index 0 fills Spline1 and Spline1Camera. Keep both tables in the same
  // order.
  std::vector<Vector3>* goat[] = {&controller.Spline1, &controller.Spline2, &controller.Spline3, &controller.Spline4};
  std::vector<Vector3>* camera[] = {&controller.Spline1Camera, &controller.Spline2Camera, &controller.Spline3Camera,
                                    &controller.Spline4Camera};
  for (std::size_t i = 0; i < 4; ++i) {
    *goat[i] = flight->GoatPaths[i];
    *camera[i] = flight->CameraPaths[i];
  }
}

}  // namespace

std::optional<MemeFlight> ReadMemeFlight(const nlohmann::json& json, std::string& fault) {
  MemeFlight flight;
  if (!json.is_object()) return fault = "it is not a JSON object", std::nullopt;
  if (const auto speed = json.find("colorSpeed"); speed != json.end()) {
    // Absent is fine and keeps the struct's default of 2, but a present value has to be usable.
    // The negated comparison refuses 0 and negatives, and would refuse NaN too.
    if (!speed->is_number() || !(speed->get<float>() > 0)) return fault = "'colorSpeed' should be a number above 0", std::nullopt;
    flight.ColorSpeed = speed->get<float>();
  }
  const auto parts = json.find("parts");
  if (parts == json.end() || !parts->is_array() || parts->size() != 4) return fault = "'parts' should list four parts", std::nullopt;
  for (std::size_t i = 0; i < 4; ++i) {
    const nlohmann::json& part = (*parts)[i];
    // The order matters: `part` is const, and indexing a const JSON object by a missing key is
    // undefined, so both contains() checks must run before the lookups.
    if (!part.is_object() || !part.contains("goat") || !part.contains("camera") ||
        !ReadPath(part["goat"], flight.GoatPaths[i]) || !ReadPath(part["camera"], flight.CameraPaths[i]))
      return fault = "part " + std::to_string(i + 1) + " should hold 'goat' and 'camera' paths of at least two [x, y] points",
             std::nullopt;
  }
  // Decor is optional, but a malformed list rejects the whole flight.
  if (const auto decor = json.find("decor"); decor != json.end())
    if (!ReadDecor(*decor, flight.Decor, fault)) return std::nullopt;
  return flight;
}

void RegisterMemeScene() { SceneManager::Register(std::string(MEME_SCENE), BuildMeme); }

}  // namespace hopscape::content
