#pragma once
// CloudRoundManager: opens and closes the rounds of the round manager on the game backend. A
// round start never fails: when the backend cannot be reached the round is played offline, the
// player is warned once per foreground period with a short code whose words name the causes, and
// the failure goes to analytics. An offline round is never reported, so its round end fails at
// once, which the round-end screens show as not saved.
//
// Until the game has a backend client every round is offline, and the backend's session, profile
// and challenge services are never ready: without a network the code is "Alpaca" (four causes),
// with one "Cow Unicorn Deer".

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "backend/Round.h"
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

  /// The friendly code for the cause words `words`, in order: "Alpaca" for more than three,
  /// otherwise the words joined by single spaces ("" for none).
  static std::string FriendlyErrorCode(std::span<const std::string_view> words);
  /// The cause words of a failed round start: `code` when given ("Raccoon": no network, "Sheep":
  /// the request failed, "Ewe": the script failed), then "Cow", "Unicorn" and "Deer" for the
  /// session, profile and challenge services that are not ready; as FriendlyErrorCode joins them.
  static std::string GenerateFriendlyErrorCode(std::optional<std::string_view> code, RoundServicesReady ready);
  /// The state of the services a round start waits for, read now.
  static RoundServicesReady ReadServices();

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

  const ICloudRoundHost& _roundManager;
  std::optional<Round> _currentRound;
  // Shared by every instance and kept across game restarts: at most one warning per foreground
  // period, however often the stage is reloaded.
  static inline bool _gotOfflineWarning = false;
};

}  // namespace hopscape
