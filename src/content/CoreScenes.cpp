#include "content/CoreScenes.h"

#include "backend/ErrorLogger.h"
#include "core/PersistScene.h"
#include "core/RestartGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace hopscape::content {

void RegisterCoreScenes() {
  SceneManager::Register("Persistent", [](Scene&) {
    // The pause menu and the audio manager join this scene as they arrive.
    GameObject::Create("PersistScene").AddComponent<PersistScene>();
    GameObject::Create("ErrorLogger").AddComponent<ErrorLogger>();
  });
  SceneManager::Register("Restart", [](Scene&) { GameObject::Create("RestartGame").AddComponent<RestartGame>(); });
}

}  // namespace hopscape::content
