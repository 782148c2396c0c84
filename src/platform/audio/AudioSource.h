#pragma once
// AudioSource: plays a clip through the world's mixer. While it plays it holds one voice of the
// mixer for its clip, plus one per one-shot still sounding; one-shots play through the source, so
// its volume, pitch, mute, pause and group apply to them too. A source that is disabled,
// deactivated or destroyed stops, one-shots included. Every member is for the main thread.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Component.h"

namespace hopscape {

class AudioSource final : public Component {
 public:
  /// The clip Play plays; the empty clip when none.
  const AudioClip& Clip() const { return _clip; }
  /// Sets the clip. A different clip stops the source's own playback (one-shots go on); the same
  /// clip changes nothing, so music given its own tune again keeps going.
  void SetClip(AudioClip clip);

  /// Linear volume, 0..1.
  float Volume() const { return _volume; }
  /// Sets the volume, kept within 0..1; takes effect while playing (ramped over one mixing block).
  void SetVolume(float volume);
  /// Playback-rate multiplier: 2 plays an octave up in half the time.
  float Pitch() const { return _pitch; }
  /// Sets the pitch; a value that is not a positive finite number is refused with a warning.
  void SetPitch(float pitch);
  bool Loop() const { return _loop; }
  /// A looping source wraps from its clip's end to its start without a seam.
  void SetLoop(bool loop);
  bool Mute() const { return _mute; }
  /// A muted source goes on playing, unheard.
  void SetMute(bool mute);
  /// The mixer group the source feeds; null plays straight to the output (no group gain).
  AudioMixerGroup* OutputAudioMixerGroup() const { return _group; }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group);

  /// Plays the clip from its start (restarting it when already playing). Nothing happens without
  /// a clip; a disabled or inactive source warns and stays silent.
  void Play();
  /// Stops the clip and every one-shot of the source.
  void Stop();
  /// Holds the clip and one-shots where they are; IsPlaying reads false until UnPause.
  void Pause();
  /// Goes on from where Pause held it.
  void UnPause();
  /// True from Play until Stop, Pause, or the end of a clip that does not loop (as soon as the
  /// mixer has rendered that end).
  bool IsPlaying() const;

  /// Plays `clip` once over whatever the source plays, at the source's volume times
  /// `volumeScale` (>= 0). An empty clip or a disabled source warns and plays nothing.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

 protected:
  void OnDisable() override;

 private:
  struct OneShot {
    AudioMixer::VoiceId Voice;
    float Scale;
  };
  AudioMixer& Mixer();
  AudioMixer::VoiceSettings Settings(float scale, bool loop) const;
  /// Hands the current settings to every voice of the source.
  void Push();
  void PruneOneShots();

  AudioClip _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _paused = false;
  AudioMixerGroup* _group = nullptr;
  AudioMixer* _mixer = nullptr;  // the world's; it outlives every component
  AudioMixer::VoiceId _voice;
  std::vector<OneShot> _oneShots;
};

}  // namespace hopscape
