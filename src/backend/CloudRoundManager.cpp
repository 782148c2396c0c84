#include "backend/CloudRoundManager.h"

#include <exception>
#include <utility>
#include <vector>

#include "backend/AnalyticsEvent.h"
#include "backend/IOfflineWarningDialog.h"
#include "core/TCS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reachability.h"
#include "platform/engine/Templates.h"
#include "platform/tasks/Awaitables.h"

namespace hopscape {

namespace {
// Cause words of the friendly code.
constexpr std::string_view NoNetwork = "Raccoon";
// More cause words than this say "everything is down" better as one word.
constexpr std::size_t MaxCodeWords = 3;
}  // namespace

Task<Round> CloudRoundManager::StartNewRound() {
  auto taskInfo = TCS::Create<Round>();
  Task<Round> task = taskInfo.GetTask();
  if (!Reachability::IsReachable()) {
    HandleOfflineRound(std::move(taskInfo), NoNetwork, std::nullopt);
  } else {
    // The backend's session, profile and challenges have no client to load them yet, so their
    // joint load cannot succeed: the round is offline without a request.
    HandleOfflineRound(std::move(taskInfo), std::nullopt, std::nullopt);
  }
  return task;
}

void CloudRoundManager::HandleOfflineRound(TaskCompletionSource<Round> taskInfo, std::optional<std::string_view> code,
                                           std::optional<std::string_view> report) {
  _currentRound = Round::NewOfflineRound();
  const std::string friendlyCode = GenerateFriendlyErrorCode(code, ReadServices());
  Log::Warning("Internet connectivity error. Code: " + friendlyCode);
  AnalyticsEvent("Error_Cloud_StartRound")
      .AddString("error_code", friendlyCode)
      .AddString("error_report", report.value_or(std::string_view{}))
      .Send();
  Task<bool> warning;
  try {
    warning = ShowOfflineWarning(_roundManager.OfflineDialogTemplate(), friendlyCode);
  } catch (const std::exception& e) {
    // A broken dialog must not cost the player the round.
    Log::Exception(e, "CloudRoundManager: the offline warning could not be shown");
  }
  CompleteOfflineRound(std::move(taskInfo), *_currentRound, std::move(warning));
}

std::string CloudRoundManager::GenerateFriendlyErrorCode(std::optional<std::string_view> code, RoundServicesReady ready) {
  std::vector<std::string_view> words;
  if (code) words.push_back(*code);
  if (!ready.Cloud) words.push_back("Cow");
  if (!ready.User) words.push_back("Unicorn");
  if (!ready.DailyChallenges) words.push_back("Deer");
  return FriendlyErrorCode(words);
}

// The game has no backend client yet, so none of these services exists to load: none is ready.
RoundServicesReady CloudRoundManager::ReadServices() { return RoundServicesReady{}; }

std::string CloudRoundManager::FriendlyErrorCode(std::span<const std::string_view> words) {
  if (words.size() > MaxCodeWords) return "Alpaca";
  std::string joined;
  for (std::string_view word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

Task<bool> CloudRoundManager::ShowOfflineWarning(const Template* dialogTemplate, const std::string& code) {
  if (_gotOfflineWarning) return {};
  if (dialogTemplate == nullptr) {
    Log::Warning("CloudRoundManager: no offline dialog template; the round starts offline without a warning");
    return {};
  }
  GameObject& instance = Templates::Instantiate(*dialogTemplate);
  auto* dialog = instance.GetComponentInChildren<IOfflineWarningDialog>(true);
  if (dialog == nullptr) {
    Log::Warning("CloudRoundManager: the offline dialog template \"" + dialogTemplate->Path() +
                 "\" has no offline warning on it; the round starts offline without a warning");
    Object::Destroy(&instance);
    return {};
  }
  dialog->SetError(code);
  return dialog->GetTask();
}

Task<void> CloudRoundManager::CompleteOfflineRound(TaskCompletionSource<Round> taskInfo, Round round,
                                                   Task<bool> warning) {
  if (warning.Valid()) {
    co_await warning.Done();
    // A dialog taken away unclosed (the scene went) answers false, or not at all: it was not
    // seen, so the next offline round warns.
    if (warning.IsCompletedSuccessfully() && warning.Result()) _gotOfflineWarning = true;
  } else {
    // Nothing to wait for: still a later turn, as for a round the backend confirmed.
    co_await Yield();
  }
  taskInfo.SetResult(std::move(round));
}

void CloudRoundManager::EndRound() {
  if (!_currentRound) {
    Log::Warning("CloudRoundManager: EndRound before any round started; nothing to end");
    return;
  }
  _currentRound->EndAndStartSaving();
  // Only rounds the backend confirmed are reported, and there are none yet: every round is
  // offline, so its save fails here.
  OnRoundEndError();
}

void CloudRoundManager::OnApplicationPause(bool paused) {
  if (paused) _gotOfflineWarning = false;
}

void CloudRoundManager::OnRoundEndError() { _currentRound->SetSaveSuccess(false); }

}  // namespace hopscape
