#include "sdl/AudioDevice.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Log.h"

namespace hopscape::sdl {

AudioDevice::AudioDevice(AudioMixer& mixer) : _mixer(mixer) {
  _subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (_subsystem) {
    SDL_AudioSpec want{};
    want.freq = AUDIO_SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = BufferFrames;
    want.callback = &AudioDevice::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes, so the callback always
    // gets the mixer's own format.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (!_device) {
    Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  SDL_PauseAudioDevice(_device, 0);
}

AudioDevice::~AudioDevice() {
  if (_device) SDL_CloseAudioDevice(_device);
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL AudioDevice::Fill(void* self, Uint8* stream, int bytes) {
  auto& device = *static_cast<AudioDevice*>(self);
  const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
  device._mixer.Render(reinterpret_cast<float*>(stream), frames);
}

void AudioDevice::RunSilent(double seconds) {
  if (_device || !(seconds > 0)) return;
  // Whole frames only; the fractions carry over, so the mixer keeps time over many frames.
  _owedFrames += seconds * AUDIO_SAMPLE_RATE;
  auto frames = static_cast<std::size_t>(_owedFrames);
  _owedFrames -= static_cast<double>(frames);
  // A stall longer than this would only make the silent mix catch up for nothing.
  frames = std::min<std::size_t>(frames, AUDIO_SAMPLE_RATE);
  if (_silent.size() < frames * 2) _silent.resize(frames * 2);
  _mixer.Render(_silent.data(), frames);
}

}  // namespace hopscape::sdl
