/*
 * Loads sprites and assembles the goat's and creeps' animator controllers, handing out shared,
 * read-only results. Each public function looks in its own cache first, under a key made of the
 * name and the numbers that shape the result, and builds and stores an entry only on a miss. The
 * helpers move each frame's pivot so that the feet stay at one height through an animation.
 */
#include "content/Looks.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/render/SpriteAssets.h"
#include "platform/render/AnimatorController.h"

namespace hopscape::content {

namespace {

// Entries are never removed, so what is cached lives until the process ends.
template <class T>
using Cache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

std::string Key(std::string_view path, float a, float b = 0) {
  return std::string(path) + "@" + std::to_string(a) + "," + std::to_string(b);
}

/// `sprite` standing with its bottom edge `feetBelowCentre` below its object's position.
SpriteHandle Standing(Sprite sprite, float feetBelowCentre) {
  // The height is read before the sprite is moved away. A sprite 2 units tall with feet 0.5 below
  // gets a pivot y of 0.25; a height of zero counts as 1 to avoid dividing by zero.
  const float height = sprite.WorldSize().y;
  sprite.Pivot = FeetPivot(feetBelowCentre, height > 0 ? height : 1);
  return std::make_shared<const Sprite>(std::move(sprite));
}

// The order of `names` is the order of play. Each frame gets a pivot from its own height, so
// frames of different heights still share a ground line.
std::vector<SpriteHandle> Frames(std::string_view folder, const std::vector<std::string>& names, float feetBelowCentre) {
  std::vector<SpriteHandle> frames;
  for (const std::string& name : names)
    frames.push_back(Standing(SpriteAssets::LoadOrStandIn(std::string(folder) + "/" + name), feetBelowCentre));
  return frames;
}

}  // namespace

SpriteHandle LoadLook(std::string_view path, Vector2 pivot) {
  static Cache<Sprite> cache;
  const std::string key = Key(path, pivot.x, pivot.y);
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  Sprite sprite = SpriteAssets::LoadOrStandIn(path);
  sprite.Pivot = pivot;
  SpriteHandle handle = std::make_shared<const Sprite>(std::move(sprite));
  cache.emplace(key, handle);
  return handle;
}

// Builds the states and the rules between them once for each feet height. No transition leads to
// "Meme", so it has to be started by name.
std::shared_ptr<const AnimatorController> GoatAnimation(float feetBelowCentre) {
  static Cache<AnimatorController> cache;
  const std::string key = Key("Goat", feetBelowCentre);
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  constexpr std::string_view sheet = "Sprites/Goat";
  AnimatorControllerDef def{.Name = "Goat"};
  def.States = {
      {.Name = "Run", .Frames = Frames(sheet, {"Run1", "Run2", "Run3", "Run4"}, feetBelowCentre), .FrameRate = 14},
      {.Name = "Jump", .Frames = Frames(sheet, {"Jump"}, feetBelowCentre), .Loop = false},
      {.Name = "Fall", .Frames = Frames(sheet, {"Fall"}, feetBelowCentre), .Loop = false},
      // One frame held briefly: the squash of a landing.
      {.Name = "Land", .Frames = Frames(sheet, {"Land"}, feetBelowCentre), .FrameRate = 12, .Loop = false},
      // Held for a meme's flight: legs tucked in while it spins.
      {.Name = "Meme", .Frames = Frames(sheet, {"Jump"}, feetBelowCentre), .Loop = false},
  };
  def.DefaultState = "Run";
  def.Parameters = {AnimatorParameterDef::Bool("Grounded", true), AnimatorParameterDef::Bool("Airborne"),
                    AnimatorParameterDef::Bool("Running"), AnimatorParameterDef::Float("ySpeed")};
  using C = AnimatorCondition;
  // Rising picks Jump and sinking picks Fall; both tests are strict, so a ySpeed of exactly 0
  // triggers neither. Land needs no condition: it leaves for Run when its single frame has played,
  // 1/12 s at its rate.
  def.Transitions = {
      {.From = "", .To = "Jump", .Conditions = {C::IsTrue("Airborne"), C::Greater("ySpeed", 0)}},
      {.From = "", .To = "Fall", .Conditions = {C::IsTrue("Airborne"), C::Less("ySpeed", 0)}},
      {.From = "Jump", .To = "Land", .Conditions = {C::IsTrue("Grounded")}},
      {.From = "Fall", .To = "Land", .Conditions = {C::IsTrue("Grounded")}},
      {.From = "Land", .To = "Run", .ExitTime = 1.0f},
  };
  auto controller = AnimatorController::Create(std::move(def));
  cache.emplace(key, controller);
  return controller;
}

// A single state without transitions or parameters. Speed and feet height are in the key because
// both are built into the controller.
std::shared_ptr<const AnimatorController> CreepAnimation(std::string_view sheet, float framesPerSecond, float feetBelowCentre) {
  static Cache<AnimatorController> cache;
  const std::string key = Key(sheet, framesPerSecond, feetBelowCentre);
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  AnimatorControllerDef def{.Name = std::string(sheet)};
  // The sheet's frames in name order: Walk1, Walk2, ...
  std::vector<Sprite> sprites = SpriteAssets::LoadAllOrStandIn(sheet);
  // Compares names as text, so "Walk10" would come before "Walk2"; a sheet with ten or more frames
  // needs padded numbers.
  std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.Name < b.Name; });
  std::vector<SpriteHandle> frames;
  for (Sprite& sprite : sprites) frames.push_back(Standing(std::move(sprite), feetBelowCentre));
  def.States = {{.Name = "Move", .Frames = std::move(frames), .FrameRate = framesPerSecond}};
  auto controller = AnimatorController::Create(std::move(def));
  cache.emplace(key, controller);
  return controller;
}

}  // namespace hopscape::content
