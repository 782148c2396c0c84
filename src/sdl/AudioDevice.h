#pragma once
// AudioDevice: the sound card, fed by the game's software mixer. The device asks for 48 kHz
// stereo floats (SDL converts if the hardware wants otherwise) and its callback, on SDL's audio
// thread, renders the mixer into the buffer it is handed. Without a device (no sound server, a
// test machine) the game runs silent, with one warning, and the mixer is still run for each
// frame's worth of time, so sounds end when they would.

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace hopscape {
class AudioMixer;
}

namespace hopscape::sdl {

class AudioDevice {
 public:
  /// Frames per device buffer: about 11 ms at 48 kHz.
  static constexpr int BufferFrames = 512;

  /// Opens the default output for `mixer`, which must outlive this object.
  explicit AudioDevice(AudioMixer& mixer);
  /// Stops the callback before returning: after this the mixer is never called again.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// True when a device plays the mixer.
  bool Open() const { return _device != 0; }
  /// Without a device: runs the mixer for `seconds` of sound, heard by no one. Main thread.
  void RunSilent(double seconds);

 private:
  static void SDLCALL Fill(void* self, Uint8* stream, int bytes);

  AudioMixer& _mixer;
  SDL_AudioDeviceID _device = 0;
  bool _subsystem = false;
  std::vector<float> _silent;
  double _owedFrames = 0;
};

}  // namespace hopscape::sdl
