/*
 * Takes the menu's high-score panels from loading, through the wait for two services and two
 * leaderboard requests, to either the error or the score panel. Start enters this path directly,
 * while Reload first forces both services to load again. The two entries live in members and are
 * overwritten by each run that gets as far as the answers. Both boards must answer for the cards
 * to appear, but an empty board counts as an answer and gives a blanked card.
 */
#include "ui/HighscoresDisplayController.h"

#include <string>

#include "backend/Cloud.h"
#include "backend/Leaderboard.h"
#include "core/Svc.h"
#include "core/TaskExt.h"
#include "core/UIHelpers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/DynamicText.h"
#include "ui/HighScoreCard.h"

namespace hopscape {

namespace {
using Page = std::optional<std::vector<PlayerLeaderboardEntry>>;

const char* ScopeName(Leaderboard::TimeScope scope) { return scope == Leaderboard::TimeScope::Season ? "Season" : "Daily"; }

// A board's top entry: false for no answer; true with none for an empty board.
bool TakeTop(const Task<Page>& page, Leaderboard::TimeScope scope, std::optional<PlayerLeaderboardEntry>& top) {
  // Cleared first, so a failed request cannot leave the entry of an earlier run behind.
  top.reset();
  // Success is tested before the result is read; a request that succeeded may still hold no page.
  if (!page.IsCompletedSuccessfully() || !page.Result()) return false;
  if (!page.Result()->empty()) {
    Log::Info(std::string("FetchHighScore:") + ScopeName(scope) + " - Found entries");
    top = page.Result()->front();
  }
  return true;
}

void Fill(HighScoreCard* card, const std::optional<PlayerLeaderboardEntry>& entry, const std::string& skinStatName) {
  if (card == nullptr) return;
  if (entry)
    card->SetModel(*entry, skinStatName);
  else
    card->EmptyOut();
}
}  // namespace

void HighscoresDisplayController::Start() {
  StartCoroutine([this] { return Show(); });
}

void HighscoresDisplayController::Reload() {
  // Stops what this component started earlier, so an older run does not switch the panels
  // alongside the new one.
  StopAllCoroutines();
  StartCoroutine([this] { return ReloadThenShow(); });
}

void HighscoresDisplayController::ShowPanel(GameObject* panel) {
  GameObject* const panels[] = {LoadingPanel.Get(), ErrorPanel.Get(), ScorePanel.Get()};
  UIHelpers::ShowPanel(panel, panels);
}

Task<void> HighscoresDisplayController::ReloadThenShow() {
  ShowPanel(LoadingPanel.Get());
  std::vector<Task<SvcStatus>> loads{Svc::Get<Cloud>().ForceReload(), Svc::Get<Leaderboard>().ForceReload()};
  const Task<SvcStatus> reloaded = TaskExt::WaitAtLeast(RELOAD_MIN_SECONDS, std::move(loads));
  co_await reloaded.Done();
  // Whatever the reload gave, the cards look again: the wait below starts failed loads anew.
  const Task<void> shown = Show();
  co_await shown.Done();
}

Task<void> HighscoresDisplayController::Show() {
  ShowPanel(LoadingPanel.Get());
  const Task<SvcStatus> ready = TaskExt::WhenAll({&Svc::Get<Cloud>(), &Svc::Get<Leaderboard>()});
  co_await ready.Done();
  if (!ready.IsCompletedSuccessfully() || ready.Result() != SvcStatus::LoadSuccess) {
    ShowPanel(ErrorPanel.Get());
    co_return;
  }
  Leaderboard& board = Svc::Get<Leaderboard>();
  // Both requests are made before either is waited for, so the second does not have to wait for
  // the first.
  const Task<Page> season = board.GetHighScore(Leaderboard::TimeScope::Season);
  const Task<Page> daily = board.GetHighScore(Leaderboard::TimeScope::Daily);
  co_await season.Done();
  co_await daily.Done();
  // Both answers are taken before the test, so a failure of one board does not leave the other's
  // entry stale.
  const bool seasonOk = TakeTop(season, Leaderboard::TimeScope::Season, _seasonEntry);
  const bool dailyOk = TakeTop(daily, Leaderboard::TimeScope::Daily, _dailyEntry);
  if (!seasonOk || !dailyOk) {
    ShowPanel(ErrorPanel.Get());
    co_return;
  }
  ShowPanel(ScorePanel.Get());
  const auto& title = Svc::Get<Cloud>().RawTitleData();
  const auto found = title.find("CurrentSeason");
  const std::string seasonName = found != title.end() ? found->second : std::string();
  // The season's name prefixes the statistic: a season called "S2" gives "S2 EquippedSkin".
  Fill(SeasonHighScoreCard.Get(), _seasonEntry, seasonName + " EquippedSkin");
  Fill(DailyHighScoreCard.Get(), _dailyEntry, std::string(Leaderboard::DAILY_LEADERBOARD_NAME) + " EquippedSkin");
  if (DynamicText* text = SeasonText.Get()) text->Render({"SeasonTitle", seasonName});
}

}  // namespace hopscape
