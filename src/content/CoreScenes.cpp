/*
 * Registers the builders for the scene of long-lived objects and for the restart scene.
 * Registration only stores the builders; the objects are created when SceneManager runs one for
 * its scene.
 */
#include "content/CoreScenes.h"

#include "backend/AnalyticsFlush.h"
#include "backend/ErrorLogger.h"
#include "content/PauseMenuTemplate.h"
#include "content/StartupServices.h"
#include "core/PersistScene.h"
#include "core/RestartGame.h"
#include "cosmetics/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace hopscape::content {

void RegisterCoreScenes() {
  SceneManager::Register("Persistent", [](Scene&) {
    GameObject::Create("PersistScene").AddComponent<PersistScene>();
    GameObject::Create("ErrorLogger").AddComponent<ErrorLogger>();
    GameObject::Create("AnalyticsFlush").AddComponent<AnalyticsFlush>();
    GameObject::Create("AudioManager").AddComponent<AudioManager>();
    BuildPauseMenu(GameObject::Create("PauseMenu"));
  });
  SceneManager::Register("Restart", [](Scene&) {
    // RestartGame keeps a pointer, so the services object must outlive it. The pointer is set only
    // after the component has been added.
    GameObject::Create("RestartGame").AddComponent<RestartGame>().StartupServices = &StartupServices();
  });
}

}  // namespace hopscape::content
