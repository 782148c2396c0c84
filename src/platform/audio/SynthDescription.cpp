/*
 * Turns the JSON text of a sound description into a clip. Synthesize parses the text and picks a
 * reader by the type field; the reader fills an EffectDef or TuneDef, runs FindProblem on it, and
 * the result goes to the synthesizer. The field readers leave their target alone when an optional
 * field is absent, so the struct's own defaults stand. What is wrong with the text is thrown as a
 * Fault, which SynthesizeClipFromText turns into one warning and an empty result. The file variant
 * checks the size, reads the text and then takes the same way.
 */
#include "platform/audio/SynthDescription.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/audio/Synthesizer.h"
#include "platform/engine/Log.h"

namespace hopscape {

namespace {

using nlohmann::json;

// Descriptions are a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t LARGEST_FILE = 1 << 20;

// The message is logged right after "could not be made: ", so it is worded to follow on from that.
class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds the field name a fault shows: "voices[0]" and "duty" give "voices[0].duty", while the
// empty path used for the root gives the bare key.
std::string Field(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// The caller lists every key its object may hold. A new field therefore needs an entry in that
// list as well as a read, or descriptions using it are refused.
void OnlyFields(const json& object, const std::string& path, std::initializer_list<std::string_view> known) {
  for (const auto& [key, value] : object.items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      throw Fault("unknown field '" + Field(path, key) + "'");
}

// The pointer looks into `object`, so it holds only while that JSON value lives unchanged. Null
// means the key is absent; a JSON null counts as present and then fails the callers' type checks.
const json* Member(const json& object, std::string_view key) {
  const auto it = object.find(std::string(key));
  return it == object.end() ? nullptr : &*it;
}

const json* ObjectMember(const json& object, const std::string& path, std::string_view key) {
  const json* member = Member(object, key);
  if (member && !member->is_object()) throw Fault(Field(path, key) + " must be an object");
  return member;
}

// Checks the kind of value and its rough size; the field's own range is left to FindProblem, which
// sees the finished struct.
void ReadNumber(const json& object, const std::string& path, std::string_view key, float& out) {
  const json* member = Member(object, key);
  if (!member) return;
  if (!member->is_number()) throw Fault(Field(path, key) + " must be a number");
  const double value = member->get<double>();
  // Far beyond any range a field accepts, and beyond what a float holds without overflowing.
  if (!(std::abs(value) <= 1e9)) throw Fault(Field(path, key) + " is out of range");
  out = static_cast<float>(value);
}

void ReadBool(const json& object, const std::string& path, std::string_view key, bool& out) {
  const json* member = Member(object, key);
  if (!member) return;
  if (!member->is_boolean()) throw Fault(Field(path, key) + " must be true or false");
  out = member->get<bool>();
}

// Collects the names while it searches, so a miss can list them: "sweep": "cubic" gives "sweep
// must be one of exponential, linear". A value that is not a string matches nothing and ends in
// the same fault.
template <class E>
void ReadChoice(const json& object, const std::string& path, std::string_view key,
                std::initializer_list<std::pair<std::string_view, E>> choices, E& out) {
  const json* member = Member(object, key);
  if (!member) return;
  std::string names;
  for (const auto& [name, value] : choices) {
    if (member->is_string() && member->get_ref<const std::string&>() == name) {
      out = value;
      return;
    }
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  throw Fault(Field(path, key) + " must be one of " + names);
}

void ReadWaveform(const json& object, const std::string& path, Waveform& out) {
  ReadChoice<Waveform>(object, path, "waveform",
                       {{"sine", Waveform::Sine},
                        {"square", Waveform::Square},
                        {"triangle", Waveform::Triangle},
                        {"saw", Waveform::Saw},
                        {"noise", Waveform::Noise}},
                       out);
}

// A partial envelope is fine: { "attack": 0 } changes the attack and keeps the other three values.
void ReadEnvelope(const json& object, const std::string& path, EnvelopeDef& out) {
  const json* e = ObjectMember(object, path, "envelope");
  if (!e) return;
  const std::string here = Field(path, "envelope");
  OnlyFields(*e, here, {"attack", "decay", "sustain", "release"});
  ReadNumber(*e, here, "attack", out.Attack);
  ReadNumber(*e, here, "decay", out.Decay);
  ReadNumber(*e, here, "sustain", out.Sustain);
  ReadNumber(*e, here, "release", out.Release);
}

EffectDef ReadEffect(const json& root) {
  OnlyFields(root, "", {"type", "comment", "waveform", "duration", "volume", "startFrequency", "endFrequency",
                        "sweep", "duty", "envelope", "vibrato", "arpeggio"});
  EffectDef d;
  ReadWaveform(root, "", d.Wave);
  ReadNumber(root, "", "duration", d.Duration);
  ReadNumber(root, "", "volume", d.Volume);
  ReadNumber(root, "", "startFrequency", d.StartFrequency);
  // Must stay between the two reads: with a startFrequency of 300 and no endFrequency, the end
  // becomes 300 instead of the struct's 440.
  d.EndFrequency = d.StartFrequency;  // no sweep unless asked
  ReadNumber(root, "", "endFrequency", d.EndFrequency);
  ReadChoice<SweepShape>(root, "", "sweep", {{"exponential", SweepShape::Exponential}, {"linear", SweepShape::Linear}},
                         d.Sweep);
  ReadNumber(root, "", "duty", d.Duty);
  ReadEnvelope(root, "", d.Envelope);
  if (const json* v = ObjectMember(root, "", "vibrato")) {
    OnlyFields(*v, "vibrato", {"depth", "rate"});
    ReadNumber(*v, "vibrato", "depth", d.VibratoDepth);
    ReadNumber(*v, "vibrato", "rate", d.VibratoRate);
  }
  if (const json* a = ObjectMember(root, "", "arpeggio")) {
    OnlyFields(*a, "arpeggio", {"step", "chord", "interval"});
    ReadNumber(*a, "arpeggio", "step", d.ArpeggioStep);
    // An empty list is accepted and leaves the chord empty, so ArpeggioStep applies. The range of
    // each note and the limit of 8 are left to FindProblem below.
    if (const json* chord = Member(*a, "chord")) {
      if (!chord->is_array()) throw Fault("arpeggio.chord must be a list of semitones");
      for (const json& note : *chord) {
        if (!note.is_number()) throw Fault("arpeggio.chord must be a list of semitones");
        d.ArpeggioChord.push_back(note.get<float>());
      }
    }
    ReadNumber(*a, "arpeggio", "interval", d.ArpeggioInterval);
  }
  // SynthesizeEffect makes the same check, but its message would repeat the sound's name, which
  // the warning already gives.
  if (auto problem = FindProblem(d); !problem.empty()) throw Fault(problem);
  return d;
}

// The notes of all entries join one list, so the split into entries is mere layout: ["C4 8, E4 8",
// "R 2"] gives three notes. An empty entry or a trailing comma leaves an empty piece, which
// ParseNote refuses.
void ReadNotes(const json& voice, const std::string& path, std::vector<NoteDef>& out) {
  const json* notes = Member(voice, "notes");
  if (!notes) throw Fault(path + ".notes is missing");
  if (!notes->is_array()) throw Fault(path + ".notes must be a list of strings");
  for (std::size_t i = 0; i < notes->size(); ++i) {
    const json& entry = (*notes)[i];
    const std::string here = path + ".notes[" + std::to_string(i) + "]";
    if (!entry.is_string()) throw Fault(here + " must be a string");
    // get_ref gives the string inside the JSON value; a copy would die at the end of this
    // statement and leave the view dangling.
    std::string_view rest = entry.get_ref<const std::string&>();
    while (true) {
      const std::size_t comma = rest.find(',');
      // With no comma left, `comma` is npos and substr takes the whole rest.
      const std::string_view text = rest.substr(0, comma);
      const auto note = ParseNote(text);
      if (!note) {
        std::string shown(text);
        // Trims the piece for the message. For a blank piece the first erase empties the string,
        // and the second then computes npos + 1 = 0, which is still a valid position.
        shown.erase(0, shown.find_first_not_of(" \t"));
        shown.erase(shown.find_last_not_of(" \t") + 1);
        throw Fault(here + ": '" + shown + "' is not a note (write e.g. \"C4 8\", \"F#3 4.\" or \"R 2\")");
      }
      out.push_back(*note);
      // Must come before remove_prefix: npos + 1 wraps to 0, so the last piece would be read again
      // forever.
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
}

TuneDef ReadTune(const json& root) {
  OnlyFields(root, "", {"type", "comment", "tempo", "volume", "loop", "voices"});
  TuneDef d;
  ReadNumber(root, "", "tempo", d.Tempo);
  ReadNumber(root, "", "volume", d.Volume);
  ReadBool(root, "", "loop", d.Loop);
  const json* voices = Member(root, "voices");
  if (!voices) throw Fault("voices is missing");
  if (!voices->is_array()) throw Fault("voices must be a list");
  for (std::size_t i = 0; i < voices->size(); ++i) {
    const json& v = (*voices)[i];
    const std::string here = "voices[" + std::to_string(i) + "]";
    if (!v.is_object()) throw Fault(here + " must be an object");
    OnlyFields(v, here, {"waveform", "volume", "duty", "envelope", "notes"});
    TuneVoiceDef voice;
    ReadWaveform(v, here, voice.Wave);
    ReadNumber(v, here, "volume", voice.Volume);
    ReadNumber(v, here, "duty", voice.Duty);
    ReadEnvelope(v, here, voice.Envelope);
    ReadNotes(v, here, voice.Notes);
    d.Voices.push_back(std::move(voice));
  }
  // An empty voices or notes list gets through the reading above and is refused here.
  if (auto problem = FindProblem(d); !problem.empty()) throw Fault(problem);
  return d;
}

AudioClip Synthesize(std::string name, std::string_view text) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw Fault(std::string("it is not JSON: ") + e.what());
  }
  if (!root.is_object()) throw Fault("it must be a JSON object");
  const json* type = Member(root, "type");
  if (!type) throw Fault("type is missing (\"effect\" or \"tune\")");
  // Checked here for both kinds, since OnlyFields admits the key without looking at its value.
  if (const json* comment = Member(root, "comment"); comment && !comment->is_string())
    throw Fault("comment must be a string");
  // A type that is not a string equals neither literal, so it falls through to the last fault.
  if (*type == "effect") return SynthesizeEffect(std::move(name), ReadEffect(root));
  if (*type == "tune") return SynthesizeTune(std::move(name), ReadTune(root));
  throw Fault("type must be \"effect\" or \"tune\"");
}

}  // namespace

std::optional<AudioClip> SynthesizeClipFromText(std::string name, std::string_view text, std::string_view file) {
  try {
    // `name` is copied, not moved, because the handler below still needs it.
    return Synthesize(name, text);
  } catch (const std::exception& e) {
    // Fault for what the text says; anything else (running out of memory) is reported the same way.
    Log::Warning("Sound '" + name + "'" + (file.empty() ? "" : " (" + std::string(file) + ")") +
                 " could not be made: " + e.what());
    return std::nullopt;
  }
}

std::optional<AudioClip> SynthesizeClipFromFile(const std::filesystem::path& path) {
  std::error_code error;
  // This overload reports through `error` instead of throwing, so a missing file becomes a
  // warning.
  const auto size = std::filesystem::file_size(path, error);
  if (error) {
    Log::Warning("Sound file '" + path.string() + "' could not be read: " + error.message());
    return std::nullopt;
  }
  if (size > LARGEST_FILE) {
    Log::Warning("Sound file '" + path.string() + "' is too large to be a description (" + std::to_string(size) +
                 " bytes)");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open sets the fail bit without the end-of-file bit, and this is where it shows;
  // `text` is then merely empty.
  if (!in && !in.eof()) {
    Log::Warning("Sound file '" + path.string() + "' could not be read");
    return std::nullopt;
  }
  return SynthesizeClipFromText(path.stem().string(), text, path.string());
}

}  // namespace hopscape
