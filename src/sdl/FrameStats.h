#pragma once
// FrameStats: the last second or so of frame timings, for the frame-time overlay: how long
// frames are apart (what the player feels) and how long the game's own work took (update and
// draw, without waiting for the display). No SDL here.

#include <array>
#include <cstddef>

namespace hopscape::sdl {

class FrameStats {
 public:
  /// Frames averaged over.
  static constexpr std::size_t Span = 60;

  /// One frame: `interval` seconds since the previous one, `work` seconds of update and draw.
  void Add(double interval, double work);

  /// Mean seconds between frames, and of work, over the span; 0 before the first frame.
  double MeanInterval() const { return _count ? _intervalSum / static_cast<double>(_count) : 0.0; }
  double MeanWork() const { return _count ? _workSum / static_cast<double>(_count) : 0.0; }
  /// Frames per second over the span; 0 before the first frame.
  double Fps() const;
  /// Frames seen in all.
  std::size_t Frames() const { return _total; }

 private:
  std::array<double, Span> _intervals{};
  std::array<double, Span> _work{};
  std::size_t _next = 0;
  std::size_t _count = 0;
  std::size_t _total = 0;
  double _intervalSum = 0;
  double _workSum = 0;
};

}  // namespace hopscape::sdl
