/*
 * Presents the result of a finished round and follows its save to the server. Show() opens the
 * dialog and hands it the round manager; Startup() fills in the score and picks the offline row or
 * the saving row. For the latter a coroutine awaits SaveStatus() and switches to the reward row,
 * with the XP animation, or to the error row. A retry ends the round again and goes through the
 * same path.
 */
#include "ui/GameOverDialog.h"

#include <algorithm>
#include <optional>
#include <string>

#include "backend/AnalyticsEvent.h"
#include "backend/CloudRoundManager.h"
#include "platform/audio/AudioSource.h"
#include "core/SvcStatus.h"
#include "core/TaskExt.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/RoundManager.h"
#include "round/TimeTracker.h"
#include "ui/AverageScoreDisplay.h"
#include "ui/Dialogs.h"
#include "ui/XpProgressBar.h"

namespace hopscape {

Task<bool> GameOverDialog::Show(const Ref<RoundManager>& rounds) {
  auto* dialog = Dialogs::ShowDialog<GameOverDialog>(Dialogs::ResourcePath("GameOverDialog"));
  // With no dialog to wait for, the caller gets a finished task holding false.
  if (dialog == nullptr) return FromResult(false);
  // Has to precede Startup(), which stops after the score when it has no round manager.
  dialog->_rounds = rounds;
  dialog->Startup(false);
  return dialog->CompletionTask();
}

const Round* GameOverDialog::CurrentRound() const {
  const RoundManager* rounds = _rounds.Get();
  return rounds != nullptr ? rounds->CloudRoundManager().CurrentRound() : nullptr;
}

Task<SvcStatus> GameOverDialog::SaveStatus() const {
  const Round* round = CurrentRound();
  // These rounds have no save worth waiting for: missing, offline, still running or already
  // failed. They report failure at once.
  if (round == nullptr || !round->Online() || !round->Ended() || round->SaveFailed()) co_return SvcStatus::LoadFail;
  const Task<bool> saving = round->SavingTask();
  if (!saving.Valid()) co_return SvcStatus::LoadFail;
  co_await saving.Done();
  co_return saving.IsCompletedSuccessfully() && saving.Result() ? SvcStatus::LoadSuccess : SvcStatus::LoadFail;
}

// Hides the XP row with every row but the reward one. It doesn't switch the XP row on; ShowXp()
// does that once it has results to show.
void GameOverDialog::ShowOnly(const Ref<GameObject>& row) {
  for (const Ref<GameObject>& r : {OfflineRow, SavingRow, ErrorRow, RewardRow})
    if (GameObject* object = r.Get()) object->SetActive(r == row);
  if (row != RewardRow)
    if (GameObject* xp = XpRow.Get()) xp->SetActive(false);
}

void GameOverDialog::ShowXp() {
  const RoundManager* rounds = _rounds.Get();
  const auto* results = rounds != nullptr && rounds->CloudRoundManager().LastRoundResults()
                            ? &*rounds->CloudRoundManager().LastRoundResults()
                            : nullptr;
  XpProgressBar* bar = XpBar.Get();
  GameObject* row = XpRow.Get();
  if (results == nullptr || bar == nullptr || row == nullptr) {
    if (row) row->SetActive(false);
    return;
  }
  row->SetActive(true);
  // Lays the dialog out now that the row is active, instead of leaving it to a later layout pass,
  // before the bar is filled.
  if (auto* rect = RectTransform::Of(GetGameObject())) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  if (GameObject* line = LevelUpLine ? &LevelUpLine->GetGameObject() : nullptr) line->SetActive(false);
  // ShowXp() can run again after a retry; a second listener would play the level-up sound twice.
  if (!_listeningToBar) {
    _listeningToBar = true;
    bar->OnLevelUp().AddListener([self = Ref<GameOverDialog>(this)](const LevelInstance& level) {
      if (GameOverDialog* dialog = self.Get()) dialog->OnLevelUp(level);
    });
  }
  // The bar starts from the total before the round and then grows by the amount earned: from 950
  // to 1010 it is set to 950, the label reads "+60 XP" and the bar is raised by 60. The level
  // comes from the bar, or from the results when the bar returns none.
  const std::optional<LevelInstance> level = bar->SetXp(results->PreviousXp);
  if (Text* text = LevelText.Get()) text->SetText("Level " + std::to_string(level ? level->Level : results->PreviousLevel));
  const std::int32_t earned = results->CurrentXp - results->PreviousXp;
  if (Text* text = XpAwardText.Get()) text->SetText("+" + std::to_string(std::max(0, earned)) + " XP");
  bar->IncreaseXpAsync(earned);
}

// Called by the bar's level-up event, so the level text changes from the starting level set in
// ShowXp().
void GameOverDialog::OnLevelUp(const LevelInstance& level) {
  if (Text* text = LevelText.Get()) text->SetText("Level " + std::to_string(level.Level));
  if (Text* line = LevelUpLine.Get()) {
    line->SetText("Level up! You reached level " + std::to_string(level.Level) + ".");
    line->GetGameObject().SetActive(true);
  }
  if (AudioSource* sound = LevelUpAudio.Get()) sound->Play();
}

void GameOverDialog::Startup(bool retry) {
  const TimeTracker* timer = TimeTracker::Instance();
  if (timer == nullptr) return;
  if (Text* score = FinalScore.Get()) score->SetText(std::to_string(timer->LastRoundTimeElapsedSeconds()) + " seconds");
  if (hopscape::AverageScoreDisplay* average = AverageScoreDisplay.Get()) average->Sync();
  if (!_rounds) return;
  const Round* round = CurrentRound();
  // Only an ended offline round stops here. A missing round goes on to the saving row, and
  // SaveStatus() then leads it to the error row.
  if (round != nullptr && !round->Online() && round->Ended()) {
    ShowOnly(OfflineRow);
    return;
  }
  ShowOnly(SavingRow);
  StartCoroutine([this, retry] { return WaitForSaveResult(retry); });
  if (auto* rect = RectTransform::Of(GetGameObject())) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

Task<void> GameOverDialog::WaitForSaveResult(bool retry) {
  // The dialog may be gone by the time the save finishes, so `self` is tested after the wait
  // before any member is touched.
  const Ref<GameOverDialog> self = this;
  // A retry that fails at once still keeps the saving row up for RETRY_MIN_SECONDS, so the player
  // sees that something was tried. The first attempt has no minimum.
  const Task<SvcStatus> saved = TaskExt::WaitAtLeast(retry ? RETRY_MIN_SECONDS : 0.0f, SaveStatus());
  co_await saved.Done();
  if (!self) co_return;
  const bool success = saved.IsCompletedSuccessfully() && saved.Result() == SvcStatus::LoadSuccess;
  ShowOnly(success ? RewardRow : ErrorRow);
  if (success) ShowXp();
}

void GameOverDialog::RetrySaveRound() {
  // Ends the round again before Startup(), so that SaveStatus() looks at the round's state after
  // this new attempt.
  if (RoundManager* rounds = _rounds.Get()) rounds->CloudRoundManager().EndRound();
  Startup(true);
}

void GameOverDialog::Button_TryAgain() {
  AnalyticsEvent("GameUI_TryAgainClick").Send();
  Close(true);
}

}  // namespace hopscape
