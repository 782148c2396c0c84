#pragma once
// AudioManager: the game's background music and its two switches, music and sound effects.
// The stage scene "Main" plays the equipped Music cosmetic, every other scene the lobby tune, and
// equipping a tune switches to it at once. The switches live in the settings store (1 is on,
// absent is on, anything else is off) and act through the master mixer's exposed "musicVolume"
// and "fxVolume" parameters, so every effect routed to the Effects group follows the fx switch.
//
// One for the whole run: it sits in the persistent scene, whose PersistScene keeps it across
// scene loads; a second one that wakes up is told off in the log and stays out (it neither
// listens nor plays). Main thread only.
//
// The shop's tune preview (a second source straight to the output, PlayPreview and the clip of a
// catalog item) needs the catalog, which this edition switches off; it joins with the catalog.

#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MasterBus.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class AudioMixer;
class AudioMixerGroup;
class AudioSource;
struct ActiveSceneChange;
struct CosmeticEquipEvent;

class AudioManager : public Component {
 public:
  /// Mixer parameter values, decibels.
  static constexpr float VOLUME_ON = 0.0f;
  static constexpr float VOLUME_OFF = -80.0f;
  /// Settings-store keys of the switches (ints).
  static constexpr std::string_view PREF_MUSIC = "prefsMusicEnabled";
  static constexpr std::string_view PREF_FX = "prefsFxEnabled";
  /// Exposed parameters of the master mixer.
  static constexpr std::string_view PROP_MUSIC = "musicVolume";
  static constexpr std::string_view PROP_FX = "fxVolume";
  /// Where tunes are found: MUSIC_FOLDER + resource name ("Sounds/Music/Classic").
  static constexpr std::string_view MUSIC_FOLDER = "Sounds/Music/";
  /// The scene that plays the equipped tune, and the tune of every other scene.
  static constexpr std::string_view STAGE_SCENE = "Main";
  static constexpr std::string_view LOBBY_TUNE = "Lobby";
  /// Volume the background music starts at, 0..1.
  static constexpr float MUSIC_SOURCE_VOLUME = 0.9f;
  /// The game's master bus: room for a death wail over the tune and a few effects at once, and
  /// the tune stepping back a little under the effects.
  static constexpr MasterBusDef MIX{.HeadroomDb = -4.0f, .DuckDb = -5.0f};

  /// The live audio manager, or null when none is awake.
  static AudioManager* Instance();

  /// Whether the music / the sound effects are switched on (stored 1, or nothing stored).
  static bool IsMusicEnabled();
  static bool IsFxEnabled();
  /// Stores the switch (1 or 0) and applies it at once.
  void SetMusicEnabled(bool enabled);
  void SetFxEnabled(bool enabled);

  /// Gives the background music the tune `resourceName`; starts it when music is on and the tune
  /// is not the one last loaded (that one keeps going), stops it when music is off. A tune that
  /// does not exist warns and leaves the music silent.
  void LoadAndMaybePlay(std::string_view resourceName);
  /// The tune at MUSIC_FOLDER + `resourceName`, synthesized once and shared; the empty clip when
  /// there is none (the clip loader warns).
  static AudioClip GetClip(std::string_view resourceName);

  /// Applies the music switch: unmutes, sets "musicVolume" to VOLUME_ON and starts the music if
  /// it is not playing; or mutes, sets VOLUME_OFF and stops it.
  void HandleMusic();
  /// Applies the effects switch to "fxVolume".
  void HandleFx();
  /// Picks the tune of the active scene, then applies both switches.
  void Reset();

  /// Fades the background music's volume to 0 over `duration` seconds of real time (slow motion
  /// does not stretch it). The task completes with true once the volume got there, with false
  /// when the fade was cut short (a newer fade took over, or the music went away); with true at
  /// once when there is no music. A negative or endless duration warns and counts as 0.
  Task<bool> FadeoutBGM(float duration);
  /// Fades the background music's volume to 1 over `duration` seconds of game time; completes
  /// as FadeoutBGM does.
  Task<bool> FadeinBGM(float duration);

  /// The looping source of the background music, routed to MusicMixer(); null on a manager that
  /// stayed out.
  AudioSource* BackgroundMusic() const;
  /// The first mixer groups matching "Music" and "Effects"; null when the mixer has none.
  AudioMixerGroup* MusicMixer() const { return _musicMixer; }
  AudioMixerGroup* FxMixer() const { return _fxMixer; }
  /// The resource name LoadAndMaybePlay last took; empty before the first.
  const std::string& LastMusicLoaded() const { return _lastMusicLoaded; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnActiveSceneChanged(const ActiveSceneChange& change);
  void OnCosmeticEquipped(const CosmeticEquipEvent& e);
  void SetMixerVolume(std::string_view parameter, float db);

  Ref<AudioSource> _backgroundMusic;
  AudioMixer* _mixer = nullptr;  // the world's; it outlives every component
  AudioMixerGroup* _musicMixer = nullptr;
  AudioMixerGroup* _fxMixer = nullptr;
  std::string _lastMusicLoaded;
  Subscription _sceneChanges;
  Subscription _cosmeticEquip;
};

}  // namespace hopscape
