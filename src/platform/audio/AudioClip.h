#pragma once
// AudioClip: a named, immutable run of mono float samples. A clip is a cheap handle: copies share
// one block of samples, which stays alive while any copy or any playing voice still uses it, so the
// audio thread never reads freed memory when the game drops a clip that is sounding.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hopscape {

/// The engine's sample rate, frames per second: the mixer's output and the synthesizer's clips.
inline constexpr int AUDIO_SAMPLE_RATE = 48000;

class AudioClip {
 public:
  /// The empty clip: no name, no samples; a source with it plays nothing.
  AudioClip() = default;
  /// A clip of `samples` (mono, nominally -1..1) played at `sampleRate` frames per second.
  /// Raises std::invalid_argument when the rate is not positive. Main thread.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = AUDIO_SAMPLE_RATE);

  /// False for the empty clip (also one made from no samples).
  bool Valid() const { return _data != nullptr && !_data->Samples.empty(); }
  explicit operator bool() const { return Valid(); }

  const std::string& Name() const;
  /// The samples, one per frame.
  std::span<const float> Samples() const;
  /// Frames in the clip.
  std::size_t SampleCount() const { return _data ? _data->Samples.size() : 0; }
  /// Frames per second.
  int Frequency() const { return _data ? _data->Rate : AUDIO_SAMPLE_RATE; }
  /// Seconds the clip lasts at pitch 1.
  double Length() const { return static_cast<double>(SampleCount()) / Frequency(); }

  /// Same loaded clip (the same shared samples), not merely equal samples.
  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a._data == b._data; }

 private:
  friend class AudioMixer;
  struct Data {
    std::string Name;
    int Rate = AUDIO_SAMPLE_RATE;
    std::vector<float> Samples;
  };
  // Shared and immutable: the mixer holds a reference for as long as the audio thread may read it.
  std::shared_ptr<const Data> _data;
};

}  // namespace hopscape
