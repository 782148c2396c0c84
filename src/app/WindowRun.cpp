/*
 * Drives a windowed run from opening the settings and window to printing the timing report. Each
 * turn of the loop polls events, lets the cues and the optional autopilot act, runs one world
 * frame, draws, perhaps saves the screenshot, and then presents. While a screenshot is pending the
 * world advances by a fixed step without pacing; afterwards it follows the clock. Teardown order
 * matters: the front end goes first, then services and scheduled tasks, then the world, then the
 * analytics sinks.
 */
#include "app/WindowRun.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/FrameTimeHistogram.h"
#include "app/DialogCue.h"
#include "app/MemeCue.h"
#include "app/WheelCue.h"
#include "app/PauseCue.h"
#include "app/ProcessMemory.h"
#include "bot/Autopilot.h"
#include "app/Startup.h"
#include "content/GameStart.h"
#include "core/Svc.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"
#include "round/GameFlowManager.h"
#include "sdl/FramePacer.h"
#include "sdl/FrontEnd.h"

namespace hopscape {

namespace {

using Steady = std::chrono::steady_clock;

double Seconds(Steady::duration d) { return std::chrono::duration<double>(d).count(); }

// Real seconds past the screenshot's time after which it is taken even though game time has not
// got there (the game stopped its clock, in a pause).
constexpr double ScreenshotPatience = 60;

struct RunReport {
  FrameTimeHistogram WorkMicros;
  double FirstFrameMs = -1;
  double PeakResident = 0;
  std::string Renderer;
  int Width = 0, Height = 0;
  bool Audio = false;
};

void Print(const RunReport& r) {
  // No frames were drawn when the window failed to open or the installation is faulty, so there is
  // nothing to take quantiles of. Any counted frame has also set FirstFrameMs, so its -1 is not
  // printed.
  if (r.WorkMicros.Count() == 0) return;
  std::printf("hopscape: drew %llu frames at %d x %d with the %s renderer%s\n",
              static_cast<unsigned long long>(r.WorkMicros.Count()), r.Width, r.Height,
              r.Renderer.c_str(), r.Audio ? "" : ", silent");
  std::printf("hopscape: update + draw median %.2f ms, p99 %.2f ms; first frame drawn %.0f ms after launch; "
              "resident memory peak %.1f MB\n",
              r.WorkMicros.Quantile(0.5) / 1000.0, r.WorkMicros.Quantile(0.99) / 1000.0, r.FirstFrameMs,
              r.PeakResident / (1024.0 * 1024.0));
}

}  // namespace

// Returns 0 after a normal run, 2 when no window opens or the game fails to start, and 1 for an
// install fault, a screenshot that could not be saved or a window closed before the shot. A later
// 1 replaces an earlier 2.
int RunWindow(const CommandLine& options, Steady::time_point launched) {
  int exitCode = 0;
  RunReport report;
  {
    // The enclosing block ends the world's life before the sinks are removed, so they are still
    // installed while it is torn down.
    World world(FrameLoop::RealClock::Wall);
    OpenSettings(options);
    const bool shooting = !options.Screenshot.empty();
    // A screenshot run steps game time like a headless run, as fast as it can draw.
    auto frontEnd = sdl::FrontEnd::Open({.Width = options.Width,
                                         .Height = options.Height,
                                         .VSync = !shooting,
                                         .Renderer = options.Renderer,
                                         .OffscreenWhenNoDisplay = shooting});
    // The window is opened before the install check because ShowError needs a front end to show
    // the fault.
    if (!frontEnd) {
      std::fprintf(stderr, "hopscape: no window could be opened (the log says why); run with --headless\n");
      exitCode = 2;
    } else if (const std::string fault = InstallFault(); !fault.empty()) {
      ReportInstallFault(fault);
      frontEnd->ShowError("Hopscape cannot start", fault);
      exitCode = 1;
      frontEnd.reset();
    } else {
      if (!content::StartGame(FirstScene(options))) exitCode = 2;
      report.Renderer = frontEnd->RendererName();
      report.Audio = frontEnd->HasAudio();
      sdl::FramePacer pacer(60);
      // With --bot the autopilot plays in the window too (screenshots of real play).
      std::optional<Autopilot> bot;
      if (options.Bot) bot.emplace(), bot->PlayRounds(options.Rounds);
      bool shotPending = shooting;
      MemeCue meme(options.MemeAt);
      WheelCue wheel(options.WheelNotches);
      PauseCue pause(options.PauseAt);
      DialogCue dialog(options.ShowDialog);
      while (frontEnd->PollEvents()) {
        // Taken once per frame because shotPending can turn false further down. The frame that
        // takes the shot must still count as a fast one when the pacing is decided.
        const bool fastForward = shotPending;
        const auto begin = Steady::now();
        // The cues and the autopilot act before RunFrame, so the coming frame already runs with
        // what they did.
        meme.Check(Clock::Main().GameTime());
        wheel.Check(Clock::Main().GameTime());
        pause.Check(Clock::Main());
        dialog.Check(Clock::Main().GameTime());
        if (bot) bot->Think(Clock::Main().GameTime());
        if (fastForward)
          world.RunFrame(FrameLoop::HEADLESS_STEP);
        else
          world.RunFrame();
        frontEnd->Draw();
        // Measured before the screenshot and Present, so neither file writing nor waiting for the
        // display counts as work. The histogram takes microseconds: 0.004 s is added as 4000 and
        // printed as 4.00 ms.
        const double work = Seconds(Steady::now() - begin);
        report.WorkMicros.Add(work * 1e6);
        frontEnd->RecordWork(work);

        bool quit = false;
        const Clock& clock = Clock::Main();
        const bool paused = pause.ShotDue(options.ScreenshotAt, clock);
        // The 1e-9 absorbs rounding in the summed time steps. With ScreenshotAt at 5, the shot is
        // due at 5 s of game time, when the pause cue says so, or at 65 s of real time if game
        // time is stuck.
        if (shotPending && (clock.GameTime() >= options.ScreenshotAt - 1e-9 || paused ||
                            clock.RealTime() >= options.ScreenshotAt + ScreenshotPatience)) {
          shotPending = false;
          if (paused)
            std::printf("hopscape: the pause menu stopped game time at %.3f s; the screenshot shows it open\n",
                        clock.GameTime());
          else if (clock.GameTime() < options.ScreenshotAt - 1e-9)
            Log::Warning("Screenshot: game time stood still at " + std::to_string(clock.GameTime()) + " s; taken anyway");
          // Saved between Draw and Present, so the picture is of the frame just drawn.
          if (frontEnd->SaveScreenshot(options.Screenshot))
            std::printf("hopscape: wrote %s at %.3f s of game time; flow state %s\n", options.Screenshot.c_str(),
                        clock.GameTime(), std::string(ToString(Svc::Get<GameFlowManager>().CurrentState)).c_str());
          else
            exitCode = 1;
          // Leaving is put off until after Present, so the last frame is still shown and the
          // first-frame time is set even if this is the first frame.
          quit = options.QuitAfterScreenshot;
        }
        frontEnd->Present();
        const auto now = Steady::now();
        if (report.FirstFrameMs < 0) report.FirstFrameMs = Seconds(now - launched) * 1000.0;
        if (quit) break;
        // Sleeps just when nothing else limits the rate: a display that paces frames already
        // blocks, and a screenshot run should not wait.
        if (!fastForward && !frontEnd->DisplayPacesFrames()) pacer.Wait();
      }
      // Reached with the shot pending only when PollEvents ended the loop, since the break follows
      // a shot attempt.
      if (shotPending) {
        std::fprintf(stderr, "hopscape: the window was closed before the screenshot was taken\n");
        exitCode = 1;
      }
      // The sizes must be read before the front end is reset below. An unreadable peak is reported
      // as 0.0 MB.
      report.PeakResident = PeakResidentBytes().value_or(0);
      report.Width = frontEnd->OutputWidth();
      report.Height = frontEnd->OutputHeight();
      world.ApplicationQuit();
      // The audio device stops before the world that owns the mixer goes.
      frontEnd.reset();
    }
    // Runs after all three branches, while the world still exists, so services and pending tasks
    // do not outlive it.
    Svc::ShutdownAllServices();
    Scheduler::Main().Clear();
  }
  // Sinks go before the statics they use (the log) at exit.
  AnalyticsSinks::RemoveAll();
  Print(report);
  return exitCode;
}

}  // namespace hopscape
