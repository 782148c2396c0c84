// The autopilot's headless rounds on the real "Main" stage, 1/60 s frames on the virtual clock.
// "x_real_time" is game time simulated per second of wall time: the target is at least 1000.
//   BM_BotRounds: rounds as the bot plays them, until it dies or five minutes have passed.
//   BM_BotFiveMinuteRound: one round of 300 game seconds with the goat unhurt, so the scripted
//     phases, the random waves and the spike at 300 s all run with every creep they bring.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bot/BotRun.h"
#include "content/GameContent.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "round/CollisionManager.h"

namespace hopscape {
namespace {

void BM_BotRounds(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  content::RegisterGameContent();
  long long frames = 0;
  double wall = 0;
  unsigned seed = 1;
  for (auto _ : state) {
    EngineRandom::Seed(seed++);
    BotSession session("Main");
    session.PlayRound(60);  // the stage is up
    const long long before = session.Frames();
    const auto start = std::chrono::steady_clock::now();
    session.PlayRound(60LL * 300);  // until the bot dies, five minutes at most
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    wall += seconds;
    frames += session.Frames() - before;
  }
  state.counters["x_real_time"] = static_cast<double>(frames) * FrameLoop::HEADLESS_STEP / wall;
  state.counters["game_s_per_round"] = static_cast<double>(frames) * FrameLoop::HEADLESS_STEP / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotRounds)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_BotFiveMinuteRound(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  content::RegisterGameContent();
  double wall = 0;
  for (auto _ : state) {
    EngineRandom::Seed(7);
    BotSession session("Main");
    session.PlayRound(60);  // the stage is up
    if (CollisionManager* collisions = CollisionManager::Instance()) collisions->DamageEnabled = false;
    const auto start = std::chrono::steady_clock::now();
    session.PlayRound(60LL * 300);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    wall += seconds;
  }
  state.counters["x_real_time"] = 300.0 * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_BotFiveMinuteRound)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace hopscape
