/*
 * Drives one frame at a time: the clock advances first, then hooks run phase by phase with the
 * scheduler's drains between them. Hooks live in one list per phase and share one id sequence.
 * Removal only marks an entry, and the end of the frame erases it.
 */
#include "platform/engine/FrameLoop.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {

FrameLoop::FrameLoop(RealClock clock, Clock& time, Scheduler& scheduler)
    : _clock(clock), _time(time), _scheduler(scheduler) {}

int FrameLoop::AddHook(FramePhase phase, Hook hook) {
  const int id = _nextId++;
  _hooks[static_cast<std::size_t>(phase)].push_back(Entry{id, std::move(hook)});
  return id;
}

void FrameLoop::RemoveHook(int id) {
  // An id does not tell its phase, so every list is searched; an unknown id changes nothing.
  for (auto& phase : _hooks)
    for (auto& e : phase)
      if (e.Id == id) {
        // Only marked: the hook may be the one running now.
        e.Removed = true;
        _removed = true;
      }
}

void FrameLoop::RunFrame() {
  if (_clock == RealClock::Virtual) {
    RunFrame(HEADLESS_STEP);
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  // The first frame has no predecessor to measure from, so its step is 0.
  const double delta = _started ? std::chrono::duration<double>(now - _lastFrame).count() : 0.0;
  _lastFrame = now;
  _started = true;
  RunFrame(delta);
}

void FrameLoop::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void FrameLoop::RunPhase(FramePhase phase) {
  // By index: a hook may add or remove hooks.
  auto& hooks = _hooks[static_cast<std::size_t>(phase)];
  // The size is read again on each pass, so a hook added to the running phase still runs this
  // frame.
  for (std::size_t i = 0; i < hooks.size(); ++i) {
    if (hooks[i].Removed) continue;
    hooks[i].Run();
  }
}

void FrameLoop::RunFrame(double realDelta) {
  auto& clock = _time;
  auto& scheduler = _scheduler;
  // Must come before the drains, since RunTimers is given this frame's new times.
  clock.Advance(realDelta);
  scheduler.BeginFrame();
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::Physics);
  RunPhase(FramePhase::Update);
  scheduler.RunTimers(clock.RealTime(), clock.GameTime());
  scheduler.RunNextFrame();
  Log::DeliverFromOtherThreads();
  scheduler.RunPosted();
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Animators);
  RunPhase(FramePhase::LateUpdate);
  scheduler.RunEndOfFrame();
  RunPhase(FramePhase::EndOfFrame);
  RunPhase(FramePhase::Render);
  // No phase is being walked any more, so erasing cannot shift entries under RunPhase or destroy a
  // running hook.
  if (_removed) {
    for (auto& hooks : _hooks) std::erase_if(hooks, [](const Entry& e) { return e.Removed; });
    _removed = false;
  }
}

}  // namespace hopscape
