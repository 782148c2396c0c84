#pragma once
// HttpBackendClient: the game backend over HTTP. Calls queue up for one worker thread, which
// posts them in order, reads the answer and turns it into its record there; the callback then runs
// on the main thread through the caller's scheduler. A refusal carries the backend's error report,
// a missing or unusable answer a client-side cause. The session token lives only in memory and,
// like the base address, is never logged.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend/BackendWire.h"
#include "platform/backend/IBackendClient.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {

struct HttpBackendOptions {
  std::string BaseUrl;              ///< "http://host:port"; empty: every call fails (no backend)
  double ConnectTimeoutSeconds = 5;
  double ReadTimeoutSeconds = 10;
};

class HttpBackendClient final : public IBackendClient {
 public:
  /// Settings key of the backend's address.
  static constexpr const char* URL_KEY = "BackendUrl";

  explicit HttpBackendClient(HttpBackendOptions options);
  /// Stops the worker after the call in flight (bounded by its time-outs); the calls still queued
  /// and the answers not yet delivered are dropped.
  ~HttpBackendClient() override;
  HttpBackendClient(const HttpBackendClient&) = delete;
  HttpBackendClient& operator=(const HttpBackendClient&) = delete;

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

  bool IsLoggedIn() const override { return !_sessionToken.empty(); }
  std::unique_ptr<IBackendClient> MakeTemporaryClient() const override;

  /// Blocks until every call queued so far has been answered and its delivery posted (tests and
  /// shutdown; the game never waits). The callbacks still run at the scheduler's next drain.
  void WaitUntilIdle();

 private:
  struct Job {
    std::string Path;
    std::string Body;
    std::string Token;
    // Runs on the worker with the reply; returns the main-thread delivery.
    std::function<std::function<void()>(const HttpReply&)> Finish;
    std::optional<Scheduler::Poster> Back;  // the caller's main thread
  };

  template <class T, class Request, class Reader>
  void Call(const char* path, const Request& request, Reader read, BackendResultCallback<T> onResult,
            BackendErrorCallback onError);
  template <class Request>
  void Login(const char* path, const Request& request, BackendResultCallback<LoginResult> onResult,
             BackendErrorCallback onError);
  void Enqueue(Job job);
  void Run();
  HttpReply Post(const Job& job);

  HttpBackendOptions _options;
  std::string _sessionToken;  // main thread only
  // Callbacks check it on the main thread: an answer arriving after the client is gone is dropped.
  std::shared_ptr<HttpBackendClient*> _self;

  std::mutex _lock;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<Job> _jobs;
  bool _busy = false;
  bool _stopping = false;
  std::thread _worker;
};

}  // namespace hopscape
