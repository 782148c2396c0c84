#pragma once
// TestServer: a real server on 127.0.0.1 and a free port, over a store from a factory, with the
// small title data of tests/data/title-basic and a known salt. Calls go over loopback HTTP.

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ServerClock.h"
#include "http/HttpServer.h"
#include "support/StoreFactories.h"

namespace hopscape::server::testing {

inline constexpr const char* TEST_SALT = "test-salt-abcdefghi";

struct Reply {
  int Status = 0;                ///< 0 when no answer came
  nlohmann::json Body;           ///< the parsed answer (null when it was not JSON)
  std::string RetryAfter;
  const nlohmann::json& Data() const { return Body.at("data"); }
  int ErrorCode() const { return Body.contains("error") ? Body["error"].value("code", 0) : 0; }
};

struct Session {
  std::string PlayerId;
  std::string Token;
};

class TestServer {
 public:
  TestServer(const StoreFactory& factory, std::vector<std::string> settings = {},
             const std::string& titleDataDir = std::string(HOPSCAPE_SERVER_TEST_DATA) + "/title-basic");
  ~TestServer();

  Reply Post(const std::string& path, const nlohmann::json& body, const std::string& token = "");
  Reply PostRaw(const std::string& path, const std::string& body, const std::string& token = "");
  Reply Get(const std::string& path);

  Session Login(const std::string& customId, bool create = true);
  /// StartRound's round id (fails the test when the script did not give one).
  std::string StartRound(const Session& session);
  /// EndRound with a correct signature; the script's answer object ("data").
  Reply EndRound(const Session& session, const std::string& roundId, int scoreMs, std::vector<int> challenges = {},
                 std::int64_t challengeDay = -1, int timeZone = 3600, bool tampered = false, int signatureDelta = 0);
  /// The challenge day of the server's today at UTC+1 (the default time zone above).
  std::int64_t Today() const;

  int Port() const { return _port; }
  ServerClock Clock;
  Store& GetStore() { return *_store; }

 private:
  TempFolder _folder;
  std::unique_ptr<Store> _store;
  std::unique_ptr<HttpServer> _server;
  std::thread _serving;
  int _port = 0;
};

}  // namespace hopscape::server::testing
