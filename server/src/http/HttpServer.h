#pragma once
// HttpServer: the HTTP face of the game API. Every request: body read under the cap, JSON parsed
// and checked, session verified, rate limits taken, the call run, one log line written with the
// time it took (no body, no token). Stop() lets the requests in flight finish.

#include <memory>
#include <string>

#include "api/GameApi.h"
#include "auth/SessionTokens.h"
#include "game/ServerClock.h"
#include "protect/RateLimiter.h"
#include "settings/ServerSettings.h"
#include "store/Store.h"
#include "title/TitleData.h"

namespace httplib {
class Server;
}

namespace hopscape::server {

class HttpServer {
 public:
  HttpServer(Store& store, ServerSettings settings, TitleData titleData, ServerClock& clock);
  ~HttpServer();

  /// Binds `host`:`port` (0: any free port) and returns the port bound; throws std::runtime_error.
  int Bind(const std::string& host, int port);
  /// Serves until Stop(); call after Bind.
  void Serve();
  /// Stops accepting, finishes the requests in flight, then Serve() returns. Any thread.
  void Stop();

  /// Header that carries the session token.
  static constexpr const char* SESSION_HEADER = "X-Session-Token";

 private:
  struct Answer;
  enum class BodyState { Complete, TooLarge, Broken };
  Answer Handle(const std::string& method, const std::string& path, const std::string& address,
                const std::string& token, const std::string* body, BodyState state);

  Store& _store;
  ServerSettings _settings;
  TitleData _titleData;
  ServerClock& _clock;
  SessionTokens _sessions;
  GameApi _api;
  RateLimiter _byAddress;
  RateLimiter _byAccount;
  std::unique_ptr<httplib::Server> _http;
  int _listenSocket = -1;
};

}  // namespace hopscape::server
