/*
 * Loads leaderboard pages on demand, driven by the scroll position. CheckPosition() is the gate:
 * it starts LoadMore() when the end is near, unless a load is running or the board has ended.
 * LoadMore() hands its entries to the controller, whose score count is the offset of the next
 * page, and then ends the board or pauses and checks again.
 */
#include "ui/EndlessScroll.h"

#include <cstdio>

#include "backend/Leaderboard.h"
#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Waits.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/LeaderboardController.h"

namespace hopscape {

void EndlessScroll::Enable() {
  CheckPosition();
  // `_listener` is -1 while nothing is registered, so a second Enable() adds no second listener.
  if (hopscape::ScrollRect* view = ScrollRect.Get(); view != nullptr && _listener < 0)
    _listener = view->OnValueChanged().AddListener([self = Ref<EndlessScroll>(this)](float) {
      if (EndlessScroll* scroll = self.Get()) scroll->CheckPosition();
    });
}

void EndlessScroll::OnDestroy() {
  if (hopscape::ScrollRect* view = ScrollRect.Get(); view != nullptr && _listener >= 0)
    view->OnValueChanged().RemoveListener(_listener);
  _listener = -1;
}

void EndlessScroll::CheckPosition() {
  if (_loadingMore || !_canLoadMore) return;
  const hopscape::ScrollRect* view = ScrollRect.Get();
  const RectTransform* content = view != nullptr ? view->Content() : nullptr;
  if (content == nullptr) return;
  // Distance left below the view: with content 1000 high, position 0.15 gives 150 and loads, while
  // 0.25 gives 250 and returns.
  const float pY = view->VerticalNormalizedPosition() * content->Size().y;
  if (pY >= LOAD_MORE_DISTANCE) return;
  char line[64];
  std::snprintf(line, sizeof line, "pY = %g, loading more.", static_cast<double>(pY));
  Log::Info(line);
  // Set before the coroutine starts, so that position changes during the load don't ask for the
  // same page twice.
  _loadingMore = true;
  StartCoroutine([this] { return LoadMore(); });
}

void EndlessScroll::ShowLoadingUI() {
  const bool rows = Controller && Controller->ScoreCount() > 0;
  if (LoadingText) LoadingText->SetText(rows ? "Loading more scores..." : "Loading leaderboard...");
  if (LoadingIcon) LoadingIcon->SetActive(true);
  if (LoadingMoreGob) LoadingMoreGob->SetActive(true);
}

void EndlessScroll::AllowMoreLoading() { _loadingMore = false; }

void EndlessScroll::CompleteLoadingMore() {
  _loadingMore = false;
  if (LoadingMoreGob) LoadingMoreGob->SetActive(false);
}

void EndlessScroll::NoMoreLoading() {
  _loadingMore = false;
  _canLoadMore = false;
  if (LoadingIcon) LoadingIcon->SetActive(false);
  if (LoadingText) LoadingText->SetText("That's all!");
  if (LoadingMoreGob) LoadingMoreGob->SetActive(true);
}

// Leaves `_canLoadMore` as it is, so the next position change near the end tries again.
void EndlessScroll::HandleError() {
  _loadingMore = false;
  if (LeaderboardController* controller = Controller.Get()) controller->ShowError();
}

Task<void> EndlessScroll::LoadMore() {
  ShowLoadingUI();
  const int from = Controller ? Controller->ScoreCount() : 0;
  const auto page = Svc::Get<Leaderboard>().GetLeaderboard(from, Leaderboard::TimeScope::Season);
  co_await page.Done();
  if (!page.IsCompletedSuccessfully() || !page.Result()) {
    HandleError();
    co_return;
  }
  const auto& entries = *page.Result();
  if (LeaderboardController* controller = Controller.Get())
    for (const PlayerLeaderboardEntry& entry : entries) controller->AddScore(entry);
  // An empty page counts as short too, which is how a board that is an exact multiple of the page
  // size ends.
  if (entries.size() < static_cast<std::size_t>(Leaderboard::LARGE_PAGE_SIZE)) {
    NoMoreLoading();
    co_return;
  }
  co_await WaitRealSeconds(PAGE_PAUSE_SECONDS);
  CompleteLoadingMore();
  // The player may still be at the end without scrolling, in which case no position change would
  // trigger the next page.
  CheckPosition();
}

}  // namespace hopscape
