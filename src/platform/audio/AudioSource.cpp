/*
 * Drives mixer voices for one component: one id for its clip and a list of ids for one-shots.
 * Setters store a value and then call Push, which rebuilds the settings and sends them to the
 * voices held. The mixer is looked up on first need, so a null mixer pointer means that no voice
 * was ever started.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace hopscape {

AudioMixer& AudioSource::Mixer() {
  if (!_mixer) _mixer = &AudioMixer::Main();
  return *_mixer;
}

AudioMixer::VoiceSettings AudioSource::Settings(float scale, bool loop) const {
  return {_volume * scale, _pitch, loop, _mute, _paused, _group};
}

void AudioSource::SetClip(AudioClip clip) {
  if (clip == _clip) return;
  if (_voice) Mixer().StopVoice(_voice);
  _voice = {};
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // std::clamp hands NaN back unchanged, because comparisons with NaN are false, so it is refused
  // first. Infinities do clamp, to 0 or 1.
  if (std::isnan(volume)) {
    Log::Warning("Audio source on '" + GetGameObject().Name() + "' was given a volume that is not a number");
    return;
  }
  _volume = std::clamp(volume, 0.0f, 1.0f);
  Push();
}

void AudioSource::SetPitch(float pitch) {
  if (!(pitch > 0.0f) || !std::isfinite(pitch)) {
    Log::Warning("Audio source on '" + GetGameObject().Name() + "' refused pitch " + std::to_string(pitch) +
                 ": it must be a positive number");
    return;
  }
  _pitch = pitch;
  Push();
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  Push();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  Push();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
  _group = group;
  Push();
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("Audio source on '" + GetGameObject().Name() + "' cannot play while it is disabled or inactive");
    return;
  }
  AudioMixer& mixer = Mixer();
  if (_voice) mixer.StopVoice(_voice);
  _voice = {};
  if (_paused) {
    // Play starts afresh; one-shots held by Pause go on with it.
    _paused = false;
    // The clip's voice id is already cleared, so this reaches just the one-shots. The flag must
    // drop before StartVoice, or the new voice would begin paused.
    Push();
  }
  if (_clip) _voice = mixer.StartVoice(_clip, Settings(1.0f, _loop), false);
}

void AudioSource::Stop() {
  if (_mixer) {
    if (_voice) _mixer->StopVoice(_voice);
    for (const OneShot& shot : _oneShots) _mixer->StopVoice(shot.Voice);
  }
  _voice = {};
  _oneShots.clear();
  _paused = false;
}

void AudioSource::Pause() {
  // With no voice id and no one-shot recorded the flag stays false; otherwise a later one-shot
  // would start paused.
  if (_paused || (!_voice && _oneShots.empty())) return;
  _paused = true;
  Push();
}

void AudioSource::UnPause() {
  if (!_paused) return;
  _paused = false;
  Push();
}

// The voice id is tested before the mixer is used: ids come from Play, which has set the mixer by
// then.
bool AudioSource::IsPlaying() const { return !_paused && _voice && _mixer->VoiceAlive(_voice); }

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!IsActiveAndEnabled()) {
    Log::Warning("Audio source on '" + GetGameObject().Name() + "' cannot play a one-shot while it is disabled or inactive");
    return;
  }
  if (!clip) {
    Log::Warning("Audio source on '" + GetGameObject().Name() + "' was asked to play an empty clip once");
    return;
  }
  const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
  PruneOneShots();
  if (auto voice = Mixer().StartVoice(clip, Settings(scale, false), true)) _oneShots.push_back({voice, scale});
}

void AudioSource::PruneOneShots() {
  if (!_mixer) return;
  std::erase_if(_oneShots, [this](const OneShot& shot) { return !_mixer->VoiceAlive(shot.Voice); });
}

void AudioSource::Push() {
  if (!_mixer) return;  // never played: no voice to tell
  if (_voice) _mixer->UpdateVoice(_voice, Settings(1.0f, _loop));
  PruneOneShots();
  for (const OneShot& shot : _oneShots) _mixer->UpdateVoice(shot.Voice, Settings(shot.Scale, false));
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace hopscape
