/*
 * Synthesizes short effects and tunes and measures the samples that come back, instead of
 * comparing them with stored audio. Pitch is read by counting rising zero crossings in a time
 * window, and loudness by the peak in a window, so most checks carry a tolerance for cycles cut at
 * the window's edge. Tone and Voice build definitions with little else in them, and each test then
 * changes the one property it measures. The last tests cover note text and the messages for
 * definitions that are refused.
 */
#include "platform/audio/Synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/AudioProbe.h"

namespace hopscape {
namespace {

using testing::Peak;
using testing::RisingCrossings;

// A steady tone: full level from the first sample to the last.
EffectDef Tone(Waveform wave, float hz, float seconds) {
  EffectDef d;
  d.Wave = wave;
  d.StartFrequency = d.EndFrequency = hz;
  d.Duration = seconds;
  d.Volume = 0.5f;
  // Attack, decay, sustain level and release, in that order. With both ramps and the release at
  // zero and sustain at 1, nothing but Volume shapes the level.
  d.Envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  return d;
}

TEST(Synthesizer, EveryPitchedWaveformSoundsAtItsFrequency) {
  for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
    const AudioClip clip = SynthesizeEffect("tone", Tone(wave, 440.0f, 1.0f));
    EXPECT_EQ(clip.SampleCount(), 48000u);
    EXPECT_NEAR(static_cast<double>(RisingCrossings(clip.Samples()).size()), 440.0, 1.5) << static_cast<int>(wave);
    EXPECT_NEAR(Peak(clip.Samples()), 0.5f, 0.05f) << static_cast<int>(wave);
  }
}

TEST(Synthesizer, AnEffectLastsItsDurationPeaksAfterItsAttackAndEndsInSilence) {
  EffectDef d = Tone(Waveform::Sine, 1000.0f, 0.3f);
  d.Volume = 0.8f;
  d.Envelope = {0.02f, 0.05f, 0.5f, 0.1f};
  const AudioClip clip = SynthesizeEffect("beep", d);
  const auto s = clip.Samples();
  ASSERT_EQ(clip.SampleCount(), 14400u);
  EXPECT_DOUBLE_EQ(clip.Length(), 0.3);

  const auto loudest = std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
  // The sine reaches a crest of either sign every 0.5 ms, so the loudest sample may sit slightly
  // off the exact end of the attack; 1 ms of slack covers that.
  EXPECT_NEAR(static_cast<double>(loudest - s.begin()) / AUDIO_SAMPLE_RATE, 0.02, 0.001);
  EXPECT_NEAR(std::abs(*loudest), 0.8f, 0.01f);
  EXPECT_NEAR(Peak(s, 0.0095, 0.0105), 0.4f, 0.015f) << "halfway up the attack";
  // Sustain is a share of Volume: 0.8 x 0.5 = 0.4. The window starts after attack and decay end at
  // 0.07 s and stops before 0.2 s, because the 0.1 s release lies inside the 0.3 s duration.
  EXPECT_NEAR(Peak(s, 0.10, 0.19), 0.4f, 0.01f) << "sustain";
  EXPECT_NEAR(Peak(s, 0.249, 0.251), 0.2f, 0.03f) << "halfway down the release";
  EXPECT_LT(Peak(s, 0.299), 0.01f);
  EXPECT_EQ(s.back(), 0.0f);
}

TEST(Synthesizer, SweepsFollowTheirShape) {
  EffectDef d = Tone(Waveform::Sine, 200.0f, 1.0f);
  d.EndFrequency = 600.0f;
  d.Sweep = SweepShape::Linear;
  // Cycles are the integral of the frequency over the second.
  EXPECT_NEAR(static_cast<double>(RisingCrossings(SynthesizeEffect("up", d).Samples()).size()), 400.0, 1.5);
  d.Sweep = SweepShape::Exponential;
  // An exponential sweep spends longer on the low pitches: (600 - 200) / ln(600 / 200) is about
  // 364 cycles, against 400 for the linear one, far enough apart to tell the shapes from each
  // other.
  EXPECT_NEAR(static_cast<double>(RisingCrossings(SynthesizeEffect("up", d).Samples()).size()), 400.0 / std::log(3.0),
              1.5);
}

TEST(Synthesizer, AnArpeggioStepsThePitchAtEachInterval) {
  EffectDef d = Tone(Waveform::Sine, 220.0f, 0.75f);
  // Steps are in semitones and add up: 220, 440, then 880 Hz, which over 0.25 s each gives 55, 110
  // and 220 cycles.
  d.ArpeggioStep = 12.0f;
  d.ArpeggioInterval = 0.25f;
  const AudioClip clip = SynthesizeEffect("arp", d);
  const auto s = clip.Samples();
  const double expected[] = {55.0, 110.0, 220.0};  // cycles in each quarter second
  for (int step = 0; step < 3; ++step)
    EXPECT_NEAR(static_cast<double>(RisingCrossings(s, step * 0.25, (step + 1) * 0.25).size()), expected[step], 1.5)
        << "step " << step;
}

TEST(Synthesizer, AChordArpeggioWalksTheChordAndGoesOnAnOctaveUp) {
  EffectDef d = Tone(Waveform::Sine, 220.0f, 1.0f);
  d.ArpeggioChord = {0.0f, 4.0f, 7.0f};  // major: a third and a fifth, never the augmented fifth of two thirds
  d.ArpeggioInterval = 0.2f;
  const AudioClip clip = SynthesizeEffect("arp", d);
  const auto s = clip.Samples();
  // The fourth step has run past the three chord notes, so it restarts at the root plus 12
  // semitones. At 220 Hz a 0.2 s step holds 44 cycles; the fifth gives about 65.9, while two
  // stacked thirds would give 69.8 and fail the tolerance.
  const double semitones[] = {0, 4, 7, 12};
  for (int step = 0; step < 4; ++step)
    EXPECT_NEAR(static_cast<double>(RisingCrossings(s, step * 0.2, (step + 1) * 0.2).size()),
                44.0 * std::exp2(semitones[step] / 12.0), 1.5)
        << "step " << step;
}

TEST(Synthesizer, VibratoBendsEachCycleAroundThePitch) {
  auto periodSpread = [](const EffectDef& d) {
    const auto times = RisingCrossings(SynthesizeEffect("v", d).Samples(), 0.01, 0.99);  // clear of the ends
    double shortest = 1e9, longest = 0;
    for (std::size_t i = 1; i < times.size(); ++i) {
      shortest = std::min(shortest, times[i] - times[i - 1]);
      longest = std::max(longest, times[i] - times[i - 1]);
    }
    // A ratio of periods equals the ratio of the highest to the lowest pitch, so the result
    // doesn't depend on the base frequency.
    return longest / shortest;
  };
  EffectDef d = Tone(Waveform::Sine, 440.0f, 1.0f);
  EXPECT_LT(periodSpread(d), 1.005);
  d.VibratoDepth = 1.0f;  // a semitone either way: the extremes are two semitones apart
  d.VibratoRate = 5.0f;
  EXPECT_NEAR(periodSpread(d), std::exp2(2.0 / 12.0), 0.02);
}

TEST(Synthesizer, NoiseIsBoundedAndTheSameEveryTime) {
  const EffectDef d = Tone(Waveform::Noise, 2000.0f, 0.2f);
  const AudioClip a = SynthesizeEffect("hiss", d);
  const AudioClip b = SynthesizeEffect("hiss", d);
  EXPECT_TRUE(std::equal(a.Samples().begin(), a.Samples().end(), b.Samples().begin(), b.Samples().end()));
  EXPECT_LE(Peak(a.Samples()), 0.5f);
  EXPECT_GT(Peak(a.Samples()), 0.4f);
  // About 2 x 2000 changes of level a second, positive about half the time.
  std::size_t changes = 0, positive = 0;
  for (std::size_t i = 1; i < a.SampleCount(); ++i) {
    // Noise holds a level over several samples, so comparing neighbours counts the moments it
    // picks a new one: 2 x 2000 x 0.2 s = 800.
    changes += a.Samples()[i] != a.Samples()[i - 1];
    positive += a.Samples()[i] > 0;
  }
  EXPECT_NEAR(static_cast<double>(changes), 800.0, 20.0);
  EXPECT_NEAR(static_cast<double>(positive) / static_cast<double>(a.SampleCount()), 0.5, 0.1);
}

TuneVoiceDef Voice(std::vector<NoteDef> notes, Waveform wave = Waveform::Sine) {
  TuneVoiceDef v;
  v.Wave = wave;
  v.Notes = std::move(notes);
  return v;
}

TEST(Synthesizer, ATuneLastsItsLongestVoiceAtItsTempo) {
  struct Case {
    float Tempo;
    std::vector<std::vector<NoteDef>> Voices;
    double Seconds;
  };
  // Seconds are beats x 60 / tempo for the longest voice, with rests counted. In the second case
  // the voices hold 2 and 6 beats, and 6 x 60 / 90 = 4 s; the rest at the end still belongs to the
  // length.
  const Case cases[] = {
      {120.0f, {{{60, 1.0}, {64, 0.5}, {67, 0.5}, {-1, 2.0}}}, 2.0},
      {90.0f, {{{60, 1.5}, {62, 0.5}}, {{48, 4.0}, {-1, 2.0}}}, 4.0},
      {144.0f, {{{69, 0.25}}, {{57, 0.125}}}, 0.25 * 60.0 / 144.0},
  };
  for (const Case& c : cases) {
    TuneDef d;
    d.Tempo = c.Tempo;
    for (const auto& notes : c.Voices) d.Voices.push_back(Voice(notes));
    EXPECT_DOUBLE_EQ(TuneLength(d), c.Seconds) << c.Tempo;
    const AudioClip looping = SynthesizeTune("tune", d);
    EXPECT_EQ(looping.SampleCount(), static_cast<std::size_t>(std::llround(c.Seconds * AUDIO_SAMPLE_RATE))) << c.Tempo;
    d.Loop = false;  // then the last release rings on past the notes
    // 2400 samples are the default 0.05 s release at 48 kHz. The first two cases show that the
    // tail is added even when the longest voice ends in a rest.
    EXPECT_EQ(SynthesizeTune("tune", d).SampleCount(), looping.SampleCount() + 2400u) << c.Tempo;
  }
}

TEST(Synthesizer, NotesSoundAtTheirPitchAndRestsAreSilent) {
  TuneDef d;
  d.Tempo = 240.0f;  // a whole note is one second
  d.Loop = false;     // keeps the last release from wrapping into the first note
  d.Voices.push_back(Voice({{69, 4.0}, {-1, 4.0}, {81, 4.0}}));
  const AudioClip clip = SynthesizeTune("notes", d);
  const auto s = clip.Samples();
  EXPECT_NEAR(static_cast<double>(RisingCrossings(s, 0.0, 1.0).size()), 440.0, 1.5);
  EXPECT_EQ(Peak(s, 1.06, 2.0), 0.0f) << "after the first note's release";
  EXPECT_NEAR(static_cast<double>(RisingCrossings(s, 2.0, 3.0).size()), 880.0, 1.5);
}

TEST(Synthesizer, ALoopingTuneWrapsItsLastReleaseToTheStart) {
  TuneDef d;
  d.Tempo = 120.0f;
  // The opening rest leaves the first half second empty, so whatever sounds there in the looped
  // clip can come only from the wrapped release.
  d.Voices.push_back(Voice({{-1, 1.0}, {60, 1.0}}, Waveform::Triangle));
  d.Voices[0].Envelope.Release = 0.2f;
  const AudioClip looped = SynthesizeTune("loop", d);
  d.Loop = false;
  const AudioClip open = SynthesizeTune("loop", d);
  ASSERT_EQ(open.SampleCount(), looped.SampleCount() + 9600u);
  const auto a = looped.Samples();
  const auto b = open.Samples();
  // Looping adds the 0.2 s tail, 9600 samples, onto the start instead of appending it. The sum is
  // compared with a small tolerance for float rounding; past the tail the two clips must match
  // exactly.
  for (std::size_t i = 0; i < 9600; ++i) ASSERT_NEAR(a[i], b[i] + b[looped.SampleCount() + i], 1e-6f) << i;
  EXPECT_GT(Peak(a, 0.0, 0.1), 0.05f) << "the tail is heard at the start";
  for (std::size_t i = 9600; i < looped.SampleCount(); ++i) ASSERT_EQ(a[i], b[i]) << i;
}

TEST(Synthesizer, NotesAreReadFromText) {
  struct Case {
    const char* Text;
    int Key;
    double Beats;
  };
  // Keys are 12 x (octave + 1) plus the semitone, so C4 is 60 and Cb4 drops below its octave to
  // 59. Beats are quarter notes: 4 divided by the written length, times 1.5 when dotted, so "8."
  // is 0.75.
  const Case good[] = {{"C4 8", 60, 0.5},  {"A4 4", 69, 1.0},     {"A#4 2", 70, 2.0}, {"Bb3 16", 58, 0.25},
                       {"R 4", -1, 1.0},   {"  E5   4.  ", 76, 1.5}, {"c0 1", 12, 4.0}, {"Cb4 32", 59, 0.125},
                       {"G8 8.", 115, 0.75}};
  for (const Case& c : good) {
    const auto note = ParseNote(c.Text);
    ASSERT_TRUE(note) << c.Text;
    EXPECT_EQ(note->Key, c.Key) << c.Text;
    EXPECT_DOUBLE_EQ(note->Beats, c.Beats) << c.Text;
  }
  for (const char* bad : {"", "C4", "H4 8", "C9 8", "C4 3", "C4 0", "C4 8..", "C4 8 x", "C 8", "C#b4 8", "R4 4", "C48"})
    EXPECT_FALSE(ParseNote(bad)) << '"' << bad << '"';
  EXPECT_DOUBLE_EQ(KeyFrequency(69), 440.0);
  EXPECT_NEAR(KeyFrequency(60), 261.626, 1e-3);
}

TEST(Synthesizer, AFaultyDefinitionIsRefusedByName) {
  EffectDef effect;
  effect.Envelope.Sustain = 1.5f;
  EXPECT_EQ(FindProblem(effect), "envelope.sustain must be within 0..1 (it is 1.5)");
  EXPECT_THROW(SynthesizeEffect("bad", effect), std::invalid_argument);
  effect.Envelope.Sustain = 0.5f;
  // NaN compares false with everything, so a range check written as "too low or too high" would
  // let it through.
  effect.Duration = std::numeric_limits<float>::quiet_NaN();
  EXPECT_NE(FindProblem(effect).find("duration"), std::string::npos);

  TuneDef tune;
  EXPECT_EQ(FindProblem(tune), "voices must hold at least one voice");
  tune.Voices.push_back(Voice({{60, 1.0}}));
  tune.Voices.push_back(Voice({}));
  EXPECT_EQ(FindProblem(tune), "voices[1].notes must hold at least one note");
  // Indices in messages count from zero, and the length limit applies to the whole tune: 4000
  // beats would fit in 300 s only at 800 beats a minute or faster.
  tune.Voices[1].Notes.push_back({60, 4000.0});
  EXPECT_NE(FindProblem(tune).find("longer than 300 s"), std::string::npos);
  EXPECT_THROW(SynthesizeTune("bad", tune), std::invalid_argument);
}

}  // namespace
}  // namespace hopscape
