/*
 * Puts the game's calls behind HTTP. The constructor registers handlers that pass each GET or POST
 * to Handle and copy its Answer into the library's response. Handle goes through fixed stages:
 * body state, address limit, health check, route, JSON, session, account limit and then the call
 * itself. A refusal at one stage is thrown as an ApiError and turned into a JSON body at the end
 * of Handle. Bind has to come before Serve, which blocks its thread until Stop is called.
 */
#include "http/HttpServer.h"

#include <httplib.h>

#include <charconv>
#include <chrono>

#include "api/ApiError.h"
#include "log/ServerLog.h"

namespace hopscape::server {

struct HttpServer::Answer {
  int Status = 200;
  std::string Body;
  // Goes out as the Retry-After header; 0 means that no header is sent.
  int RetryAfter = 0;
  std::string PlayerId;  // for the log line
};

namespace {

std::string ErrorBody(const ApiError& error) {
  nlohmann::ordered_json body = {
      {"code", error.HttpStatus},
      {"error", {{"code", static_cast<int>(error.Code)}, {"name", error.Name}, {"message", error.what()}}}};
  // By default dump throws on text that is not valid UTF-8, and a message can repeat text from the
  // request, such as its path. Replacing the bad bytes matters here because Handle calls this
  // inside its catch blocks, where a new exception would escape.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SuccessBody(const nlohmann::ordered_json& data) {
  nlohmann::ordered_json body = {{"code", 200}, {"data", data}};
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// The sessions, the API and both limiters are built from _settings. Members are initialised in the
// order the class declares them, whatever the order written here, so _settings must be declared
// before them.
HttpServer::HttpServer(Store& store, ServerSettings settings, TitleData titleData, ServerClock& clock)
    : _store(store),
      _settings(std::move(settings)),
      _titleData(std::move(titleData)),
      _clock(clock),
      _sessions(_settings.SessionKey, _settings.SessionLifetimeSeconds),
      _api(_store, _settings, _titleData, _clock, _sessions),
      _byAddress(_settings.AddressRequestsPerSecond, _settings.AddressBurst),
      _byAccount(_settings.AccountRequestsPerSecond, _settings.AccountBurst),
      _http(std::make_unique<httplib::Server>()) {
  const std::size_t cap = static_cast<std::size_t>(_settings.MaxBodyBytes);
  const int threads = _settings.Threads;
  // The library takes ownership of the pool made here and deletes it when listening ends.
  _http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  _http->set_payload_max_length(cap);
  _http->set_keep_alive_max_count(1000);
  // Answers go out in more than one write; with Nagle's algorithm each small answer would wait
  // for the client's delayed acknowledgement (tens of milliseconds).
  _http->set_tcp_nodelay(true);
  _http->set_socket_options([this](socket_t sock) {
    // Setting a callback replaces the library's own, so its defaults have to be applied by hand.
    // The descriptor is kept for Bind, which needs it to widen the queue.
    httplib::default_socket_options(sock);
    _listenSocket = sock;
  });

  // Shared by the GET and POST handlers, which hold copies because this local ends with the
  // constructor. A null body means a GET.
  const auto respond = [this](const httplib::Request& req, httplib::Response& res, const std::string* body,
                              BodyState state) {
    // The steady clock is used because a change of the system time, or of the server clock's
    // offset, must not show up in the duration.
    const auto started = std::chrono::steady_clock::now();
    Answer answer = Handle(req.method, req.path, req.remote_addr, req.get_header_value(SESSION_HEADER), body, state);
    res.status = answer.Status;
    if (answer.RetryAfter > 0) res.set_header("Retry-After", std::to_string(answer.RetryAfter));
    res.set_content(answer.Body, "application/json");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char timing[32];
    std::snprintf(timing, sizeof timing, "%.2fms", ms);
    ServerLog::Info(req.method + " " + req.path + " " + std::to_string(answer.Status) + " " + timing + " from " +
                    req.remote_addr + (answer.PlayerId.empty() ? "" : " player " + answer.PlayerId));
  };

  // The body is read here, under our own cap, so a chunked upload cannot grow past it either.
  _http->Post(R"(/.*)", [respond, cap](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
    std::string body;
    bool tooLarge = false;
    const bool complete = reader([&](const char* data, std::size_t length) {
      // The test comes before the append, so the buffer never grows past the cap; returning false
      // makes the library stop reading.
      if (body.size() + length > cap) {
        tooLarge = true;
        return false;
      }
      body.append(data, length);
      return true;
    });
    // The library refuses a declared length over the cap without calling us; a body cut short
    // otherwise is no request either.
    const std::string declared = req.get_header_value("Content-Length");
    std::uint64_t length = 0;
    const auto parsed = std::from_chars(declared.data(), declared.data() + declared.size(), length);
    // An absent header, as in a chunked upload, is no refusal. A number too big for 64 bits sets
    // ec and counts as over the cap.
    const bool declaredTooLarge = !declared.empty() && (parsed.ec != std::errc() || length > cap);
    BodyState state = BodyState::Complete;
    // This must be tested before completeness: stopping the reader at the cap also makes it report
    // an incomplete body, which would then be answered as Broken with 400 instead of 413.
    if (tooLarge || declaredTooLarge) {
      state = BodyState::TooLarge;
    } else if (!complete) {
      state = BodyState::Broken;
    }
    respond(req, res, &body, state);
  });
  _http->Get(R"(/.*)", [respond](const httplib::Request& req, httplib::Response& res) {
    respond(req, res, nullptr, BodyState::Complete);
  });
  // httplib's own refusals (a Content-Length over the cap, a bad request line) still answer JSON.
  _http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // The library calls this for error statuses in general, including those set by Handle, whose
    // body must be kept.
    if (!res.body.empty()) return;
    const ApiError error = res.status == 413
                               ? ApiError(413, ErrorCode::BodyTooLarge, "BodyTooLarge", "the request body is too large")
                               : ApiError(res.status, ErrorCode::InvalidRequest, "InvalidRequest", "the request was refused");
    res.set_content(ErrorBody(error), "application/json");
  });
}

// Defined here, where httplib::Server is a complete type, as unique_ptr needs in order to delete
// it.
HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port) {
  int bound = port;
  // Port 0 lets the system choose, so the caller learns the real port only from the return value.
  if (port == 0) {
    bound = _http->bind_to_any_port(host);
    if (bound <= 0) throw std::runtime_error("cannot listen on " + host);
  } else if (!_http->bind_to_port(host, port)) {
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  }
  // The library listens with a queue of 5 waiting connections; a crowd of players connecting at
  // once would have most of theirs dropped. Listening again on the socket widens the queue.
  if (_listenSocket >= 0) ::listen(_listenSocket, SOMAXCONN);
  return bound;
}

void HttpServer::Serve() { _http->listen_after_bind(); }

void HttpServer::Stop() { _http->stop(); }

HttpServer::Answer HttpServer::Handle(const std::string& method, const std::string& path, const std::string& address,
                                      const std::string& token, const std::string* body, BodyState state) {
  Answer answer;
  try {
    if (state == BodyState::Broken) {
      throw ApiError(400, ErrorCode::InvalidRequest, "InvalidRequest", "the request body could not be read");
    }
    if (state == BodyState::TooLarge) {
      throw ApiError(413, ErrorCode::BodyTooLarge, "BodyTooLarge",
                     "the request body is larger than " + std::to_string(_settings.MaxBodyBytes) + " bytes");
    }
    if (auto wait = _byAddress.Take(address, _clock.NowUs())) {
      // A value from Take means refusal. It is stored before the throw because the catch block
      // fills in only the status and the body.
      answer.RetryAfter = *wait;
      throw ApiError(429, ErrorCode::TooManyRequests, "TooManyRequests", "too many requests from this address");
    }
    // Answered before the route table is searched and without a session. If the store throws here,
    // the answer becomes a 500 through the last catch block.
    if (method == "GET" && path == "/v1/health") {
      _store.GetAccount("");  // a round trip to the database
      answer.Body = SuccessBody({{"Status", "ok"}, {"Engine", _store.EngineName()}});
      return answer;
    }
    const auto& routes = GameApi::Routes();
    const auto route = routes.find(path);
    const bool timeByGet = method == "GET" && path == "/v1/time";
    // A known path with the wrong method gets the same 404 as an unknown path; only /v1/time may
    // be called by GET as well.
    if (route == routes.end() || (method != "POST" && !timeByGet)) {
      throw ApiError(404, ErrorCode::NotFound, "NotFound", "no call " + method + " " + path);
    }
    nlohmann::json parsed = nlohmann::json::object();
    if (body && !body->empty()) {
      // Without the false, bad JSON would throw the library's own exception and be answered as a
      // 500 instead of a 400.
      parsed = nlohmann::json::parse(*body, nullptr, false);
      if (parsed.is_discarded()) throw ApiError(400, ErrorCode::InvalidRequest, "InvalidRequest", "the body is not valid JSON");
    }
    // An empty body counts as {}, so it passes for an object route and is refused for an array
    // route.
    if (route->second.BodyIsArray ? !parsed.is_array() : !parsed.is_object()) {
      throw ApiError(400, ErrorCode::InvalidRequest, "InvalidRequest",
                     route->second.BodyIsArray ? "the body must be a JSON array" : "the body must be a JSON object");
    }
    std::string playerId;
    // A route that needs no session still looks at a token if one is sent: a valid one sets the
    // player, an invalid one is ignored.
    if (route->second.NeedsSession || !token.empty()) {
      const auto verified = _sessions.Verify(token, _clock.NowSeconds());
      if (!verified && route->second.NeedsSession) {
        throw ApiError(401, ErrorCode::NotAuthenticated, "NotAuthenticated",
                       token.empty() ? "this call needs a session token" : "the session token is not valid");
      }
      if (verified) playerId = *verified;
    }
    // Set before the account limit, so that a refusal there is logged with its player too.
    answer.PlayerId = playerId;
    if (!playerId.empty()) {
      if (auto wait = _byAccount.Take(playerId, _clock.NowUs())) {
        answer.RetryAfter = *wait;
        throw ApiError(429, ErrorCode::TooManyRequests, "TooManyRequests", "too many requests from this account");
      }
    }
    const ApiRequest request{parsed, playerId};
    nlohmann::ordered_json data = route->second.Run(_api, request);
    // A login may carry no token, so the player for the log line is taken from its answer.
    if (route->first.starts_with("/v1/login/") && data.contains("PlayerId")) answer.PlayerId = data["PlayerId"];
    answer.Body = SuccessBody(data);
  } catch (const ApiError& error) {
    answer.Status = error.HttpStatus;
    answer.Body = ErrorBody(error);
  } catch (const std::exception& error) {
    // Store failures and anything unforeseen: the transaction was rolled back; the message may
    // name a table but never a value.
    ServerLog::Error(method + " " + path + " failed: " + error.what());
    // The client gets this fixed text; the exception's own message goes to the log alone.
    const ApiError internal(500, ErrorCode::InternalError, "InternalError", "the server could not complete the call");
    answer.Status = 500;
    answer.Body = ErrorBody(internal);
  }
  return answer;
}

}  // namespace hopscape::server
