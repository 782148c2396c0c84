/*
 * Connects sprite loading to Resources and covers for pictures that fail to load. The load methods
 * pass through RegisterOnce first, so callers need not register anything. The OrStandIn variants
 * build on the plain ones and fill an empty result from Missing, so they always return something
 * to draw.
 */
#include "platform/render/SpriteAssets.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace hopscape {

namespace {
constexpr std::string_view SPRITE_EXTENSIONS[] = {".svg"};

void RegisterOnce() {
  // A static's initialiser runs once even when several threads arrive together.
  static const bool registered = [] {
    SpriteAssets::Register();
    return true;
  }();
  (void)registered;
}
Sprite Missing(std::string_view path, std::string_view what) {
  static std::mutex lock;
  static std::set<std::string, std::less<>> warned;
  {
    std::lock_guard<std::mutex> guard(lock);
    // insert tells whether the path is new. Both OrStandIn methods share this set, so a path
    // already reported by one stays quiet in the other.
    if (warned.insert(std::string(path)).second)
      Log::Warning("Sprite " + std::string(path) + " " + std::string(what) + "; a magenta stand-in is drawn in its place");
  }
  return Sprite::StandIn(Resources::Root() / (std::string(path) + ".svg"));
}
}  // namespace

void SpriteAssets::Register() {
  Resources::RegisterFileKind<Sprite>({{std::begin(SPRITE_EXTENSIONS), std::end(SPRITE_EXTENSIONS)}, &Sprite::FromSvgFile});
}

std::optional<Sprite> SpriteAssets::Load(std::string_view path) {
  RegisterOnce();
  return Resources::Load<Sprite>(path);
}

std::vector<Sprite> SpriteAssets::LoadAll(std::string_view path) {
  RegisterOnce();
  return Resources::LoadAll<Sprite>(path);
}

Sprite SpriteAssets::LoadOrStandIn(std::string_view path) {
  if (std::optional<Sprite> sprite = Load(path)) return std::move(*sprite);
  return Missing(path, "is missing or unreadable");
}

std::vector<Sprite> SpriteAssets::LoadAllOrStandIn(std::string_view path) {
  std::vector<Sprite> sheet = LoadAll(path);
  if (sheet.empty()) sheet.push_back(Missing(path, "is a sheet with no readable frame"));
  return sheet;
}

}  // namespace hopscape
