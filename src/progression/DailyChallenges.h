#pragma once
// DailyChallenges: three challenges per local calendar day, one Easy, one Medium, one Hard, drawn
// from the title data's definitions by a draw that depends only on the local date (see
// DailyChallengeDraw). The day's picks and each one's progress are kept in the settings store,
// so a restart on the same day goes on where it stopped; a new day (or a new time zone) wipes
// them and draws again, taken up only as a round starts spawning or ends its death, never in
// play. The trackers count only while the stage scene "Main" is active.
//
// It loads after the backend session, whose title data carries the definitions and rewards;
// definitions the draw cannot use (a difficulty with fewer than seven, a model that is no
// tracker class) fail the load, with an error naming what is wrong.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/IRoundChallenges.h"
#include "core/AsyncSvc.h"
#include "core/GameFlowState.h"
#include "platform/engine/SceneEvents.h"
#include "platform/engine/Subscription.h"
#include "progression/DailyChallengeDefinitions.h"
#include "progression/DailyChallengeRewards.h"
#include "progression/DailyChallengeSet.h"

namespace hopscape {

class DailyChallenges final : public AsyncSvc, public IRoundChallenges {
 public:
  static constexpr int MAX_DIFFICULTY = 3;
  /// Seconds after a setup during which day-change checks are skipped.
  static constexpr double REFRESH_INTERVAL_SECONDS = 10.0;
  /// The scene in which the trackers count.
  static constexpr const char* TRACKED_SCENE = "Main";

  /// Settings keys; "d" is the difficulty appended as a decimal number.
  static constexpr const char* DAY_KEY = "DailyChallenges_Day";
  static constexpr const char* SELECTED_KEY = "DailyChallenges_Selected_";  // + d
  static constexpr const char* REPORTED_KEY = "DailyChallenges_Reported_";  // + d
  static constexpr const char* BONUS_KEY = "DailyChallenges_Bonus_Received";

  /// The wall clock the day is read from; std::time when empty (tests set their own).
  static inline std::function<std::time_t()> WallClock;

  /// Today's trackers; null until the first setup.
  DailyChallengeSet* TodaysChallenges() const { return _todaysChallenges.get(); }
  /// The definitions and rewards of the last load (empty before it).
  const DailyChallengeDefinitions& Definitions() const { return _definitions; }
  const DailyChallengeRewards& Rewards() const { return _rewards; }

  // The steps of a setup, in the order it runs them.
  void SetupChallenges();
  void SetDayEpoch();
  bool WereChallengesSelectedToday() const;
  void LoadTodaysSelectedChallenges();
  void ClearExpiredDailyChallenges();
  void ClearExpired(int difficulty);
  void SelectTodaysChallenges();
  void CreateDailyChallengeSet(const std::vector<DailyChallengeDefinition>& definitions);
  std::unique_ptr<AbstractChallengeModel> CreateChallenge(const DailyChallengeDefinition* definition) const;
  void SetupTracking();
  void OnSceneChanged(const ActiveSceneChange& change);
  void OnGameFlowEvent(const GameFlowEvent& event);

  // Reporting to the backend with each round end.
  /// Complete and not yet acknowledged by the backend.
  bool NeedsToBeReported(const AbstractChallengeModel& challenge) const;
  /// Logs "DailyChallenges: To be reported: " and the difficulties joined by commas.
  std::vector<std::int32_t> GetCompletedUnreportedChallenges() override;
  /// -1 records the bonus (and announces it); a difficulty records its acknowledgement.
  void MarkChallengeReported(std::int32_t difficulty);
  void MarkChallengesReported(const std::vector<DailyChallengeReward>& rewards) override;
  bool ReceivedDailyBonus() const;

  std::int32_t GetDayEpoch() const override { return _dayEpoch; }
  bool ReadyForRounds() const override { return AsyncReadyForUse(); }
  IAsyncLoad& Loading() override { return *this; }

 protected:
  void LoadData() override;
  void Shutdown() override;

 private:
  static Task<void> RunLoad(std::shared_ptr<DailyChallenges> self);
  bool InternalLoadData();
  static std::time_t Now();
  static std::string Key(const char* prefix, int difficulty) { return prefix + std::to_string(difficulty); }

  std::unique_ptr<DailyChallengeSet> _todaysChallenges;
  DailyChallengeDefinitions _definitions;
  DailyChallengeRewards _rewards;
  std::int32_t _dayEpoch = 0;
  double _nextAllowedRefreshTime = 0;
  Subscription _sceneChanges;
  Subscription _gameFlow;
};

}  // namespace hopscape
