/*
 * Connects the cache's loader specialisations to the engine's loaders. Templates pass through as
 * plain pointers, while sprites, texts and JSON arrive by value and go through Share, which moves
 * them into shared const objects. Callers can then keep an asset after the cache has dropped its
 * path.
 */
#include "core/ResourceCache.h"

#include <optional>

#include "platform/engine/Resources.h"
#include "platform/render/SpriteAssets.h"

namespace hopscape {

namespace {
template <class T>
std::shared_ptr<const T> Share(std::optional<T> asset) {
  // An empty optional becomes a null handle, which the cache stores as none.
  return asset ? std::make_shared<const T>(std::move(*asset)) : nullptr;
}

template <class T>
std::vector<std::shared_ptr<const T>> Share(std::vector<T> assets) {
  // Order and count stay as loaded: three assets give three handles, each with its own owner
  // count, and an empty list stays empty.
  std::vector<std::shared_ptr<const T>> shared;
  shared.reserve(assets.size());
  for (auto& asset : assets) shared.push_back(std::make_shared<const T>(std::move(asset)));
  return shared;
}
}  // namespace

const Template* ResourceLoader<Template>::Load(std::string_view path) { return Resources::LoadTemplate(path); }
std::vector<const Template*> ResourceLoader<Template>::LoadAll(std::string_view path) {
  return Resources::LoadAllTemplates(path);
}

ResourceLoader<Sprite>::Handle ResourceLoader<Sprite>::Load(std::string_view path) {
  return Share(SpriteAssets::Load(path));
}
std::vector<ResourceLoader<Sprite>::Handle> ResourceLoader<Sprite>::LoadAll(std::string_view path) {
  return Share(SpriteAssets::LoadAll(path));
}

ResourceLoader<TextAsset>::Handle ResourceLoader<TextAsset>::Load(std::string_view path) {
  return Share(Resources::LoadText(path));
}
std::vector<ResourceLoader<TextAsset>::Handle> ResourceLoader<TextAsset>::LoadAll(std::string_view path) {
  return Share(Resources::LoadAllTexts(path));
}

ResourceLoader<JsonAsset>::Handle ResourceLoader<JsonAsset>::Load(std::string_view path) {
  return Share(Resources::LoadJson(path));
}
std::vector<ResourceLoader<JsonAsset>::Handle> ResourceLoader<JsonAsset>::LoadAll(std::string_view path) {
  return Share(Resources::LoadAllJson(path));
}

}  // namespace hopscape
