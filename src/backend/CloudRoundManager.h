#pragma once
// CloudRoundManager: opens and closes the rounds of the round manager on the game backend. A
// round start never fails: when the backend cannot be reached the round is played offline, the
// player is warned once per foreground period with a short code whose words name the causes, and
// the failure goes to analytics. An offline round is never reported, so its round end fails at
// once, which the round-end screens show as not saved.
//
// An online round is opened by the server script "StartRound" and closed by "EndRound", whose
// argument is signed with the salt the server shares (the "RoundSignatureSalt" setting).

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/DailyChallengeReward.h"
#include "backend/IRoundChallenges.h"
#include "backend/Round.h"
#include "platform/backend/BackendTypes.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskCompletionSource.h"

namespace hopscape {

class Template;

/// What the cloud rounds read from the round manager that owns them, each time they need it.
class ICloudRoundHost {
 public:
  virtual ~ICloudRoundHost() = default;
  /// The offline-warning dialog's template (the round manager's OfflineDialogResource); null
  /// for none, and then offline rounds start without a warning.
  virtual const Template* OfflineDialogTemplate() const = 0;
  /// The last round's survival time, milliseconds.
  virtual std::int32_t LastRoundTimeElapsedMS() const = 0;
  /// Whether the round timer found its stored value tampered with.
  virtual bool RoundTimerTampered() const = 0;
  /// Today's daily challenges: waited for by every round start and end, whose day value and
  /// completions each round end reports.
  virtual IRoundChallenges& RoundChallenges() const = 0;
};

/// The server's answer to a round end.
struct RoundEndResults {
  std::int32_t XpAwardScore = 0;
  std::int32_t XpAwardDaily = 0;
  std::int32_t XpAwardHighScore = 0;
  std::vector<DailyChallengeReward> XpAwardDailyChallenges;
  std::int32_t XpAwardTotal = 0;
  std::int32_t PreviousLevel = 0;
  std::int32_t CurrentLevel = 0;
  std::int32_t PreviousXp = 0;
  std::int32_t CurrentXp = 0;
  nlohmann::json Rewards = nlohmann::json::array();  ///< granted items, as the server sent them

  /// Reads the script's return value; throws std::runtime_error on a missing or mistyped field.
  static RoundEndResults FromJson(const nlohmann::json& value);
};

/// Which of the backend services a round start waits for are ready for use (loaded successfully).
struct RoundServicesReady {
  bool Cloud = false;            /// the backend session and title data
  bool User = false;             /// the player's profile
  bool DailyChallenges = false;  /// today's challenges
};

class CloudRoundManager {
 public:
  /// Made by the round manager, which outlives it. Main thread only, like everything below.
  explicit CloudRoundManager(const ICloudRoundHost& roundManager) : _roundManager(roundManager) {}
  CloudRoundManager(const CloudRoundManager&) = delete;
  CloudRoundManager& operator=(const CloudRoundManager&) = delete;

  /// Starts a new round and yields it, online or offline; it never fails, and it completes on a
  /// later turn of the main thread. An offline round logs the warning "Internet connectivity
  /// error. Code: " + code, sends "Error_Cloud_StartRound", and, the first time in a foreground
  /// period, shows the offline warning and completes only once the player closed it.
  Task<Round> StartNewRound();

  /// Ends the current round on the backend without waiting; follow it through CurrentRound()
  /// (Ended, SaveSucceeded, SaveFailed, SavingTask). Called again to retry. An offline round's
  /// save fails at once. Logs a warning and does nothing before the first round start.
  void EndRound();

  /// Forwarded by the round manager when the application goes to the background (`paused` true)
  /// or comes back: going away lets the next offline round warn again.
  void OnApplicationPause(bool paused);

  /// The round being played or last played; null before the first round start. Replaced by each
  /// StartNewRound(), which invalidates the pointer.
  const Round* CurrentRound() const { return _currentRound ? &*_currentRound : nullptr; }
  /// The last accepted round end's answer; cleared at each round start.
  const std::optional<RoundEndResults>& LastRoundResults() const { return _lastRoundResults; }
  /// Called when a round end was accepted, with the server's answer.
  std::function<void(const RoundEndResults&)> OnCloudRoundEndEvent;

  /// The round-end signature over what is sent (see RoundSignature).
  static std::int32_t GenerateSignature(std::string_view salt, std::string_view roundId, double timeZoneOffset,
                                        std::int32_t scoreMs, std::int32_t challengeDay, bool tampered,
                                        const std::vector<std::int32_t>& challenges);
  /// "GameUI_LevelUp" when the round raised the level above the round's start level.
  void DispatchAnalyticsEvents(const RoundEndResults& results) const;

  /// The friendly code for the cause words `words`, in order: "Alpaca" for more than three,
  /// otherwise the words joined by single spaces ("" for none).
  static std::string FriendlyErrorCode(std::span<const std::string_view> words);
  /// The cause words of a failed round start: `code` when given ("Raccoon": no network, "Sheep":
  /// the request failed, "Ewe": the script failed), then "Cow", "Unicorn" and "Deer" for the
  /// session, profile and challenge services that are not ready; as FriendlyErrorCode joins them.
  static std::string GenerateFriendlyErrorCode(std::optional<std::string_view> code, RoundServicesReady ready);
  /// The state of the services a round start waits for, read now.
  static RoundServicesReady ReadServices(const IRoundChallenges& challenges);
  /// The settings key of the round-end signature's salt.
  static constexpr const char* SALT_KEY = "RoundSignatureSalt";

 private:
  void HandleOfflineRound(TaskCompletionSource<Round> taskInfo, std::optional<std::string_view> code,
                          std::optional<std::string_view> report);
  /// The warning dialog, shown when none was closed in this foreground period; its closing task,
  /// or an empty task when there is nothing to wait for.
  static Task<bool> ShowOfflineWarning(const Template* dialogTemplate, const std::string& code);
  /// Waits for the warning (if any), then completes the round start. Static: it outlives waits,
  /// and this manager may be gone by then.
  static Task<void> CompleteOfflineRound(TaskCompletionSource<Round> taskInfo, Round round, Task<bool> warning);
  void OnRoundEndError();
  static Task<void> RunStart(CloudRoundManager* self, std::weak_ptr<bool> alive, TaskCompletionSource<Round> taskInfo);
  static Task<void> RunEnd(CloudRoundManager* self, std::weak_ptr<bool> alive);
  void OnRoundEndAnswer(const std::string& roundId, const ExecuteScriptResult& answer);

  const ICloudRoundHost& _roundManager;
  std::optional<Round> _currentRound;
  std::optional<RoundEndResults> _lastRoundResults;
  // Routines hold it weakly: an answer arriving after the manager went is dropped.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  // Shared by every instance and kept across game restarts: at most one warning per foreground
  // period, however often the stage is reloaded.
  static inline bool _gotOfflineWarning = false;
};

}  // namespace hopscape
