/*
 * Keeps running sums over a ring of frame timings: once it is full, the oldest entry leaves the
 * sums before its slot is overwritten.
 */
#include "sdl/FrameStats.h"

namespace hopscape::sdl {

void FrameStats::Add(double interval, double work) {
  if (_count == Span) {
    _intervalSum -= _intervals[_next];
    _workSum -= _work[_next];
  } else {
    ++_count;
  }
  _intervals[_next] = interval;
  _work[_next] = work;
  _intervalSum += interval;
  _workSum += work;
  _next = (_next + 1) % Span;
  ++_total;
}

double FrameStats::Fps() const {
  const double mean = MeanInterval();
  return mean > 0 ? 1.0 / mean : 0.0;
}

}  // namespace hopscape::sdl
