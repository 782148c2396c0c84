/*
 * Tears the running game down and brings it up again as one coroutine. Start refuses to begin
 * without start-up services, since the teardown could not be followed by a new start-up. Restart
 * then closes the pause menu, destroys render assets and root objects, unloads the persistent
 * scene and shuts the services down, before Initialization rebuilds them and the menu scene loads.
 * Objects whose names are whitelisted survive both destroying passes.
 */
#include "core/RestartGame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/IPauseMenu.h"
#include "core/Initialization.h"
#include "core/Svc.h"
#include "core/TaskExt.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/tasks/Awaitables.h"

namespace hopscape {

namespace {
template <class T>
void DestroyAllOfKind(const char* typeName) {
  const std::vector<T*> found = Object::FindObjectsOfType<T>();
  Log::Info("RestartGame: " + std::string(typeName) + "s Count: " + std::to_string(found.size()));
  // Weak references, because destroying one object may take others in the list with it; those then
  // read as null and are skipped.
  std::vector<Ref<T>> refs(found.begin(), found.end());
  for (auto& ref : refs)
    if (T* object = ref.Get(); object && !RestartGame::Whitelisted(object->Name())) Object::DestroyImmediate(object);
  Log::Info("RestartGame: Destroyed " + std::to_string(found.size()) + " " + typeName + "s");
}
}  // namespace

// Compares the whole name, so a listed name with a suffix such as "_Pooled_0" is not covered.
bool RestartGame::Whitelisted(std::string_view name) {
  return std::find(WHITELIST.begin(), WHITELIST.end(), name) != WHITELIST.end();
}

void RestartGame::Start() {
  if (StartupServices == nullptr) {
    Log::Error("RestartGame: no start-up services to bring the game up again with; nothing was restarted");
    return;
  }
  StartCoroutine([this] { return Restart(); });
}

Task<void> RestartGame::Restart() {
  // The pause menu goes first: closing it brings the time scale back to 1 (without a menu the
  // time scale is put back here), so the waits below run.
  if (IPauseMenu* menu = IPauseMenu::Current()) {
    const Task<bool> unpause = menu->Unpause();
    co_await unpause.Done();
  }
  Clock::Main().SetTimeScale(1);

  co_await TaskExt::WaitForSeconds(0.1f);
  co_await NextFrame();

  DestroyAllOfKind<RenderTexture>("RenderTexture");
  DestroyAllOfKind<Material>("Material");

  auto& scenes = World::Current().Scenes();
  // Gathered before anything is destroyed, so the scenes' lists are not walked while they change.
  // Inactive roots are left out, and so is this component's own object, whose StartupServices is
  // still read below.
  std::vector<Ref<GameObject>> roots;
  for (Scene* scene : scenes.AllScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      if (root->ActiveSelf() && root != &GetGameObject()) roots.emplace_back(root);
  Log::Info("RestartGame: Found " + std::to_string(roots.size()) + " root objects");
  for (auto& root : roots)
    if (GameObject* object = root.Get(); object && !Whitelisted(object->Name())) Object::DestroyImmediate(object);
  Log::Info("RestartGame: Destroyed all root objects");

  if (scenes.GetSceneByName(Initialization::PersistentScene)) {
    auto unload = scenes.UnloadSceneAsync(Initialization::PersistentScene);
    while (!unload.IsDone()) co_await NextFrame();
    Log::Info("RestartGame:Unloaded Persistent scene.");
  }

  // Must come before the start-up below, or the services it creates would be shut down too.
  Svc::ShutdownAllServices();
  Log::Info("RestartGame:All services shutdown.");
  // Dropped services and destroyed objects are released as their last owner lets go.
  Log::Info("RestartGame:Reinitializing.");

  // Finds the persistent scene unloaded and so loads it afresh; the menu scene waits until that is
  // in.
  co_await Initialization::InitializationOp(*StartupServices);

  Log::Info("Resetting time scale");
  scenes.LoadScene(MenuScene);
}

}  // namespace hopscape
