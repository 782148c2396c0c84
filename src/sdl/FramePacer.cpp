#include "sdl/FramePacer.h"

#include <thread>

namespace hopscape::sdl {

namespace {
// Sleeping overshoots by up to a scheduler tick; the last stretch is waited out by yielding.
constexpr auto SleepMargin = std::chrono::microseconds(1500);
}  // namespace

FramePacer::FramePacer(double framesPerSecond)
    : _period(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {}

void FramePacer::Wait() {
  const auto now = Clock::now();
  if (!_started || now > _next + _period) {
    _started = true;
    _next = now + _period;
    return;
  }
  if (_next - now > SleepMargin) std::this_thread::sleep_until(_next - SleepMargin);
  while (Clock::now() < _next) std::this_thread::yield();
  _next += _period;
}

}  // namespace hopscape::sdl
