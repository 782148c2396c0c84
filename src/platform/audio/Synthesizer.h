#pragma once
// Synthesizer: makes clips from a handful of numbers, so the game ships short descriptions of its
// sounds instead of recordings.
//   Effect: one oscillator whose pitch sweeps from a start to an end frequency, shaped by an
//           envelope, with optional vibrato and an arpeggio that steps the pitch at intervals
//           (by a fixed step, or through the notes of a chord).
//   Tune:   voices playing notes at a tempo; every note is its voice's oscillator shaped by its
//           voice's envelope, held for the note's length and then released.
// Everything here is pure computation: callable from any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace hopscape {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// How an effect's pitch moves from its start to its end frequency.
enum class SweepShape {
  Exponential,  ///< even in musical steps: an octave takes as long at the top as at the bottom
  Linear,       ///< even in hertz
};

/// Loudness of a note: rises from silence to full over Attack, falls to Sustain over Decay, holds
/// Sustain while the note is held, then falls to silence over Release.
struct EnvelopeDef {
  float Attack = 0.01f;   ///< seconds
  float Decay = 0.05f;    ///< seconds
  float Sustain = 0.7f;   ///< level, 0..1 of full
  float Release = 0.05f;  ///< seconds
};

struct EffectDef {
  Waveform Wave = Waveform::Square;
  float Duration = 0.2f;          ///< seconds, release included: the clip's length
  float Volume = 0.5f;            ///< full level, 0..1
  float StartFrequency = 440.0f;  ///< Hz, 20..20000
  float EndFrequency = 440.0f;    ///< Hz, 20..20000, reached at the end
  SweepShape Sweep = SweepShape::Exponential;
  float Duty = 0.5f;              ///< square wave: part of each cycle that is high, 0.05..0.95
  EnvelopeDef Envelope;
  float VibratoDepth = 0.0f;      ///< semitones either way, 0..12; 0 is none
  float VibratoRate = 6.0f;       ///< Hz
  float ArpeggioStep = 0.0f;      ///< semitones added at every interval, -48..48; 0 is none
  float ArpeggioInterval = 0.1f;  ///< seconds
  /// Semitones above the start for each interval in turn (0..24, at most 8), walked again an
  /// octave higher each time round: {0, 4, 7} climbs a major chord. Empty: ArpeggioStep rules;
  /// the two do not go together.
  std::vector<float> ArpeggioChord;
};

/// One note of a tune voice.
struct NoteDef {
  int Key = -1;        ///< MIDI key number (60 is C4, 69 is A4 at 440 Hz); -1 is a rest
  double Beats = 1.0;  ///< length, beats (a beat is a quarter note)
};

struct TuneVoiceDef {
  Waveform Wave = Waveform::Square;
  float Volume = 0.5f;  ///< 0..1
  float Duty = 0.5f;    ///< square wave, 0.05..0.95
  EnvelopeDef Envelope;
  std::vector<NoteDef> Notes;
};

struct TuneDef {
  float Tempo = 120.0f;  ///< beats per minute, 10..1000
  float Volume = 1.0f;   ///< scales every voice, 0..1
  /// True: the release of the last notes wraps to the start, so the clip loops without a seam and
  /// lasts exactly its notes. False: the clip lasts its notes plus the longest release.
  bool Loop = true;
  std::vector<TuneVoiceDef> Voices;
};

/// Longest clip the synthesizer makes, seconds.
inline constexpr double MAX_SYNTH_SECONDS = 300.0;
/// Longest effect, seconds: several times the longest the game has. Effects are made when their
/// templates are built, in the frame that needs them.
inline constexpr double MAX_EFFECT_SECONDS = 10.0;

/// The first fault that stops the description from being synthesized, naming the field as the
/// description files do ("envelope.sustain ..."); empty when there is none.
std::string FindProblem(const EffectDef& def);
std::string FindProblem(const TuneDef& def);

/// The effect's samples at the engine rate. Raises std::invalid_argument when FindProblem finds one.
AudioClip SynthesizeEffect(std::string name, const EffectDef& def);
/// The tune's samples at the engine rate. Raises std::invalid_argument when FindProblem finds one.
AudioClip SynthesizeTune(std::string name, const TuneDef& def);

/// Seconds the tune's notes last: the longest voice's beats at the tempo.
double TuneLength(const TuneDef& def);

/// A note as descriptions write it: pitch letter, optional '#' or 'b', octave 0..8, then its length
/// as a fraction of a whole note (1, 2, 4, 8, 16 or 32), optionally dotted for half as long again:
/// "C4 8", "F#3 4.", "Bb5 16"; "R 2" is a rest. None when the text is not one.
std::optional<NoteDef> ParseNote(std::string_view text);

/// Hz of a MIDI key in equal temperament with A4 (69) at 440 Hz.
double KeyFrequency(int key);

}  // namespace hopscape
