#include "content/CoreScenes.h"

#include "core/PersistScene.h"
#include "core/RestartGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace hopscape::content {

void RegisterCoreScenes() {
  SceneManager::Register("Persistent", [](Scene&) {
    // The pause menu, the audio manager and the error reporter join this scene as they arrive.
    GameObject::Create("PersistScene").AddComponent<PersistScene>();
  });
  SceneManager::Register("Restart", [](Scene&) { GameObject::Create("RestartGame").AddComponent<RestartGame>(); });
}

}  // namespace hopscape::content
