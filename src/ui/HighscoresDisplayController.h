#pragma once
// HighscoresDisplayController: the main menu's two cards of the best Season and Daily players.

#include <optional>

#include "platform/backend/BackendTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class DynamicText;
class GameObject;
class HighScoreCard;

class HighscoresDisplayController final : public Component {
 public:
  /// Seconds the reload keeps the loading panel up at least.
  static constexpr float RELOAD_MIN_SECONDS = 1;

  Ref<GameObject> LoadingPanel;
  Ref<GameObject> ErrorPanel;
  Ref<GameObject> ScorePanel;
  Ref<HighScoreCard> SeasonHighScoreCard;
  Ref<HighScoreCard> DailyHighScoreCard;
  /// Template with {SeasonTitle}.
  Ref<DynamicText> SeasonText;

  /// Reloads the backend services (at least a second), then fetches both boards again.
  void Reload();

 protected:
  void Start() override;

 private:
  void ShowPanel(GameObject* panel);
  Task<void> Show();
  Task<void> ReloadThenShow();

  std::optional<PlayerLeaderboardEntry> _dailyEntry;
  std::optional<PlayerLeaderboardEntry> _seasonEntry;
};

}  // namespace hopscape
