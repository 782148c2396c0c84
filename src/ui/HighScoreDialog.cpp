/*
 * Puts the last round's whole seconds on the dialog, then runs a coroutine that fades the music
 * out, plays the victory sound and fades the music in again. The flag _musicDipped is shared by
 * the coroutine and OnDestroy: whichever reaches RestoreMusic first brings the music back, and the
 * later call finds the flag cleared and does nothing.
 */
#include "ui/HighScoreDialog.h"

#include <string>

#include "cosmetics/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Awaitables.h"
#include "platform/ui/Text.h"
#include "round/TimeTracker.h"

namespace hopscape {

void HighScoreDialog::Start() {
  const TimeTracker* timer = TimeTracker::Instance();
  if (Text* text = PersonalHighScoreText.Get(); text != nullptr && timer != nullptr)
    text->SetText(std::to_string(timer->LastRoundTimeElapsedSeconds()));
  StartCoroutine([this] { return VictorySoundSequence(); });
}

Task<void> HighScoreDialog::VictorySoundSequence() {
  // The dialog may be destroyed during a wait, so this Ref is tested after each one before any
  // member is touched.
  const Ref<HighScoreDialog> self = this;
  AudioManager* audio = AudioManager::Instance();
  if (audio == nullptr || !audio->IsFxEnabled()) co_return;
  // Set before the fade is awaited, so closing the dialog in the middle of the fade still restores
  // the music.
  _musicDipped = true;
  const Task<bool> fadeOut = audio->FadeoutBGM(MUSIC_FADE_OUT_SECONDS);
  co_await fadeOut.Done();
  if (!self) co_return;
  if (AudioSource* victory = VictoryAudio.Get()) {
    victory->Play();
    while (self && VictoryAudio && VictoryAudio->IsPlaying()) co_await NextFrame();
  }
  if (self) RestoreMusic();
}

void HighScoreDialog::RestoreMusic() {
  if (!_musicDipped) return;
  _musicDipped = false;
  if (AudioManager* audio = AudioManager::Instance()) audio->FadeinBGM(MUSIC_FADE_IN_SECONDS);
}

void HighScoreDialog::OnDestroy() {
  // Closed during the victory sound: the music must not stay down.
  RestoreMusic();
  AsyncDialog::OnDestroy();
}

}  // namespace hopscape
