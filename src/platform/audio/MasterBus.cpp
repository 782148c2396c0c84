#include "platform/audio/MasterBus.h"

#include <algorithm>
#include <cmath>

namespace hopscape {

namespace {

// Share of the distance to its target a one-pole follower covers per frame, for a time constant.
float Follow(float seconds, int rate) {
  if (!(seconds > 0)) return 1.0f;
  return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(rate)));
}

float Gain(float db) { return std::pow(10.0f, std::min(db, 0.0f) / 20.0f); }

}  // namespace

MasterBus::MasterBus(int sampleRate, const MasterBusDef& def)
    : _headroom(Gain(def.HeadroomDb)),
      _duckGain(Gain(def.DuckDb)),
      _duckFullLevel(std::max(def.DuckFullLevel, 1e-4f)),
      _duckAttack(Follow(def.DuckAttack, sampleRate)),
      _duckRelease(Follow(def.DuckRelease, sampleRate)),
      _limiterRelease(1.0f - Follow(LIMITER_RELEASE, sampleRate)),
      _fxRelease(1.0f - Follow(def.DuckRelease * 0.5f, sampleRate)) {}

float MasterBus::Shape(float level) {
  if (level <= KNEE) return level;
  // tanh meets the straight line at the knee with the same slope, so the bend has no corner.
  constexpr float room = CEILING - KNEE;
  return KNEE + room * std::tanh((level - KNEE) / room);
}

void MasterBus::Process(const float* music, const float* effects, float* out, std::size_t frames) {
  const bool ducks = _duckGain < 1.0f;
  for (std::size_t k = 0; k < frames; ++k) {
    float m = music[k];
    if (ducks) {
      _fxLevel = std::max(std::abs(effects[k]), _fxLevel * _fxRelease);
      const float target = 1.0f - (1.0f - _duckGain) * std::min(1.0f, _fxLevel / _duckFullLevel);
      _duck += (target - _duck) * (target < _duck ? _duckAttack : _duckRelease);
      m *= _duck;
    }
    const float x = (m + effects[k]) * _headroom;
    // The envelope is never below the sample, so the gain it gives keeps the sample under the ceiling.
    _peak = std::max(std::abs(x), _peak * _limiterRelease);
    const float y = _peak > KNEE ? x * (Shape(_peak) / _peak) : x;
    out[2 * k] = y;
    out[2 * k + 1] = y;
  }
}

}  // namespace hopscape
