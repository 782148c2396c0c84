#pragma once
// Helpers for tests that listen: render a mixer into plain mono samples, build clips of known
// samples, and measure pitch and loudness of a clip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace hopscape::testing {

/// Renders `frames` frames and returns the left channel; fails the test if the right differs.
inline std::vector<float> Listen(AudioMixer& mixer, std::size_t frames) {
  std::vector<float> stereo(2 * frames, 123.0f);  // Render must overwrite all of it
  mixer.Render(stereo.data(), frames);
  std::vector<float> left(frames);
  for (std::size_t k = 0; k < frames; ++k) {
    left[k] = stereo[2 * k];
    EXPECT_EQ(stereo[2 * k + 1], stereo[2 * k]) << "at frame " << k;
  }
  return left;
}

/// A clip of `count` (at most 1024) distinct samples, 1/1024, 2/1024, ...: exact in binary, so
/// the mixer's output can be compared exactly.
inline AudioClip Ramp(std::size_t count, std::string name = "ramp") {
  std::vector<float> samples(std::min<std::size_t>(count, 1024));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i + 1) / 1024.0f;
  return AudioClip(std::move(name), std::move(samples));
}

/// A clip holding `value` for `count` samples.
inline AudioClip Constant(float value, std::size_t count, std::string name = "constant") {
  return AudioClip(std::move(name), std::vector<float>(count, value));
}

/// Times, seconds, at which the samples in [from, to) cross zero going up, interpolated between samples.
inline std::vector<double> RisingCrossings(std::span<const float> s, double from = 0, double to = 1e9, int rate = AUDIO_SAMPLE_RATE) {
  std::vector<double> times;
  const auto first = static_cast<std::size_t>(std::max(0.0, from * rate)) + 1;
  const auto last = std::min(s.size(), static_cast<std::size_t>(std::min(to * rate, 1e12)));
  for (std::size_t i = first; i < last; ++i)
    if (s[i - 1] < 0.0f && s[i] >= 0.0f)
      times.push_back((static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i])) / rate);
  return times;
}

/// Largest |sample| in [from, to) seconds.
inline float Peak(std::span<const float> s, double from = 0, double to = 1e9, int rate = AUDIO_SAMPLE_RATE) {
  const auto first = static_cast<std::size_t>(std::max(0.0, from * rate));
  const auto last = std::min(s.size(), static_cast<std::size_t>(std::min(to * rate, 1e12)));
  float peak = 0.0f;
  for (std::size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

}  // namespace hopscape::testing
