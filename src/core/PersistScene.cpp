/*
 * Marks the roots its own scene has when it starts; roots added later are not marked by this
 * component.
 */
#include "core/PersistScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace hopscape {

void PersistScene::Start() {
  Scene* scene = GetGameObject().GetScene();
  if (!scene) return;
  auto& scenes = World::Current().Scenes();
  for (GameObject* root : scene->GetRootGameObjects()) scenes.MarkSurvivesSceneChanges(*root);
}

}  // namespace hopscape
