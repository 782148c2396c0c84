#pragma once
// ResourceCache: assets loaded by path through the engine's resource loader once, then shared.
// The tables belong to each asset type for the whole process, not to the service instance, so a
// restart (Svc::ShutdownAllServices) keeps what was loaded. A path with nothing is remembered as
// none and not looked up again until it is unloaded. Main thread only.
//
// A type becomes loadable by a ResourceLoader<T> specialisation: its Handle (what callers hold;
// null is none), Load (one asset at a path) and LoadAll (every asset under a path).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Svc.h"

namespace hopscape {

// Complete types are only needed where the assets are used; this keeps the JSON library out.
class Template;
struct Sprite;
struct TextAsset;
struct JsonAsset;

/// How assets of type T are loaded: Handle, Load(path) and LoadAll(path) (see above).
template <class T>
struct ResourceLoader;

template <>
struct ResourceLoader<Template> {
  /// Templates belong to their registry for the whole process; the cache only remembers them.
  using Handle = const Template*;
  static Handle Load(std::string_view path);
  static std::vector<Handle> LoadAll(std::string_view path);
};

template <>
struct ResourceLoader<Sprite> {
  using Handle = std::shared_ptr<const Sprite>;
  static Handle Load(std::string_view path);
  static std::vector<Handle> LoadAll(std::string_view path);
};

template <>
struct ResourceLoader<TextAsset> {
  using Handle = std::shared_ptr<const TextAsset>;
  static Handle Load(std::string_view path);
  static std::vector<Handle> LoadAll(std::string_view path);
};

template <>
struct ResourceLoader<JsonAsset> {
  using Handle = std::shared_ptr<const JsonAsset>;
  static Handle Load(std::string_view path);
  static std::vector<Handle> LoadAll(std::string_view path);
};

/// The two process-wide tables of asset type T.
template <class T>
class ResourceBox {
 public:
  using Handle = typename ResourceLoader<T>::Handle;
  /// Path to the one asset there (null: none).
  static std::map<std::string, Handle, std::less<>>& One() {
    static std::map<std::string, Handle, std::less<>> table;
    return table;
  }
  /// Path to every asset under it (empty: none).
  static std::map<std::string, std::vector<Handle>, std::less<>>& All() {
    static std::map<std::string, std::vector<Handle>, std::less<>> table;
    return table;
  }
};

class ResourceCache : public Svc {
 public:
  /// What callers hold of an asset of type T; null is none.
  template <class T>
  using Handle = typename ResourceLoader<T>::Handle;

  /// The asset of type T at `path` (null: none), loaded on the first request for the path.
  /// Handles stay usable after the path is unloaded.
  template <class T>
  Handle<T> GetResource(std::string_view path);
  /// Every asset of type T under `path` (empty: none), loaded on the first request for the path.
  template <class T>
  std::vector<Handle<T>> GetResources(std::string_view path);
  /// Forgets `path` in both of T's tables, so the next request loads it again.
  template <class T>
  void UnloadResources(std::string_view path);
  /// Empties both of T's tables.
  template <class T>
  void UnloadAllResources();
};

template <class T>
ResourceCache::Handle<T> ResourceCache::GetResource(std::string_view path) {
  auto& table = ResourceBox<T>::One();
  if (auto it = table.find(path); it != table.end()) return it->second;
  Handle<T> loaded = ResourceLoader<T>::Load(path);
  table.insert_or_assign(std::string(path), loaded);
  return loaded;
}

template <class T>
std::vector<ResourceCache::Handle<T>> ResourceCache::GetResources(std::string_view path) {
  auto& table = ResourceBox<T>::All();
  if (auto it = table.find(path); it != table.end()) return it->second;
  std::vector<Handle<T>> loaded = ResourceLoader<T>::LoadAll(path);
  table.insert_or_assign(std::string(path), loaded);
  return loaded;
}

template <class T>
void ResourceCache::UnloadResources(std::string_view path) {
  auto forget = [path](auto& table) {
    if (auto it = table.find(path); it != table.end()) table.erase(it);
  };
  forget(ResourceBox<T>::One());
  forget(ResourceBox<T>::All());
}

template <class T>
void ResourceCache::UnloadAllResources() {
  ResourceBox<T>::One().clear();
  ResourceBox<T>::All().clear();
}

}  // namespace hopscape
