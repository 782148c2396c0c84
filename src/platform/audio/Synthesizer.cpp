/*
 * Renders effect and tune definitions into samples. Both Synthesize functions first run
 * FindProblem, and the arithmetic after it leans on the ranges it enforces, such as a tempo and an
 * arpeggio interval above zero. Each sample is an Oscillator value times the envelope's Level
 * times the volume. An effect runs one oscillator through the whole clip while its frequency
 * changes; a tune starts a fresh one for every sounding note and adds it into a common buffer,
 * which is clamped at the end. ParseNote and KeyFrequency lead from note text to key and from key
 * to hertz.
 */
#include "platform/audio/Synthesizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace hopscape {

namespace {

constexpr double RATE = AUDIO_SAMPLE_RATE;
// Oscillators stay below this, whatever sweeps and vibrato ask, so one cycle spans two samples or more.
constexpr double HIGHEST_FREQUENCY = 20000.0;
// Reached when an arpeggio steps down: from 20 Hz with a step of -48 semitones, the first interval
// gives 1.25 Hz and the second 0.08 Hz, which is raised to 1.
constexpr double LOWEST_FREQUENCY = 1.0;

// ---- checks ----

bool Within(double value, double lo, double hi) { return value >= lo && value <= hi; }  // false for NaN

// to_string writes six decimals, and the trailing zeros go: 0.05 comes as "0.050000" and leaves as
// "0.05", 300 as "300.000000" and leaves as "300". The test for a point keeps text without one,
// such as "inf", whole.
std::string Describe(double value) {
  std::string text = std::to_string(value);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string OutOfRange(const std::string& field, double value, double lo, double hi) {
  return field + " must be within " + Describe(lo) + ".." + Describe(hi) + " (it is " + Describe(value) + ")";
}

// An empty string means the value is fine, the convention all the checks here follow.
std::string Check(const std::string& field, double value, double lo, double hi) {
  return Within(value, lo, hi) ? std::string() : OutOfRange(field, value, lo, hi);
}

// `prefix` is empty for an effect and like "voices[0]." for a tune voice. Zero times are allowed,
// so the level functions must not divide by them.
std::string CheckEnvelope(const std::string& prefix, const EnvelopeDef& e) {
  for (const auto& problem : {Check(prefix + "envelope.attack", e.Attack, 0, MAX_SYNTH_SECONDS),
                              Check(prefix + "envelope.decay", e.Decay, 0, MAX_SYNTH_SECONDS),
                              Check(prefix + "envelope.sustain", e.Sustain, 0, 1),
                              Check(prefix + "envelope.release", e.Release, 0, MAX_SYNTH_SECONDS)})
    if (!problem.empty()) return problem;
  return {};
}

// ---- envelope ----

// Level while the note is held, `t` seconds after it began.
double HeldLevel(const EnvelopeDef& e, double t) {
  // The strict comparison also skips a zero attack, so there is no division by zero; the decay
  // below works the same way. With attack 0.01, decay 0.05 and sustain 0.7, t = 0.035 is halfway
  // through the decay and gives 1 - 0.3 * 0.5 = 0.85.
  if (t < e.Attack) return t / e.Attack;
  t -= e.Attack;
  if (t < e.Decay) return 1.0 - (1.0 - e.Sustain) * (t / e.Decay);
  return e.Sustain;
}

// Level `t` seconds after the note began when it is held for `held` seconds. The release starts
// from wherever the held curve was, so a note let go during its attack does not jump.
double Level(const EnvelopeDef& e, double t, double held) {
  if (t < held) return HeldLevel(e, t);
  // Without a release the note stops dead, and the division below is avoided.
  if (e.Release <= 0) return 0.0;
  const double r = (t - held) / e.Release;
  return r >= 1.0 ? 0.0 : HeldLevel(e, held) * (1.0 - r);
}

// ---- oscillator ----

// Rounds off the jump of a naive saw or square at a cycle boundary (a polynomial band-limited
// step), so high notes do not fold back as harsh aliases.
double Blep(double phase, double dt) {
  // Just after the boundary the correction runs from -1 up to 0 within one sample's step. The
  // branch for just before it runs from 0 up to 1. Added to a jump from -1 to 1, the two meet at 0
  // on the boundary.
  if (phase < dt) {
    const double x = phase / dt;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double x = (phase - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// The fractional part, in 0..1 for negative input too: -0.25 gives 0.75.
double Wrap(double phase) { return phase - std::floor(phase); }

// Keeps its place in the cycle between calls and moves on by frequency / RATE each time, so the
// frequency may change at every sample without a jump in the wave. The duty matters to the square
// alone. One object serves one continuous sound.
class Oscillator {
 public:
  // Setting the lowest bit keeps the seed from being zero, a state xorshift never leaves.
  Oscillator(Waveform wave, double duty, std::uint32_t seed) : _wave(wave), _duty(duty), _noise(seed | 1u) {}

  // The next sample at `frequency` Hz. Every wave starts at zero, rising, like a sine.
  double Next(double frequency) {
    const double dt = std::clamp(frequency, LOWEST_FREQUENCY, HIGHEST_FREQUENCY) / RATE;
    double value = 0.0;
    switch (_wave) {
      case Waveform::Sine:
        value = std::sin(2.0 * std::numbers::pi * _phase);
        break;
      case Waveform::Square: {
        const double p = _phase;
        // The first correction smooths the rise at phase 0. The second smooths the fall at the
        // duty point, where the wrapped argument is 0: with duty 0.5, p = 0.5 gives Wrap(1.0) = 0.
        value = (p < _duty ? 1.0 : -1.0) + Blep(p, dt) - Blep(Wrap(p + 1.0 - _duty), dt);
        break;
      }
      case Waveform::Triangle:
        // The shift by 0.75 makes phase 0 give 4 * 0.25 - 1 = 0; phase 0.25 gives 1 and phase 0.75
        // gives -1.
        value = 4.0 * std::abs(Wrap(_phase + 0.75) - 0.5) - 1.0;
        break;
      case Waveform::Saw: {
        // Half a cycle of shift puts the middle of the ramp at phase 0, so the jump falls at phase
        // 0.5.
        const double p = Wrap(_phase + 0.5);
        value = 2.0 * p - 1.0 - Blep(p, dt);
        break;
      }
      case Waveform::Noise:
        // A new random level twice a cycle: the frequency sets how bright the hiss is.
        _noisePhase += 2.0 * dt;
        // Between crossings the last level is held; at 440 Hz a new one is drawn 880 times a
        // second.
        if (_noisePhase >= 1.0) {
          _noisePhase -= std::floor(_noisePhase);
          _held = NextRandom();
        }
        value = _held;
        break;
    }
    _phase = Wrap(_phase + dt);
    return value;
  }

 private:
  double NextRandom() {
    // xorshift32: the same description always makes the same samples.
    _noise ^= _noise << 13;
    _noise ^= _noise >> 17;
    _noise ^= _noise << 5;
    // The state is never zero, so this maps it to between -1 and 1, both excluded.
    return static_cast<double>(_noise) / 2147483648.0 - 1.0;
  }

  Waveform _wave;
  double _duty;
  double _phase = 0.0;
  double _noisePhase = 1.0;  // so noise has a level from the first sample
  double _held = 0.0;
  std::uint32_t _noise;
};

// Rounds to the nearest frame, so a very short time can give 0; callers that need a sample raise
// the result to 1.
std::size_t Frames(double seconds) { return static_cast<std::size_t>(std::llround(seconds * RATE)); }

float Clamp(double sample) { return static_cast<float>(std::clamp(sample, -1.0, 1.0)); }

}  // namespace

// ---- checks ----

std::string FindProblem(const EffectDef& d) {
  // All the checks run, and the first failure in this order is reported. The lower bounds matter
  // to the rendering, which divides by the start frequency and the arpeggio interval.
  for (const auto& problem : {Check("duration", d.Duration, 0.001, MAX_EFFECT_SECONDS),
                              Check("volume", d.Volume, 0, 1),
                              Check("startFrequency", d.StartFrequency, 20, HIGHEST_FREQUENCY),
                              Check("endFrequency", d.EndFrequency, 20, HIGHEST_FREQUENCY),
                              Check("duty", d.Duty, 0.05, 0.95), CheckEnvelope("", d.Envelope),
                              Check("vibrato.depth", d.VibratoDepth, 0, 12),
                              Check("vibrato.rate", d.VibratoRate, 0.01, 100),
                              Check("arpeggio.step", d.ArpeggioStep, -48, 48),
                              Check("arpeggio.interval", d.ArpeggioInterval, 0.001, MAX_EFFECT_SECONDS)})
    if (!problem.empty()) return problem;
  if (d.ArpeggioChord.size() > 8) return "arpeggio.chord holds at most 8 notes";
  // A step of 0 written out beside a chord is accepted, since it adds nothing.
  if (!d.ArpeggioChord.empty() && d.ArpeggioStep != 0) return "arpeggio takes a step or a chord, not both";
  for (const float note : d.ArpeggioChord)
    if (auto p = Check("arpeggio.chord", note, 0, 24); !p.empty()) return p;
  return {};
}

std::string FindProblem(const TuneDef& d) {
  if (auto p = Check("tempo", d.Tempo, 10, 1000); !p.empty()) return p;
  if (auto p = Check("volume", d.Volume, 0, 1); !p.empty()) return p;
  if (d.Voices.empty()) return "voices must hold at least one voice";
  if (d.Voices.size() > 16) return "a tune has at most 16 voices (it has " + std::to_string(d.Voices.size()) + ")";
  for (std::size_t i = 0; i < d.Voices.size(); ++i) {
    const TuneVoiceDef& v = d.Voices[i];
    const std::string prefix = "voices[" + std::to_string(i) + "].";
    if (auto p = Check(prefix + "volume", v.Volume, 0, 1); !p.empty()) return p;
    if (auto p = Check(prefix + "duty", v.Duty, 0.05, 0.95); !p.empty()) return p;
    if (auto p = CheckEnvelope(prefix, v.Envelope); !p.empty()) return p;
    if (v.Notes.empty()) return prefix + "notes must hold at least one note";
    // Notes from ParseNote already meet these rules; the loop guards tunes whose notes were built
    // in code.
    for (std::size_t n = 0; n < v.Notes.size(); ++n) {
      const NoteDef& note = v.Notes[n];
      const std::string field = prefix + "notes[" + std::to_string(n) + "]";
      if (note.Key != -1 && !Within(note.Key, 0, 127)) return field + " has key " + std::to_string(note.Key) + ", outside 0..127";
      if (!(note.Beats > 0) || !std::isfinite(note.Beats)) return field + " must last a positive number of beats";
    }
  }
  // Counts the notes without the release, so a tune that does not loop may run past the limit by
  // its longest release. A beat sum that overflows to infinity is refused here too.
  const double length = TuneLength(d);
  if (length > MAX_SYNTH_SECONDS)
    return "the tune lasts " + Describe(length) + " s, longer than " + Describe(MAX_SYNTH_SECONDS) + " s";
  return {};
}

// ---- effects ----

AudioClip SynthesizeEffect(std::string name, const EffectDef& d) {
  if (auto problem = FindProblem(d); !problem.empty())
    throw std::invalid_argument("Effect '" + name + "': " + problem);
  const std::size_t frames = std::max<std::size_t>(Frames(d.Duration), 1);
  // The release ends on the last sample, so the clip always ends in silence.
  const double last = static_cast<double>(frames - 1) / RATE;
  // With a duration of 0.2 and a release of 0.05, the fade starts at about 0.15 s. A release
  // longer than the clip gives 0, so the fade starts with the first sample.
  const double held = std::max(0.0, last - d.Envelope.Release);
  const double ratio = static_cast<double>(d.EndFrequency) / d.StartFrequency;

  std::vector<float> samples(frames);
  Oscillator osc(d.Wave, d.Duty, 0x2545F491u);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / RATE;
    // Progress from 0 to exactly 1 on the last sample; a clip of one frame has `last` 0 and must
    // not divide by it.
    const double u = last > 0 ? t / last : 0.0;
    // From 300 to 1200 Hz the ratio is 4, so halfway the exponential sweep is at 300 * 2 = 600 Hz
    // and the linear one at 750 Hz.
    double frequency = d.Sweep == SweepShape::Exponential ? d.StartFrequency * std::pow(ratio, u)
                                                          : d.StartFrequency + (d.EndFrequency - d.StartFrequency) * u;
    // With step 7 and interval 0.1, t = 0.25 lies in the third interval and is raised by 2 * 7 =
    // 14 semitones, on top of the sweep.
    if (d.ArpeggioStep != 0)
      frequency *= std::exp2(d.ArpeggioStep * std::floor(t / d.ArpeggioInterval) / 12.0);
    if (!d.ArpeggioChord.empty()) {
      // For the chord {0, 4, 7}, step 4 takes note 4 % 3 = 1 in round 4 / 3 = 1, so the pitch is
      // raised by 4 + 12 = 16 semitones.
      const auto step = static_cast<std::size_t>(t / d.ArpeggioInterval);
      const std::size_t n = d.ArpeggioChord.size();
      frequency *= std::exp2((d.ArpeggioChord[step % n] + 12.0 * static_cast<double>(step / n)) / 12.0);
    }
    if (d.VibratoDepth > 0)
      frequency *= std::exp2(d.VibratoDepth * std::sin(2.0 * std::numbers::pi * d.VibratoRate * t) / 12.0);
    samples[i] = Clamp(osc.Next(frequency) * Level(d.Envelope, t, held) * d.Volume);
  }
  return AudioClip(std::move(name), std::move(samples));
}

// ---- tunes ----

double TuneLength(const TuneDef& d) {
  double beats = 0.0;
  for (const TuneVoiceDef& v : d.Voices) {
    double voice = 0.0;
    for (const NoteDef& n : v.Notes) voice += n.Beats;
    // Voices start together, so the longest one sets the length: 8 beats at tempo 120 last 4
    // seconds.
    beats = std::max(beats, voice);
  }
  // FindProblem has refused such a tempo before it gets here; the guard is for direct callers.
  return d.Tempo > 0 ? beats * 60.0 / d.Tempo : 0.0;
}

AudioClip SynthesizeTune(std::string name, const TuneDef& d) {
  if (auto problem = FindProblem(d); !problem.empty()) throw std::invalid_argument("Tune '" + name + "': " + problem);
  const double framesPerBeat = RATE * 60.0 / d.Tempo;
  const std::size_t length = std::max<std::size_t>(Frames(TuneLength(d)), 1);
  float longestRelease = 0.0f;
  for (const TuneVoiceDef& v : d.Voices) longestRelease = std::max(longestRelease, v.Envelope.Release);
  // A looping clip gets no tail, because releases wrap round to its start.
  const std::size_t total = d.Loop ? length : length + Frames(longestRelease);

  std::vector<float> samples(total, 0.0f);
  for (std::size_t voiceIndex = 0; voiceIndex < d.Voices.size(); ++voiceIndex) {
    const TuneVoiceDef& v = d.Voices[voiceIndex];
    const double gain = static_cast<double>(v.Volume) * d.Volume;
    double beat = 0.0;
    for (const NoteDef& note : v.Notes) {
      // Note edges come from the running beat count, so rounding never drifts along the tune.
      const auto start = static_cast<std::size_t>(std::llround(beat * framesPerBeat));
      // Comes before the test for a rest, since a rest must still move the time on.
      beat += note.Beats;
      if (note.Key < 0) continue;
      const auto end = static_cast<std::size_t>(std::llround(beat * framesPerBeat));
      const double held = static_cast<double>(end - start) / RATE;
      // The release sounds on beyond the note's end and overlaps the next note, which is why
      // samples are added and not assigned.
      const std::size_t sounding = end - start + Frames(v.Envelope.Release);
      const double frequency = KeyFrequency(note.Key);
      // Voice and start both enter the seed, so noise notes differ from one another, yet every run
      // gives the same samples. Unsigned overflow wraps, which is well defined.
      Oscillator osc(v.Wave, v.Duty, 0x9E3779B9u * static_cast<std::uint32_t>(voiceIndex + 1) + static_cast<std::uint32_t>(start));
      for (std::size_t k = 0; k < sounding; ++k) {
        std::size_t at = start + k;
        // In a loop of 1000 frames, frame 1050 lands on 50, and a release longer than the clip
        // goes round several times. Without a loop this stops notes whose separately rounded edges
        // would pass the end of the buffer.
        if (at >= total) {
          if (!d.Loop) break;
          at %= total;
        }
        samples[at] += static_cast<float>(osc.Next(frequency) * Level(v.Envelope, static_cast<double>(k) / RATE, held) * gain);
      }
    }
  }
  // Clamped once all voices are in; clamping during the sum would make the result depend on their
  // order.
  for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
  return AudioClip(std::move(name), std::move(samples));
}

// ---- notes ----

double KeyFrequency(int key) { return 440.0 * std::exp2((key - 69) / 12.0); }

// Eats `text` from the front, piece by piece, and gives up at the first misfit. "F#3 4." goes F =
// 5, sharp = 6, key 12 * 4 + 6 = 54, then 4 / 4 = 1 beat, dotted to 1.5.
std::optional<NoteDef> ParseNote(std::string_view text) {
  auto skipSpaces = [&text] {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  };
  skipSpaces();
  if (text.empty()) return std::nullopt;
  NoteDef note;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  text.remove_prefix(1);
  // A rest skips the pitch and keeps the default key of -1, so "R4 2" fails at the space test
  // below.
  if (letter != 'R') {
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = SEMITONES[letter - 'A'];
    // The letter is already taken, so a 'b' here can only be a flat: "bb5 16" is B flat.
    if (!text.empty() && (text.front() == '#' || text.front() == 'b')) {
      semitone += text.front() == '#' ? 1 : -1;
      text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '8') return std::nullopt;
    const int octave = text.front() - '0';
    text.remove_prefix(1);
    // An accidental may cross the octave: Cb4 gives 60 - 1 = 59, the same key as B3.
    note.Key = 12 * (octave + 1) + semitone;
    if (note.Key < 0 || note.Key > 127) return std::nullopt;
  }
  // The space is required: in "C48" the 4 is the octave and the 8 is refused.
  if (text.empty() || !std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  skipSpaces();
  int fraction = 0;
  // Stopping at 100 keeps a long row of digits from overflowing; whatever is left over fails
  // below.
  while (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) && fraction < 100) {
    fraction = fraction * 10 + (text.front() - '0');
    text.remove_prefix(1);
  }
  // Zero is refused here as well, so the division that follows is sound.
  if (fraction != 1 && fraction != 2 && fraction != 4 && fraction != 8 && fraction != 16 && fraction != 32)
    return std::nullopt;
  note.Beats = 4.0 / fraction;
  if (!text.empty() && text.front() == '.') {
    note.Beats *= 1.5;
    text.remove_prefix(1);
  }
  skipSpaces();
  if (!text.empty()) return std::nullopt;
  return note;
}

}  // namespace hopscape
