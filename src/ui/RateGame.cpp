/*
 * Adds the round's seconds to a stored total, lets five conditions veto the prompt, and only then
 * tests the score against the milestones. A match stores the score and opens the panel, whose
 * completion becomes the answer. The UserSelect methods don't touch a running decision: they write
 * settings keys that the veto conditions read after a later round. Dates are stored as text and
 * read back through ReadDate.
 */
#include "ui/RateGame.h"

#include <ranges>

#include "backend/AnalyticsEvent.h"
#include "core/DateTimeExtensions.h"
#include "platform/engine/AppInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/UrlOpener.h"
#include "ui/Dialogs.h"
#include "ui/RateGameUIController.h"

namespace hopscape {

namespace {
// Has to stay the counterpart of FromRoundTripString in ReadDate, or stored dates become
// unreadable.
std::string DateText(RateGame::TimePoint t) { return ToRoundTripString(t); }
ISettingsStore& Store() { return Settings::Store(); }
}  // namespace

RateGame::TimePoint RateGame::Now() { return NowSource ? NowSource() : std::chrono::system_clock::now(); }

// Callers can't tell a missing date from an unreadable one. Both give none, so
// FirstPlayGracePeriodEnd starts a new period and NextAskTime falls back to the earliest time.
std::optional<RateGame::TimePoint> RateGame::ReadDate(const char* key) {
  if (!Store().HasKey(key)) return std::nullopt;
  const std::string text = Store().GetString(key);
  const std::optional<TimePoint> date = FromRoundTripString(text);
  if (!date) Log::Warning(std::string("RateGame: the date under ") + key + " is unreadable (\"" + text + "\"); it is set anew");
  return date;
}

bool RateGame::NeverPrompt() const { return Store().GetInt(KEY_NEVER_PROMPT, 0) == 1; }
bool RateGame::UserReviewed() const { return Store().GetInt(KEY_USER_REVIEWED, 0) == 1; }

// A getter that writes: the first call starts the grace period by storing its end, and later calls
// return that same moment instead of moving it forward.
RateGame::TimePoint RateGame::FirstPlayGracePeriodEnd() const {
  if (const std::optional<TimePoint> stored = ReadDate(KEY_FIRST_PLAY_GRACE_PERIOD_END)) return *stored;
  const TimePoint end = Now() + std::chrono::seconds(SECONDS_FIRST_PLAY_GRACE_PERIOD);
  Store().SetString(KEY_FIRST_PLAY_GRACE_PERIOD_END, DateText(end));
  return end;
}

bool RateGame::StillFirstPlayGracePeriod() const { return Now() < FirstPlayGracePeriodEnd(); }
// The limit itself is enough: 1199 seconds still veto the prompt, 1200 do not. A total never
// stored counts as 0.
bool RateGame::NotEnoughGameTime() const { return Store().GetInt(KEY_TOTAL_GAME_TIME, 0) < SECONDS_GAME_TIME_REQUIRED; }

// The minimum lies before any current time, so a player who never chose "later" is not held back
// by DelayedTilLater.
RateGame::TimePoint RateGame::NextAskTime() const { return ReadDate(KEY_NEXT_ASK_TIME).value_or(TimePoint::min()); }
bool RateGame::DelayedTilLater() const { return Now() < NextAskTime(); }

// Logs one reason for each true flag, with the stored values behind the timed ones, and returns
// whether there was any. The flags arrive already evaluated, so one veto doesn't hide the others
// in the log.
bool RateGame::LogBailReasons(bool reviewed, bool never, bool grace, bool notEnough, bool later) {
  if (reviewed) Log::Info("RateGame: Skipping because UserReviewed is true");
  if (never) Log::Info("RateGame: Skipping because NeverPrompt is true");
  if (grace) {
    Log::Info("RateGame: Skipping because StillFirstPlayGracePeriod is true");
    Log::Info("RateGame: FirstPlayGracePeriodEnd is " + Store().GetString(KEY_FIRST_PLAY_GRACE_PERIOD_END));
    Log::Info("RateGame: SECONDS_FIRST_PLAY_GRACE_PERIOD is " + std::to_string(SECONDS_FIRST_PLAY_GRACE_PERIOD));
  }
  if (notEnough) {
    Log::Info("RateGame: Skipping because NotEnoughGameTime is true");
    Log::Info("RateGame: TotalGameTime is " + std::to_string(Store().GetInt(KEY_TOTAL_GAME_TIME, 0)));
    Log::Info("RateGame: SECONDS_GAME_TIME_REQUIRED is " + std::to_string(SECONDS_GAME_TIME_REQUIRED));
  }
  if (later) {
    Log::Info("RateGame: Skipping because DelayedTilLater is true");
    Log::Info("RateGame: NextAskTime is " + Store().GetString(KEY_NEXT_ASK_TIME));
    Log::Info("RateGame: SECONDS_BETWEEN_PROMPTING is " + std::to_string(SECONDS_BETWEEN_PROMPTING));
  }
  return reviewed || never || grace || notEnough || later;
}

Task<bool> RateGame::TryPromptRatePopup(std::int32_t roundSeconds) {
  // A negative round counts as 0, so it can't shrink the total.
  const std::int32_t score = std::max(0, roundSeconds);
  // Summed in 64 bits, since two large 32-bit values could overflow, then capped at INT32_MAX. It
  // is stored before the vetoes are read, so vetoed rounds count too and this round can itself
  // reach the limit: 1190 stored plus 30 gives 1220, which passes.
  const std::int64_t total = static_cast<std::int64_t>(Store().GetInt(KEY_TOTAL_GAME_TIME, 0)) + score;
  Store().SetInt(KEY_TOTAL_GAME_TIME, static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));

  // Every condition is read, as each one's reason is logged; the grace end is stored on its first read.
  if (LogBailReasons(UserReviewed(), NeverPrompt(), StillFirstPlayGracePeriod(), NotEnoughGameTime(), DelayedTilLater()))
    co_return false;

  const std::int32_t lastPrompted = Store().GetInt(KEY_LAST_SCORE_PROMPTED, 0);
  Log::Info("RateGame: currentScore is " + std::to_string(score));
  Log::Info("RateGame: LastScorePrompted is " + std::to_string(lastPrompted));
  // Highest first, so a good round uses up the lower milestones as well. With nothing prompted
  // yet, a score of 90 fails 250 and 100, matches 80 and stores 90. A later 95 finds no milestone,
  // as 80 is not above 90, while a later 100 matches 100.
  for (const std::int32_t milestone : SCORE_PROMPT_MINS | std::views::reverse) {
    Log::Info("RateGame: Testing prompt stage " + std::to_string(milestone));
    if (score >= milestone && lastPrompted < milestone) {
      Log::Info("RateGame: Choosing to prompt because " + std::to_string(score) + " >= " + std::to_string(milestone) +
                " AND " + std::to_string(lastPrompted) + " < " + std::to_string(milestone));
      // Stores the score, not the milestone. The stored value can only rise, because score >=
      // milestone > lastPrompted. It is written before the panel opens, so the milestone is used
      // up whatever becomes of the panel.
      Store().SetInt(KEY_LAST_SCORE_PROMPTED, score);
      const Task<bool> prompt = DoPromptRatePopup(milestone);
      co_await prompt.Done();
      // Result() is read only after success; a prompt that ended otherwise answers false.
      co_return prompt.IsCompletedSuccessfully() && prompt.Result();
    }
  }
  Log::Info("RateGame: Didn't find score to prompt for");
  co_return false;
}

Task<bool> RateGame::DoPromptRatePopup(std::int32_t promptStage) {
  Log::Info("RateGame: Creating Rate popup");
  auto* panel = Dialogs::ShowDialog<RateGameUIController>(PROMPT_RESOURCE);
  AnalyticsEvent("Rate_Prompted").AddInt("stage", promptStage).Send();
  // Without a panel nobody could complete the task, so the answer is given at once.
  if (panel == nullptr) return FromResult(false);
  return panel->CompletionTask();
}

// The first two schemes open the store's own app. Any other platform name, such as a desktop's,
// gets the web page, which a browser can show.
std::string RateGame::StoreUrl(const std::string& platform) {
  if (platform == "Android") return std::string("market://details?id=") + APP_IDENTIFIER;
  if (platform == "iOS") return std::string("itms-apps://itunes.apple.com/app/") + APP_IDENTIFIER;
  return std::string("https://play.google.com/store/apps/details?id=") + APP_IDENTIFIER;
}

// The flag records that the player chose to review, not that a review was written. It is set
// before the store opens, so it doesn't depend on the link working.
void RateGame::UserSelectReview() {
  Store().SetInt(KEY_USER_REVIEWED, 1);
  Log::Info("RateGame: User chose Review");
  const std::string url = StoreUrl(AppInfo::PlatformName());
  Log::Info("RateGame: OpenURL " + url);
  UrlOpener::Open(url);
  AnalyticsEvent("Rate_UserSelection").AddString("selection", "review").Send();
}

void RateGame::UserSelectNever() {
  Log::Info("RateGame: User chose Never");
  Store().SetInt(KEY_NEVER_PROMPT, 1);
  AnalyticsEvent("Rate_UserSelection").AddString("selection", "never").Send();
}

void RateGame::UserSelectLater() {
  Store().SetString(KEY_NEXT_ASK_TIME, DateText(Now() + std::chrono::seconds(SECONDS_BETWEEN_PROMPTING)));
  Log::Info("RateGame: User chose Later. NextAskTime is now " + Store().GetString(KEY_NEXT_ASK_TIME));
  AnalyticsEvent("Rate_UserSelection").AddString("selection", "later").Send();
}

}  // namespace hopscape
