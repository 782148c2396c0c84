#include "core/Initialization.h"

#include "core/Svc.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/tasks/Awaitables.h"
#include "round/GameFlowManager.h"

namespace hopscape {

void Initialization::Initialize() {
  auto startup = InitializationOp();
  startup.OnCompleted([startup] {
    if (!startup.IsCompletedSuccessfully()) Log::Error("Initialization: start-up did not complete");
  });
}

Task<bool> Initialization::InitializationOp() {
  // The flow service must exist and listen before the stage raises its first level start.
  Svc::Get<GameFlowManager>();
  // The backend session starts here once the game has one.

  auto& scenes = World::Current().Scenes();
  if (!scenes.GetSceneByName(PersistentScene)) {
    auto load = scenes.LoadSceneAsync(PersistentScene, LoadSceneMode::Additive);
    while (!load.IsDone()) co_await NextFrame();
  }
  co_return true;
}

}  // namespace hopscape
