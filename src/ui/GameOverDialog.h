#pragma once
// GameOverDialog: the last round-end screen: the round's score, the average, and the state of
// the round's upload in one of four rows (played offline, saving, failed with a retry, saved).
// "Try again" closes it, which starts the next round.

#include "platform/engine/Ref.h"
#include "ui/AsyncDialog.h"

namespace hopscape {

class AverageScoreDisplay;
class GameObject;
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

  /// The error row's button: ends the round on the backend again and waits for it.
  void RetrySaveRound();
  /// The try-again button.
  void Button_TryAgain();

 protected:
  void OnEnable() override;

 private:
  void Startup(bool retry);
  Task<void> WaitForSaveResult(bool retry);
  void ShowOnly(const Ref<GameObject>& row);
};

}  // namespace hopscape
