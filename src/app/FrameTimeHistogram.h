#pragma once
// FrameTimeHistogram: frame times of a run of any length in a fixed few kilobytes. Times fall
// into bins about 1 % wide on a log scale, so a quantile read back is within 1 % of the exact
// one; the largest time is kept exactly.

#include <array>
#include <cstdint>

namespace hopscape {

class FrameTimeHistogram {
 public:
  /// Times below this (microseconds) share the first bin, above the largest the last.
  static constexpr double SMALLEST = 0.01;
  static constexpr double LARGEST = 1e9;  // about a quarter of an hour
  /// Each bin's upper edge over its lower one.
  static constexpr double BIN_RATIO = 1.02;

  /// One frame of `micros` microseconds.
  void Add(double micros);

  std::uint64_t Count() const { return _count; }
  /// The largest time added; 0 before the first.
  double Max() const { return _max; }
  /// The time that a fraction `q` (0..1) of the frames do not exceed: the middle of its bin,
  /// never beyond the largest or below the smallest time added, and exactly those two at 0 and
  /// 1; 0 before the first frame.
  double Quantile(double q) const;

 private:
  static constexpr int BINS = 1280;  // log(LARGEST / SMALLEST) / log(BIN_RATIO), rounded up
  std::array<std::uint64_t, BINS> _bins{};
  std::uint64_t _count = 0;
  double _min = 0;
  double _max = 0;
};

}  // namespace hopscape
