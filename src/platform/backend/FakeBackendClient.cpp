/*
 * Answers backend calls from accounts held in memory, without any network. An operation works out
 * its outcome at the call, then passes it to Answer, which logs the operation's name, lets a
 * queued failure take the outcome's place and posts the callback to the main scheduler. Logins and
 * links wrap the success callback, so the session or the identity changes only on delivery. Those
 * wrappers capture this, so the client must outlive its posted answers. Apart from the logins,
 * operations need a session and otherwise give NotAuthenticated.
 */
#include "platform/backend/FakeBackendClient.h"

#include <algorithm>

#include "platform/tasks/Scheduler.h"

namespace hopscape {

namespace {
// The fixed date keeps answers identical from run to run.
UserDataRecord Record(const std::string& value) { return {value, "2027-01-01T00:00:00.000Z", "Public"}; }

// An empty key list selects all values. A requested key that isn't stored is simply left out of
// the result, with no error.
std::map<std::string, UserDataRecord> Records(const std::map<std::string, std::string>& values,
                                              const std::vector<std::string>& keys) {
  std::map<std::string, UserDataRecord> out;
  for (const auto& [key, value] : values)
    if (keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) out[key] = Record(value);
  return out;
}
}  // namespace

// Used by the operations that find _loggedIn null, so they all refuse in the same way.
BackendError FakeBackendClient::NotAuthenticated() {
  return {401, 1002, "NotAuthenticated", "no session"};
}

// Creates the account or reuses the one under this custom id. Calling it again with the same id
// replaces the player id but keeps the links, data and statistics. The reference lets the caller
// fill in the rest.
FakeBackendClient::Account& FakeBackendClient::AddAccount(const std::string& customId, const std::string& playerId) {
  Account& account = (*_accounts)[customId];
  account.CustomId = customId;
  account.PlayerId = playerId;
  return account;
}

FakeBackendClient::Account* FakeBackendClient::FindAccount(const std::string& customId) {
  const auto it = _accounts->find(customId);
  return it == _accounts->end() ? nullptr : &it->second;
}

// Searches all accounts for one whose link under this key has exactly this id. Keys are "device"
// or "social:" plus the provider, so the same id at two providers counts as two identities. An
// account holds one id per key.
FakeBackendClient::Account* FakeBackendClient::FindLinked(const std::string& key, const std::string& id) {
  for (auto& [customId, account] : *_accounts)
    if (auto it = account.Links.find(key); it != account.Links.end() && it->second == id) return &account;
  return nullptr;
}

// Failures queue up per operation and are used in the order they were added, one per call. The
// name must match the one passed to Answer, such as "LoginWithDevice"; under another name the
// entry just stays in the queue.
void FakeBackendClient::FailNext(const std::string& operation, BackendError error) {
  (*_failures)[operation].push_back(std::move(error));
}

// The new client works on the same accounts and failure queues, so an account made through one is
// found by the other, and a queued failure hits whichever client calls first. TitleData is copied
// as it stands now. The session is not handed over: the new client has to log in by itself.
std::unique_ptr<IBackendClient> FakeBackendClient::MakeTemporaryClient() const {
  auto client = std::make_unique<FakeBackendClient>();
  client->_accounts = _accounts;
  client->_failures = _failures;
  client->TitleData = TitleData;
  return client;
}

// The common exit of the operations. Both the log entry and the choice of a queued failure happen
// at the call, so a failure added afterwards affects only later calls.
template <class T>
void FakeBackendClient::Answer(const std::string& operation, BackendOutcome<T> outcome,
                               BackendResultCallback<T> onResult, BackendErrorCallback onError) {
  Calls.push_back(operation);
  // The subscript creates an empty queue for an operation not seen before, which makes the empty
  // test valid for any name. A queued failure overrides even an outcome that is already an error.
  if (auto& queued = (*_failures)[operation]; !queued.empty()) {
    outcome = queued.front();
    queued.pop_front();
  }
  // Posting instead of calling directly means the callbacks run through the main scheduler, not
  // from inside the operation. One of the two is called at most, and either may be empty.
  Scheduler::Main().Post([outcome = std::move(outcome), onResult = std::move(onResult), onError = std::move(onError)] {
    if (const auto* error = std::get_if<BackendError>(&outcome)) {
      if (onError) onError(*error);
    } else if (onResult) {
      onResult(std::get<T>(outcome));
    }
  });
}

// Copies out the requested parts as they are at this moment; later changes to the account don't
// reach an answer already built. The outcome holds a PlayerCombinedInfo on each path, which is
// what allows the logins to unpack it with std::get.
BackendOutcome<PlayerCombinedInfo> FakeBackendClient::Info(const Account& account,
                                                           const PlayerInfoRequestParameters& p) const {
  PlayerCombinedInfo info;
  if (p.GetUserAccountInfo) info.AccountInfo = UserAccountInfo{account.PlayerId, account.CustomId, ""};
  if (p.GetUserData) info.UserData = Records(account.UserData, p.UserDataKeys);
  if (p.GetUserReadOnlyData) info.UserReadOnlyData = Records(account.ReadOnlyData, p.UserReadOnlyDataKeys);
  if (p.GetPlayerProfile) {
    PlayerProfile profile;
    profile.PlayerId = account.PlayerId;
    // Without constraints all flags are off, so the profile holds the player id and nothing else.
    const PlayerProfileViewConstraints shown = p.ProfileConstraints.value_or(PlayerProfileViewConstraints{});
    if (shown.ShowDisplayName) profile.DisplayName = account.DisplayName;
    if (shown.ShowCreated) profile.Created = "2027-01-01T00:00:00.000Z";
    if (shown.ShowLastLogin) profile.LastLogin = "2027-01-01T00:00:00.000Z";
    if (shown.ShowLinkedAccounts)
      for (const auto& [key, id] : account.Links) {
        // Translates link keys into the numbers of LoginIdentityProvider: 11 for a device, 4 for
        // Google, 13 for other social platforms. The last case cuts off the 7 characters of
        // "social:", so "social:Abc" gives provider "Abc". A new kind of key would need its own
        // branch here.
        if (key == "device") profile.LinkedAccounts.push_back({11, ""});
        else if (key == "social:Google") profile.LinkedAccounts.push_back({4, ""});
        else profile.LinkedAccounts.push_back({13, key.substr(7)});
      }
    if (shown.ShowStatistics)
      for (const auto& [name, value] : account.Statistics) profile.Statistics.push_back({name, value});
    info.Profile = profile;
  }
  if (p.GetPlayerStatistics)
    for (const auto& [name, value] : account.Statistics) info.PlayerStatistics.push_back({name, value});
  // Inventories are empty here, but engaging the optional still tells "asked for, no items" from
  // "not asked for".
  if (p.GetUserInventory) info.UserInventory.emplace();
  return info;
}

// The request is recorded before any check, so refused logins show up in CustomIdLogins too. The
// outcome starts as the empty-id error and is replaced once the id turns out to be usable.
void FakeBackendClient::LoginWithCustomId(const LoginWithCustomIdRequest& request,
                                          BackendResultCallback<LoginResult> onResult, BackendErrorCallback onError) {
  CustomIdLogins.push_back(request);
  BackendOutcome<LoginResult> outcome = BackendError{400, 1001, "InvalidParams", "CustomId is empty"};
  if (!request.CustomId.empty()) {
    Account* account = FindAccount(request.CustomId);
    bool created = false;
    // The account is made at the call, not on delivery, so a second login with the same id issued
    // meanwhile finds it and reports NewlyCreated as false. Player ids count upwards from
    // _nextPlayer.
    if (!account && request.CreateAccount) {
      account = &AddAccount(request.CustomId, "fake-player-" + std::to_string(_nextPlayer++));
      created = true;
    }
    if (!account) {
      outcome = BackendError{404, 1003, "AccountNotFound", "no account holds this custom id"};
    } else {
      LoginResult result{account->PlayerId, created, std::nullopt};
      if (request.InfoRequestParameters)
        result.InfoResultPayload = std::get<PlayerCombinedInfo>(Info(*account, *request.InfoRequestParameters));
      outcome = result;
      // The session opens when the answer arrives, as with the real client.
      auto delivered = std::move(onResult);
      // Keeps a pointer to the account until delivery, so the account store must not move or drop
      // entries in between. The session is set before the caller's callback runs, which lets that
      // callback start further requests at once. A failure swapped in by Answer goes to onError,
      // and the session stays as it was.
      onResult = [this, account, delivered](const LoginResult& r) {
        _loggedIn = account;
        if (delivered) delivered(r);
      };
    }
  }
  Answer<LoginResult>("LoginWithCustomId", std::move(outcome), std::move(onResult), std::move(onError));
}

// Only the device id and the info parameters are passed on. CreateAccount plays no part, so a
// device that isn't linked gets AccountNotFound whatever its value.
void FakeBackendClient::LoginWithDevice(const LoginWithDeviceRequest& request,
                                        BackendResultCallback<LoginResult> onResult, BackendErrorCallback onError) {
  LoginWithLink("LoginWithDevice", "device", request.DeviceId, request.InfoRequestParameters, std::move(onResult),
                std::move(onError));
}

void FakeBackendClient::LoginWithSocial(const LoginWithSocialRequest& request,
                                        BackendResultCallback<LoginResult> onResult, BackendErrorCallback onError) {
  LoginWithLink("LoginWithSocial", "social:" + request.Provider, request.SocialId, request.InfoRequestParameters,
                std::move(onResult), std::move(onError));
}

// Shared by the device and social logins; the two differ only in operation name and link key. It
// creates no accounts, hence the fixed false for NewlyCreated.
void FakeBackendClient::LoginWithLink(const std::string& operation, const std::string& key, const std::string& id,
                                      const std::optional<PlayerInfoRequestParameters>& parameters,
                                      BackendResultCallback<LoginResult> onResult, BackendErrorCallback onError) {
  BackendOutcome<LoginResult> outcome = BackendError{404, 1003, "AccountNotFound", "no account holds this identity"};
  // An empty id is not looked up at all and so gets the same answer as an unknown one.
  if (Account* account = id.empty() ? nullptr : FindLinked(key, id)) {
    LoginResult result{account->PlayerId, false, std::nullopt};
    if (parameters) result.InfoResultPayload = std::get<PlayerCombinedInfo>(Info(*account, *parameters));
    outcome = result;
    auto delivered = std::move(onResult);
    onResult = [this, account, delivered](const LoginResult& r) {
      _loggedIn = account;
      if (delivered) delivered(r);
    };
  }
  Answer<LoginResult>(operation, std::move(outcome), std::move(onResult), std::move(onError));
}

// All devices share the key "device", so linking a second device replaces the account's first one.
// DeviceName is not stored.
void FakeBackendClient::LinkDevice(const LinkDeviceRequest& request, BackendResultCallback<EmptyResult> onResult,
                                   BackendErrorCallback onError) {
  Link("LinkDevice", "device", request.DeviceId, request.ForceLink,
       {409, 1118, "LinkedDeviceAlreadyClaimed", "the device id belongs to another account"}, std::move(onResult),
       std::move(onError));
}

void FakeBackendClient::LinkSocial(const LinkSocialRequest& request, BackendResultCallback<EmptyResult> onResult,
                                   BackendErrorCallback onError) {
  // The refusal depends on the provider: code 1012 for Google, 1238 for the others. Code that
  // handles a claimed identity has to expect both, and 1118 for devices.
  const BackendError claimed =
      request.Provider == "Google"
          ? BackendError{409, 1012, "LinkedAccountAlreadyClaimed", "the Google identity belongs to another account"}
          : BackendError{409, 1238, "IdentifierAlreadyClaimed", "the social identity belongs to another account"};
  Link("LinkSocial", "social:" + request.Provider, request.SocialId, request.ForceLink, claimed, std::move(onResult),
       std::move(onError));
}

// Decides at the call whether the link is allowed, in this order: no session, empty id, identity
// held by another account. Linking an identity the player already holds succeeds, and force lets
// the link go ahead despite another holder.
void FakeBackendClient::Link(const std::string& operation, const std::string& key, const std::string& id, bool force,
                             BackendError claimed, BackendResultCallback<EmptyResult> onResult,
                             BackendErrorCallback onError) {
  BackendOutcome<EmptyResult> outcome = NotAuthenticated();
  if (_loggedIn && id.empty()) {
    outcome = BackendError{400, 1001, "InvalidParams", "the identity is empty"};
  } else if (_loggedIn) {
    Account* holder = FindLinked(key, id);
    if (holder && holder != _loggedIn && !force) {
      outcome = std::move(claimed);
    } else {
      outcome = EmptyResult{};
      // The identity moves when the answer arrives, so a failure put in its place moves nothing.
      auto delivered = std::move(onResult);
      onResult = [this, key, id, delivered](const EmptyResult& r) {
        // The holder is looked up again because links may have changed since the call. The old
        // link must go before the new one is written; the other way round, the search could find
        // the logged-in account and erase the link just made.
        if (Account* previous = FindLinked(key, id)) previous->Links.erase(key);
        if (_loggedIn) _loggedIn->Links[key] = id;
        if (delivered) delivered(r);
      };
    }
  }
  Answer<EmptyResult>(operation, std::move(outcome), std::move(onResult), std::move(onError));
}

// Checks for a session and nothing else. The request is neither recorded nor stored, so the
// account remains reachable under its existing custom id only.
void FakeBackendClient::LinkCustomId(const LinkCustomIdRequest&, BackendResultCallback<EmptyResult> onResult,
                                     BackendErrorCallback onError) {
  Answer<EmptyResult>("LinkCustomId", _loggedIn ? BackendOutcome<EmptyResult>(EmptyResult{}) : NotAuthenticated(),
                      std::move(onResult), std::move(onError));
}

// The info is gathered at the call, so an update made before delivery is not part of this answer.
void FakeBackendClient::GetPlayerCombinedInfo(const GetPlayerCombinedInfoRequest& request,
                                              BackendResultCallback<PlayerCombinedInfo> onResult,
                                              BackendErrorCallback onError) {
  InfoRequests.push_back(request);
  Answer<PlayerCombinedInfo>("GetPlayerCombinedInfo",
                             _loggedIn ? Info(*_loggedIn, request.InfoRequestParameters) : NotAuthenticated(),
                             std::move(onResult), std::move(onError));
}

void FakeBackendClient::UpdateUserData(const UpdateUserDataRequest& request,
                                       BackendResultCallback<EmptyResult> onResult, BackendErrorCallback onError) {
  UserDataUpdates.push_back(request);
  BackendOutcome<EmptyResult> outcome = NotAuthenticated();
  if (_loggedIn) {
    // Merges into the stored data: keys not mentioned keep their values. The write happens at the
    // call, so a read issued right afterwards already sees it.
    for (const auto& [key, value] : request.Data) _loggedIn->UserData[key] = value;
    outcome = EmptyResult{};
  }
  Answer<EmptyResult>("UpdateUserData", std::move(outcome), std::move(onResult), std::move(onError));
}

void FakeBackendClient::UpdateDisplayName(const UpdateDisplayNameRequest& request,
                                          BackendResultCallback<UpdateDisplayNameResult> onResult,
                                          BackendErrorCallback onError) {
  DisplayNameUpdates.push_back(request);
  BackendOutcome<UpdateDisplayNameResult> outcome = NotAuthenticated();
  if (_loggedIn) {
    // The length counts bytes, not letters: "ab" is refused with 2, but two letters of two bytes
    // each count as 4 and pass. Both 3 and 25 are allowed.
    if (request.DisplayName.size() < 3 || request.DisplayName.size() > 25) {
      outcome = BackendError{400, 1001, "InvalidParams", "DisplayName must be 3 to 25 bytes"};
    } else {
      _loggedIn->DisplayName = request.DisplayName;
      outcome = UpdateDisplayNameResult{request.DisplayName};
    }
  }
  Answer<UpdateDisplayNameResult>("UpdateDisplayName", std::move(outcome), std::move(onResult), std::move(onError));
}

// Needs a session like the player's own data does. An empty key list returns everything, and
// unknown keys are left out without an error.
void FakeBackendClient::GetTitleData(const GetTitleDataRequest& request,
                                     BackendResultCallback<GetTitleDataResult> onResult, BackendErrorCallback onError) {
  TitleDataRequests.push_back(request);
  BackendOutcome<GetTitleDataResult> outcome = NotAuthenticated();
  if (_loggedIn) {
    GetTitleDataResult result;
    for (const auto& [key, value] : TitleData)
      if (request.Keys.empty() || std::find(request.Keys.begin(), request.Keys.end(), key) != request.Keys.end())
        result.Data[key] = value;
    outcome = result;
  }
  Answer<GetTitleDataResult>("GetTitleData", std::move(outcome), std::move(onResult), std::move(onError));
}

// Runs the handler registered under the function's name. It is handed the logged-in account itself
// along with the parameter, and it runs at the call, before the answer is delivered.
void FakeBackendClient::ExecuteScript(const ExecuteScriptRequest& request,
                                      BackendResultCallback<ExecuteScriptResult> onResult,
                                      BackendErrorCallback onError) {
  ScriptRequests.push_back(request);
  BackendOutcome<ExecuteScriptResult> outcome = NotAuthenticated();
  if (_loggedIn) {
    const auto handler = Scripts.find(request.FunctionName);
    // An unknown script is not a failed call: the answer reaches onResult with Error set, the way
    // a script's own failure is reported. Callers must check Error there as well.
    if (handler == Scripts.end())
      outcome = ExecuteScriptResult{request.FunctionName, nullptr,
                                    ScriptExecutionError{"UnknownFunction", "no script " + request.FunctionName}};
    else
      outcome = handler->second(*_loggedIn, request.FunctionParameter);
  }
  Answer<ExecuteScriptResult>("ExecuteScript", std::move(outcome), std::move(onResult), std::move(onError));
}

void FakeBackendClient::GetLeaderboard(const GetLeaderboardRequest& request,
                                       BackendResultCallback<GetLeaderboardResult> onResult,
                                       BackendErrorCallback onError) {
  LeaderboardRequests.push_back(request);
  BackendOutcome<GetLeaderboardResult> outcome = NotAuthenticated();
  if (_loggedIn) {
    GetLeaderboardResult result;
    // An unknown statistic gets an empty board through the subscript, so the answer is an empty
    // page and not an error.
    const auto& board = Boards[request.StatisticName];
    // Stops at the end of the board or of the page, whichever comes first. With 25 entries, start
    // 20 and a maximum of 10, it returns positions 20 to 24; a start of 25 returns none.
    for (int i = request.StartPosition;
         i < static_cast<int>(board.size()) && i < request.StartPosition + request.MaxResultsCount; ++i) {
      result.Leaderboard.push_back(board[static_cast<std::size_t>(i)]);
      // The position is taken from the index, starting at 0, so whatever the stored entry holds
      // there is overwritten and the order of the board alone decides the rank.
      result.Leaderboard.back().Position = i;
    }
    outcome = result;
  }
  Answer<GetLeaderboardResult>("GetLeaderboard", std::move(outcome), std::move(onResult), std::move(onError));
}

void FakeBackendClient::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                                   BackendResultCallback<GetLeaderboardResult> onResult,
                                                   BackendErrorCallback onError) {
  AroundRequests.push_back(request);
  BackendOutcome<GetLeaderboardResult> outcome = NotAuthenticated();
  // A preset AroundAnswer replaces the computed window, but only with a session; without one the
  // call is refused as usual.
  if (_loggedIn && AroundAnswer) {
    outcome = *AroundAnswer;
  } else if (_loggedIn) {
    GetLeaderboardResult result;
    const auto& board = Boards[request.StatisticName];
    for (std::size_t i = 0; i < board.size(); ++i) {
      // Looks for the player by id. If the player isn't on the board, no window is built and the
      // answer is an empty list.
      if (board[i].PlayerId != _loggedIn->PlayerId) continue;
      // The window centred on the player, clipped to the board.
      const int half = (request.MaxResultsCount - 1) / 2;
      // With a maximum of 10, half is 4: a player at index 20 gets 16 to 25, four before and five
      // after. At index 2 the start is held at 0 and the window is still 0 to 9. Near the end it
      // shrinks instead of shifting: index 23 of 25 entries gives 19 to 24, just six.
      const int first = std::max(0, static_cast<int>(i) - half);
      for (int j = first; j < static_cast<int>(board.size()) && j < first + request.MaxResultsCount; ++j) {
        result.Leaderboard.push_back(board[static_cast<std::size_t>(j)]);
        result.Leaderboard.back().Position = j;
      }
    }
    outcome = result;
  }
  Answer<GetLeaderboardResult>("GetLeaderboardAroundPlayer", std::move(outcome), std::move(onResult),
                               std::move(onError));
}

}  // namespace hopscape
