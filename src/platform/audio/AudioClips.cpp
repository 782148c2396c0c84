#include "platform/audio/AudioClips.h"

#include <map>
#include <string>

#include "platform/audio/SynthDescription.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"

namespace hopscape {

namespace {
// A failed load is remembered as none, so a broken file warns once rather than every spawn.
std::map<std::string, std::optional<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::optional<AudioClip>, std::less<>> cache;
  return cache;
}
}  // namespace

std::optional<AudioClip> AudioClips::Load(std::string_view path) {
  auto& cache = Cache();
  if (const auto it = cache.find(path); it != cache.end()) return it->second;
  std::optional<AudioClip> clip;
  if (const std::optional<TextAsset> text = Resources::LoadText(path)) {
    clip = SynthesizeClipFromText(text->Name, text->Content, path);
  } else {
    Log::Warning("AudioClips: no sound at '" + std::string(path) + "'");
  }
  cache.emplace(std::string(path), clip);
  return clip;
}

void AudioClips::Clear() { Cache().clear(); }

}  // namespace hopscape
