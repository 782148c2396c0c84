/*
 * Turns JSON descriptions of effects and tunes into clips, from text or from files, and checks
 * what comes out. The shipped sounds are judged by measurable traits such as length, pitch and
 * loudness. For the fields, a description and a hand-filled definition go through the synthesizer
 * separately and must give identical samples, so a field that is read wrongly shows up as a
 * difference in sound. Bad input must give no clip and one warning that says where the mistake is.
 */
#include "platform/audio/SynthDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/Synthesizer.h"
#include "support/AudioProbe.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace hopscape {
namespace {

using testing::Peak;
using testing::RisingCrossings;

// Built from this source file's path, three folders up and into assets, so the tests need the
// source tree and its sounds to be present where they run.
const std::filesystem::path Sounds = std::filesystem::path(__FILE__).parent_path() / "../../../assets/Sounds";

// Exact comparison, with no tolerance. Passing both end iterators makes clips of different length
// unequal instead of reading past the shorter one; names are not compared.
bool SameSamples(const AudioClip& a, const AudioClip& b) {
  return std::equal(a.Samples().begin(), a.Samples().end(), b.Samples().begin(), b.Samples().end());
}

TEST(SynthDescription, TheJumpIsAShortRisingChirp) {
  const auto jump = SynthesizeClipFromFile(Sounds / "Effects/Jump.json");
  ASSERT_TRUE(jump);
  EXPECT_EQ(jump->Name(), "Jump");
  EXPECT_GT(jump->Length(), 0.05);
  EXPECT_LT(jump->Length(), 0.4);
  const auto s = jump->Samples();
  const double half = jump->Length() / 2;
  // Counts upward zero crossings, one per cycle, in each half of the clip. With 20 in the first
  // half, the second needs more than 30, so the pitch must climb clearly and not just drift.
  EXPECT_GT(RisingCrossings(s, half, 2 * half).size(), RisingCrossings(s, 0, half).size() * 3 / 2) << "it rises";
  EXPECT_GT(Peak(s), 0.2f);
  EXPECT_LE(Peak(s), 1.0f);
  // Ending on zero avoids a click when the voice stops.
  EXPECT_EQ(s.back(), 0.0f);
}

TEST(SynthDescription, TheClassicTuneLoopsOverWholeBars) {
  const auto path = Sounds / "Music/Classic.json";
  const auto classic = SynthesizeClipFromFile(path);
  ASSERT_TRUE(classic);
  EXPECT_EQ(classic->Name(), "Classic");
  // Read from the description itself, so the bar check still holds after the tune's tempo is
  // edited.
  const double tempo = nlohmann::json::parse(std::ifstream(path)).at("tempo").get<double>();
  // Seconds times tempo over 60 gives beats, and four beats make a bar: 8 s at 120 is 16 beats or
  // 4 bars. A fractional result would make the loop stumble at its seam.
  const double bars = classic->Length() * tempo / 60.0 / 4.0;
  EXPECT_GE(bars, 4.0);
  EXPECT_NEAR(bars, std::round(bars), 1e-4) << "a loop of whole 4/4 bars";
  EXPECT_GT(Peak(classic->Samples()), 0.2f);
  // Every second is music, not a gap.
  for (double t = 0; t + 1 <= classic->Length(); t += 1) EXPECT_GT(Peak(classic->Samples(), t, t + 1), 0.1f) << t;
}

TEST(SynthDescription, EveryEffectFieldReachesTheSynthesizer) {
  // Mirrors the JSON below field by field; a new effect field belongs in both places, or its
  // parsing goes untested.
  EffectDef d;
  d.Wave = Waveform::Saw;
  d.Duty = 0.3f;
  d.Duration = 0.25f;
  d.Volume = 0.6f;
  d.StartFrequency = 300.0f;
  d.EndFrequency = 900.0f;
  d.Sweep = SweepShape::Linear;
  d.Envelope = {0.01f, 0.02f, 0.4f, 0.05f};
  d.VibratoDepth = 0.5f;
  d.VibratoRate = 9.0f;
  d.ArpeggioStep = -5.0f;
  d.ArpeggioInterval = 0.06f;
  const auto parsed = SynthesizeClipFromText("zap", R"({
    "type": "effect", "comment": "every field", "waveform": "saw", "duty": 0.3, "duration": 0.25, "volume": 0.6,
    "startFrequency": 300, "endFrequency": 900, "sweep": "linear",
    "envelope": { "attack": 0.01, "decay": 0.02, "sustain": 0.4, "release": 0.05 },
    "vibrato": { "depth": 0.5, "rate": 9 }, "arpeggio": { "step": -5, "interval": 0.06 } })");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Name(), "zap");
  EXPECT_TRUE(SameSamples(*parsed, SynthesizeEffect("zap", d)));

  // What is left out takes the defaults, and no end frequency means no sweep.
  EffectDef plain;
  // Both ends are set by hand because the parser copies the start frequency to a missing end
  // frequency; changing the start alone would leave the definition's own end and might sweep.
  plain.StartFrequency = plain.EndFrequency = 300.0f;
  const auto defaults = SynthesizeClipFromText("plain", R"({ "type": "effect", "startFrequency": 300 })");
  ASSERT_TRUE(defaults);
  EXPECT_TRUE(SameSamples(*defaults, SynthesizeEffect("plain", plain)));
}

TEST(SynthDescription, EveryTuneFieldReachesTheSynthesizer) {
  TuneDef d;
  d.Tempo = 100.0f;
  d.Volume = 0.7f;
  d.Loop = false;
  TuneVoiceDef lead;
  lead.Wave = Waveform::Square;
  lead.Duty = 0.25f;
  lead.Volume = 0.4f;
  lead.Envelope = {0.005f, 0.1f, 0.6f, 0.08f};
  // Pitches are semitone numbers with C4 at 60, and -1 is a rest; lengths are in beats. A written
  // length n lasts 4/n beats and a dot adds half, so "R 8." becomes {-1, 0.75}. The two strings of
  // the lead are joined in order.
  lead.Notes = {{60, 0.5}, {64, 0.5}, {67, 1.0}, {-1, 0.75}, {72, 0.25}};
  TuneVoiceDef bass;
  bass.Wave = Waveform::Triangle;
  // Duty, volume and envelope are left out here and in the JSON, so this voice also covers the
  // defaults. Its 2 + 1 beats match the 3 beats of the lead.
  bass.Notes = {{36, 2.0}, {43, 1.0}};
  d.Voices = {lead, bass};
  const auto parsed = SynthesizeClipFromText("ditty", R"({
    "type": "tune", "tempo": 100, "volume": 0.7, "loop": false,
    "voices": [
      { "waveform": "square", "duty": 0.25, "volume": 0.4,
        "envelope": { "attack": 0.005, "decay": 0.1, "sustain": 0.6, "release": 0.08 },
        "notes": [ "C4 8, E4 8, G4 4", "R 8., C5 16" ] },
      { "waveform": "triangle", "notes": [ "C2 2", "G2 4" ] } ] })");
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(SameSamples(*parsed, SynthesizeTune("ditty", d)));
}

// A description that must be refused, with a fragment its warning has to contain; the fragment
// leaves the rest of the wording free to change.
struct Malformed {
  const char* Text;
  const char* Complaint;
  friend void PrintTo(const Malformed& m, std::ostream* os) { *os << m.Text; }
};

class SynthDescriptionMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(SynthDescriptionMalformed, GivesNoneAndSaysWhy) {
  testing::LogCapture log;
  EXPECT_FALSE(SynthesizeClipFromText("Broken", GetParam().Text));
  const auto warnings = log.AtLeast(LogLevel::Warning);
  // Exactly one warning: parsing stops at the first mistake and does not report what follows from
  // it.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'Broken'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(GetParam().Complaint), std::string::npos) << warnings[0];
}

// Nested fields are named by their full path with indexes from zero, so voices[0].notes[1] is the
// second string of the first voice. A trailing comma, as in "C4 8,", leaves an empty note and is
// refused. 1e300 is valid JSON but too large for a float, hence its separate complaint. In the
// last case the notes are valid alone: a whole note is 4 beats, 24 s at tempo 10, so 13 of them
// already pass the 300 s limit.
INSTANTIATE_TEST_SUITE_P(
    SynthDescription, SynthDescriptionMalformed,
    ::testing::Values(
        Malformed{"", "not JSON"}, Malformed{R"({ "type": "effect", )", "not JSON"},
        Malformed{"[1, 2]", "must be a JSON object"}, Malformed{R"({ "waveform": "sine" })", "type is missing"},
        Malformed{R"({ "type": "song" })", "type must be"},
        Malformed{R"({ "type": "effect", "atack": 0.1 })", "unknown field 'atack'"},
        Malformed{R"({ "type": "effect", "envelope": { "sustian": 1 } })", "unknown field 'envelope.sustian'"},
        Malformed{R"({ "type": "effect", "duration": "long" })", "duration must be a number"},
        Malformed{R"({ "type": "effect", "duration": 1e300 })", "duration is out of range"},
        Malformed{R"({ "type": "effect", "duration": 0 })", "duration must be within"},
        Malformed{R"({ "type": "effect", "duration": 299 })", "duration must be within 0.001..10"},
        Malformed{R"({ "type": "effect", "duration": 10.5 })", "duration must be within 0.001..10"},
        Malformed{R"({ "type": "effect", "arpeggio": { "interval": 120 } })", "arpeggio.interval must be within 0.001..10"},
        Malformed{R"({ "type": "effect", "arpeggio": { "chord": 4 } })", "arpeggio.chord must be a list of semitones"},
        Malformed{R"({ "type": "effect", "arpeggio": { "chord": [0, 4, 30] } })", "arpeggio.chord must be within 0..24"},
        Malformed{R"({ "type": "effect", "arpeggio": { "step": 4, "chord": [0, 4, 7] } })", "a step or a chord, not both"},
        Malformed{R"({ "type": "effect", "envelope": { "sustain": 1.5 } })", "envelope.sustain must be within 0..1"},
        Malformed{R"({ "type": "effect", "envelope": 3 })", "envelope must be an object"},
        Malformed{R"({ "type": "effect", "waveform": "pulse" })", "waveform must be one of sine, square"},
        Malformed{R"({ "type": "effect", "sweep": 2 })", "sweep must be one of exponential, linear"},
        Malformed{R"({ "type": "effect", "startFrequency": 30000 })", "startFrequency must be within 20..20000"},
        Malformed{R"({ "type": "effect", "comment": 7 })", "comment must be a string"},
        Malformed{R"({ "type": "tune" })", "voices is missing"},
        Malformed{R"({ "type": "tune", "voices": {} })", "voices must be a list"},
        Malformed{R"({ "type": "tune", "voices": [] })", "at least one voice"},
        Malformed{R"({ "type": "tune", "voices": [ 1 ] })", "voices[0] must be an object"},
        Malformed{R"({ "type": "tune", "voices": [ { "waveform": "sine" } ] })", "voices[0].notes is missing"},
        Malformed{R"({ "type": "tune", "voices": [ { "notes": [] } ] })", "voices[0].notes must hold at least one"},
        Malformed{R"({ "type": "tune", "voices": [ { "notes": [ "C4 8", 5 ] } ] })", "voices[0].notes[1] must be a string"},
        Malformed{R"({ "type": "tune", "voices": [ { "notes": [ "C4 8", "E4 8, H4 8" ] } ] })",
                  "voices[0].notes[1]: 'H4 8' is not a note"},
        Malformed{R"({ "type": "tune", "voices": [ { "notes": [ "C4 8," ] } ] })", "is not a note"},
        Malformed{R"({ "type": "tune", "loop": "yes", "voices": [ { "notes": [ "C4 8" ] } ] })",
                  "loop must be true or false"},
        Malformed{R"({ "type": "tune", "tempo": 0, "voices": [ { "notes": [ "C4 8" ] } ] })", "tempo must be within"},
        Malformed{R"({ "type": "tune", "voices": [ { "notes": [ "C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1, C4 1" ] } ], "tempo": 10 })",
                  "longer than 300 s"}));

TEST(SynthDescription, AFileIsNamedAfterItsStemAndAnUnreadableOneGivesNone) {
  testing::TempDir dir;
  const auto file = dir.Path() / "Coin.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read back.
  std::ofstream(file) << R"({ "type": "effect", "waveform": "sine", "duration": 0.1 })";
  const auto coin = SynthesizeClipFromFile(file);
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->Name(), "Coin");
  // 0.1 s at 48000 samples per second; the envelope's release fits inside the duration and adds no
  // tail.
  EXPECT_EQ(coin->SampleCount(), 4800u);

  // The second path is the folder itself: it exists but holds no readable text, a different
  // failure from a missing file. Each gets a fresh log, so one's warning cannot satisfy the
  // other's check.
  for (const auto& unreadable : {dir.Path() / "Missing.json", dir.Path()}) {
    testing::LogCapture log;
    EXPECT_FALSE(SynthesizeClipFromFile(unreadable)) << unreadable;
    EXPECT_TRUE(log.Contains(unreadable.string())) << unreadable;
  }
}

// An effect of minutes would take the frame that builds its template seconds and a gigabyte.
TEST(SynthDescription, AnEffectBeyondItsLengthLimitIsRefusedNamingTheFile) {
  testing::TempDir dir;
  const auto file = dir.Path() / "Stampede.json";
  // Valid apart from its duration, which at 299 s is far above the effect limit of 10 s, though it
  // would still fit the 300 s allowed to a tune.
  std::ofstream(file) << R"({ "type": "effect", "waveform": "noise", "duration": 299 })";
  testing::LogCapture log;
  EXPECT_FALSE(SynthesizeClipFromFile(file));
  const auto warnings = log.AtLeast(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  // A clip from a file is reported by its full path, not just its stem, so that the author knows
  // which file to open.
  EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("duration"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace hopscape
