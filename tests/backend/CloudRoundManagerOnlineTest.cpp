/*
 * Plays online rounds from start to end against a scripted fake backend, and checks what is sent,
 * what is saved and which analytics events follow. The fixture stores the salt and device id, then
 * `Start` and `End` each call the round manager and drain the world so that the answers land. The
 * StartRound and EndRound scripts read fixture members when they are called, so a test changes an
 * answer by setting a member, replacing a script or queueing a failure before the call. Requests
 * are recorded in order, the round start ahead of its end.
 */
#include <gtest/gtest.h>

#include "backend/Cloud.h"
#include "backend/CloudRoundManager.h"
#include "backend/RoundSignature.h"
#include "backend/User.h"
#include "progression/DailyChallenges.h"
#include "support/BackendStage.h"
#include "support/LogCapture.h"

namespace hopscape {
namespace {

constexpr const char* SALT = "nineteen-char-salt!";

// No dialog template is given, so the offline rounds here start without waiting for a player to
// close a warning.
class Host : public ICloudRoundHost {
 public:
  const Template* OfflineDialogTemplate() const override { return nullptr; }
  std::int32_t LastRoundTimeElapsedMS() const override { return ScoreMs; }
  bool RoundTimerTampered() const override { return Tampered; }
  IRoundChallenges& RoundChallenges() const override { return Svc::Get<DailyChallenges>(); }
  std::int32_t ScoreMs = 61400;
  bool Tampered = false;
};

// The server's round scripts: StartRound hands out numbered ids, EndRound answers with `NewLevel`.
class CloudRoundManagerOnlineTest : public testing::BackendStage {
 protected:
  CloudRoundManagerOnlineTest() {
    Settings::Store().SetString(CloudRoundManager::SALT_KEY, SALT);
    Settings::Store().SetString(Cloud::PREF_USER_ID, "device-1");
    backend.AddAccount("device-1", "p-1").ReadOnlyData = {{"Level", "2"}, {"XP", "150"}};
    // The counter rises before it is used, so the first round is "round-1"; it also lets a test
    // count how many rounds the server handed out.
    backend.Scripts["StartRound"] = [this](const auto&, const nlohmann::json&) {
      return BackendOutcome<ExecuteScriptResult>(
          ExecuteScriptResult{"StartRound", {{"RoundId", "round-" + std::to_string(++started)}}, std::nullopt});
    };
    // The answer is built anew on each call, so a `NewLevel` set just before `End` counts. The
    // sums agree with the account above: 61 + 50 + 25 = 136 awarded, and 150 + 136 = 286.
    backend.Scripts["EndRound"] = [this](const auto&, const nlohmann::json&) {
      const nlohmann::json results = {{"XpAwardScore", 61}, {"XpAwardDaily", 50}, {"XpAwardHighScore", 25},
                                      {"XpAwardDailyChallenges", nlohmann::json::array()}, {"XpAwardTotal", 136},
                                      {"PreviousLevel", 2}, {"CurrentLevel", NewLevel}, {"PreviousXp", 150},
                                      {"CurrentXp", 286}, {"Rewards", nlohmann::json::array()}};
      return BackendOutcome<ExecuteScriptResult>(ExecuteScriptResult{"EndRound", results, std::nullopt});
    };
    // Whether the offline warning was shown is remembered for the whole process, so going to the
    // background here clears what an earlier test left.
    rounds.OnApplicationPause(true);
  }
  Round Start() {
    auto start = rounds.StartNewRound();
    world.Drain();
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    return start.Result();
  }
  void End() {
    rounds.EndRound();
    world.Drain();
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : sink.Events) names.push_back(e.Name);
    return names;
  }

  int started = 0;
  int NewLevel = 3;
  Host host;
  CloudRoundManager rounds{host};
};

TEST_F(CloudRoundManagerOnlineTest, ASignedRoundEndIsSavedAndUpdatesTheProfile) {
  testing::LogCapture log;
  const Round round = Start();
  EXPECT_TRUE(round.Online());
  EXPECT_EQ(round.Id(), "round-1");
  EXPECT_EQ(round.StartLevel(), 2);
  EXPECT_TRUE(log.Contains("Client successfully started round in cloud."));
  EXPECT_EQ(backend.ScriptRequests.at(0).FunctionName, "StartRound");
  EXPECT_TRUE(backend.ScriptRequests.at(0).RecordInEventStream);
  EXPECT_EQ(backend.ScriptRequests.at(0).RevisionSelection, "Live");

  End();
  const nlohmann::json& sent = backend.ScriptRequests.at(1).FunctionParameter;
  std::vector<std::string> keys;
  for (const auto& [key, value] : sent.items()) keys.push_back(key);
  EXPECT_EQ(sent["RoundId"], "round-1");
  EXPECT_EQ(sent["ClientScoreMS"], 61400);
  EXPECT_EQ(sent["DailyChallenges"], nlohmann::json::array());
  EXPECT_EQ(sent["Device"], 0);
  // The time zone and challenge epoch come from the request because the test does not fix them;
  // the other inputs are known here. Equal signatures then show that the client signed the values
  // it sent.
  const RoundSignatureInput signed_{SALT, "round-1", sent["ClientTimeZone"].get<double>(), 61400, false,
                                    sent["DailyChallengeEpoch"].get<std::int32_t>(), {}};
  EXPECT_EQ(sent["Signature"], RoundSignature::Generate(signed_));
  const std::string text = RoundSignature::SignedText(signed_);
  // Five separators divide six values, so an empty challenge list adds neither a value nor a
  // separator of its own.
  EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 5)
      << "no challenges: six signed values";

  ASSERT_TRUE(rounds.CurrentRound()->SaveSucceeded());
  ASSERT_TRUE(rounds.LastRoundResults());
  EXPECT_EQ(rounds.LastRoundResults()->XpAwardTotal, 136);
  EXPECT_EQ(Svc::Get<User>().ReadOnlyData()->Level, 3);
  EXPECT_EQ(Svc::Get<User>().ReadOnlyData()->Xp, 286);
  EXPECT_TRUE(log.Contains("Client successfully ended round in cloud. {"));
}

TEST_F(CloudRoundManagerOnlineTest, ALevelUpSendsItsEventAndNoneWithout) {
  // The script reports a previous level of 2, so 2 is no rise and 4 is one.
  for (const int level : {2, 4}) {
    SCOPED_TRACE(level);
    NewLevel = level;
    Start();
    // Drops the events of the round start, leaving only those of its end to search.
    sink.Events.clear();
    End();
    const auto names = EventNames();
    const bool sent = std::find(names.begin(), names.end(), "GameUI_LevelUp") != names.end();
    EXPECT_EQ(sent, level > 2);
    if (sent) {
      const auto& e = *std::find_if(sink.Events.begin(), sink.Events.end(),
                                    [](const auto& e) { return e.Name == "GameUI_LevelUp"; });
      EXPECT_EQ(e.Properties, (nlohmann::ordered_json{{"start_level", 2}, {"end_level", 4}}));
    }
  }
}

TEST_F(CloudRoundManagerOnlineTest, ARetriedRoundEndSendsTheSameRoundAgain) {
  Start();
  // Queued after the start has finished, so the failure hits the EndRound call. The requests are
  // then the start, the failed end and the retry, at 0, 1 and 2.
  backend.FailNext("ExecuteScript", {0, BackendError::TIMED_OUT, "TimedOut", "read"});
  End();
  EXPECT_TRUE(rounds.CurrentRound()->SaveFailed());
  End();
  EXPECT_TRUE(rounds.CurrentRound()->SaveSucceeded());
  ASSERT_EQ(backend.ScriptRequests.size(), 3u);
  EXPECT_EQ(backend.ScriptRequests[1].FunctionParameter, backend.ScriptRequests[2].FunctionParameter);
  EXPECT_EQ(started, 1);
}

TEST_F(CloudRoundManagerOnlineTest, EveryFailedStartIsAnOfflineRoundNamedByItsCause) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* code;
    const char* report;
  };
  // Order matters: a replaced script stays replaced for the later cases, and the lost network
  // comes last because after it no request would go out.
  const Case cases[] = {
      {"request failed", [&] { backend.FailNext("ExecuteScript", {500, 1500, "InternalError", "down"}); }, "Sheep",
       "InternalError (code 1500, HTTP 500): down"},
      {"script failed",
       [&] {
         backend.Scripts["StartRound"] = [](const auto&, const nlohmann::json&) {
           return BackendOutcome<ExecuteScriptResult>(
               ExecuteScriptResult{"StartRound", nullptr, ScriptExecutionError{"RateLimited", "m"}});
         };
       },
       "Ewe", "RateLimited"},
      {"no return value",
       [&] {
         backend.Scripts["StartRound"] = [](const auto&, const nlohmann::json&) {
           return BackendOutcome<ExecuteScriptResult>(ExecuteScriptResult{"StartRound", nullptr, std::nullopt});
         };
       },
       "Ewe", "no round id"},
      {"network gone after everything loaded", [&] { reachability.Reachable = false; }, "Raccoon", ""},
  };
  // With every service ready, the code holds only the word for the cause; a service still missing
  // would add its own word.
  Start();  // everything loads
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    sink.Events.clear();
    const Round round = Start();
    EXPECT_FALSE(round.Online());
    ASSERT_FALSE(sink.Events.empty());
    EXPECT_EQ(sink.Events[0].Properties, (nlohmann::ordered_json{{"error_code", c.code}, {"error_report", c.report}}));
    End();
    EXPECT_TRUE(rounds.CurrentRound()->SaveFailed()) << "an offline round is never sent";
  }
}

TEST_F(CloudRoundManagerOnlineTest, OfflineAtStartUpTheRoundStartLogsIn) {
  reachability.Reachable = false;
  auto cloud = Svc::Get<Cloud>().Load();
  world.Drain();
  EXPECT_EQ(cloud.Result(), SvcStatus::LoadFail);
  reachability.Reachable = true;
  // The failed load is tried again from within the round start, so no separate call is needed once
  // the network returns.
  const Round round = Start();
  EXPECT_TRUE(round.Online());
  EXPECT_EQ(backend.Calls.front(), "LoginWithCustomId");
}

}  // namespace
}  // namespace hopscape
