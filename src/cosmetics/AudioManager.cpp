/*
 * Plays one looping tune, and chooses it from two inputs: a change of active scene and a newly
 * equipped Music item. Both end in LoadAndMaybePlay, which swaps the clip and remembers its name.
 * The two switches are not cached here: each use reads the settings store again, and HandleMusic
 * and HandleFx carry the result to the source and the mixer. The fades run apart from this, as
 * tasks that touch only the source's volume.
 */
#include "cosmetics/AudioManager.h"

#include <cmath>
#include <vector>

#include "core/Events.h"
#include "core/SceneSingleton.h"
#include "cosmetics/CosmeticEquipEvent.h"
#include "cosmetics/Cosmetics.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneEvents.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"

namespace hopscape {

namespace {

// One getter/setter pair for every fade, so a fade-in started during a fade-out stops it (the
// tween engine tells properties apart by their setter).
struct MusicVolume {
  float operator()(AudioSource& source) const { return source.Volume(); }
};
struct SetMusicVolume {
  void operator()(AudioSource& source, float volume) const { source.SetVolume(volume); }
};

bool SwitchOn(std::string_view key) { return Settings::Store().GetInt(key, 1) == 1; }

// Built on the first call and kept, so each equip event is compared with a ready string.
const std::string& MusicItemIdKey() {
  static const std::string key = Cosmetics::ItemIdKey(CosmeticTypeName(CosmeticType::Music));
  return key;
}

std::string TuneForScene(std::string_view sceneName) {
  return sceneName == AudioManager::STAGE_SCENE ? Cosmetics::GetEquippedResource(CosmeticType::Music)
                                                : std::string(AudioManager::LOBBY_TUNE);
}

// Detached on purpose: it holds only a Ref across the wait, so the manager may go away meanwhile.
Task<bool> FadeVolume(Ref<AudioSource> music, float to, float duration, TimeBase clock) {
  if (!music) co_return true;
  // The finite test is needed for NaN as well, since NaN < 0 is false and would slip past the
  // second test.
  if (!std::isfinite(duration) || duration < 0.0f) {
    Log::Warning("AudioManager: a fade of " + std::to_string(duration) + " s makes no sense; the music jumps to its volume");
    duration = 0.0f;
  }
  const Tween fade = Tweens::Value(*music, MusicVolume{}, SetMusicVolume{}, to, duration)
                         .SetEase(Ease::Linear)
                         .SetTimeBase(clock);
  Task<void> done = fade.AwaitCompletion();
  // The source can be destroyed during this wait, so it is fetched again from the Ref afterwards
  // instead of reusing a pointer from before.
  co_await done;
  // Only a fade that ran to its end leaves the volume at its target; one cut short stops on the way.
  const AudioSource* source = music.Get();
  // A fade to 0 that a fade-in takes over at 0.4 finds a volume other than 0 and yields false.
  co_return source != nullptr && source->Volume() == to;
}

}  // namespace

AudioManager* AudioManager::Instance() { return SceneSingleton<AudioManager>::Instance(); }

void AudioManager::Awake() {
  SceneSingleton<AudioManager>::Claim(*this, "AudioManager");
  // A second manager leaves here with no source and no subscriptions, so its music methods find a
  // null source and return.
  if (Instance() != this) return;

  _mixer = AudioMixer::Load(AudioMixer::RESOURCE_PATH);
  if (_mixer) {
    _mixer->SetMasterBus(MIX);
    const std::vector<AudioMixerGroup*> music = _mixer->FindMatchingGroups("Music");
    const std::vector<AudioMixerGroup*> effects = _mixer->FindMatchingGroups("Effects");
    _musicMixer = music.empty() ? nullptr : music.front();
    _fxMixer = effects.empty() ? nullptr : effects.front();
  }

  AudioSource& source = GetGameObject().AddComponent<AudioSource>();
  source.SetLoop(true);
  source.SetVolume(MUSIC_SOURCE_VOLUME);
  source.SetOutputAudioMixerGroup(_musicMixer);
  // Must be set before Reset below, because LoadAndMaybePlay and HandleMusic do nothing without a
  // source.
  _backgroundMusic = source;

  _sceneChanges = Subscription(SceneEvents::ActiveSceneChanged(), Listener<ActiveSceneChange>::Of<&AudioManager::OnActiveSceneChanged>(this));
  // Covers the scene that is already active, for which the new subscription has no change to
  // report.
  Reset();
  _cosmeticEquip = Svc::Get<Events>().Subscribe(Listener<CosmeticEquipEvent>::Of<&AudioManager::OnCosmeticEquipped>(this));
}

void AudioManager::OnDestroy() {
  // Both listeners hold a plain pointer to this manager, so they must be dropped before it goes
  // away.
  _sceneChanges.Reset();
  _cosmeticEquip.Reset();
  SceneSingleton<AudioManager>::Release(*this);
}

bool AudioManager::IsMusicEnabled() { return SwitchOn(PREF_MUSIC); }

bool AudioManager::IsFxEnabled() { return SwitchOn(PREF_FX); }

void AudioManager::SetMusicEnabled(bool enabled) {
  // Stored first, because HandleMusic takes the switch from the store and not from the argument.
  Settings::Store().SetInt(PREF_MUSIC, enabled ? 1 : 0);
  HandleMusic();
}

void AudioManager::SetFxEnabled(bool enabled) {
  Settings::Store().SetInt(PREF_FX, enabled ? 1 : 0);
  HandleFx();
}

AudioClip AudioManager::GetClip(std::string_view resourceName) {
  std::string path(MUSIC_FOLDER);
  path += resourceName;
  std::optional<AudioClip> clip = AudioClips::Load(path);
  return clip ? *clip : AudioClip();
}

void AudioManager::LoadAndMaybePlay(std::string_view resourceName) {
  AudioSource* music = BackgroundMusic();
  if (!music) return;
  const AudioClip clip = GetClip(resourceName);
  if (!clip) Log::Warning("AudioManager: there is no tune '" + std::string(resourceName) + "'; the music stays silent");
  // Set even while music is off, so that HandleMusic has the right clip to start once the switch
  // is turned on.
  music->SetClip(clip);
  if (IsMusicEnabled()) {
    // The same tune again (the stage reloaded) keeps playing where it is.
    if (resourceName == _lastMusicLoaded) return;
    music->Play();
  } else {
    music->Stop();
  }
  _lastMusicLoaded = resourceName;
}

void AudioManager::HandleMusic() {
  AudioSource* music = BackgroundMusic();
  if (!music) return;
  if (IsMusicEnabled()) {
    music->SetMute(false);
    SetMixerVolume(PROP_MUSIC, VOLUME_ON);
    // A tune already running is left alone, which lets Reset call this right after
    // LoadAndMaybePlay has started one.
    if (!music->IsPlaying()) music->Play();
  } else {
    music->SetMute(true);
    SetMixerVolume(PROP_MUSIC, VOLUME_OFF);
    if (music->IsPlaying()) music->Stop();
  }
}

void AudioManager::HandleFx() { SetMixerVolume(PROP_FX, IsFxEnabled() ? VOLUME_ON : VOLUME_OFF); }

void AudioManager::Reset() {
  // Without an active scene no tune is loaded, but both switches are still applied.
  if (const Scene* active = World::Current().Scenes().GetActiveScene()) LoadAndMaybePlay(TuneForScene(active->Name()));
  HandleMusic();
  HandleFx();
}

AudioSource* AudioManager::BackgroundMusic() const { return _backgroundMusic.Get(); }

Task<bool> AudioManager::FadeoutBGM(float duration) { return FadeVolume(_backgroundMusic, 0.0f, duration, TimeBase::Real); }

// Ends at 1, above the 0.9 the source starts with.
Task<bool> AudioManager::FadeinBGM(float duration) { return FadeVolume(_backgroundMusic, 1.0f, duration, TimeBase::Game); }

void AudioManager::OnActiveSceneChanged(const ActiveSceneChange& change) {
  if (change.Current.IsValid()) LoadAndMaybePlay(TuneForScene(change.Current.Name));
}

void AudioManager::OnCosmeticEquipped(const CosmeticEquipEvent& e) {
  // The scene is not checked: a tune equipped outside the stage plays there until the next scene
  // change picks again.
  if (e.ItemIdKey == MusicItemIdKey()) LoadAndMaybePlay(e.ResourceName);
}

void AudioManager::SetMixerVolume(std::string_view parameter, float db) {
  // Without a mixer the music switch still works, through the source's own mute and stop.
  if (!_mixer) return;
  if (!_mixer->SetFloat(parameter, db))
    Log::Warning("AudioManager: the mixer has no parameter '" + std::string(parameter) + "'");
}

}  // namespace hopscape
