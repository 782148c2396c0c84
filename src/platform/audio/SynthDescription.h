#pragma once
// Sound descriptions: the JSON text under assets/Sounds/ that the synthesizer turns into clips.
//
//   Effect: { "type": "effect", "waveform": "square", "duration": 0.2, "volume": 0.5,
//             "startFrequency": 300, "endFrequency": 900, "sweep": "exponential", "duty": 0.5,
//             "envelope": { "attack": 0.01, "decay": 0.05, "sustain": 0.7, "release": 0.05 },
//             "vibrato": { "depth": 0.5, "rate": 8 }, "arpeggio": { "step": 7, "interval": 0.05 } }
//           (or "arpeggio": { "chord": [0, 4, 7], "interval": 0.1 }: up through a chord)
//   Tune:   { "type": "tune", "tempo": 140, "volume": 1, "loop": true,
//             "voices": [ { "waveform": "triangle", "volume": 0.5, "duty": 0.5, "envelope": { ... },
//                           "notes": [ "C4 8, E4 8, G4 4", "R 2" ] } ] }
// Waveforms: sine, square, triangle, saw, noise. Seconds, hertz, levels 0..1 and semitones, with
// the defaults of EffectDef and TuneDef for what is left out. A "notes" entry holds one or more
// notes separated by commas (a bar per entry reads well); see ParseNote. A "comment" string may
// stand at the top. Anything else is a fault, so a misspelt field never passes unnoticed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace hopscape {

/// The clip a description asks for, named `name`; none, with a warning naming the sound (and
/// `file`, where the text came from, when given) and the fault, when the text is not a valid
/// description. Any thread (it shares nothing but the log).
std::optional<AudioClip> SynthesizeClipFromText(std::string name, std::string_view text, std::string_view file = {});

/// Reads a description file and synthesizes it; the clip is named after the file's stem ("Jump"
/// for ".../Effects/Jump.json"). None, with a warning, when the file cannot be read or is not a
/// valid description. Any thread.
std::optional<AudioClip> SynthesizeClipFromFile(const std::filesystem::path& path);

}  // namespace hopscape
