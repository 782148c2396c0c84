#pragma once
// AudioClips: sounds by resource path ("Sounds/Effects/Jump"), synthesized from their description
// files on first use and shared afterwards, so a pool of creeps built from one template
// synthesizes each of its sounds once.

#include <optional>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace hopscape {

class AudioClips {
 public:
  /// The clip described by "<path>.json" under the resources root; none, with one warning per
  /// path, when the file is missing or is not a valid description. Main thread.
  static std::optional<AudioClip> Load(std::string_view path);
  /// Forgets every loaded clip (playing voices keep theirs).
  static void Clear();
};

}  // namespace hopscape
