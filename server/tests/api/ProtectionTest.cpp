// Protection over loopback: body cap, malformed and mistyped requests, rate limits, analytics
// batches stored once.

#include <gtest/gtest.h>

#include "support/TestServer.h"

namespace hopscape::server::testing {
namespace {

// Holds no server, because the tests need different settings: each one builds its own TestServer
// with the overrides it wants.
class ProtectionTest : public ::testing::TestWithParam<StoreFactory> {};

TEST_P(ProtectionTest, OversizedBodiesAreRefusedWithLengthOrChunked) {
  TestServer server(GetParam(), {"MaxBodyBytes=4096"});
  // About 100 kB against a cap of 4096 bytes, so the body is far over the limit however the
  // headers are counted.
  const std::string big = "{\"CustomId\": \"" + std::string(100'000, 'x') + "\"}";
  const Reply declared = server.PostRaw("/v1/login/custom-id", big);
  EXPECT_EQ(declared.Status, 413);
  EXPECT_EQ(declared.ErrorCode(), 1004);

  // A content provider without a length makes httplib send the body chunked, so the server can't
  // refuse it by a declared size and has to count bytes as they arrive. With pieces of 1000 bytes
  // the cap is passed in the fifth.
  httplib::Client client("127.0.0.1", server.Port());
  std::size_t sent = 0;
  const auto chunked = client.Post(
      "/v1/login/custom-id",
      [&](std::size_t, httplib::DataSink& sink) {
        if (sent >= big.size()) {
          // done() writes the end of the chunked body. The callback still returns true, as false
          // would cancel the request.
          sink.done();
          return true;
        }
        const std::size_t n = std::min<std::size_t>(1000, big.size() - sent);
        sink.write(big.data() + sent, n);
        sent += n;
        return true;
      },
      "application/json");
  // The server stops reading at the cap: a 413 answer, or the connection closed under the writer.
  if (chunked) {
    EXPECT_EQ(chunked->status, 413);
  }
  // A refused upload must not take the server down or block the next request.
  EXPECT_EQ(server.Get("/v1/health").Status, 200);
}

TEST_P(ProtectionTest, MalformedJsonAndWrongTypesGetClearErrors) {
  TestServer server(GetParam());
  // The cases below carry a valid token, so calls that need a session are refused for their body
  // and not for a missing login.
  const Session s = server.Login("typed-player");
  struct Case {
    const char* Path;
    std::string Body;
    int Status;
    int Code;
  };
  // Code 1000 goes with a body that is not a JSON object, 1001 with an object that has a bad
  // field, and 1005 with an unknown path. The 1001 cases cover wrong types as well as right types
  // with bad values: an empty id, one of 500 characters, one with a control character, a page of
  // 1000 rows and a negative start.
  const std::vector<Case> cases{
      {"/v1/login/custom-id", "{not json", 400, 1000},
      {"/v1/login/custom-id", "[1, 2]", 400, 1000},
      {"/v1/login/custom-id", R"({"CustomId": 5})", 400, 1001},
      {"/v1/login/custom-id", R"({"CustomId": ""})", 400, 1001},
      {"/v1/login/custom-id", R"({"CustomId": "a", "CreateAccount": "yes"})", 400, 1001},
      {"/v1/login/custom-id", "{\"CustomId\": \"" + std::string(500, 'a') + "\"}", 400, 1001},
      {"/v1/login/custom-id", R"({"CustomId": "a\u0001b"})", 400, 1001},
      {"/v1/player/display-name", R"({"DisplayName": ["x"]})", 400, 1001},
      {"/v1/player/info", R"({"InfoRequestParameters": {"GetEverything": true}})", 400, 1001},
      {"/v1/leaderboard/top", R"({"StatisticName": "Daily", "MaxResultsCount": 1000})", 400, 1001},
      {"/v1/leaderboard/top", R"({"StatisticName": "Daily", "StartPosition": -1})", 400, 1001},
      {"/v1/script", R"({"FunctionName": 7})", 400, 1001},
      {"/v1/script", R"({"FunctionName": "EndRound", "FunctionParameter": 3})", 400, 1001},
      {"/v1/no-such-call", "{}", 404, 1005},
  };
  for (const Case& c : cases) {
    const Reply reply = server.PostRaw(c.Path, c.Body, s.Token);
    EXPECT_EQ(reply.Status, c.Status) << c.Path << " " << c.Body.substr(0, 60);
    EXPECT_EQ(reply.ErrorCode(), c.Code) << c.Path << " " << c.Body.substr(0, 60);
    EXPECT_FALSE(reply.Body["error"].value("message", "").empty());
  }
  // Script arguments of the wrong type are the script's error, named.
  const nlohmann::json good = {{"RoundId", "r"}, {"ClientScoreMS", 1000}, {"ClientTimeZone", 3600.0}, {"Device", 0},
                               {"DailyChallenges", {1}}, {"DailyChallengeEpoch", 0}, {"Signature", 0}};
  // Several values have the right JSON type but break a range or form: 1e300 fits no integer,
  // 3600.5 is not whole, {1, 1} repeats a challenge, and 4294967296 is 2^32, one more than 32 bits
  // hold.
  const std::vector<std::pair<const char*, nlohmann::json>> wrong{
      {"ClientScoreMS", "many"}, {"ClientScoreMS", 1e300},       {"ClientTimeZone", 3600.5},
      {"Device", 2},             {"DailyChallenges", {1, 1}},    {"DailyChallenges", "1"},
      {"Signature", 4294967296LL}, {"RoundId", std::string(100, 'r')}};
  for (const auto& [field, value] : wrong) {
    nlohmann::json argument = good;
    argument[field] = value;
    const Reply script =
        server.Post("/v1/script", {{"FunctionName", "EndRound"}, {"FunctionParameter", argument}}, s.Token);
    EXPECT_EQ(script.Data()["Error"]["Error"], "InvalidArgument") << field << " " << value.dump();
  }
  // The well-formed argument reaches the round checks.
  const Reply checked = server.Post("/v1/script", {{"FunctionName", "EndRound"}, {"FunctionParameter", good}}, s.Token);
  // No round "r" was ever started, so this error shows that the unchanged argument passed the
  // checks which stopped the cases above.
  EXPECT_EQ(checked.Data()["Error"]["Error"], "RoundNotFound");
  EXPECT_EQ(server.Get("/v1/health").Status, 200);
}

TEST_P(ProtectionTest, AccountLimitAnswers429WithRetryAfter) {
  // Three requests may come at once; after that 0.1 per second allows one more every 10 seconds.
  TestServer server(GetParam(), {"AccountBurst=3", "AccountRequestsPerSecond=0.1"});
  const Session s = server.Login("eager-player");
  const Session other = server.Login("calm-player");
  // All three pass although the player has just logged in, so the login doesn't use up the
  // account's burst.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(server.Post("/v1/time", nlohmann::json::object(), s.Token).Status, 200);
  const Reply limited = server.Post("/v1/time", nlohmann::json::object(), s.Token);
  EXPECT_EQ(limited.Status, 429);
  EXPECT_EQ(limited.ErrorCode(), 1199);
  // The burst is spent, and one request at 0.1 per second takes 1 / 0.1 = 10 seconds to come back.
  EXPECT_EQ(limited.RetryAfter, "10");
  // The limit is kept per account: the other player calls from the same address and still gets
  // through.
  EXPECT_EQ(server.Post("/v1/time", nlohmann::json::object(), other.Token).Status, 200);
  // Moves the server's clock by the 10 seconds it asked for, which frees one request without a
  // real wait.
  server.Clock.Advance(10'000'000);
  EXPECT_EQ(server.Post("/v1/time", nlohmann::json::object(), s.Token).Status, 200);
}

// The health call carries no session token, so only the address limit can stop it. Two calls use
// the burst, and at 1 per second the next is due after 1 second.
TEST_P(ProtectionTest, AddressLimitAnswers429) {
  TestServer server(GetParam(), {"AddressBurst=2", "AddressRequestsPerSecond=1"});
  EXPECT_EQ(server.Get("/v1/health").Status, 200);
  EXPECT_EQ(server.Get("/v1/health").Status, 200);
  const Reply limited = server.Get("/v1/health");
  EXPECT_EQ(limited.Status, 429);
  EXPECT_EQ(limited.RetryAfter, "1");
}

TEST_P(ProtectionTest, RetriedAnalyticsBatchIsStoredOnce) {
  TestServer server(GetParam());
  // Only the last record has an event_id, so a repeat of the other two must be recognised without
  // one.
  const nlohmann::json batch = nlohmann::json::parse(R"([
    {"type": "track", "event": "Game_RoundStart", "distinct_id": "d1", "time": 1798761600000, "properties": {"round_id": "r1"}},
    {"type": "profile", "distinct_id": "d1", "set": {"backendPlayerId": "abc"}},
    {"type": "track", "event": "Game_PlayerDeath", "distinct_id": "d1", "time": 1798761600500, "properties": {}, "event_id": "e-9"}
  ])");
  const Reply first = server.Post("/v1/analytics/batch", batch);
  ASSERT_EQ(first.Status, 200) << first.Body.dump();
  EXPECT_EQ(first.Data()["Stored"], 3);
  // A client that lost the answer sends the same batch again. It gets success with 0 newly stored,
  // and the store still holds 3 records.
  const Reply retry = server.Post("/v1/analytics/batch", batch);
  EXPECT_EQ(retry.Data()["Stored"], 0);
  EXPECT_EQ(server.GetStore().AnalyticsCount(), 3);
  const Reply bad = server.Post("/v1/analytics/batch", nlohmann::json::parse(R"([{"type": "track"}])"));
  EXPECT_EQ(bad.Status, 400);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProtectionTest, ::testing::ValuesIn(StoreFactories()), FactoryName);

}  // namespace
}  // namespace hopscape::server::testing
