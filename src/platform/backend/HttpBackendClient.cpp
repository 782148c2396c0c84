/*
 * Turns each typed backend operation into a JSON POST and brings the typed outcome back to the
 * caller. The public methods differ in path, request type and reader; they go through Call, and
 * the logins first through Login, which also stores the session token. Call packs a Job, Run takes
 * it off the queue on the worker, Post does the transfer, and the job's Finish turns the reply
 * into a closure for the main thread. _lock guards _jobs, _busy and _stopping; _sessionToken has
 * no lock, so operations must be started on the main thread.
 */
#include "platform/backend/HttpBackendClient.h"

#include <httplib.h>

#include <chrono>

namespace hopscape {

namespace {

constexpr const char* SESSION_HEADER = "X-Session-Token";

// A transport failure as a reply without status.
HttpReply NoAnswer(httplib::Error error) {
  HttpReply reply;
  // An expired read time-out surfaces as Error::Read, so read failures count as time-outs here;
  // other errors, failed writes included, become CONNECTION_FAILED.
  const bool timedOut = error == httplib::Error::ConnectionTimeout || error == httplib::Error::Read;
  reply.TransportError = timedOut ? BackendError::TIMED_OUT : BackendError::CONNECTION_FAILED;
  reply.TransportDetail = "no answer from the backend (" + httplib::to_string(error) + ")";
  return reply;
}

}  // namespace

// _self owns a small cell holding this pointer, not the client itself. Pending callbacks keep weak
// references to the cell, so they can tell whether the client still exists without prolonging its
// life.
HttpBackendClient::HttpBackendClient(HttpBackendOptions options)
    : _options(std::move(options)), _self(std::make_shared<HttpBackendClient*>(this)) {
  // Started in the body, when every member is already constructed, because Run uses the lock and
  // the queue at once.
  _worker = std::thread([this] { Run(); });
}

HttpBackendClient::~HttpBackendClient() {
  // Expires the weak references first, so deliveries already posted to the main thread do nothing
  // when they run.
  _self.reset();
  {
    std::lock_guard<std::mutex> hold(_lock);
    // Set under the lock so the worker cannot miss it between testing its wait condition and going
    // to sleep.
    _stopping = true;
    _jobs.clear();
  }
  _wake.notify_all();
  // The worker uses the members until Run returns, so they must not be destroyed before this join.
  _worker.join();
}

// The new client copies the options but has its own worker, queue and empty token, so a login on
// it leaves this session unchanged.
std::unique_ptr<IBackendClient> HttpBackendClient::MakeTemporaryClient() const {
  return std::make_unique<HttpBackendClient>(_options);
}

void HttpBackendClient::WaitUntilIdle() {
  std::unique_lock<std::mutex> hold(_lock);
  // An empty queue is not enough: with a single call queued, _jobs is empty as soon as the worker
  // takes it, while _busy stays true until its delivery is posted.
  _idle.wait(hold, [this] { return _jobs.empty() && !_busy; });
}

void HttpBackendClient::Enqueue(Job job) {
  {
    std::lock_guard<std::mutex> hold(_lock);
    _jobs.push_back(std::move(job));
  }
  _wake.notify_one();
}

void HttpBackendClient::Run() {
  std::unique_lock<std::mutex> hold(_lock);
  for (;;) {
    _wake.wait(hold, [this] { return _stopping || !_jobs.empty(); });
    // Stopping wins over queued work, so the worker leaves even if jobs remain.
    if (_stopping) return;
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    // Set before the lock is released, so WaitUntilIdle never sees an empty queue and an idle
    // worker while a job is in hand.
    _busy = true;
    // The transfer runs unlocked; otherwise Enqueue would block the main thread for as long as the
    // network takes.
    hold.unlock();
    HttpReply reply = Post(job);
    // Finish parses here on the worker, and just the closure it returns goes to the main thread.
    // Posting comes before _busy is cleared, which is what WaitUntilIdle relies on.
    job.Back->Post(job.Finish(reply));
    hold.lock();
    _busy = false;
    _idle.notify_all();
  }
}

// Reports failures as a reply with TransportError set. Standard exceptions are caught because one
// escaping the worker thread would end the process.
HttpReply HttpBackendClient::Post(const Job& job) {
  if (_options.BaseUrl.empty()) {
    HttpReply reply;
    reply.TransportError = BackendError::CONNECTION_FAILED;
    reply.TransportDetail = "no backend address is configured";
    return reply;
  }
  try {
    httplib::Client client(_options.BaseUrl);
    if (!client.is_valid()) {
      HttpReply reply;
      reply.TransportError = BackendError::CONNECTION_FAILED;
      reply.TransportDetail = "the backend address is not usable";
      return reply;
    }
    client.set_connection_timeout(std::chrono::duration<double>(_options.ConnectTimeoutSeconds));
    client.set_read_timeout(std::chrono::duration<double>(_options.ReadTimeoutSeconds));
    // Sending has no setting of its own and shares the read limit, 10 seconds by default.
    client.set_write_timeout(std::chrono::duration<double>(_options.ReadTimeoutSeconds));
    httplib::Headers headers;
    if (!job.Token.empty()) headers.emplace(SESSION_HEADER, job.Token);
    // The body is read in pieces so an oversized answer is cut off instead of filling memory.
    HttpReply reply;
    bool tooLarge = false;
    httplib::Request request;
    request.method = "POST";
    request.path = job.Path;
    request.headers = headers;
    request.body = job.Body;
    request.set_header("Content-Type", "application/json");
    request.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
      // Tested before appending, so the body never grows past the limit; returning false makes
      // send fail.
      if (reply.Body.size() + length > BackendWire::MAX_ANSWER_BYTES) {
        tooLarge = true;
        return false;
      }
      reply.Body.append(data, length);
      return true;
    };
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    if (!client.send(request, response, error)) {
      // A cut-off made by the receiver also looks like a failed send, so the flag separates it
      // from a real transport error.
      if (tooLarge) {
        reply.Status = response.status > 0 ? response.status : 200;
        // Leaves the body exactly one byte over the limit, so its size alone marks the answer as
        // too large.
        reply.Body.resize(BackendWire::MAX_ANSWER_BYTES + 1);
        return reply;
      }
      return NoAnswer(error);
    }
    reply.Status = response.status;
    reply.RetryAfter = response.get_header_value("Retry-After");
    return reply;
  } catch (const std::exception& e) {
    HttpReply reply;
    reply.TransportError = BackendError::CONNECTION_FAILED;
    reply.TransportDetail = std::string("the request failed: ") + e.what();
    return reply;
  }
}

template <class T, class Request, class Reader>
void HttpBackendClient::Call(const char* path, const Request& request, Reader read, BackendResultCallback<T> onResult,
                             BackendErrorCallback onError) {
  Job job;
  job.Path = path;
  // Invalid UTF-8 in the request is replaced; the default handler would throw on the caller's
  // thread.
  job.Body = BackendWire::ToJson(request).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The token is captured when the call is made, not when it is sent: a call queued behind a login
  // still unanswered carries the earlier token, or none.
  job.Token = _sessionToken;
  job.Back.emplace(Scheduler::Main().MakePoster());
  std::weak_ptr<HttpBackendClient*> self = _self;
  job.Finish = [read, self, onResult = std::move(onResult), onError = std::move(onError)](const HttpReply& reply) {
    // Held by shared pointer so that copying the std::function does not copy the whole outcome.
    auto outcome = std::make_shared<BackendOutcome<T>>(BackendWire::Read<T>(reply, read));
    return std::function<void()>([self, outcome, onResult, onError] {
      if (self.expired()) return;
      if (auto* error = std::get_if<BackendError>(outcome.get())) {
        if (onError) onError(*error);
      } else if (onResult) {
        onResult(std::get<T>(*outcome));
      }
    });
  };
  Enqueue(std::move(job));
}

template <class Request>
void HttpBackendClient::Login(const char* path, const Request& request, BackendResultCallback<LoginResult> onResult,
                              BackendErrorCallback onError) {
  // The token is read on the worker (it is not part of the typed answer) and kept on the main
  // thread before the caller hears of the login.
  auto token = std::make_shared<std::string>();
  std::weak_ptr<HttpBackendClient*> self = _self;
  auto read = [token](const nlohmann::json& data) {
    LoginResult result = BackendWire::ReadLoginResult(data);
    const auto it = data.find("SessionToken");
    // An absent, non-string or empty token makes the reader throw instead of returning a login
    // without a session.
    if (it == data.end() || !it->is_string() || it->get<std::string>().empty())
      throw std::runtime_error("\"SessionToken\" missing");
    *token = it->get<std::string>();
    return result;
  };
  Call<LoginResult>(
      path, request, read,
      [self, token, onResult = std::move(onResult)](const LoginResult& result) {
        // Stored before onResult runs, so IsLoggedIn is already true there and calls made from the
        // callback carry the new token.
        if (auto client = self.lock()) (*client)->_sessionToken = *token;
        if (onResult) onResult(result);
      },
      std::move(onError));
}

void HttpBackendClient::LoginWithCustomId(const LoginWithCustomIdRequest& request,
                                          BackendResultCallback<LoginResult> onResult, BackendErrorCallback onError) {
  Login("/v1/login/custom-id", request, std::move(onResult), std::move(onError));
}
void HttpBackendClient::LoginWithDevice(const LoginWithDeviceRequest& request,
                                        BackendResultCallback<LoginResult> onResult, BackendErrorCallback onError) {
  Login("/v1/login/device", request, std::move(onResult), std::move(onError));
}
void HttpBackendClient::LoginWithSocial(const LoginWithSocialRequest& request,
                                        BackendResultCallback<LoginResult> onResult, BackendErrorCallback onError) {
  Login("/v1/login/social", request, std::move(onResult), std::move(onError));
}
// Links use Call directly and leave the stored token as it is.
void HttpBackendClient::LinkDevice(const LinkDeviceRequest& request, BackendResultCallback<EmptyResult> onResult,
                                   BackendErrorCallback onError) {
  Call<EmptyResult>("/v1/link/device", request, BackendWire::ReadEmptyResult, std::move(onResult), std::move(onError));
}
void HttpBackendClient::LinkSocial(const LinkSocialRequest& request, BackendResultCallback<EmptyResult> onResult,
                                   BackendErrorCallback onError) {
  Call<EmptyResult>("/v1/link/social", request, BackendWire::ReadEmptyResult, std::move(onResult), std::move(onError));
}
void HttpBackendClient::LinkCustomId(const LinkCustomIdRequest& request, BackendResultCallback<EmptyResult> onResult,
                                     BackendErrorCallback onError) {
  Call<EmptyResult>("/v1/link/custom-id", request, BackendWire::ReadEmptyResult, std::move(onResult),
                    std::move(onError));
}
// Login state is not checked here: without a token the request still goes out, just without the
// session header.
void HttpBackendClient::GetPlayerCombinedInfo(const GetPlayerCombinedInfoRequest& request,
                                              BackendResultCallback<PlayerCombinedInfo> onResult,
                                              BackendErrorCallback onError) {
  Call<PlayerCombinedInfo>("/v1/player/info", request, BackendWire::ReadPlayerInfoResult, std::move(onResult),
                           std::move(onError));
}
void HttpBackendClient::UpdateUserData(const UpdateUserDataRequest& request, BackendResultCallback<EmptyResult> onResult,
                                       BackendErrorCallback onError) {
  Call<EmptyResult>("/v1/player/user-data", request, BackendWire::ReadEmptyResult, std::move(onResult),
                    std::move(onError));
}
void HttpBackendClient::UpdateDisplayName(const UpdateDisplayNameRequest& request,
                                          BackendResultCallback<UpdateDisplayNameResult> onResult,
                                          BackendErrorCallback onError) {
  Call<UpdateDisplayNameResult>("/v1/player/display-name", request, BackendWire::ReadDisplayNameResult,
                                std::move(onResult), std::move(onError));
}
void HttpBackendClient::GetTitleData(const GetTitleDataRequest& request,
                                     BackendResultCallback<GetTitleDataResult> onResult, BackendErrorCallback onError) {
  Call<GetTitleDataResult>("/v1/title-data", request, BackendWire::ReadTitleDataResult, std::move(onResult),
                           std::move(onError));
}
// Scripts share the single worker with all other calls, so a slow one delays whatever is queued
// behind it.
void HttpBackendClient::ExecuteScript(const ExecuteScriptRequest& request,
                                      BackendResultCallback<ExecuteScriptResult> onResult,
                                      BackendErrorCallback onError) {
  Call<ExecuteScriptResult>("/v1/script", request, BackendWire::ReadScriptResult, std::move(onResult),
                            std::move(onError));
}
// Both leaderboard queries yield the same record and share a reader; they differ in path and
// request.
void HttpBackendClient::GetLeaderboard(const GetLeaderboardRequest& request,
                                       BackendResultCallback<GetLeaderboardResult> onResult,
                                       BackendErrorCallback onError) {
  Call<GetLeaderboardResult>("/v1/leaderboard/top", request, BackendWire::ReadLeaderboardResult, std::move(onResult),
                             std::move(onError));
}
void HttpBackendClient::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                                   BackendResultCallback<GetLeaderboardResult> onResult,
                                                   BackendErrorCallback onError) {
  Call<GetLeaderboardResult>("/v1/leaderboard/around-player", request, BackendWire::ReadLeaderboardResult,
                             std::move(onResult), std::move(onError));
}

}  // namespace hopscape
