#include "ui/GameOverDialog.h"

#include <string>

#include "backend/AnalyticsEvent.h"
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

namespace hopscape {

Task<bool> GameOverDialog::Show(const Ref<RoundManager>& rounds) {
  auto* dialog = Dialogs::ShowDialog<GameOverDialog>(Dialogs::ResourcePath("GameOverDialog"));
  if (dialog == nullptr) return FromResult(false);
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
  if (round == nullptr || !round->Online() || !round->Ended() || round->SaveFailed()) co_return SvcStatus::LoadFail;
  const Task<bool> saving = round->SavingTask();
  if (!saving.Valid()) co_return SvcStatus::LoadFail;
  co_await saving.Done();
  co_return saving.IsCompletedSuccessfully() && saving.Result() ? SvcStatus::LoadSuccess : SvcStatus::LoadFail;
}

void GameOverDialog::ShowOnly(const Ref<GameObject>& row) {
  for (const Ref<GameObject>& r : {OfflineRow, SavingRow, ErrorRow, RewardRow})
    if (GameObject* object = r.Get()) object->SetActive(r == row);
}

void GameOverDialog::Startup(bool retry) {
  const TimeTracker* timer = TimeTracker::Instance();
  if (timer == nullptr) return;
  if (Text* score = FinalScore.Get()) score->SetText(std::to_string(timer->LastRoundTimeElapsedSeconds()) + " seconds");
  if (hopscape::AverageScoreDisplay* average = AverageScoreDisplay.Get()) average->Sync();
  if (!_rounds) return;
  const Round* round = CurrentRound();
  if (round != nullptr && !round->Online() && round->Ended()) {
    ShowOnly(OfflineRow);
    return;
  }
  ShowOnly(SavingRow);
  StartCoroutine([this, retry] { return WaitForSaveResult(retry); });
  if (auto* rect = RectTransform::Of(GetGameObject())) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

Task<void> GameOverDialog::WaitForSaveResult(bool retry) {
  const Ref<GameOverDialog> self = this;
  const Task<SvcStatus> saved = TaskExt::WaitAtLeast(retry ? RETRY_MIN_SECONDS : 0.0f, SaveStatus());
  co_await saved.Done();
  if (!self) co_return;
  ShowOnly(saved.IsCompletedSuccessfully() && saved.Result() == SvcStatus::LoadSuccess ? RewardRow : ErrorRow);
}

void GameOverDialog::RetrySaveRound() {
  if (RoundManager* rounds = _rounds.Get()) rounds->CloudRoundManager().EndRound();
  Startup(true);
}

void GameOverDialog::Button_TryAgain() {
  AnalyticsEvent("GameUI_TryAgainClick").Send();
  Close(true);
}

}  // namespace hopscape
