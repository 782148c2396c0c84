#pragma once
// MasterBus: the last stage of the mixer, on the audio thread. It takes the music bus and
// everything else apart, lowers the music a little while effects sound (the duck), applies the
// headroom and then a soft limiter: below its knee the signal passes untouched, above it the
// gain bends smoothly towards a ceiling below full scale, following a peak envelope (instant
// attack, slow release) so loud moments are turned down rather than squared off.
// Never allocates, logs or waits.

#include <cstddef>

namespace hopscape {

/// How the master bus treats the mix; the defaults leave a mix that stays below the knee as it is.
struct MasterBusDef {
  /// Gain before the limiter, decibels (<= 0 gives room for sounds that stack up).
  float HeadroomDb = 0.0f;
  /// How far the music goes down while effects sound, decibels (<= 0; 0 is no duck).
  float DuckDb = 0.0f;
  /// Effects level at which the duck is at its full depth, linear.
  float DuckFullLevel = 0.25f;
  /// Seconds the duck takes to go down, and to come back up after the effects end.
  float DuckAttack = 0.03f;
  float DuckRelease = 0.35f;
};

class MasterBus {
 public:
  /// Level, linear, up to which the limiter leaves the signal as it is.
  static constexpr float KNEE = 0.8f;
  /// Level, linear, the limited signal never passes (-0.3 dBFS).
  static constexpr float CEILING = 0.966f;
  /// Seconds the limiter takes to let go after a peak.
  static constexpr float LIMITER_RELEASE = 0.12f;

  /// A bus for `sampleRate` frames per second with `def`. Main thread, before rendering.
  MasterBus(int sampleRate, const MasterBusDef& def);

  /// Mixes `frames` frames of `music` (ducked) and `effects` into `out`, interleaved stereo
  /// (2 x frames floats), no sample above CEILING in size.
  void Process(const float* music, const float* effects, float* out, std::size_t frames);

  /// The level the limiter gives a steady signal of level `level` (>= 0): `level` up to KNEE,
  /// then bending towards CEILING.
  static float Shape(float level);

 private:
  float _headroom;
  float _duckGain;        // music gain at full duck
  float _duckFullLevel;
  float _duckAttack;      // per-frame smoothing factors
  float _duckRelease;
  float _limiterRelease;
  float _fxRelease;
  float _fxLevel = 0.0f;  // effects envelope
  float _duck = 1.0f;     // music gain now
  float _peak = 0.0f;     // limiter envelope
};

}  // namespace hopscape
