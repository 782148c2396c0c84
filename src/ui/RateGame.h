#pragma once
// RateGame: after each round, decides whether to invite the player to rate the game in the
// platform's store. It waits out a grace day after the first round and 20 minutes of play, asks
// at a few score milestones, each at most once and highest first, and stays silent for two days
// after "later" and for good after "review" or "never". Its state lives in the settings store.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/Svc.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class RateGame final : public Svc {
 public:
  static constexpr std::int32_t MINUTE = 60;
  static constexpr std::int32_t HOUR = 3600;
  static constexpr std::int32_t DAY = 86400;
  static constexpr std::int32_t SECONDS_GAME_TIME_REQUIRED = 1200;
  static constexpr std::int32_t SECONDS_FIRST_PLAY_GRACE_PERIOD = 86400;
  static constexpr std::int32_t SECONDS_BETWEEN_PROMPTING = 172800;
  /// Round scores, seconds, at which the prompt may appear; ascending.
  static constexpr std::int32_t SCORE_PROMPT_MINS[] = {40, 80, 100, 250};

  static constexpr const char* KEY_NEVER_PROMPT = "Rate_NeverPrompt";
  static constexpr const char* KEY_USER_REVIEWED = "Rate_UserReviewed";
  static constexpr const char* KEY_LAST_SCORE_PROMPTED = "Rate_LastScorePrompted";
  static constexpr const char* KEY_TOTAL_GAME_TIME = "Rate_TotalGameTime";
  static constexpr const char* KEY_NEXT_ASK_TIME = "Rate_NextAskTime";
  static constexpr const char* KEY_FIRST_PLAY_GRACE_PERIOD_END = "Rate_FirstPlayGracePeriodEnd";
  /// The template of the prompt panel.
  static constexpr const char* PROMPT_RESOURCE = "RateGame/RateGameUI";
  /// The game's identifier in the platforms' stores.
  static constexpr const char* APP_IDENTIFIER = "net.hopscape.game";

  using TimePoint = std::chrono::system_clock::time_point;
  /// Where "now" comes from; tests set their own. Null: the system clock.
  static inline std::function<TimePoint()> NowSource;

  /// The decision after a round scoring `roundSeconds` whole seconds: false when no prompt is
  /// shown, otherwise the prompt panel's completion (true when it closes).
  Task<bool> TryPromptRatePopup(std::int32_t roundSeconds);

  /// The player's choices on the panel.
  void UserSelectReview();
  void UserSelectNever();
  void UserSelectLater();

  bool NeverPrompt() const;
  bool UserReviewed() const;
  /// The end of the grace period; stored as now + one day on the first read.
  TimePoint FirstPlayGracePeriodEnd() const;
  bool StillFirstPlayGracePeriod() const;
  bool NotEnoughGameTime() const;
  bool DelayedTilLater() const;
  /// No prompt before this moment; the earliest time when never set.
  TimePoint NextAskTime() const;

  /// The store address of this game on `platform` (AppInfo::PlatformName's names).
  static std::string StoreUrl(const std::string& platform);

 private:
  static TimePoint Now();
  /// The stored date under `key`; none when missing or unreadable (with a warning).
  static std::optional<TimePoint> ReadDate(const char* key);
  static bool LogBailReasons(bool reviewed, bool never, bool grace, bool notEnough, bool later);
  Task<bool> DoPromptRatePopup(std::int32_t promptStage);
};

}  // namespace hopscape
