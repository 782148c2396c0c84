#include "content/GameStart.h"

#include "content/StartupServices.h"
#include "core/Initialization.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/tasks/Task.h"

namespace hopscape::content {

bool StartGame(const std::string& requested) {
  const std::string firstScene = requested.empty() ? std::string(FIRST_SCENE) : requested;
  const bool known = SceneManager::IsRegistered(firstScene);
  if (!known) Log::Error("hopscape: no scene named '" + firstScene + "'");
  // The first scene waits for start-up: loading it at once would replace the persistent scene
  // before its objects were kept.
  const Task<bool> startup = Initialization::InitializationOp(StartupServices());
  startup.OnCompleted([startup, scene = known ? firstScene : std::string()] {
    if (!startup.IsCompletedSuccessfully()) {
      Log::Error("Initialization: start-up did not complete");
      return;
    }
    if (!scene.empty()) World::Current().Scenes().LoadScene(scene);
  });
  return known;
}

}  // namespace hopscape::content
