#pragma once
// FramePacer: holds the window loop to a steady rate when the display's vertical sync does not
// (no vsync, or a faster display). Deadlines advance by whole periods, so an uneven frame does
// not shift the ones after it; after a stall (a debugger, a dragged window) it starts afresh
// instead of racing to catch up. No SDL here.

#include <chrono>

namespace hopscape::sdl {

class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond = 60);

  /// Returns when the next frame is due (at once when it is already late).
  void Wait();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration _period;
  Clock::time_point _next;
  bool _started = false;
};

}  // namespace hopscape::sdl
