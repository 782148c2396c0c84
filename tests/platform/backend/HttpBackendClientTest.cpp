/*
 * Runs the HTTP client against real servers on loopback, from a full player session to timeouts,
 * oversized bodies and a missing address. Calls do their work away from the main thread, and their
 * callbacks wait in the world's scheduler until it is drained. The tests therefore go in a fixed
 * order: make the call, wait until the client is idle, drain, then look at the Delivery that
 * recorded the outcome. The fixture's Settle also checks that nothing arrived before the drain.
 */
#include "platform/backend/HttpBackendClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "backend/RoundSignature.h"
#include "support/LocalBackendServer.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::LocalBackendServer;

// What one call delivered on the main thread.
template <class T>
struct Delivery {
  std::optional<T> Result;
  std::optional<BackendError> Error;
  // Counts both outcomes together, so a call that reports a result and an error, or reports twice,
  // is caught. The callbacks hold a pointer to this object: it must stay in place until the drain
  // has run.
  int Calls = 0;
  BackendResultCallback<T> OnResult() {
    return [this](const T& r) { Result = r, ++Calls; };
  }
  BackendErrorCallback OnError() {
    return [this](const BackendError& e) { Error = e, ++Calls; };
  }
};

class HttpBackendClientTest : public testing::WorldTest {
 protected:
  HttpBackendClientTest() : client(Options(server.Url())) {}
  static HttpBackendOptions Options(std::string url) {
    HttpBackendOptions options;
    options.BaseUrl = std::move(url);
    options.ConnectTimeoutSeconds = 2;
    options.ReadTimeoutSeconds = 5;
    return options;
  }
  // The answers arrive only through the scheduler: nothing is delivered before the drain.
  template <class T>
  void Settle(HttpBackendClient& c, const Delivery<T>& delivery) {
    // Waiting first makes the zero check meaningful: the network work is over, so a callback run
    // on the wrong thread would already have been counted.
    c.WaitUntilIdle();
    EXPECT_EQ(delivery.Calls, 0) << "delivered outside the main-thread drain";
    world.Drain();
    EXPECT_EQ(delivery.Calls, 1);
  }
  LoginResult Login(const std::string& customId) {
    Delivery<LoginResult> login;
    client.LoginWithCustomId({customId, true, std::nullopt}, login.OnResult(), login.OnError());
    Settle(client, login);
    EXPECT_TRUE(login.Result) << (login.Error ? login.Error->GenerateErrorReport() : "");
    // After a failure this returns an empty result, and the EXPECT above has already marked the
    // test as failed.
    return login.Result.value_or(LoginResult{});
  }
  ExecuteScriptResult Script(const std::string& name, nlohmann::json argument = nullptr) {
    Delivery<ExecuteScriptResult> run;
    client.ExecuteScript({name, std::move(argument), true, "Live"}, run.OnResult(), run.OnError());
    Settle(client, run);
    EXPECT_TRUE(run.Result) << (run.Error ? run.Error->GenerateErrorReport() : "");
    return run.Result.value_or(ExecuteScriptResult{});
  }

  // Must be declared before the client, whose constructor needs the server's address; destruction
  // runs in reverse, so the client goes first. The session test reports a 61.4 s round moments
  // after starting it, which a comparison with real elapsed time would not accept.
  LocalBackendServer server{{"RoundWallClockCheck=off"}};
  HttpBackendClient client;
};

TEST_F(HttpBackendClientTest, ASessionLogsInNamesItselfReadsTitleDataAndEndsASignedRound) {
  ASSERT_GT(server.Port(), 0);
  const LoginResult login = Login("0f0e0d0c-0b0a-4909-8807-060504030201");
  EXPECT_TRUE(login.NewlyCreated);
  EXPECT_TRUE(client.IsLoggedIn());

  Delivery<UpdateDisplayNameResult> name;
  client.UpdateDisplayName({"Lunar Billy"}, name.OnResult(), name.OnError());
  Settle(client, name);
  ASSERT_TRUE(name.Result);
  EXPECT_EQ(name.Result->DisplayName, "Lunar Billy");

  Delivery<GetTitleDataResult> title;
  client.GetTitleData({{"CurrentSeason", "LevelProgression"}}, title.OnResult(), title.OnError());
  Settle(client, title);
  ASSERT_TRUE(title.Result);
  EXPECT_EQ(title.Result->Data.at("CurrentSeason"), "Test Season");
  EXPECT_EQ(title.Result->Data.size(), 2u);

  const std::string roundId = Script("StartRound").FunctionResult.value("RoundId", "");
  ASSERT_FALSE(roundId.empty());
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch()).count();
  // Rounds down to the start of the UTC day in Unix seconds: 1000000000 leaves a remainder of 6400
  // and becomes 999993600.
  const std::int32_t day = static_cast<std::int32_t>(now - now % 86400);
  // Signs the same round id, score, day and empty challenge list that the request below sends.
  // Change a value in one place and it must change in the other, or the signature no longer fits
  // the request.
  const std::int32_t signature =
      RoundSignature::Generate({LocalBackendServer::SALT, roundId, 0, 61400, false, day, {}});
  const nlohmann::json end = {{"RoundId", roundId}, {"ClientScoreMS", 61400}, {"ClientTimeZone", 0}, {"Device", 0},
                              {"DailyChallenges", nlohmann::json::array()}, {"DailyChallengeEpoch", day},
                              {"Signature", signature}};
  const ExecuteScriptResult ended = Script("EndRound", end);
  // The message dereferences Error only when the assertion fails, which is exactly when Error is
  // set.
  ASSERT_FALSE(ended.Error) << ended.Error->Error;
  // 61400 ms counts as 61 whole seconds. The default of -1 keeps a missing field from passing as a
  // score.
  EXPECT_EQ(ended.FunctionResult.value("XpAwardScore", -1), 61);

  Delivery<GetLeaderboardResult> top;
  // The board is named after the season read from the title data, and the round just ended must
  // already be on it, under the display name set earlier.
  client.GetLeaderboard({"Test Season", 0, 100, PlayerProfileViewConstraints{false, false, true, false, false, true}},
                        top.OnResult(), top.OnError());
  Settle(client, top);
  ASSERT_TRUE(top.Result);
  ASSERT_EQ(top.Result->Leaderboard.size(), 1u);
  EXPECT_EQ(top.Result->Leaderboard[0].PlayerId, login.PlayerId);
  EXPECT_EQ(top.Result->Leaderboard[0].StatValue, 61400);
  ASSERT_TRUE(top.Result->Leaderboard[0].Profile);
  EXPECT_EQ(top.Result->Leaderboard[0].Profile->DisplayName, "Lunar Billy");

  GetPlayerCombinedInfoRequest infoRequest;
  infoRequest.InfoRequestParameters.GetUserReadOnlyData = true;
  infoRequest.InfoRequestParameters.UserReadOnlyDataKeys = {"Level", "XP", "LastHighScoreMS"};
  Delivery<PlayerCombinedInfo> info;
  client.GetPlayerCombinedInfo(infoRequest, info.OnResult(), info.OnError());
  Settle(client, info);
  ASSERT_TRUE(info.Result);
  EXPECT_EQ(info.Result->UserReadOnlyData.at("LastHighScoreMS").Value, "61400");
}

TEST_F(HttpBackendClientTest, ATemporaryClientHasItsOwnEmptySession) {
  Login("11111111-2222-4333-8444-555555555555");
  auto temporary = client.MakeTemporaryClient();
  EXPECT_FALSE(temporary->IsLoggedIn());
  Delivery<GetTitleDataResult> title;
  temporary->GetTitleData({}, title.OnResult(), title.OnError());
  // Settle needs the concrete client so that it waits for the temporary one's own work; waiting on
  // the fixture's client would not cover this call.
  Settle(static_cast<HttpBackendClient&>(*temporary), title);
  ASSERT_TRUE(title.Error);
  EXPECT_EQ(title.Error->Code, 1002);
  EXPECT_EQ(title.Error->HttpStatus, 401);
  EXPECT_TRUE(client.IsLoggedIn());
}

TEST_F(HttpBackendClientTest, ARefusedLoginCarriesTheBackendsReport) {
  Delivery<LoginResult> login;
  // The false asks the backend not to create an account, so an unknown id is refused instead of
  // registered as in Login.
  client.LoginWithCustomId({"never-seen-before", false, std::nullopt}, login.OnResult(), login.OnError());
  Settle(client, login);
  ASSERT_TRUE(login.Error);
  EXPECT_EQ(login.Error->Code, 1003);
  EXPECT_EQ(login.Error->Name, "AccountNotFound");
  EXPECT_FALSE(client.IsLoggedIn());
}

TEST_F(HttpBackendClientTest, AServerThatIsGoneIsAConnectionFailure) {
  // The client still holds the old address, where nothing listens any more. With no HTTP answer at
  // all, the status stays 0.
  server.Stop();
  Delivery<LoginResult> login;
  client.LoginWithCustomId({"some-id", true, std::nullopt}, login.OnResult(), login.OnError());
  Settle(client, login);
  ASSERT_TRUE(login.Error);
  EXPECT_EQ(login.Error->Code, BackendError::CONNECTION_FAILED);
  EXPECT_EQ(login.Error->HttpStatus, 0);
}

// A server on loopback that holds every request until released, or answers a body too large.
class MisbehavingServer : public testing::LoopbackHttpServer {
 public:
  MisbehavingServer() {
    Routes().Post("/v1/title-data", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock<std::mutex> hold(_lock);
      // The flag guards against spurious wakeups and against a release that comes before the wait
      // begins.
      _release.wait(hold, [this] { return _released; });
      response.set_content("{}", "application/json");
    });
    Routes().Post("/v1/player/info", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(BackendWire::MAX_ANSWER_BYTES * 2, ' '), "application/json");
    });
    Start();
  }
  ~MisbehavingServer() {
    {
      // Waiting handlers are let go before the server stops, and both steps belong in this
      // destructor: the base destructor runs only after the lock, the condition and the flag used
      // by the handlers are gone.
      std::lock_guard<std::mutex> hold(_lock);
      _released = true;
    }
    _release.notify_all();
    Stop();
  }

 private:
  std::mutex _lock;
  std::condition_variable _release;
  bool _released = false;
};

TEST(HttpBackendClientFaultTest, AHangingServerTimesOutAndAnOversizedAnswerIsCutOff) {
  testing::TestWorld world;
  World::Scope use(world.Engine());
  MisbehavingServer bad;
  HttpBackendOptions options;
  options.BaseUrl = bad.Url();
  // Short, because the first call has to run into it in full. The handler stays parked after the
  // client gives up, until the server's destructor releases it.
  options.ReadTimeoutSeconds = 0.2;
  HttpBackendClient client(options);

  Delivery<GetTitleDataResult> title;
  client.GetTitleData({}, title.OnResult(), title.OnError());
  Delivery<PlayerCombinedInfo> info;
  client.GetPlayerCombinedInfo({}, info.OnResult(), info.OnError());
  client.WaitUntilIdle();
  world.Drain();
  ASSERT_TRUE(title.Error);
  EXPECT_EQ(title.Error->Code, BackendError::TIMED_OUT);
  ASSERT_TRUE(info.Error);
  EXPECT_EQ(info.Error->Code, BackendError::ANSWER_TOO_LARGE);
}

TEST(HttpBackendClientFaultTest, NoAddressFailsEveryCallOnTheMainThread) {
  testing::TestWorld world;
  World::Scope use(world.Engine());
  HttpBackendClient client(HttpBackendOptions{});
  Delivery<GetTitleDataResult> title;
  client.GetTitleData({}, title.OnResult(), title.OnError());
  client.WaitUntilIdle();
  // Even a failure known without any network traffic has to wait for the drain, so callers never
  // see a callback run inside their own call.
  EXPECT_EQ(title.Calls, 0);
  world.Drain();
  ASSERT_TRUE(title.Error);
  EXPECT_EQ(title.Error->Code, BackendError::CONNECTION_FAILED);
}

}  // namespace
}  // namespace hopscape
