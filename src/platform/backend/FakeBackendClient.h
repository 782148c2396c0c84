#pragma once
// FakeBackendClient: an in-memory game backend for tests of the code above the client. It keeps
// accounts by custom id with their display name, user data, read-only data, statistics and linked
// identities (device and social logins and links behave as the server's), and the title data; scripts answer through handlers a test registers. Every call is recorded, and
// any operation can be made to fail with a given error (FailNext). Like the real client it
// answers on a later drain of the main-thread scheduler, never inside the call.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendWire.h"
#include "platform/backend/IBackendClient.h"

namespace hopscape {

class FakeBackendClient final : public IBackendClient {
 public:
  struct Account {
    std::string PlayerId;
    std::string CustomId;
    std::string DisplayName;
    std::map<std::string, std::string> UserData;
    std::map<std::string, std::string> ReadOnlyData;
    std::map<std::string, std::int32_t> Statistics;
    /// Linked identities: "device" or "social:" + provider, to the identity's id.
    std::map<std::string, std::string> Links;
  };
  using ScriptHandler = std::function<BackendOutcome<ExecuteScriptResult>(const Account&, const nlohmann::json&)>;

  FakeBackendClient() = default;

  void LoginWithCustomId(const LoginWithCustomIdRequest& request, BackendResultCallback<LoginResult> onResult,
                         BackendErrorCallback onError) override;
  void LoginWithDevice(const LoginWithDeviceRequest& request, BackendResultCallback<LoginResult> onResult,
                       BackendErrorCallback onError) override;
  void LoginWithSocial(const LoginWithSocialRequest& request, BackendResultCallback<LoginResult> onResult,
                       BackendErrorCallback onError) override;
  void LinkDevice(const LinkDeviceRequest& request, BackendResultCallback<EmptyResult> onResult,
                  BackendErrorCallback onError) override;
  void LinkSocial(const LinkSocialRequest& request, BackendResultCallback<EmptyResult> onResult,
                  BackendErrorCallback onError) override;
  void LinkCustomId(const LinkCustomIdRequest& request, BackendResultCallback<EmptyResult> onResult,
                    BackendErrorCallback onError) override;
  void GetPlayerCombinedInfo(const GetPlayerCombinedInfoRequest& request,
                             BackendResultCallback<PlayerCombinedInfo> onResult, BackendErrorCallback onError) override;
  void UpdateUserData(const UpdateUserDataRequest& request, BackendResultCallback<EmptyResult> onResult,
                      BackendErrorCallback onError) override;
  void UpdateDisplayName(const UpdateDisplayNameRequest& request,
                         BackendResultCallback<UpdateDisplayNameResult> onResult, BackendErrorCallback onError) override;
  void GetTitleData(const GetTitleDataRequest& request, BackendResultCallback<GetTitleDataResult> onResult,
                    BackendErrorCallback onError) override;
  void ExecuteScript(const ExecuteScriptRequest& request, BackendResultCallback<ExecuteScriptResult> onResult,
                     BackendErrorCallback onError) override;
  void GetLeaderboard(const GetLeaderboardRequest& request, BackendResultCallback<GetLeaderboardResult> onResult,
                      BackendErrorCallback onError) override;
  void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                  BackendResultCallback<GetLeaderboardResult> onResult,
                                  BackendErrorCallback onError) override;

  bool IsLoggedIn() const override { return _loggedIn != nullptr; }
  /// A fake on the same accounts and title data with an empty session of its own.
  std::unique_ptr<IBackendClient> MakeTemporaryClient() const override;

  // What the test sets up.
  std::map<std::string, std::string> TitleData;
  std::map<std::string, ScriptHandler> Scripts;
  /// Board name to its entries in rank order (positions are filled in by the queries).
  std::map<std::string, std::vector<PlayerLeaderboardEntry>> Boards;
  /// When set, the around-player query answers this list as it stands (a misbehaving backend).
  std::optional<GetLeaderboardResult> AroundAnswer;
  /// Adds an existing account and returns it.
  Account& AddAccount(const std::string& customId, const std::string& playerId);
  Account* FindAccount(const std::string& customId);
  /// The account holding the linked identity `key` = `id`; null when none.
  Account* FindLinked(const std::string& key, const std::string& id);
  /// The logged-in account; null before a login.
  Account* Current() { return _loggedIn; }
  /// The next call of `operation` ("LoginWithCustomId", "GetTitleData", ...) fails with `error`,
  /// on this client or a temporary one made from it.
  void FailNext(const std::string& operation, BackendError error);

  // What the code under test sent, in order.
  std::vector<std::string> Calls;
  std::vector<LoginWithCustomIdRequest> CustomIdLogins;
  std::vector<GetPlayerCombinedInfoRequest> InfoRequests;
  std::vector<UpdateUserDataRequest> UserDataUpdates;
  std::vector<UpdateDisplayNameRequest> DisplayNameUpdates;
  std::vector<GetTitleDataRequest> TitleDataRequests;
  std::vector<ExecuteScriptRequest> ScriptRequests;
  std::vector<GetLeaderboardRequest> LeaderboardRequests;
  std::vector<GetLeaderboardAroundPlayerRequest> AroundRequests;

 private:
  template <class T>
  void Answer(const std::string& operation, BackendOutcome<T> outcome, BackendResultCallback<T> onResult,
              BackendErrorCallback onError);
  BackendOutcome<PlayerCombinedInfo> Info(const Account& account, const PlayerInfoRequestParameters& parameters) const;
  static BackendError NotAuthenticated();

  void LoginWithLink(const std::string& operation, const std::string& key, const std::string& id,
                     const std::optional<PlayerInfoRequestParameters>& parameters,
                     BackendResultCallback<LoginResult> onResult, BackendErrorCallback onError);
  void Link(const std::string& operation, const std::string& key, const std::string& id, bool force,
            BackendError claimed, BackendResultCallback<EmptyResult> onResult, BackendErrorCallback onError);
  // By custom id; shared with the temporary clients made from this one, as a server's are.
  std::shared_ptr<std::map<std::string, Account>> _accounts = std::make_shared<std::map<std::string, Account>>();
  // Shared with the temporary clients too: a failure is the backend's, whichever client asks.
  std::shared_ptr<std::map<std::string, std::deque<BackendError>>> _failures =
      std::make_shared<std::map<std::string, std::deque<BackendError>>>();
  Account* _loggedIn = nullptr;
  int _nextPlayer = 1;
};

}  // namespace hopscape
