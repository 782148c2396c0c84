#pragma once
// Scene: a loaded scene, owning its root objects. Built by a registered builder (SceneManager).

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneEvents.h"

namespace hopscape {

class GameObject;

class Scene {
 public:
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  /// Unique per loading; never reused within the process.
  int Handle() const { return _handle; }
  /// True once built and until unloaded; its objects are in play.
  bool IsLoaded() const { return _live; }
  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t RootCount() const { return GetRootGameObjects().size(); }
  SceneHandle ToHandle() const { return SceneHandle{_handle, _name}; }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend class World;

  Scene(std::string name, int handle);
  void AddRoot(std::unique_ptr<GameObject> root);
  void InsertRoot(std::unique_ptr<GameObject> root, std::size_t index);
  std::unique_ptr<GameObject> TakeRoot(const GameObject& root);
  std::size_t RootIndex(const GameObject& root) const;
  void GoLive();
  /// Drops the empty slots that objects leaving the scene left behind.
  void Compact();
  /// Destroys every root object (callbacks run), leaving the scene empty and unloaded.
  void DestroyAll();

  std::string _name;
  int _handle;
  bool _live = false;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace hopscape
