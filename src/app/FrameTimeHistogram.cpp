#include "app/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace hopscape {

namespace {
const double LOG_RATIO = std::log(FrameTimeHistogram::BIN_RATIO);
}

void FrameTimeHistogram::Add(double micros) {
  if (!(micros >= 0)) micros = 0;  // NaN too: a clock that went wrong is not a long frame
  const double above = std::max(micros, SMALLEST) / SMALLEST;
  const int bin = std::clamp(static_cast<int>(std::log(above) / LOG_RATIO), 0, BINS - 1);
  ++_bins[static_cast<std::size_t>(bin)];
  _min = _count == 0 ? micros : std::min(_min, micros);
  _max = _count == 0 ? micros : std::max(_max, micros);
  ++_count;
}

double FrameTimeHistogram::Quantile(double q) const {
  if (_count == 0) return 0;
  // The same frame a sorted list would give at index q * (count - 1).
  const auto index = static_cast<std::uint64_t>(std::clamp(q, 0.0, 1.0) * static_cast<double>(_count - 1));
  if (index == 0) return _min;
  if (index == _count - 1) return _max;
  std::uint64_t seen = 0;
  for (int bin = 0; bin < BINS; ++bin) {
    seen += _bins[static_cast<std::size_t>(bin)];
    if (seen > index) {
      const double middle = SMALLEST * std::exp((bin + 0.5) * LOG_RATIO);
      return std::clamp(middle, _min, _max);
    }
  }
  return _max;
}

}  // namespace hopscape
