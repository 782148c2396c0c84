#pragma once
// IBackendClient: the game backend's operations. Every call returns at once; exactly one of its
// two callbacks runs later, on the main thread, through the scheduler of the world that made the
// call (never inside the call itself). A login keeps the session it opens for the calls after it.
//
// Backend::Client() is the process-wide client; tests install a FakeBackendClient.

#include <functional>
#include <memory>

#include "platform/backend/BackendTypes.h"

namespace hopscape {

template <class T>
using BackendResultCallback = std::function<void(const T&)>;
using BackendErrorCallback = std::function<void(const BackendError&)>;

class IBackendClient {
 public:
  virtual ~IBackendClient() = default;

  virtual void LoginWithCustomId(const LoginWithCustomIdRequest& request, BackendResultCallback<LoginResult> onResult,
                                 BackendErrorCallback onError) = 0;
  virtual void LoginWithDevice(const LoginWithDeviceRequest& request, BackendResultCallback<LoginResult> onResult,
                               BackendErrorCallback onError) = 0;
  virtual void LoginWithSocial(const LoginWithSocialRequest& request, BackendResultCallback<LoginResult> onResult,
                               BackendErrorCallback onError) = 0;

  virtual void LinkDevice(const LinkDeviceRequest& request, BackendResultCallback<EmptyResult> onResult,
                          BackendErrorCallback onError) = 0;
  virtual void LinkSocial(const LinkSocialRequest& request, BackendResultCallback<EmptyResult> onResult,
                          BackendErrorCallback onError) = 0;
  virtual void LinkCustomId(const LinkCustomIdRequest& request, BackendResultCallback<EmptyResult> onResult,
                            BackendErrorCallback onError) = 0;

  virtual void GetPlayerCombinedInfo(const GetPlayerCombinedInfoRequest& request,
                                     BackendResultCallback<PlayerCombinedInfo> onResult,
                                     BackendErrorCallback onError) = 0;
  virtual void UpdateUserData(const UpdateUserDataRequest& request, BackendResultCallback<EmptyResult> onResult,
                              BackendErrorCallback onError) = 0;
  virtual void UpdateDisplayName(const UpdateDisplayNameRequest& request,
                                 BackendResultCallback<UpdateDisplayNameResult> onResult,
                                 BackendErrorCallback onError) = 0;

  virtual void GetTitleData(const GetTitleDataRequest& request, BackendResultCallback<GetTitleDataResult> onResult,
                            BackendErrorCallback onError) = 0;
  virtual void ExecuteScript(const ExecuteScriptRequest& request,
                             BackendResultCallback<ExecuteScriptResult> onResult, BackendErrorCallback onError) = 0;

  virtual void GetLeaderboard(const GetLeaderboardRequest& request, BackendResultCallback<GetLeaderboardResult> onResult,
                              BackendErrorCallback onError) = 0;
  virtual void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                          BackendResultCallback<GetLeaderboardResult> onResult,
                                          BackendErrorCallback onError) = 0;

  /// True once a login succeeded on this client.
  virtual bool IsLoggedIn() const = 0;
  /// A client to the same backend with its own, empty session: a login through it leaves this
  /// client's session alone (signing in to another account to look at it).
  virtual std::unique_ptr<IBackendClient> MakeTemporaryClient() const = 0;
};

/// The process-wide access point. Main thread only.
class Backend {
 public:
  /// The installed client; an HttpBackendClient on the "BackendUrl" setting until another is
  /// installed (made on first use).
  static IBackendClient& Client();
  /// Makes `client` the process-wide one and returns the previous one (null when none was made
  /// yet). Installing null makes the next Client() build the HTTP client afresh.
  static std::unique_ptr<IBackendClient> Install(std::unique_ptr<IBackendClient> client);
  /// Client().MakeTemporaryClient().
  static std::unique_ptr<IBackendClient> GetTemporaryApiClient() { return Client().MakeTemporaryClient(); }
};

}  // namespace hopscape
