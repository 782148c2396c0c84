// Accounts over loopback: logins, the combined info parts, links and their conflicts, sessions.

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "support/TestServer.h"

namespace hopscape::server::testing {
namespace {

// Drives the account API through requests to a test server and checks status, error code and
// returned data. The fixture is parameterised by a store factory, so the tests repeat for the
// different stores. GoogleTest builds a new fixture per test, which gives each its own server, so
// device names need to be distinct only within one test. Most tests log in first and pass the
// session's token to the later calls.
class AccountsTest : public ::testing::TestWithParam<StoreFactory> {
 protected:
  TestServer server{GetParam()};
};

// Sends the same login twice: the first makes the account, the second must find it.
TEST_P(AccountsTest, NewThenReturningAccountKeepsItsPlayerId) {
  const Reply first = server.Post("/v1/login/custom-id", {{"CustomId", "device-a"}, {"CreateAccount", true}});
  ASSERT_EQ(first.Status, 200) << first.Body.dump();
  EXPECT_TRUE(first.Data()["NewlyCreated"].get<bool>());
  const Reply again = server.Post("/v1/login/custom-id", {{"CustomId", "device-a"}, {"CreateAccount", true}});
  ASSERT_EQ(again.Status, 200);
  EXPECT_FALSE(again.Data()["NewlyCreated"].get<bool>());
  EXPECT_EQ(again.Data()["PlayerId"], first.Data()["PlayerId"]);
  // The player stays the same, but a login must hand out a new token.
  EXPECT_NE(again.Data()["SessionToken"], first.Data()["SessionToken"]);

  // With CreateAccount false an unknown id must be answered with an error, not with a new account.
  const Reply unknown = server.Post("/v1/login/custom-id", {{"CustomId", "never-seen"}, {"CreateAccount", false}});
  EXPECT_EQ(unknown.Status, 404);
  EXPECT_EQ(unknown.ErrorCode(), 1003);
}

// Asks for several parts at once, then for a smaller selection, and compares what comes back with
// what was requested.
TEST_P(AccountsTest, CombinedInfoHoldsExactlyThePartsAsked) {
  const Session s = server.Login("device-b");
  ASSERT_EQ(server.Post("/v1/player/display-name", {{"DisplayName", "Billy"}}, s.Token).Status, 200);
  const nlohmann::json parameters = {
      {"GetUserReadOnlyData", true},
      {"UserReadOnlyDataKeys", {"Level", "XP", "LastHighScoreMS"}},
      {"GetPlayerProfile", true},
      {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowCreated", true}, {"ShowLinkedAccounts", true}}},
      {"GetPlayerStatistics", true},
      {"GetUserInventory", true}};
  const Reply reply = server.Post("/v1/player/info", {{"InfoRequestParameters", parameters}}, s.Token);
  ASSERT_EQ(reply.Status, 200) << reply.Body.dump();
  const nlohmann::json& info = reply.Data()["InfoResultPayload"];
  // Collecting the keys into a set and comparing it whole makes an unrequested part fail the test
  // just as a missing one does.
  std::set<std::string> parts;
  for (const auto& [key, value] : info.items()) parts.insert(key);
  EXPECT_EQ(parts, (std::set<std::string>{"UserReadOnlyData", "PlayerProfile", "PlayerStatistics", "UserInventory"}));
  // A new account starts at level 1 with 0 XP, and both values travel as strings.
  EXPECT_EQ(info["UserReadOnlyData"]["Level"]["Value"], "1");
  EXPECT_EQ(info["UserReadOnlyData"]["XP"]["Value"], "0");
  std::set<std::string> profileParts;
  for (const auto& [key, value] : info["PlayerProfile"].items()) profileParts.insert(key);
  EXPECT_EQ(profileParts, (std::set<std::string>{"PlayerId", "DisplayName", "Created", "LinkedAccounts"}));
  EXPECT_EQ(info["PlayerProfile"]["DisplayName"], "Billy");

  const Reply onlyXp = server.Post(
      "/v1/player/info",
      {{"InfoRequestParameters", {{"GetUserReadOnlyData", true}, {"UserReadOnlyDataKeys", {"XP"}}, {"GetUserAccountInfo", true}}}},
      s.Token);
  ASSERT_EQ(onlyXp.Status, 200);
  const nlohmann::json& small = onlyXp.Data()["InfoResultPayload"];
  // Two parts were requested, the read-only data and the account info; the former must hold just
  // "XP".
  EXPECT_EQ(small.size(), 2u);
  EXPECT_EQ(small["UserReadOnlyData"].size(), 1u);
  EXPECT_EQ(small["AccountInfo"]["CustomId"], "device-b");
}

// One identity that can be claimed: Path and Body link it to an account, LoginPath and LoginBody
// log in through it, and Code is the error expected when another account already holds it.
struct ConflictCase {
  const char* Path;
  nlohmann::json Body;
  const char* LoginPath;
  nlohmann::json LoginBody;
  int Code;
};

// Each case goes through the same steps: the owner claims the identity, another player is refused,
// a login still leads to the owner, and a forced link moves the identity to the other player.
TEST_P(AccountsTest, AlreadyClaimedIdentitiesAnswerTheirCodesAndForceMovesThem) {
  const std::vector<ConflictCase> cases{
      {"/v1/link/social", {{"Provider", "Google"}, {"SocialId", "g-1"}}, "/v1/login/social",
       {{"Provider", "Google"}, {"SocialId", "g-1"}}, 1012},
      {"/v1/link/device", {{"DeviceId", "android-1"}, {"DeviceName", "test"}}, "/v1/login/device",
       {{"DeviceId", "android-1"}}, 1118},
      {"/v1/link/custom-id", {{"CustomId", "owner-custom"}}, "/v1/login/custom-id", {{"CustomId", "owner-custom"}}, 1184},
      {"/v1/link/social", {{"Provider", "GameCenter"}, {"SocialId", "gc-1"}}, "/v1/login/social",
       {{"Provider", "GameCenter"}, {"SocialId", "gc-1"}}, 1238},
  };
  int n = 0;
  for (const ConflictCase& c : cases) {
    SCOPED_TRACE(c.Path + std::string(" ") + std::to_string(c.Code));
    // A custom id is claimed by logging in with it, so the 1184 case needs no link call; the other
    // owners get numbered ids such as "owner-0".
    const Session owner = server.Login(c.Code == 1184 ? "owner-custom" : "owner-" + std::to_string(n));
    // The counter rises only here, after the owner's name was built, so the first case uses
    // "owner-0" and "other-0".
    const Session other = server.Login("other-" + std::to_string(n++));
    if (c.Code != 1184) {
      ASSERT_EQ(server.Post(c.Path, c.Body, owner.Token).Status, 200);
    }

    const Reply refused = server.Post(c.Path, c.Body, other.Token);
    EXPECT_EQ(refused.Status, 409);
    EXPECT_EQ(refused.ErrorCode(), c.Code);
    // The temporary client's login into the owner, as the game does on a conflict.
    nlohmann::json login = c.LoginBody;
    // Without account creation, a success proves that the identity already belongs to someone.
    login["CreateAccount"] = false;
    const Reply owned = server.Post(c.LoginPath, login);
    ASSERT_EQ(owned.Status, 200);
    EXPECT_EQ(owned.Data()["PlayerId"], owner.PlayerId);

    nlohmann::json forced = c.Body;
    forced["ForceLink"] = true;
    ASSERT_EQ(server.Post(c.Path, forced, other.Token).Status, 200);
    // The same login as before the forced link must now reach the other player.
    const Reply moved = server.Post(c.LoginPath, login);
    ASSERT_EQ(moved.Status, 200);
    EXPECT_EQ(moved.Data()["PlayerId"], other.PlayerId);
  }
}

// Opens two sessions of one player, by custom id and then by linked device, and uses both tokens
// afterwards. The first would be refused if a new login ended earlier sessions.
TEST_P(AccountsTest, TemporaryClientLoginLeavesTheFirstSessionValid) {
  const Session first = server.Login("device-c");
  ASSERT_EQ(server.Post("/v1/link/device", {{"DeviceId", "android-c"}}, first.Token).Status, 200);
  const Reply second = server.Post("/v1/login/device", {{"DeviceId", "android-c"}, {"CreateAccount", false}});
  ASSERT_EQ(second.Status, 200);
  EXPECT_EQ(second.Data()["PlayerId"], first.PlayerId);
  EXPECT_EQ(server.Post("/v1/player/info", {{"InfoRequestParameters", nlohmann::json::object()}}, first.Token).Status, 200);
  EXPECT_EQ(server.Post("/v1/player/info", {{"InfoRequestParameters", nlohmann::json::object()}},
                        second.Data()["SessionToken"]).Status,
            200);
}

TEST_P(AccountsTest, CallsWithoutAValidSessionAreRefused) {
  const Session s = server.Login("device-d");
  std::string forged = s.Token;
  // The last character becomes '1' if it was '0' and '0' otherwise, so the token always differs
  // from the real one while keeping its length.
  forged[forged.size() - 1] = forged.back() == '0' ? '1' : '0';
  // Covers an empty token, an altered one and a made-up one; all must give the same status and
  // code.
  for (const std::string& token : {std::string(), forged, std::string("s1.abcd.1.2.3")}) {
    const Reply reply = server.Post("/v1/script", {{"FunctionName", "StartRound"}}, token);
    EXPECT_EQ(reply.Status, 401) << token;
    EXPECT_EQ(reply.ErrorCode(), 1002);
  }
}

// Races twenty first logins with one id, so that a lookup and an insert that are not atomic
// together could show up as a second account or a failed request.
TEST_P(AccountsTest, TwentyThreadsLoggingInWithOneNewCustomIdMakeOneAccount) {
  // Each thread writes only its own element, so the vector needs no lock; the counter is shared
  // and therefore atomic.
  std::vector<std::string> ids(20);
  std::atomic<int> created{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 20; ++i) {
    threads.emplace_back([&, i] {
      const Reply reply = server.Post("/v1/login/custom-id", {{"CustomId", "shared-device"}, {"CreateAccount", true}});
      // A failed login leaves its element empty. One distinct value that is not empty therefore
      // proves that all twenty succeeded with the same player.
      if (reply.Status != 200) return;
      ids[static_cast<std::size_t>(i)] = reply.Data()["PlayerId"];
      if (reply.Data()["NewlyCreated"].get<bool>()) ++created;
    });
  }
  // The results may be read only after all threads have finished.
  for (auto& t : threads) t.join();
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
  EXPECT_FALSE(ids[0].empty());
  EXPECT_EQ(created.load(), 1);
}

// Writes a user-data value and reads it back with its permission, then reads title data, the time
// and the health endpoint.
TEST_P(AccountsTest, UserDataTitleDataAndTime) {
  const Session s = server.Login("device-e");
  ASSERT_EQ(server.Post("/v1/player/user-data", {{"Data", {{"Platform", "Android"}}}, {"Permission", "Public"}}, s.Token).Status,
            200);
  const Reply info =
      server.Post("/v1/player/info", {{"InfoRequestParameters", {{"GetUserData", true}}}}, s.Token);
  EXPECT_EQ(info.Data()["InfoResultPayload"]["UserData"]["Platform"]["Value"], "Android");
  EXPECT_EQ(info.Data()["InfoResultPayload"]["UserData"]["Platform"]["Permission"], "Public");

  const Reply title = server.Post("/v1/title-data", {{"Keys", {"CurrentSeason", "DailyChallengeRewards"}}}, s.Token);
  ASSERT_EQ(title.Status, 200);
  EXPECT_EQ(title.Data()["Data"].size(), 2u);
  EXPECT_EQ(title.Data()["Data"]["CurrentSeason"], "Test Season");
  // Title-data values are served as text, so an object has to be parsed again before its members
  // can be read.
  EXPECT_EQ(nlohmann::json::parse(title.Data()["Data"]["DailyChallengeRewards"].get<std::string>())["Bonus"], 100);

  const Reply time = server.Post("/v1/time", nlohmann::json::object(), s.Token);
  ASSERT_EQ(time.Status, 200);
  // The expected day comes from the test server's own clock, so the test does not depend on a
  // fixed date.
  EXPECT_EQ(time.Data()["UtcDay"], server.Clock.UtcDay());
  EXPECT_EQ(time.Data()["Season"], "Test Season");
  const Reply health = server.Get("/v1/health");
  EXPECT_EQ(health.Status, 200);
}

// Supplies the store factories as parameters; FactoryName makes the suffix that tells the runs
// apart in the test names.
INSTANTIATE_TEST_SUITE_P(Engines, AccountsTest, ::testing::ValuesIn(StoreFactories()), FactoryName);

}  // namespace
}  // namespace hopscape::server::testing
