/*
 * Logs the installation into the backend and fetches the title data other services read. LoadData
 * waits for the local server if need be, then logs in; AfterLogin sets up a new account or caches
 * a returning player's info, then requests the title data; OnTitleData parses it and completes or
 * fails the load. Callbacks that may come late hold weak pointers, whereas the AfterLogin
 * coroutine owns the service until it ends.
 */
#include "backend/Cloud.h"

#include <random>

#include "backend/AnalyticsEvent.h"
#include "backend/BackendAwait.h"
#include "backend/User.h"
#include "platform/backend/IBackendClient.h"
#include "platform/backend/LocalServer.h"
#include "platform/engine/AppInfo.h"
#include "platform/engine/Guid.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reachability.h"
#include "platform/engine/SettingsStore.h"
#include "platform/tasks/Awaitables.h"

namespace hopscape {

// All five are requested together, but OnTitleData insists on just three: a missing CurrentSeason
// or ShopCategories does not fail the load.
const std::vector<std::string> Cloud::StartupTitleDataKeys = {"LevelProgression", "CurrentSeason", "ShopCategories",
                                                              "DailyChallenges", "DailyChallengeRewards"};

namespace {
// The remainder is 0 to 8999, so the number has four digits, 1000 to 9999. Two players can draw
// the same name.
std::string DefaultName() {
  std::random_device device;
  return "Goat " + std::to_string(1000 + device() % 9000);
}
}  // namespace

// This CurrentSeason stands until OnTitleData replaces the whole map.
Cloud::Cloud() : _rawTitleData{{"CurrentSeason", "Season"}} {}

// The first call creates the id and stores it at once, so later calls and logins use the same one.
std::string Cloud::UserId() const {
  std::string id = Settings::Store().GetString(PREF_USER_ID);
  if (id.empty()) {
    id = Guid::NewString();
    Settings::Store().SetString(PREF_USER_ID, id);
  }
  return id;
}

void Cloud::SetUserId(std::string_view id) { Settings::Store().SetString(PREF_USER_ID, id); }

// Hands the info out once: the exchange empties the cache, and a second call gets none.
std::optional<PlayerCombinedInfo> Cloud::GetCachedPlayerInfoResult() { return std::exchange(_cachedInfoResult, {}); }

// Result is read only after the completion check, so a load that faulted or was cancelled gives
// false.
Task<bool> Cloud::WaitUntilLoaded() {
  Task<SvcStatus> load = Svc::Get<Cloud>().Load();
  co_await load.Done();
  co_return load.IsCompletedSuccessfully() && load.Result() == SvcStatus::LoadSuccess;
}

void Cloud::LoadData() {
  // The callback starts LoadData over from the top once the server is ready, or does nothing if
  // the service has gone by then.
  if (LocalServer::Starting()) {
    // The game's own backend is still coming up: the login waits for it instead of failing.
    LocalServer::WhenReady([self = std::weak_ptr<Cloud>(Svc::Share<Cloud>())] {
      if (auto cloud = self.lock()) cloud->LoadData();
    });
    return;
  }
  Log::Info("Starting Cloud service");
  // Being offline carries no backend error, so the load fails without the login warning.
  if (!Reachability::IsReachable()) {
    OnLoginFailure(std::nullopt);
    return;
  }
  Log::Info("Cloud: logging in with the installation's custom id");
  std::weak_ptr<Cloud> self = Svc::Share<Cloud>();
  Backend::Client().LoginWithCustomId(
      {UserId(), true, User::BuildPlayerInfoRequest()},
      [self](const LoginResult& result) {
        if (auto cloud = self.lock()) cloud->OnLoginSuccess(result);
      },
      [self](const BackendError& error) {
        if (auto cloud = self.lock()) cloud->OnLoginFailure(error);
      });
}

void Cloud::OnLoginFailure(const std::optional<BackendError>& error) {
  if (error) Log::Warning("Cloud: login failed: " + error->GenerateErrorReport());
  AsyncLoadFailed();
}

void Cloud::OnLoginSuccess(const LoginResult& result) { AfterLogin(Svc::Share<Cloud>(), result); }

// Both parameters are taken by value because the coroutine outlives the login callback; a
// reference to its result would dangle after the first co_await.
Task<void> Cloud::AfterLogin(std::shared_ptr<Cloud> self, LoginResult result) {
  Log::Info("Cloud::OnLoginSuccess");
  self->_backendPlayerId = result.PlayerId;
  AnalyticsEvent::AddProfileValue("backendPlayerId", result.PlayerId);
  Log::Info("Cloud: logged in as backend player " + result.PlayerId);
  if (result.NewlyCreated) {
    self->_newlyCreatedUser = true;
    // Waits for the naming attempt to finish but ignores its outcome: an account without a name
    // still goes on to load.
    co_await self->SetupNewUser().Done();
  } else {
    // A new account's info is not kept: it was read before the first name was set.
    self->_cachedInfoResult = std::move(result.InfoResultPayload);
  }
  auto titleData = co_await AwaitBackend<GetTitleDataResult>([](auto onResult, auto onError) {
    Backend::Client().GetTitleData({StartupTitleDataKeys}, std::move(onResult), std::move(onError));
  });
  if (const auto* answer = std::get_if<GetTitleDataResult>(&titleData)) {
    self->OnTitleData(answer->Data);
  } else {
    Log::Warning("Unable to retrieve LevelProgression");
    self->AsyncLoadFailed();
  }
}

void Cloud::OnTitleData(const std::map<std::string, std::string>& data) {
  _rawTitleData = data;
  // A value that is missing or not JSON leaves the load failed: the services that read it would
  // otherwise run on nothing.
  auto parse = [&](const char* key, nlohmann::json& into) {
    const auto it = data.find(key);
    // Parsing without exceptions gives a discarded value for bad text, which is then turned into
    // null so that readers find ordinary JSON.
    into = it == data.end() ? nlohmann::json() : nlohmann::json::parse(it->second, nullptr, false);
    if (it == data.end() || into.is_discarded()) {
      into = nullptr;
      Log::Warning(std::string("Cloud: the title data \"") + key + "\" is " +
                   (it == data.end() ? "missing" : "not JSON"));
      return false;
    }
    return true;
  };
  // Parsed into separate flags rather than in one && chain, which would stop at the first failure
  // and leave the later values unparsed and their faults unlogged.
  const bool levels = parse("LevelProgression", _levelProgression);
  const bool challenges = parse("DailyChallenges", _dailyChallengesDefinitions);
  const bool rewards = parse("DailyChallengeRewards", _dailyChallengeRewards);
  if (levels && challenges && rewards)
    AsyncCompleteLoad();
  else
    AsyncLoadFailed();
}

// The result speaks for the name alone; the platform update is sent on its own and not waited for.
Task<bool> Cloud::SetupNewUser() {
  SetPlatform();
  const Task<bool> named = SetFirstPlayerName();
  co_await named.Done();
  co_return named.IsCompletedSuccessfully() && named.Result();
}

void Cloud::SetPlatform() { SendPlatform(); }

Task<void> Cloud::SendPlatform() {
  co_await Yield();
  // The null callbacks mean that a failed update goes unnoticed here.
  Backend::Client().UpdateUserData({{{"Platform", AppInfo::PlatformName()}}, "Public"}, nullptr, nullptr);
}

// Capturing the name by reference works because AwaitBackend calls the lambda before it returns.
// An error answer gives false.
Task<bool> Cloud::SetFirstPlayerName() {
  const std::string name = NameGenerator ? NameGenerator() : DefaultName();
  auto answer = co_await AwaitBackend<UpdateDisplayNameResult>([&](auto onResult, auto onError) {
    Backend::Client().UpdateDisplayName({name}, std::move(onResult), std::move(onError));
  });
  co_return std::holds_alternative<UpdateDisplayNameResult>(answer);
}

}  // namespace hopscape
