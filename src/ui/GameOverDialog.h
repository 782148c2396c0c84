#pragma once
// GameOverDialog: the last round-end screen: the round's score, the average, and the state of
// the round's upload in one of four rows (played offline, saving, failed with a retry, saved).
// "Try again" closes it, which starts the next round. It is shown with the round manager whose
// round it reports.

#include "core/SvcStatus.h"
#include "platform/engine/Ref.h"
#include "ui/AsyncDialog.h"

namespace hopscape {

class AverageScoreDisplay;
class GameObject;
class RoundManager;
class Round;
class Text;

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

  Ref<RoundManager> _rounds;
};

}  // namespace hopscape
