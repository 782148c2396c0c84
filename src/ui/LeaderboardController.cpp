/*
 * Brings up the leaderboard screen by waiting for two backend services, then showing either the
 * loaded list or the error panel. StartScreen does this on entry; Reload forces the services to
 * load again and runs StartScreen only if that succeeded. The list is enabled once and keeps its
 * rows across retries, with new rows arriving through AddScore. The player's own rank is fetched
 * in a separate coroutine, so the screen does not wait for it.
 */
#include "ui/LeaderboardController.h"

#include "backend/AnalyticsEvent.h"
#include "backend/Cloud.h"
#include "backend/Leaderboard.h"
#include "core/Svc.h"
#include "core/TaskExt.h"
#include "core/UIHelpers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/Scores.h"
#include "ui/DynamicText.h"
#include "ui/EndlessScroll.h"
#include "ui/FixedRowList.h"
#include "ui/SceneNames.h"
#include "ui/ScoreLine.h"

namespace hopscape {

void LeaderboardController::Start() {
  StartCoroutine([this] { return StartScreen(); });
}

void LeaderboardController::ShowPanel(GameObject* panel) {
  GameObject* const panels[] = {LoadingPanel.Get(), ErrorPanel.Get(), LeaderboardPanel.Get()};
  UIHelpers::ShowPanel(panel, panels);
}

Task<void> LeaderboardController::StartScreen() {
  ShowPanel(LoadingPanel.Get());
  const Task<SvcStatus> ready = TaskExt::WhenAll({&Svc::Get<Cloud>(), &Svc::Get<Leaderboard>()});
  co_await ready.Done();
  // A wait that did not complete successfully has no status to read, so completion is tested
  // before the result.
  if (ready.IsCompletedSuccessfully() && ready.Result() == SvcStatus::LoadSuccess) {
    ShowLoaded();
  } else {
    Log::Error("Catalog: Unable to load. Cloud or Leaderboard startup canceled.");
    ShowError();
  }
}

void LeaderboardController::ShowLoaded() {
  if (DynamicText* title = LeaderboardTitle.Get())
    title->Render({"season_name", Svc::Get<Leaderboard>().CurrentSeasonLeaderboardName()});
  // The panel first: the list loads from its own (active) object.
  ShowPanel(LeaderboardPanel.Get());
  // A retry after a failed page keeps the rows and the list's own state.
  if (!_listEnabled)
    if (hopscape::EndlessScroll* list = EndlessScroll.Get()) list->Enable(), _listEnabled = true;
  // Asked on each successful load, so a retry refreshes the rank even though the rows stay.
  PopulateLocalScore();
}

void LeaderboardController::Reload() {
  // Stops the coroutines started earlier, the rank request included; ShowLoaded asks for the rank
  // again.
  StopAllCoroutines();
  StartCoroutine([this] { return ReloadScreen(); });
}

Task<void> LeaderboardController::ReloadScreen() {
  ShowPanel(LoadingPanel.Get());
  std::vector<Task<SvcStatus>> loads{Svc::Get<Cloud>().ForceReload(), Svc::Get<Leaderboard>().ForceReload()};
  const Task<SvcStatus> reloaded = TaskExt::WaitAtLeast(RELOAD_MIN_SECONDS, std::move(loads));
  co_await reloaded.Done();
  if (reloaded.IsCompletedSuccessfully() && reloaded.Result() == SvcStatus::LoadSuccess) {
    // StartScreen puts up the loading panel and checks the services itself, so the first start and
    // the retry share one path to ShowLoaded.
    const Task<void> start = StartScreen();
    co_await start.Done();
  } else {
    Log::Error("LeaderboardController::Reload - one or more services failed to reload.");
    ShowError();
  }
}

void LeaderboardController::AddScore(const PlayerLeaderboardEntry& entry) {
  GameObject* parent = ScoreViewport.Get();
  // Without a template or a parent no row is made, and the count stays as it was.
  if (ScorePrefab == nullptr || parent == nullptr) return;
  GameObject& row = Templates::Instantiate(*ScorePrefab, &parent->GetTransform());
  if (ScoreLine* line = row.GetComponent<ScoreLine>()) line->SetEntry(entry, DeviceIconAndroid, DeviceIconApple);
  row.GetTransform().SetLocalScale({1, 1, 1});
  if (FixedRowList* rows = Rows.Get()) rows->Add(row);
  // The loading row stays last.
  if (GameObject* loading = LoadingMoreGob.Get()) loading->GetTransform().SetAsLastSibling();
  ++_scoreCount;
}

void LeaderboardController::PopulateLocalScore() {
  StartCoroutine([this] { return FillLocalScore(); });
}

Task<void> LeaderboardController::FillLocalScore() {
  const auto mine = Svc::Get<Leaderboard>().GetMyEntry(Leaderboard::TimeScope::Season);
  co_await mine.Done();
  // Looked up after the wait, so it is the text present when the answer is in; without one,
  // nothing is written.
  Text* text = PersonalScore.Get();
  if (text == nullptr) co_return;
  // Positions count from zero and -1 means unranked: Position 0 prints "#1" and Position 41 prints
  // "#42". A failed request or an empty answer is shown as not ranked too.
  if (mine.IsCompletedSuccessfully() && mine.Result() && mine.Result()->Position != -1) {
    const PlayerLeaderboardEntry& entry = *mine.Result();
    text->SetText("#" + std::to_string(static_cast<long long>(entry.Position) + 1) + " - " +
                  std::to_string(Scores::MStoS(static_cast<float>(entry.StatValue))) + " seconds");
  } else {
    text->SetText(NOT_RANKED);
  }
}

void LeaderboardController::ShowError() { ShowPanel(ErrorPanel.Get()); }

void LeaderboardController::LinkSocialAccount() {
  Log::Info("Clicked Link Account button");
  // The sign-in with the platform's social service joins here with the social service.
}

void LeaderboardController::BackToMainMenu() {
  AnalyticsEvent("LeaderboardUI_MenuBackClick").Send();
  SceneNames::Load(SceneNames::MENU);
}

void LeaderboardController::ShowNativeLeaderboard() {
  AnalyticsEvent("LeaderboardUI_NativeLeaderboardClick").Send();
  // Only platforms with a social service have their own board; the button is shown only there.
  Log::Warning("LeaderboardController: this device has no platform leaderboard screen");
}

void LeaderboardController::LoadStatsScene() {
  AnalyticsEvent("LeaderboardUI_ViewStatsClick").Send();
  SceneNames::Load(SceneNames::STATS);
}

}  // namespace hopscape
