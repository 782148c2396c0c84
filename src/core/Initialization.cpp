#include "core/Initialization.h"

#include "core/IStartupServices.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/tasks/Awaitables.h"

namespace hopscape {

void Initialization::Initialize(const IStartupServices& services) {
  auto startup = InitializationOp(services);
  startup.OnCompleted([startup] {
    if (!startup.IsCompletedSuccessfully()) Log::Error("Initialization: start-up did not complete");
  });
}

Task<bool> Initialization::InitializationOp(const IStartupServices& services) {
  // The flow service must exist and listen before the stage raises its first level start.
  services.Start();
  services.StartBackend();

  auto& scenes = World::Current().Scenes();
  if (!scenes.GetSceneByName(PersistentScene)) {
    auto load = scenes.LoadSceneAsync(PersistentScene, LoadSceneMode::Additive);
    while (!load.IsDone()) co_await NextFrame();
  }
  co_return true;
}

}  // namespace hopscape
