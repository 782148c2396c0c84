/*
 * Loads and unloads are only queued when asked for; RunPendingOperations later carries them out in
 * order and completes each operation with the result. Load and Unload destroy a scene's objects
 * before freeing the scene, then announce the new active scene. Two pointers, _building and
 * _active, decide where objects without a parent land, while _surviving sits outside _scenes so
 * that replacing or unloading scenes never touches it.
 */
#include "platform/engine/SceneManager.h"

#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace hopscape {

namespace {
// A function-local static exists by the time of its first use, so builders can register even
// during static initialisation. The transparent std::less<> allows lookup by string_view.
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
  static std::map<std::string, SceneBuilder, std::less<>> builders;
  return builders;
}
}  // namespace

SceneManager::SceneManager() {
  // Scene's constructor is private, so std::make_unique cannot reach it. Handles start at 1
  // because 0 means no scene: this one gets 1, "Untitled" 2 and the first load 3.
  _surviving.reset(new Scene("SurvivingObjects", _nextHandle++));
  _surviving->_live = true;
  // There is always an active scene for new objects to go to.
  _scenes.emplace_back(new Scene("Untitled", _nextHandle++));
  _scenes.back()->_live = true;
  _active = _scenes.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) { Builders()[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return Builders().find(name) != Builders().end(); }

AsyncOperation SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
  Pending p{Pending::Kind::Load, std::move(name), mode, AsyncOperation()};
  // Must be copied before p is moved into the queue.
  AsyncOperation op = p.Op;
  _pending.push_back(std::move(p));
  return op;
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string name) {
  Pending p{Pending::Kind::Unload, std::move(name), LoadSceneMode::Additive, AsyncOperation()};
  AsyncOperation op = p.Op;
  _pending.push_back(std::move(p));
  return op;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  // A scene still being built is not live yet, so it cannot be found here.
  for (const auto& s : _scenes)
    if (s->Name() == name && s->IsLoaded()) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() const {
  std::vector<Scene*> all;
  for (const auto& s : _scenes) all.push_back(s.get());
  all.push_back(_surviving.get());
  return all;
}

bool SceneManager::SetActiveScene(Scene& scene) {
  if (!scene.IsLoaded() || &scene == _surviving.get()) return false;
  ChangeActive(&scene);
  return true;
}

void SceneManager::ChangeActive(Scene* scene) {
  if (scene == _active) return;
  ChangeActive(scene, _active ? _active->ToHandle() : SceneHandle{});
}

// Takes the previous handle from the caller, because Load and Unload have already freed the old
// scene by this point.
void SceneManager::ChangeActive(Scene* scene, const SceneHandle& previous) {
  _active = scene;
  SceneEvents::ActiveSceneChanged().Dispatch(ActiveSceneChange{previous, scene ? scene->ToHandle() : SceneHandle{}});
}

void SceneManager::MarkSurvivesSceneChanges(GameObject& root) {
  if (root.GetTransform().Parent()) {
    Log::Warning("MarkSurvivesSceneChanges only works for root objects: " + root.Name());
    return;
  }
  if (root.GetScene() == _surviving.get()) return;
  auto owned = root.TakeFromOwner();
  if (owned) _surviving->AddRoot(std::move(owned));
}

Scene& SceneManager::ConstructionTarget() {
  if (_building) return *_building;
  return _active ? *_active : *_surviving;
}

bool SceneManager::Load(const std::string& name, LoadSceneMode mode) {
  // Looked up before anything is destroyed, so an unknown name leaves the current scenes
  // untouched.
  auto it = Builders().find(name);
  if (it == Builders().end()) {
    Log::Error("Scene '" + name + "' couldn't be loaded because nobody registered it");
    return false;
  }
  const SceneHandle previous = _active ? _active->ToHandle() : SceneHandle{};
  if (mode == LoadSceneMode::Single) {
    for (auto& s : _scenes) s->DestroyAll();
    _scenes.clear();
    _active = nullptr;
  }
  _scenes.emplace_back(new Scene(name, _nextHandle++));
  Scene* scene = _scenes.back().get();
  // Saved and restored rather than reset to null, so a nested build hands construction back to the
  // outer scene.
  Scene* outer = _building;
  _building = scene;
  try {
    it->second(*scene);
  } catch (const std::exception& e) {
    // A builder that throws a std::exception does not fail the load: whatever it built goes live
    // and Load still returns true.
    Log::Exception(e, "Building scene " + name);
  }
  _building = outer;
  scene->GoLive();
  // An additive load leaves the active scene alone unless there is none.
  if (mode == LoadSceneMode::Single || !_active) ChangeActive(scene, previous);
  return true;
}

bool SceneManager::Unload(const std::string& name) {
  Scene* scene = GetSceneByName(name);
  if (!scene) {
    Log::Error("Scene '" + name + "' couldn't be unloaded because it is not loaded");
    return false;
  }
  if (_scenes.size() == 1) {
    Log::Error("Scene '" + name + "' is the last loaded scene and cannot be unloaded");
    return false;
  }
  const bool wasActive = _active == scene;
  // Copied now, since the erase below frees the scene.
  const SceneHandle handle = scene->ToHandle();
  scene->DestroyAll();
  std::erase_if(_scenes, [scene](const auto& s) { return s.get() == scene; });
  // The oldest remaining scene takes over; the size check above guarantees there is one.
  if (wasActive) ChangeActive(_scenes.front().get(), handle);
  return true;
}

void SceneManager::RunPendingOperations() {
  // Loads may ask for more loads from their objects' Awake; those wait for the next frame.
  std::vector<Pending> pending;
  pending.swap(_pending);
  for (auto& p : pending) {
    const bool ok = p.What == Pending::Kind::Load ? Load(p.Name, p.Mode) : Unload(p.Name);
    p.Op._done.TrySetResult(ok);
  }
  // Empty root slots are dropped only here, after the operations, because removing them during a
  // walk over the roots would shift its indices.
  for (auto& s : _scenes) s->Compact();
  _surviving->Compact();
}

void SceneManager::DestroyEverything() {
  for (auto& s : _scenes) s->DestroyAll();
  _surviving->DestroyAll();
  _scenes.clear();
  _active = nullptr;
  _pending.clear();
}

}  // namespace hopscape
