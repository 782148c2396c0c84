#pragma once
// StreakManager: counts stomp streaks (stomps without touching the ground in between), publishes
// the streak events, keeps the best streak as a statistic, puts shades on the goat at a set
// streak size, drops gems from creeps killed deep enough into a streak and asks the announcer to
// cheer. A scene singleton of the stage.

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnemyType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace hopscape {

class Enemy;
class Player;
class StreakGem;
struct GameFlowEvent;

class StreakManager final : public Component, public IUpdate {
 public:
  /// The word of each streak size from 2 to 9; longer streaks read "doge happy +" and a number.
  static constexpr std::string_view STREAK_WORDS[] = {"wow",     "oh wow",  "much bounce", "so stomp",
                                                      "very jump", "omg lol", "rly good",    "doge happy"};
  static constexpr std::string_view LONG_STREAK_TEXT = "doge happy +";
  static constexpr std::string_view SHADES_ROCKED_TEXT = "Shades rocked";

  /// The stage's streak manager, or null.
  static StreakManager* Instance();

  /// A creep killed while the streak is at least this long drops a gem.
  int StreakSizeForGem = 2;
  /// The streak size at which the goat gets shades.
  int StreakSizeForShades = 3;

  bool OnAStreak() const { return _onAStreak; }
  /// Stomps in the running streak; 0 when none runs.
  int CurrentStreakSize() const { return _currentStreakSize; }
  /// Game-clock time of the streak's first gem; not a number while it dropped none.
  float FirstGemInStreakTime() const { return _firstGemInStreakTime; }
  /// The kind every creep of the streak shared, None once they mixed.
  EnemyType CurrentStreakEnemyType() const { return _currentStreakEnemyType; }

  /// Every stomp, from the collision manager.
  void EnemyWasAttacked(const Enemy& enemy);
  /// A stomp that killed, after EnemyWasAttacked.
  void EnemyWasKilled(Enemy& enemy);
  /// A gem of the streak went away on its own.
  void GemDestroyed(const StreakGem& gem);
  /// Cheers for the current streak size.
  void AnnounceStreak(bool shadesRocked);
  /// Ends the running streak (landing, death).
  void EndStreak();

  void Update() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnGameFlow(const GameFlowEvent& event);
  void LookUpPlayer();

  bool _onAStreak = false;
  int _currentStreakSize = 0;
  float _firstGemInStreakTime = std::numeric_limits<float>::quiet_NaN();
  std::vector<Ref<StreakGem>> _gemsInCurrentStreak;
  std::vector<Ref<StreakGem>> _endingGems;
  int _bestStreakSize = 0;
  Ref<Player> _player;
  EnemyType _currentStreakEnemyType = EnemyType::None;
  std::string _announcement;  // reused for "doge happy +" texts
  Subscription _gameFlow;
};

}  // namespace hopscape
