/*
 * Compares the histogram's quantiles with those of a fully sorted list, over several spreads of
 * frame times, and checks the values at its edges. Each spread supplies a draw function, and the
 * same draws go to both the list and the histogram.
 */
#include "app/FrameTimeHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace hopscape {
namespace {

struct Spread {
  const char* Name;
  // A plain function pointer, so the lambdas below must not capture anything.
  double (*Draw)(std::mt19937_64&);
};

class FrameTimeHistogramSpreads : public ::testing::TestWithParam<Spread> {};

// Quantiles within the bins' width of what the sorted list of every frame gives.
TEST_P(FrameTimeHistogramSpreads, QuantilesMatchTheSortedFrames) {
  // A fixed seed gives the same frames on each run.
  std::mt19937_64 random(7);
  std::vector<double> all;
  FrameTimeHistogram histogram;
  for (int i = 0; i < 20000; ++i) {
    const double t = GetParam().Draw(random);
    all.push_back(t);
    histogram.Add(t);
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(histogram.Count(), all.size());
  EXPECT_EQ(histogram.Max(), all.back());
  for (double q : {0.0, 0.5, 0.9, 0.99, 0.999, 1.0}) {
    // The rank is rounded down: for 20000 frames, q 0.5 gives 9999.5 and so index 9999. The
    // histogram may differ from that frame by 1.1 percent, but Count and Max must be exact.
    const double exact = all[static_cast<std::size_t>(q * static_cast<double>(all.size() - 1))];
    EXPECT_NEAR(histogram.Quantile(q), exact, exact * 0.011 + 1e-9) << "q " << q;
  }
}

INSTANTIATE_TEST_SUITE_P(
    FrameTimes, FrameTimeHistogramSpreads,
    ::testing::Values(
        Spread{"Headless", [](std::mt19937_64& r) { return std::uniform_real_distribution<double>(30, 90)(r); }},
        Spread{"WithStalls",
               [](std::mt19937_64& r) {
                 // About one frame in a hundred takes 400 times as long, so the high quantiles
                 // must cross a wide empty gap.
                 const double t = std::uniform_real_distribution<double>(2000, 4000)(r);
                 return std::bernoulli_distribution(0.01)(r) ? t * 400 : t;
               }},
        Spread{"Wide", [](std::mt19937_64& r) { return std::exp(std::uniform_real_distribution<double>(-4, 20)(r)); }},
        Spread{"OneValue", [](std::mt19937_64&) { return 16667.0; }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FrameTimeHistogram, KeepsTimesOutsideItsBinsAndEmptyReadsZero) {
  FrameTimeHistogram histogram;
  EXPECT_EQ(histogram.Quantile(0.5), 0);
  histogram.Add(0);
  histogram.Add(5e12);
  // A NaN is counted, yet must not displace the lowest or the highest time.
  histogram.Add(std::nan(""));
  EXPECT_EQ(histogram.Count(), 3u);
  EXPECT_EQ(histogram.Quantile(0), 0);
  EXPECT_EQ(histogram.Quantile(1), 5e12);
  EXPECT_EQ(histogram.Max(), 5e12);
}

}  // namespace
}  // namespace hopscape
