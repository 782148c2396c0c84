/*
 * Packs name, rate and samples into one shared block, with empty answers when a clip has none.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

namespace hopscape {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate) {
  // Length() divides by the rate, so zero must never get in.
  if (sampleRate <= 0)
    throw std::invalid_argument("Audio clip '" + name + "' needs a positive sample rate, not " +
                                std::to_string(sampleRate));
  _data = std::make_shared<const Data>(Data{std::move(name), sampleRate, std::move(samples)});
}

const std::string& AudioClip::Name() const {
  static const std::string none;
  return _data ? _data->Name : none;
}

std::span<const float> AudioClip::Samples() const {
  if (!_data) return {};
  // The span owns nothing: it is valid only while some holder keeps the block alive.
  return {_data->Samples.data(), _data->Samples.size()};
}

}  // namespace hopscape
