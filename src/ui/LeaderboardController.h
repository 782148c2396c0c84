#pragma once
// LeaderboardController: the leaderboard screen. It waits for the backend, then shows the
// season's title, the endless list of Season scores and the player's own rank; its buttons lead
// back to the menu, to the statistics, and to the platform's own board where there is one.

#include "platform/backend/BackendTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Templates.h"
#include "platform/render/Sprite.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class DynamicText;
class EndlessScroll;
class FixedRowList;
class GameObject;
class Text;

class LeaderboardController final : public Component {
 public:
  static constexpr const char* NOT_RANKED = "<size=64>(Not ranked yet!)</size>";
  /// Seconds the retry keeps the loading panel up at least.
  static constexpr float RELOAD_MIN_SECONDS = 1;

  SpriteHandle DeviceIconAndroid;
  SpriteHandle DeviceIconApple;
  Ref<hopscape::EndlessScroll> EndlessScroll;
  Ref<Text> PersonalScore;
  Ref<DynamicText> LeaderboardTitle;
  /// The template of one row (a ScoreLine).
  const Template* ScorePrefab = nullptr;
  /// The rows' parent, with the list that places them.
  Ref<GameObject> ScoreViewport;
  Ref<FixedRowList> Rows;
  Ref<GameObject> LoadingPanel;
  Ref<GameObject> ErrorPanel;
  Ref<GameObject> LeaderboardPanel;
  Ref<GameObject> LoadingMoreGob;

  /// Rows added so far.
  int ScoreCount() const { return _scoreCount; }

  /// The error panel's retry: reloads the backend services (at least a second), then starts over.
  void Reload();
  /// Adds a row for `entry` at the end of the list.
  void AddScore(const PlayerLeaderboardEntry& entry);
  /// Asks the backend for the player's own Season rank and shows it.
  void PopulateLocalScore();
  void ShowError();
  void LinkSocialAccount();
  void BackToMainMenu();
  void ShowNativeLeaderboard();
  void LoadStatsScene();

 protected:
  void Start() override;

 private:
  void ShowPanel(GameObject* panel);
  Task<void> StartScreen();
  Task<void> ReloadScreen();
  Task<void> FillLocalScore();
  void ShowLoaded();

  int _scoreCount = 0;
  bool _listEnabled = false;
};

}  // namespace hopscape
