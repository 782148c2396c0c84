/*
 * Plays a fixed number of frames without a window and prints timing, memory and scene figures. The
 * world is created first, then the settings are opened and the game is started; after the frame
 * loop the figures are read while the services still run, and only then is everything shut down.
 * The inner block makes the world go before the analytics sinks are removed.
 */
#include "app/HeadlessRun.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/FrameTimeHistogram.h"
#include "app/ProcessMemory.h"
#include "app/Startup.h"
#include "content/GameStart.h"
#include "core/Svc.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"
#include "round/GameFlowManager.h"

namespace hopscape {

namespace {
// Gives text such as "Main (12 roots), Menu (3 roots)", empty when there are no scenes.
std::string SceneList(SceneManager& scenes) {
  std::string names;
  for (Scene* s : scenes.AllScenes()) {
    if (!names.empty()) names += ", ";
    names += s->Name() + " (" + std::to_string(s->RootCount()) + " roots)";
  }
  return names;
}
}  // namespace

int RunHeadless(const CommandLine& options) {
  int exitCode = 0;
  {
    World world(FrameLoop::RealClock::Virtual);
    OpenSettings(options);
    // A failed start does not end the run: the frames are still played and the figures printed,
    // and 2 is returned at the end.
    if (!content::StartGame(FirstScene(options))) exitCode = 2;

    // No device headless: the voices are still moved on by each frame's worth of sound (nothing
    // mixed, nobody listens), so sounds end when they would have.
    auto& mixer = AudioMixer::Main();
    // Sound samples per step, with any fraction cut off.
    const auto audioFrames = static_cast<std::size_t>(AUDIO_SAMPLE_RATE * FrameLoop::HEADLESS_STEP);

    FrameTimeHistogram frameMicros;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.Frames; ++i) {
      const auto before = std::chrono::steady_clock::now();
      world.RunFrame();
      // Times RunFrame alone; the mixer's work counts only towards the total wall time.
      frameMicros.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count());
      mixer.Advance(audioFrames);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const auto& clock = Clock::Main();
    std::printf("hopscape: ran %lld frames headless: %.3f s of game time in %.3f s of wall time\n",
                static_cast<long long>(clock.FrameCount()), clock.GameTime(), wall);
    std::printf("hopscape: frame time median %.2f us, p99 %.2f us, max %.2f us; resident memory peak %.1f MB\n",
                frameMicros.Quantile(0.5), frameMicros.Quantile(0.99), frameMicros.Max(),
                PeakResidentBytes().value_or(0) / (1024.0 * 1024.0));
    // Needs the flow manager, so it must come before ShutdownAllServices.
    std::printf("hopscape: scenes %s; %zu live objects; flow state %s\n", SceneList(world.Scenes()).c_str(),
                Object::LiveCount(), std::string(ToString(Svc::Get<GameFlowManager>().CurrentState)).c_str());
    world.ApplicationQuit();
    Svc::ShutdownAllServices();
    Scheduler::Main().Clear();
  }
  // Sinks go before the statics they use (the log) at exit.
  AnalyticsSinks::RemoveAll();
  return exitCode;
}

}  // namespace hopscape
