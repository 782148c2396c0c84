#pragma once
// HighScoreDialog: the new-personal-best screen, with its victory sound played over a dip of the
// music.

#include "platform/engine/Ref.h"
#include "ui/AsyncDialog.h"

namespace hopscape {

class AudioSource;
class Text;

class HighScoreDialog final : public AsyncDialog {
 public:
  static constexpr float MUSIC_FADE_OUT_SECONDS = 0.2f;
  static constexpr float MUSIC_FADE_IN_SECONDS = 0.5f;

  Ref<AudioSource> VictoryAudio;
  Ref<Text> PersonalHighScoreText;

  /// Its button.
  void CloseHighScorePanel() { Close(true); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Task<void> VictorySoundSequence();
  void RestoreMusic();

  bool _musicDipped = false;
};

}  // namespace hopscape
