#pragma once
// SceneManager: scenes by name, built by builders registered at start-up. A single load replaces
// every loaded scene (objects marked as surviving scene changes stay); additive loads and unloads
// run asynchronously and are done at the end of the frame in which they were asked for (or of the
// next frame when asked between frames), so code that polls IsDone() once per frame sees them
// done on a later frame. A name nobody registered is an error, never a crash.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/tasks/TaskCompletionSource.h"

namespace hopscape {

class GameObject;

enum class LoadSceneMode { Single, Additive };

/// Progress of a scene load or unload.
class AsyncOperation {
 public:
  bool IsDone() const { return _done.IsCompleted(); }
  /// True when done and it worked.
  bool Succeeded() const { return IsDone() && _done.GetTask().Result(); }
  /// Completes with Succeeded() when done.
  Task<bool> GetTask() const { return _done.GetTask(); }

 private:
  friend class SceneManager;
  TaskCompletionSource<bool> _done;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// Registers the builder of the scene `name` for the whole process (replacing an earlier one).
  static void Register(std::string name, SceneBuilder builder);
  static bool IsRegistered(std::string_view name);

  /// Replaces all loaded scenes by `name` at the end of this frame.
  AsyncOperation LoadScene(std::string name) { return LoadSceneAsync(std::move(name), LoadSceneMode::Single); }
  AsyncOperation LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Additive);
  /// Unloads the first loaded scene named `name`; the last loaded scene cannot be unloaded.
  AsyncOperation UnloadSceneAsync(std::string name);

  /// The first loaded scene named `name`, or null.
  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetActiveScene() const { return _active; }
  /// Makes a loaded scene the active one (new objects go there); raises ActiveSceneChanged.
  bool SetActiveScene(Scene& scene);
  std::size_t SceneCount() const { return _scenes.size(); }
  Scene* GetSceneAt(std::size_t index) const { return _scenes.at(index).get(); }
  /// The loaded scenes, then the scene of objects surviving scene changes.
  std::vector<Scene*> AllScenes() const;

  /// Moves a root object into the scene that survives scene changes.
  void MarkSurvivesSceneChanges(GameObject& root);
  Scene& SurvivingScene() { return *_surviving; }

  /// Where an object created without a parent goes: the scene being built, else the active one.
  Scene& ConstructionTarget();

  /// Runs the loads and unloads asked for so far (the frame loop does this at the end of a frame).
  void RunPendingOperations();
  /// Destroys every scene and its objects (world shutdown).
  void DestroyEverything();

 private:
  struct Pending {
    enum class Kind { Load, Unload } What;
    std::string Name;
    LoadSceneMode Mode;
    AsyncOperation Op;
  };
  bool Load(const std::string& name, LoadSceneMode mode);
  bool Unload(const std::string& name);
  void ChangeActive(Scene* scene);
  void ChangeActive(Scene* scene, const SceneHandle& previous);

  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _surviving;
  Scene* _active = nullptr;
  Scene* _building = nullptr;
  std::vector<Pending> _pending;
  int _nextHandle = 1;
};

}  // namespace hopscape
