#pragma once
// GameOverDialog: the last round-end screen: the round's score, the average, and the state of
// the round's upload in one of four rows (played offline, saving, failed with a retry, saved).
// "Try again" closes it, which starts the next round. It is shown with the round manager whose
// round it reports. A saved round also shows the player's level, the XP bar filling from the XP
// before the round to the XP after it, and a line and a sound for each level reached.

#include "core/SvcStatus.h"
#include "platform/engine/Ref.h"
#include "ui/AsyncDialog.h"

namespace hopscape {

class AudioSource;
class AverageScoreDisplay;
class GameObject;
class RoundManager;
class Round;
class Text;
class XpProgressBar;
struct LevelInstance;

class GameOverDialog final : public AsyncDialog {
 public:
  /// Seconds the saving row stays up at least after a retry.
  static constexpr float RETRY_MIN_SECONDS = 1.0f;

  Ref<GameObject> OfflineRow;
  Ref<GameObject> SavingRow;
  Ref<GameObject> ErrorRow;
  Ref<GameObject> RewardRow;
  Ref<Text> FinalScore;
  Ref<hopscape::AverageScoreDisplay> AverageScoreDisplay;
  /// Shown with the reward row when the round end's answer came: the level, the XP the round
  /// earned and the bar filling; the level-up line appears when the bar reaches a new level.
  Ref<GameObject> XpRow;
  Ref<XpProgressBar> XpBar;
  Ref<Text> LevelText;
  Ref<Text> XpAwardText;
  Ref<Text> LevelUpLine;
  Ref<AudioSource> LevelUpAudio;

  /// Opens the game-over dialog over the current scene for the round of `rounds`; completes when
  /// it is closed (false at once when it cannot be shown).
  static Task<bool> Show(const Ref<RoundManager>& rounds);

  /// The error row's button: ends the round on the backend again and waits for it.
  void RetrySaveRound();
  /// The try-again button.
  void Button_TryAgain();

 private:
  /// The round manager's current round, or null.
  const Round* CurrentRound() const;
  Task<SvcStatus> SaveStatus() const;
  void Startup(bool retry);
  Task<void> WaitForSaveResult(bool retry);
  void ShowOnly(const Ref<GameObject>& row);
  /// Fills the XP bar from the round end's answer; hides the XP row when there is none.
  void ShowXp();
  void OnLevelUp(const LevelInstance& level);

  Ref<RoundManager> _rounds;
  bool _listeningToBar = false;
};

}  // namespace hopscape
