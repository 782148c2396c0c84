#pragma once
// AudioMixer: our software mixer, one per world, loaded by the game as the resource
// "Audio/MasterMixer". It renders every playing AudioSource into interleaved stereo floats:
// each voice is resampled for its pitch (linear interpolation), scaled by its volume, looped or
// ended, then scaled by its group's gain and every parent group's, up to "Master". The master bus
// (MasterBus) ducks the music under the rest, applies the headroom and softly limits the sum, so
// the output never reaches full scale.
//
// Groups of the master mixer: Master -> Music, Master -> Effects. Exposed parameters, in decibels:
// "musicVolume" (Music) and "fxVolume" (Effects).
//
// Threads: everything but Render (and Advance, its silent twin) belongs to the main thread. Render
// belongs to the audio thread (the device callback; the main thread itself in headless runs and
// tests), one caller at a time.
// The main thread writes every change into a pending snapshot under a mutex held only for that
// write. Render takes the snapshot with try_lock at the start of a block, so it never waits; when
// the lock is busy it plays one more block with the settings it already has. Render tells back
// which voices ended through atomics. It never allocates, logs or waits. A clip a voice let go of
// is freed only once Render has finished a block without it. The device must stop calling Render
// before its world, which owns the mixer, is destroyed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MasterBus.h"
#include "platform/engine/World.h"

namespace hopscape {

class AudioMixer;

/// A bus of the mixer: its own volume in decibels applies to every voice routed to it and to
/// every group under it.
class AudioMixerGroup {
 public:
  AudioMixerGroup(const AudioMixerGroup&) = delete;
  AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

  const std::string& Name() const { return _name; }
  /// Names from the master group down, joined by '/': "Master/Music".
  const std::string& Path() const { return _path; }
  /// The group this one feeds; null for the master group.
  AudioMixerGroup* Parent() const { return _parent; }
  AudioMixer& Mixer() const { return _mixer; }

  /// Own volume, decibels: 0 leaves the signal as it is, -80 and below is silence.
  float VolumeDb() const { return _volumeDb; }
  /// Sets the own volume, decibels, kept within [-80, +20]; a NaN is refused with a warning.
  /// Main thread.
  void SetVolumeDb(float db);

 private:
  friend class AudioMixer;
  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, int index);

  AudioMixer& _mixer;
  std::string _name;
  std::string _path;
  AudioMixerGroup* _parent;
  int _index;
  float _volumeDb = 0.0f;
};

class AudioMixer final : public WorldSystem {
 public:
  /// The resource path the game loads the mixer by.
  static constexpr std::string_view RESOURCE_PATH = "Audio/MasterMixer";
  /// Voices that may sound at once; a source that asks for one more steals the oldest one-shot,
  /// or is refused with a warning when every voice is a source's own clip.
  static constexpr std::size_t MAX_VOICES = 128;
  /// Groups a mixer may have.
  static constexpr std::size_t MAX_GROUPS = 16;
  /// Decibels at and below which a gain is exactly 0.
  static constexpr float SILENCE_DB = -80.0f;
  /// Highest gain a group may have, decibels.
  static constexpr float MAX_DB = 20.0f;

  /// Built by the world on first request (World::GetSystem); use Main() rather than this.
  explicit AudioMixer(World& world);
  ~AudioMixer() override;

  /// The current world's mixer. Main thread.
  static AudioMixer& Main();
  /// The mixer at a resource path: the current world's for "Audio/MasterMixer", else null with a
  /// warning. Main thread.
  static AudioMixer* Load(std::string_view path);
  /// 10^(dB / 20); exactly 0 at -80 dB and below.
  static float DecibelsToGain(float db);

  /// "MasterMixer".
  const std::string& Name() const { return _name; }
  /// The group every other group feeds.
  AudioMixerGroup& Master() { return *_groups.front(); }
  /// Groups whose path contains `subPath`, in the order they were made ("Music" finds
  /// "Master/Music"). Main thread.
  std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

  /// Sets the exposed parameter `name` to `db` decibels (kept within [-80, +20]). Returns false
  /// when no parameter has that name or `db` is NaN. Main thread.
  bool SetFloat(std::string_view name, float db);
  /// Reads the exposed parameter `name` into `db`, decibels. Returns false (leaving `db` alone)
  /// when no parameter has that name. Main thread.
  bool GetFloat(std::string_view name, float& db) const;

  /// How the master bus treats the mix (headroom, the duck of the "Music" group under the
  /// rest). Takes effect from the next rendered block. Main thread.
  void SetMasterBus(const MasterBusDef& def);
  const MasterBusDef& GetMasterBus() const { return _bus; }

  /// The device's mute switch: silences the whole output; voices play on unheard. Main thread.
  void SetMuted(bool muted);
  bool Muted() const { return _muted; }

  /// Mixes every playing voice into `out`: `frames` frames of interleaved stereo (2 x frames
  /// floats), none above MasterBus::CEILING in size; overwrites what was there. Audio thread (see above).
  void Render(float* out, std::size_t frames);
  /// Moves every playing voice on by `frames` frames as Render would, without mixing: for runs
  /// nobody listens to, whose sounds must still end (and tell so) when they would. Audio thread.
  void Advance(std::size_t frames);

  /// Voices started and not yet known to have ended, one-shots included. Main thread.
  std::size_t PlayingVoiceCount() const;

 private:
  friend class AudioSource;
  friend class AudioMixerGroup;

  /// A started voice: its slot and the generation that tells a stale handle from a reused slot.
  struct VoiceId {
    std::uint32_t Slot = 0;
    std::uint32_t Generation = 0;  // 0: no voice
    explicit operator bool() const { return Generation != 0; }
  };
  /// What a source asks of one voice.
  struct VoiceSettings {
    float Volume = 1.0f;  // linear, source volume x one-shot scale
    float Pitch = 1.0f;   // playback-rate multiplier
    bool Loop = false;
    bool Mute = false;
    bool Paused = false;
    const AudioMixerGroup* Group = nullptr;  // null: straight to the output
  };
  struct State;

  void Play(float* out, std::size_t frames);  // Render, or Advance without `out`
  VoiceId StartVoice(const AudioClip& clip, const VoiceSettings& settings, bool oneShot);
  void UpdateVoice(VoiceId voice, const VoiceSettings& settings);
  void StopVoice(VoiceId voice);
  /// Started, not stopped and not ended (a paused voice is alive).
  bool VoiceAlive(VoiceId voice);

  AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup& parent);
  void Expose(std::string parameter, AudioMixerGroup& group);
  void PublishGains();
  /// Frees ended voices and the clips the audio thread can no longer be reading (end of frame).
  void Collect();

  World& _world;
  int _hook = 0;
  std::string _name = "MasterMixer";
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
  std::vector<std::pair<std::string, AudioMixerGroup*>> _exposed;
  bool _muted = false;
  MasterBusDef _bus;
  std::unique_ptr<State> _state;
};

}  // namespace hopscape
