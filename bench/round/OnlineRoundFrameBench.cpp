// Frame time while a round ends and the next one starts, offline and against a backend that
// answers every call only after 2 s: the frames must not wait for it. Reports the median, the
// 99th percentile and the longest frame, in microseconds, over the frames from the death to the
// next round's play (or 30 game seconds of waiting).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "content/GameContent.h"
#include "core/Svc.h"
#include "platform/backend/HttpBackendClient.h"
#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/FakeReachability.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"
#include "round/GameFlowManager.h"
#include "round/RoundManager.h"
#include "support/LoopbackHttpServer.h"
#include "ui/GameOverDialog.h"
#include "ui/HighScoreDialog.h"
#include "ui/OfflineWarningDialog.h"

namespace hopscape {
namespace {

// Answers every call with a refusal, 2 s late.
class SlowBackend : public testing::LoopbackHttpServer {
 public:
  SlowBackend() {
    Routes().Post(".*", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock<std::mutex> hold(_lock);
      _stop.wait_for(hold, std::chrono::seconds(2), [this] { return _stopping; });
      response.status = 500;
      response.set_content(R"({"code": 500, "error": {"code": 1500, "name": "InternalError", "message": "slow"}})",
                           "application/json");
    });
    Start();
  }
  ~SlowBackend() {
    {
      std::lock_guard<std::mutex> hold(_lock);
      _stopping = true;
    }
    _stop.notify_all();
    Stop();
  }

 private:
  std::mutex _lock;
  std::condition_variable _stop;
  bool _stopping = false;
};

template <class T>
T* Find() {
  const std::vector<T*> found = Object::FindObjectsOfType<T>();
  return found.empty() ? nullptr : found.front();
}

bool Playing() { return RoundManager::Instance() != nullptr && RoundManager::Instance()->IsCurrentlyPlaying(); }

// Runs frames until the next round plays, answering the screens; appends each frame's time.
void UntilPlaying(World& world, std::vector<double>* micros) {
  for (int i = 0; i < 60 * 30 && !Playing(); ++i) {
    if (auto* warning = Find<OfflineWarningDialog>()) warning->Exit();
    if (auto* best = Find<HighScoreDialog>()) best->CloseHighScorePanel();
    if (auto* over = Find<GameOverDialog>()) over->Button_TryAgain();
    const auto before = std::chrono::steady_clock::now();
    world.RunFrame();
    if (micros) micros->push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count());
  }
}

void BM_RoundEndToNextStartFrame(benchmark::State& state) {
  const bool slowBackend = state.range(0) == 1;
  Log::SetConsoleLevel(LogLevel::Error);
  content::RegisterGameContent();
  std::unique_ptr<SlowBackend> server = slowBackend ? std::make_unique<SlowBackend>() : nullptr;
  auto previousReachability = Reachability::Install(std::make_unique<FakeReachability>(slowBackend));
  auto previousBackend = Backend::Install(
      std::make_unique<HttpBackendClient>(HttpBackendOptions{server ? server->Url() : std::string(), 5, 10}));
  std::vector<double> micros;
  {
    World world(FrameLoop::RealClock::Virtual);
    Settings::Install(std::make_unique<MemorySettingsStore>());
    Settings::Store().SetString("LastPlay", "2026-12-22T00:00:00.0000000Z");  // no tutorial
    Svc::Get<GameFlowManager>();
    world.Scenes().LoadScene("Main");
    UntilPlaying(world, nullptr);
    for (auto _ : state) {
      world.RunFrames(60);
      LevelManager::Instance()->FirstPlayer()->Kill();
      UntilPlaying(world, &micros);
    }
    Svc::ShutdownAllServices();
    Scheduler::Main().Clear();
  }
  Backend::Install(std::move(previousBackend));
  Reachability::Install(std::move(previousReachability));
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["median_frame_us"] = micros[micros.size() / 2];
    // The slow backend's run has ~30x the frames of the offline one, so its single longest frame
    // is mostly the machine's own hiccup; the 99th percentile compares like with like.
    state.counters["p99_frame_us"] = micros[micros.size() * 99 / 100];
    state.counters["frames"] = static_cast<double>(micros.size());
    state.counters["max_frame_us"] = micros.back();
  }
}
BENCHMARK(BM_RoundEndToNextStartFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace hopscape
