#include "app/HeadlessRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/Events.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/tasks/Scheduler.h"
#include "round/GameFlowManager.h"

namespace hopscape {

int RunHeadless(const CommandLine& options) {
  FrameLoop loop(FrameLoop::RealClock::Virtual);
  // The flow service exists and listens before anything can raise a level start.
  Svc::Get<GameFlowManager>();

  std::vector<double> frameMicros;
  frameMicros.reserve(static_cast<std::size_t>(options.Frames));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < options.Frames; ++i) {
    const auto before = std::chrono::steady_clock::now();
    loop.RunFrame();
    frameMicros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count());
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::sort(frameMicros.begin(), frameMicros.end());
  auto at = [&](double q) { return frameMicros[static_cast<std::size_t>(q * static_cast<double>(frameMicros.size() - 1))]; };
  const auto& clock = Clock::Main();
  std::printf("hopscape: ran %lld frames headless: %.3f s of game time in %.3f s of wall time\n",
              static_cast<long long>(clock.FrameCount()), clock.GameTime(), wall);
  std::printf("hopscape: frame time median %.2f us, p99 %.2f us, max %.2f us; flow state %s\n", at(0.5), at(0.99),
              frameMicros.back(), std::string(ToString(Svc::Get<GameFlowManager>().CurrentState)).c_str());

  Svc::ShutdownAllServices();
  Scheduler::Main().Clear();
  return 0;
}

}  // namespace hopscape
