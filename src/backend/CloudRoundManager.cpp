/*
 * Runs each round through two coroutines, one for its start and one for its end, around a single
 * _currentRound that every start replaces. StartNewRound either takes the offline path at once or
 * lets RunStart wait for the services and ask the server for a round id; a failure there leads to
 * HandleOfflineRound, which still gives the caller a round. EndRound marks the round ended, and
 * RunEnd then gathers, signs and sends the result, leaving an answer to OnRoundEndAnswer and a
 * failure to OnRoundEndError. Both coroutines hold _alive weakly and check it after each wait
 * before they touch the manager.
 */
#include "backend/CloudRoundManager.h"

#include <exception>
#include <utility>
#include <vector>

#include "backend/AnalyticsEvent.h"
#include "backend/BackendAwait.h"
#include "backend/Cloud.h"
#include "backend/CloudScript.h"
#include "backend/IOfflineWarningDialog.h"
#include "backend/LocalTime.h"
#include "backend/RoundSignature.h"
#include "backend/User.h"
#include "core/TCS.h"
#include "core/TaskExt.h"
#include "platform/engine/AppInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reachability.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Templates.h"
#include "platform/tasks/Awaitables.h"

namespace hopscape {

namespace {
// Cause words of the friendly code.
constexpr std::string_view NoNetwork = "Raccoon";
constexpr std::string_view RequestFailed = "Sheep";
constexpr std::string_view ScriptFailed = "Ewe";
// More cause words than this say "everything is down" better as one word.
constexpr std::size_t MaxCodeWords = 3;
}  // namespace

// The task is taken before taskInfo is moved away, since both branches hand the source on. The
// previous round's results are cleared first, so LastRoundResults() is empty while the new round
// is starting.
Task<Round> CloudRoundManager::StartNewRound() {
  auto taskInfo = TCS::Create<Round>();
  Task<Round> task = taskInfo.GetTask();
  _lastRoundResults.reset();
  if (!Reachability::IsReachable())
    HandleOfflineRound(std::move(taskInfo), NoNetwork, std::nullopt);
  else
    RunStart(this, _alive, std::move(taskInfo));
  return task;
}

// A path that still finds the manager alive hands taskInfo on once: to HandleOfflineRound, or to
// the online round at the end. After a wait, alive is tested before self is used, because self is
// a plain pointer and may dangle by then.
Task<void> CloudRoundManager::RunStart(CloudRoundManager* self, std::weak_ptr<bool> alive,
                                       TaskCompletionSource<Round> taskInfo) {
  // Restarts any of the three loads that failed before: the login is retried at every round start.
  const Task<SvcStatus> services = TaskExt::WhenAll(
      {&Svc::Get<Cloud>(), &Svc::Get<User>(), &self->_roundManager.RoundChallenges().Loading()});
  co_await services.Done();
  if (alive.expired()) co_return;
  // No cause word is passed here, because the services that are not ready name themselves. With
  // the session and the profile down and the challenges ready, the code becomes "Cow Unicorn".
  if (!services.IsCompletedSuccessfully() || services.Result() != SvcStatus::LoadSuccess) {
    self->HandleOfflineRound(std::move(taskInfo), std::nullopt, std::nullopt);
    co_return;
  }
  auto answer = co_await AwaitBackend<ExecuteScriptResult>([](auto onResult, auto onError) {
    CloudScript::Execute({"StartRound", nullptr}, std::move(onResult), std::move(onError));
  });
  if (alive.expired()) co_return;
  if (const auto* error = std::get_if<BackendError>(&answer)) {
    self->HandleOfflineRound(std::move(taskInfo), RequestFailed, error->GenerateErrorReport());
    co_return;
  }
  const auto& result = std::get<ExecuteScriptResult>(answer);
  // The default iterator only fills the gap when the answer is not an object. The test below asks
  // is_object() before it compares id with end(), and that order keeps the empty iterator from
  // being used.
  const auto id = result.FunctionResult.is_object() ? result.FunctionResult.find("RoundId")
                                                    : nlohmann::json::const_iterator();
  if (result.Error || !result.FunctionResult.is_object() || id == result.FunctionResult.end() || !id->is_string() ||
      id->get<std::string>().empty()) {
    const std::string report = result.Error ? result.Error->Error : "no round id";
    self->HandleOfflineRound(std::move(taskInfo), ScriptFailed, report);
    co_return;
  }
  const auto& profile = Svc::Get<User>().ReadOnlyData();
  // The start level is kept in the round so that DispatchAnalyticsEvents can compare it with the
  // level the server returns at the end. Without profile data it counts as 1.
  self->_currentRound = Round(id->get<std::string>(), profile ? profile->Level : 1);
  Log::Info("Client successfully started round in cloud.");
  taskInfo.SetResult(*self->_currentRound);
}

// The offline round becomes current before the dialog opens, so CurrentRound() already shows it
// while the caller's task is still waiting. The code is built from the services as they stand now,
// not as they stood when the start began.
void CloudRoundManager::HandleOfflineRound(TaskCompletionSource<Round> taskInfo, std::optional<std::string_view> code,
                                           std::optional<std::string_view> report) {
  _currentRound = Round::NewOfflineRound();
  const std::string friendlyCode = GenerateFriendlyErrorCode(code, ReadServices(_roundManager.RoundChallenges()));
  Log::Warning("Internet connectivity error. Code: " + friendlyCode);
  AnalyticsEvent("Error_Cloud_StartRound")
      .AddString("error_code", friendlyCode)
      .AddString("error_report", report.value_or(std::string_view{}))
      .Send();
  // Stays an empty task when the dialog throws, which CompleteOfflineRound treats like having no
  // dialog at all.
  Task<bool> warning;
  try {
    warning = ShowOfflineWarning(_roundManager.OfflineDialogTemplate(), friendlyCode);
  } catch (const std::exception& e) {
    // A broken dialog must not cost the player the round.
    Log::Exception(e, "CloudRoundManager: the offline warning could not be shown");
  }
  CompleteOfflineRound(std::move(taskInfo), *_currentRound, std::move(warning));
}

// The order is fixed: the given cause first, then session, profile and challenges. "Raccoon" with
// all three services down makes four words, which FriendlyErrorCode turns into "Alpaca"; with the
// challenges ready the result is "Raccoon Cow Unicorn".
std::string CloudRoundManager::GenerateFriendlyErrorCode(std::optional<std::string_view> code, RoundServicesReady ready) {
  std::vector<std::string_view> words;
  if (code) words.push_back(*code);
  if (!ready.Cloud) words.push_back("Cow");
  if (!ready.User) words.push_back("Unicorn");
  if (!ready.DailyChallenges) words.push_back("Deer");
  return FriendlyErrorCode(words);
}

RoundServicesReady CloudRoundManager::ReadServices(const IRoundChallenges& challenges) {
  // Read without creating: a service nobody has asked for yet is not ready.
  auto ready = []<class S>(S*) { return Svc::Exists<S>() && Svc::Get<S>().AsyncReadyForUse(); };
  // The null pointers only tell the lambda which service type to test; nothing is read through
  // them. The challenges come through an interface and answer for themselves.
  return {ready(static_cast<Cloud*>(nullptr)), ready(static_cast<User*>(nullptr)), challenges.ReadyForRounds()};
}

std::string CloudRoundManager::FriendlyErrorCode(std::span<const std::string_view> words) {
  if (words.size() > MaxCodeWords) return "Alpaca";
  std::string joined;
  for (std::string_view word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

// The warning flag is only read here. CompleteOfflineRound sets it after the player has closed the
// dialog, so showing the dialog does not by itself use up the warning.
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
    // The template has already been instantiated by now, so the copy is destroyed rather than left
    // in the scene with no one to close it.
    Object::Destroy(&instance);
    return {};
  }
  dialog->SetError(code);
  return dialog->GetTask();
}

// The source and the round are passed by value, so nothing here depends on the manager. The only
// state shared with it is the static warning flag.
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
  // Comes before RunEnd, which settles this same round later through SetSaveSuccess.
  _currentRound->EndAndStartSaving();
  RunEnd(this, _alive);
}

// The challenge load is waited for first because the day and the completions are both signed and
// sent. If it fails, no request goes out and the save is marked failed, which leaves the caller
// free to call EndRound() again.
Task<void> CloudRoundManager::RunEnd(CloudRoundManager* self, std::weak_ptr<bool> alive) {
  const Task<SvcStatus> challenges = TaskExt::WhenAll({&self->_roundManager.RoundChallenges().Loading()});
  co_await challenges.Done();
  if (alive.expired()) co_return;
  if (!challenges.IsCompletedSuccessfully() || challenges.Result() != SvcStatus::LoadSuccess) {
    self->OnRoundEndError();
    co_return;
  }
  IRoundChallenges& daily = self->_roundManager.RoundChallenges();
  // Sent as a double, like the offset that is signed: always a whole number of seconds.
  const double timeZone = static_cast<double>(LocalTime::UtcOffsetSeconds(std::time(nullptr)));
  const std::int32_t score = self->_roundManager.LastRoundTimeElapsedMS();
  const std::int32_t day = daily.GetDayEpoch();
  const bool android = AppInfo::PlatformName() == "Android";
  const bool tampered = self->_roundManager.RoundTimerTampered();
  const std::vector<std::int32_t> completed = daily.GetCompletedUnreportedChallenges();
  // Copied because a new round may replace _currentRound during the request. The copy is what the
  // answer is matched against afterwards.
  const std::string roundId = self->_currentRound->Id();
  const std::string salt = Settings::Store().GetString(SALT_KEY);
  // Signed from the same locals that fill the argument below, so a value must not be changed for
  // one and not the other. The tampered flag has no field in the argument and enters through the
  // signature alone.
  const std::int32_t signature = GenerateSignature(salt, roundId, timeZone, score, day, tampered, completed);
  nlohmann::json argument = nlohmann::json::object();
  argument["RoundId"] = roundId;
  argument["ClientScoreMS"] = score;
  argument["ClientTimeZone"] = timeZone;
  argument["Device"] = android ? 1 : 0;
  argument["DailyChallenges"] = completed;
  argument["DailyChallengeEpoch"] = day;
  argument["Signature"] = signature;
  if (!self->_currentRound->Online()) {
    self->OnRoundEndError();
    co_return;
  }
  auto answer = co_await AwaitBackend<ExecuteScriptResult>([&](auto onResult, auto onError) {
    CloudScript::Execute({"EndRound", std::move(argument)}, std::move(onResult), std::move(onError));
  });
  if (alive.expired()) co_return;
  // A round started since is not this answer's to settle.
  if (!self->_currentRound || self->_currentRound->Id() != roundId) co_return;
  if (const auto* error = std::get_if<BackendError>(&answer)) {
    Log::Warning("CloudRoundManager: the round end was not delivered: " + error->GenerateErrorReport());
    self->OnRoundEndError();
    co_return;
  }
  self->OnRoundEndAnswer(roundId, std::get<ExecuteScriptResult>(answer));
}

// The answer is parsed into a local first, so a bad field leaves the profile, the challenges and
// LastRoundResults() untouched. The round is marked saved only after all of them have been
// updated.
void CloudRoundManager::OnRoundEndAnswer(const std::string& roundId, const ExecuteScriptResult& answer) {
  if (answer.Error || !answer.FunctionResult.is_object()) {
    Log::Warning("CloudRoundManager: the round end was refused: " +
                 (answer.Error ? answer.Error->Error : std::string("no answer value")));
    OnRoundEndError();
    return;
  }
  RoundEndResults results;
  try {
    results = RoundEndResults::FromJson(answer.FunctionResult);
  } catch (const std::exception& e) {
    Log::Warning(std::string("CloudRoundManager: the round end's answer is unusable: ") + e.what());
    OnRoundEndError();
    return;
  }
  _lastRoundResults = results;
  DispatchAnalyticsEvents(results);
  Svc::Get<User>().UpdateReadOnlyData(results.CurrentXp, results.CurrentLevel);
  _roundManager.RoundChallenges().MarkChallengesReported(results.XpAwardDailyChallenges);
  // The handler could start a new round, which clears _lastRoundResults and replaces
  // _currentRound. It is therefore given the local results, and the ids are compared again before
  // the round is marked saved.
  if (OnCloudRoundEndEvent) OnCloudRoundEndEvent(results);
  if (_currentRound && _currentRound->Id() == roundId) _currentRound->SetSaveSuccess(true);
  Log::Info("Client successfully ended round in cloud. " + answer.FunctionResult.dump());
}

// Throws at the first bad field, so the caller gets a full result or none. XpAwardDailyChallenges
// may be absent, which leaves the list empty, but when present it must be a list of objects.
// Rewards is treated more leniently: if it is absent or not a list, it stays an empty array.
RoundEndResults RoundEndResults::FromJson(const nlohmann::json& value) {
  auto number = [&](const char* key) {
    const auto it = value.find(key);
    // Only JSON integers pass, so 250.0 is refused just like a missing key.
    if (it == value.end() || !it->is_number_integer()) throw std::runtime_error(std::string("\"") + key + "\" missing");
    // Read as 64 bits before the range test. A direct 32-bit read would turn 2147483648 into a
    // negative number without any error.
    const auto n = it->get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) throw std::runtime_error(std::string("\"") + key + "\" out of range");
    return static_cast<std::int32_t>(n);
  };
  RoundEndResults results;
  results.XpAwardScore = number("XpAwardScore");
  results.XpAwardDaily = number("XpAwardDaily");
  results.XpAwardHighScore = number("XpAwardHighScore");
  results.XpAwardTotal = number("XpAwardTotal");
  results.PreviousLevel = number("PreviousLevel");
  results.CurrentLevel = number("CurrentLevel");
  results.PreviousXp = number("PreviousXp");
  results.CurrentXp = number("CurrentXp");
  const auto awards = value.find("XpAwardDailyChallenges");
  if (awards != value.end()) {
    if (!awards->is_array()) throw std::runtime_error("\"XpAwardDailyChallenges\" is not a list");
    for (const auto& award : *awards) {
      if (!award.is_object()) throw std::runtime_error("\"XpAwardDailyChallenges\" holds a non-object");
      const auto difficulty = award.find("Difficulty");
      const auto xp = award.find("Xp");
      if (difficulty == award.end() || !difficulty->is_number_integer() || xp == award.end() || !xp->is_number_integer())
        throw std::runtime_error("a challenge award lacks its difficulty or XP");
      results.XpAwardDailyChallenges.push_back({difficulty->get<std::int32_t>(), xp->get<std::int32_t>()});
    }
  }
  if (const auto rewards = value.find("Rewards"); rewards != value.end() && rewards->is_array()) results.Rewards = *rewards;
  return results;
}

// A rise from level 3 to level 5 sends one event carrying both levels; an unchanged level sends
// none.
void CloudRoundManager::DispatchAnalyticsEvents(const RoundEndResults& results) const {
  if (!_currentRound || _currentRound->StartLevel() >= results.CurrentLevel) return;
  AnalyticsEvent("GameUI_LevelUp")
      .AddInt("start_level", _currentRound->StartLevel())
      .AddInt("end_level", results.CurrentLevel)
      .Send();
}

// The day and the tampered flag change places here: RoundSignature takes the flag first.
std::int32_t CloudRoundManager::GenerateSignature(std::string_view salt, std::string_view roundId,
                                                  double timeZoneOffset, std::int32_t scoreMs,
                                                  std::int32_t challengeDay, bool tampered,
                                                  const std::vector<std::int32_t>& challenges) {
  return RoundSignature::Generate({salt, roundId, timeZoneOffset, scoreMs, tampered, challengeDay, challenges});
}

// Coming back changes nothing, since the flag was already cleared on the way out.
void CloudRoundManager::OnApplicationPause(bool paused) {
  if (paused) _gotOfflineWarning = false;
}

// Needs a current round. EndRound returns early without one, and _currentRound is later replaced
// but never emptied, so the callers here have one.
void CloudRoundManager::OnRoundEndError() { _currentRound->SetSaveSuccess(false); }

}  // namespace hopscape
