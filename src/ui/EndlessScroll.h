#pragma once
// EndlessScroll: the leaderboard's list that loads the next page of the Season board as the player
// nears its end, until a short page says there is no more ("That's all!").

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class GameObject;
class LeaderboardController;
class ScrollRect;
class Text;

class EndlessScroll final : public Component {
 public:
  /// Reference pixels from the end of the list at which the next page is asked for.
  static constexpr float LOAD_MORE_DISTANCE = 200;
  /// Seconds (real time) between a full page and the next look at the position.
  static constexpr float PAGE_PAUSE_SECONDS = 1;

  Ref<LeaderboardController> Controller;
  Ref<hopscape::ScrollRect> ScrollRect;
  /// The row kept at the end of the list while loading (and for "That's all!").
  Ref<GameObject> LoadingMoreGob;
  Ref<GameObject> LoadingIcon;
  Ref<Text> LoadingText;

  /// Looks at the position once, then follows the scroll view's position changes.
  void Enable();

  /// True while a page is on its way (and through the pause after it).
  bool IsLoadingMore() const { return _loadingMore; }
  /// False once a short page ended the board.
  bool CanLoadMore() const { return _canLoadMore; }

  // The steps of a load, each showing what it says on the loading row.
  void ShowLoadingUI();
  void AllowMoreLoading();
  void CompleteLoadingMore();
  void NoMoreLoading();
  void HandleError();

 protected:
  void OnDestroy() override;

 private:
  void CheckPosition();
  Task<void> LoadMore();

  bool _loadingMore = false;
  bool _canLoadMore = true;
  int _listener = -1;
};

}  // namespace hopscape
