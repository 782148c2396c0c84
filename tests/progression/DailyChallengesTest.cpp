/*
 * Drives the daily challenges service from load to round end against a scripted backend and a
 * controlled clock. Load either draws three challenges for the local day and stores them, or
 * resumes the stored set. Death events then move the trackers while the "Main" scene is active,
 * and certain flow events let the service notice a new day. Completed challenges go out with the
 * round end and are marked once the server pays them. Tests steer two separate times: the wall
 * clock and zone decide the date, while world.Play lets game time pass.
 */
#include "progression/DailyChallenges.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "backend/Cloud.h"
#include "backend/CloudRoundManager.h"
#include "core/PlayerEvents.h"
#include "platform/engine/SceneManager.h"
#include "progression/ChallengeEvents.h"
#include "support/BackendStage.h"
#include "support/ChallengeTitleData.h"
#include "support/EventTrace.h"
#include "support/LogCapture.h"

namespace hopscape {
namespace {

using nlohmann::json;

constexpr std::time_t March13Noon = 1710331200;   // Wednesday 13 March 2024, 12:00 UTC
constexpr std::int32_t March13Midnight = 1710288000;
constexpr std::time_t Day = 86400;

// The process's time zone for one test.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    // Copied into a string, because setenv may invalidate the pointer from getenv. An empty
    // optional records that TZ was not set at all, which the destructor restores with unsetenv.
    if (const char* before = std::getenv("TZ")) _before = before;
    Set(tz);
  }
  ~TimeZone() {
    if (_before)
      Set(_before->c_str());
    else
      unsetenv("TZ"), tzset();
  }
  void Set(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> _before;
};

class DailyChallengesTest : public testing::BackendStage {
 protected:
  DailyChallengesTest() {
    for (const char* name : {"Main", "Menu"}) SceneManager::Register(name, [](Scene&) {});
    backend.TitleData["DailyChallenges"] = testing::ChallengeDefinitions(10).dump();
    // Reads the member at each call, so a test moves the date by assigning to it. The lambda holds
    // this, so the destructor has to clear the static hook before the fixture is gone.
    DailyChallenges::WallClock = [this] { return now; };
  }
  ~DailyChallengesTest() override { DailyChallenges::WallClock = nullptr; }

  // Drains the world to bring the asynchronous load to its end. A load that did not complete
  // successfully has no result to read and is returned as LoadFail, so that value can also stand
  // for a load that broke off.
  SvcStatus Load() {
    auto load = Svc::Get<DailyChallenges>().Load();
    world.Drain();
    EXPECT_TRUE(load.IsCompleted()) << "the load must come to an end";
    return load.IsCompletedSuccessfully() ? load.Result() : SvcStatus::LoadFail;
  }
  // A new run of the game on the same settings.
  SvcStatus Restart() {
    // Only the services go. Settings and recorded events stay, which lets a test tell a resumed
    // set from a new draw.
    Svc::ShutdownAllServices();
    return Load();
  }
  void EnterScene(const char* name) {
    world.Scenes().LoadScene(name);
    world.Step();
  }
  static void Flow(GameFlowState state) { Svc::Get<Events>().Dispatch(GameFlowEvent{.CurrentState = state}); }
  static void Die() { Svc::Get<Events>().Dispatch(PlayerDeathEvent{}); }
  // Dereferences without a check, so call it, Ids or Progress only after a successful load: after
  // a failed one TodaysChallenges returns null.
  static DailyChallengeSet& Today() { return *Svc::Get<DailyChallenges>().TodaysChallenges(); }
  static std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const auto& tracker : Today().All) ids.push_back(tracker->Definition.Id);
    return ids;
  }
  static std::vector<int> Progress() {
    std::vector<int> progress;
    for (const auto& tracker : Today().All) progress.push_back(tracker->Progress);
    return progress;
  }
  // Counts draws by the event each one sends. The count carries on over Restart, so an unchanged
  // number means the stored set was resumed.
  int Selections() const {
    int count = 0;
    for (const auto& e : sink.Events) count += e.Name == "Game_ChallengesSelected";
    return count;
  }

  TimeZone zone{"UTC0"};
  std::time_t now = March13Noon;
};

TEST_F(DailyChallengesTest, TheFirstStartDrawsTodayStoresItAndSaysWhatItDrew) {
  testing::EventTrace trace;
  trace.Record<DailyChallengesLoadedEvent>([](const auto&) { return "loaded"; });
  ASSERT_EQ(Load(), SvcStatus::LoadSuccess);
  EXPECT_EQ(Svc::Get<DailyChallenges>().GetDayEpoch(), March13Midnight);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"e6", "m3", "h9"}));
  const ISettingsStore& store = Settings::Store();
  EXPECT_EQ(store.GetInt("DailyChallenges_Day"), March13Midnight);
  EXPECT_EQ(store.GetString("DailyChallenges_Selected_1"), "e6");
  EXPECT_EQ(store.GetString("DailyChallenges_Selected_2"), "m3");
  EXPECT_EQ(store.GetString("DailyChallenges_Selected_3"), "h9");
  EXPECT_EQ(trace.Lines, std::vector<std::string>{"loaded"});
  // Exactly one event also makes it valid to dereference the find_if result below.
  ASSERT_EQ(Selections(), 1);
  const auto& event = *std::find_if(sink.Events.begin(), sink.Events.end(),
                                    [](const auto& e) { return e.Name == "Game_ChallengesSelected"; });
  // A json object sorts its keys, so the order in which the properties were sent is kept in a
  // separate vector.
  json own = json::object();
  std::vector<std::string> order;
  for (const auto& [key, value] : event.Properties.items())
    if (key.starts_with("cs_")) order.push_back(key), own[key] = value;
  EXPECT_EQ(order, (std::vector<std::string>{"cs_today", "cs_epoch", "cs_start_of_week", "cs_time_since_epoch",
                                             "cs_days_since_epoch", "cs_day_of_week", "cs_seed1", "cs_seed2",
                                             "cs_seed3", "cs_selection1", "cs_selection2", "cs_selection3"}));
  EXPECT_EQ(own["cs_today"], "2024-03-13 00:00:00");
  EXPECT_EQ(own["cs_start_of_week"], "2024-03-10 00:00:00");
  // Counts to the Sunday that began the week, 10 March, and not to today: 13 March would be 1533
  // days.
  EXPECT_EQ(own["cs_time_since_epoch"], "1530.00:00:00");
  EXPECT_EQ(own["cs_days_since_epoch"], 1530);
  EXPECT_EQ(own["cs_day_of_week"], 3);
  EXPECT_EQ(own["cs_seed1"], -358590745);
  EXPECT_EQ(own["cs_seed2"], -1844915972);
  EXPECT_EQ(own["cs_seed3"], -517706263);
  EXPECT_EQ(own["cs_selection3"], "h9");
}

TEST_F(DailyChallengesTest, TrackersCountOnlyWhileTheStageSceneIsActive) {
  ASSERT_EQ(Load(), SvcStatus::LoadSuccess);
  Die();
  EXPECT_EQ(Progress(), (std::vector<int>{0, 0, 0})) << "no scene active yet";
  EnterScene("Main");
  Die();
  EXPECT_EQ(Progress(), (std::vector<int>{1, 1, 1}));
  EnterScene("Menu");
  Die();
  EXPECT_EQ(Progress(), (std::vector<int>{1, 1, 1}));
}

TEST_F(DailyChallengesTest, ARestartOnTheSameDayResumesWithoutANewDraw) {
  ASSERT_EQ(Load(), SvcStatus::LoadSuccess);
  EnterScene("Main");
  Die();
  // 12:00 becomes 15:00, still 13 March, so the stored day value matches and the stored picks and
  // progress are used.
  now += 3 * 3600;
  testing::LogCapture log;
  ASSERT_EQ(Restart(), SvcStatus::LoadSuccess);
  EXPECT_TRUE(log.Contains("DailyChallenges: Challenges already selected today. Loading from disk."));
  EXPECT_EQ(Selections(), 1);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"e6", "m3", "h9"}));
  EXPECT_EQ(Progress(), (std::vector<int>{1, 1, 1}));
}

TEST_F(DailyChallengesTest, MidnightDuringARoundIsTakenUpOnlyAtSpawnStartOrDeathComplete) {
  ASSERT_EQ(Load(), SvcStatus::LoadSuccess);
  EnterScene("Main");
  Die();
  // Passes the ten seconds after a setup in which no day change is looked for. Without this,
  // DeathComplete below would keep the old day.
  world.Play(11);
  now = March13Midnight + Day + 5;  // midnight passed mid-round
  Flow(GameFlowState::Playing);
  Flow(GameFlowState::DeathStart);
  EXPECT_EQ(Svc::Get<DailyChallenges>().GetDayEpoch(), March13Midnight);
  EXPECT_EQ(Progress(), (std::vector<int>{1, 1, 1}));
  Flow(GameFlowState::DeathComplete);
  EXPECT_EQ(Svc::Get<DailyChallenges>().GetDayEpoch(), March13Midnight + Day);
  EXPECT_EQ(Settings::Store().GetInt("DailyChallenges_Day"), March13Midnight + Day);
  EXPECT_EQ(Selections(), 2);
  EXPECT_EQ(Progress(), (std::vector<int>{0, 0, 0})) << "yesterday's progress is wiped";
  EXPECT_FALSE(Settings::Store().HasKey("DailyChallenges_Progress_1"));
  Die();
  EXPECT_EQ(Progress(), (std::vector<int>{1, 1, 1})) << "still on the stage: the new set tracks at once";
}

TEST_F(DailyChallengesTest, NoDayChangeIsLookedForWithinTenSecondsOfASetup) {
  ASSERT_EQ(Load(), SvcStatus::LoadSuccess);
  now += Day;
  // Game time is at 9.5 seconds, inside the window, although the clock already shows the next day.
  // One more second makes 10.5, and the same flow event then leads to a draw.
  world.Play(9.5);
  Flow(GameFlowState::SpawnStart);
  EXPECT_EQ(Selections(), 1);
  world.Play(1);
  Flow(GameFlowState::SpawnStart);
  EXPECT_EQ(Selections(), 2);
}

TEST_F(DailyChallengesTest, ANewTimeZoneIsANewDay) {
  ASSERT_EQ(Load(), SvcStatus::LoadSuccess);
  EnterScene("Main");
  Die();
  world.Play(11);
  // The date stays 13 March, but its local midnight moves from 1710288000 to 1710255600. A
  // different day value counts as a new day, so progress is wiped even though the picks come out
  // the same.
  zone.Set("JST-9");  // the same instant, nine hours east: 13 March 21:00 there
  Flow(GameFlowState::SpawnStart);
  EXPECT_EQ(Svc::Get<DailyChallenges>().GetDayEpoch(), March13Midnight - 9 * 3600);
  EXPECT_EQ(Selections(), 2);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"e6", "m3", "h9"})) << "the same local date draws the same";
  EXPECT_EQ(Progress(), (std::vector<int>{0, 0, 0}));
}

TEST_F(DailyChallengesTest, ReportingSendsCompletionsInSetOrderUntilAcknowledged) {
  ASSERT_EQ(Load(), SvcStatus::LoadSuccess);
  DailyChallenges& daily = Svc::Get<DailyChallenges>();
  {
    testing::LogCapture log;
    EXPECT_TRUE(daily.GetCompletedUnreportedChallenges().empty());
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().Message, "DailyChallenges: To be reported: ");
  }
  EnterScene("Main");
  Die();
  Die();
  EXPECT_EQ(daily.GetCompletedUnreportedChallenges(), (std::vector<std::int32_t>{1, 2, 3}));
  // Each pair is a difficulty and its XP. Marking 2 takes only the Medium challenge out of the
  // report, and the others keep their order.
  daily.MarkChallengesReported({{2, 100}});
  EXPECT_EQ(daily.GetCompletedUnreportedChallenges(), (std::vector<std::int32_t>{1, 3}));
  testing::EventTrace trace;
  trace.Record<DailyChallengeBonusReceivedEvent>([](const auto&) { return "bonus"; });
  EXPECT_FALSE(daily.ReceivedDailyBonus());
  // The -1 entry matches no difficulty in the set. After this call nothing is left to report, the
  // bonus counts as received and its event has been sent once.
  daily.MarkChallengesReported({{1, 50}, {3, 200}, {-1, 150}});
  EXPECT_TRUE(daily.GetCompletedUnreportedChallenges().empty());
  EXPECT_TRUE(daily.ReceivedDailyBonus());
  EXPECT_EQ(trace.Lines, std::vector<std::string>{"bonus"});
  world.Play(11);
  now += Day;
  Flow(GameFlowState::SpawnStart);
  EXPECT_FALSE(daily.ReceivedDailyBonus()) << "the day change wipes the marks";
  EXPECT_FALSE(Settings::Store().HasKey("DailyChallenges_Reported_2"));
}

TEST_F(DailyChallengesTest, TheRoundEndSendsTheDayAndCompletionsAndMarksWhatTheServerPaid) {
  // Gives the round manager fixed round data and the real service as its source of challenges, so
  // the test covers the way from tracker to request and from the server's answer back to the
  // stored mark.
  class Host : public ICloudRoundHost {
   public:
    const Template* OfflineDialogTemplate() const override { return nullptr; }
    std::int32_t LastRoundTimeElapsedMS() const override { return 30000; }
    bool RoundTimerTampered() const override { return false; }
    IRoundChallenges& RoundChallenges() const override { return Svc::Get<DailyChallenges>(); }
  } host;
  Settings::Store().SetString(CloudRoundManager::SALT_KEY, "nineteen-char-salt!");
  backend.Scripts["StartRound"] = [](const auto&, const json&) {
    return BackendOutcome<ExecuteScriptResult>(ExecuteScriptResult{"StartRound", {{"RoundId", "r-1"}}, std::nullopt});
  };
  // The EndRound script captures this by reference, so assigning to it later changes what the next
  // answer pays.
  json paid = json::array();
  backend.Scripts["EndRound"] = [&](const auto&, const json&) {
    const json results = {{"XpAwardScore", 30}, {"XpAwardDaily", 0}, {"XpAwardHighScore", 0},
                          {"XpAwardDailyChallenges", paid}, {"XpAwardTotal", 130}, {"PreviousLevel", 1},
                          {"CurrentLevel", 1}, {"PreviousXp", 0}, {"CurrentXp", 130}};
    return BackendOutcome<ExecuteScriptResult>(ExecuteScriptResult{"EndRound", results, std::nullopt});
  };
  CloudRoundManager rounds{host};
  ASSERT_EQ(Load(), SvcStatus::LoadSuccess);
  EnterScene("Main");
  auto start = rounds.StartNewRound();
  world.Drain();
  ASSERT_TRUE(start.IsCompletedSuccessfully() && start.Result().Online());
  Die();
  rounds.EndRound();
  world.Drain();
  const json& first = backend.ScriptRequests.back().FunctionParameter;
  EXPECT_EQ(first["DailyChallengeEpoch"], March13Midnight);
  // One death brings each tracker to 1, short of completion, so an empty array is sent.
  EXPECT_EQ(first["DailyChallenges"], json::array());
  Die();  // the second round completes all three; the answer pays the Medium one only
  paid = json::array({{{"Difficulty", 2}, {"Xp", 100}}});
  rounds.EndRound();
  world.Drain();
  EXPECT_EQ(backend.ScriptRequests.back().FunctionParameter["DailyChallenges"], json::array({1, 2, 3}));
  ASSERT_TRUE(rounds.CurrentRound()->SaveSucceeded());
  EXPECT_EQ(Settings::Store().GetInt("DailyChallenges_Reported_2"), 1);
  EXPECT_EQ(Svc::Get<DailyChallenges>().GetCompletedUnreportedChallenges(), (std::vector<std::int32_t>{1, 3}))
      << "what the answer left out goes with the next round end";
  // The next script call fails without an answer, so the payment for Easy set on the following
  // line never reaches the service, and 1 stays due for a later round end.
  backend.FailNext("ExecuteScript", {0, BackendError::TIMED_OUT, "TimedOut", "read"});
  paid = json::array({{{"Difficulty", 1}, {"Xp", 50}}});
  rounds.EndRound();
  world.Drain();
  EXPECT_EQ(Svc::Get<DailyChallenges>().GetCompletedUnreportedChallenges(), (std::vector<std::int32_t>{1, 3}))
      << "a failed round end marks nothing";
}

TEST_F(DailyChallengesTest, TitleDataTheDrawCannotUseFailsTheLoadAndSaysWhy) {
  struct Case {
    const char* name;
    json definitions;
    const char* error;
  };
  json shortMedium = testing::ChallengeDefinitions(7);
  // The Medium block spans indexes 7 to 13, so removing index 8 leaves six.
  shortMedium.erase(shortMedium.begin() + 8);
  json unknownModel = testing::ChallengeDefinitions(7);
  // Seven Easy and seven Medium definitions come first, so index 15 is the second Hard one, "h1".
  unknownModel[15]["Model"] = "StompXGoats";
  const Case cases[] = {
      {"fewer than seven of a difficulty", shortMedium, "only 6 Medium (difficulty 2) challenge definitions"},
      {"a model that is no class", unknownModel, "Failed to load challenge model StompXGoats (definition \"h1\")"},
      {"not a list", json::object(), "only 0 Easy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend.TitleData["DailyChallenges"] = c.definitions.dump();
    testing::LogCapture log;
    EXPECT_EQ(Restart(), SvcStatus::LoadFail);
    EXPECT_TRUE(log.Contains(c.error));
    EXPECT_EQ(Svc::Get<DailyChallenges>().TodaysChallenges(), nullptr);
    EXPECT_FALSE(Svc::Get<DailyChallenges>().ReadyForRounds());
  }
  backend.TitleData["DailyChallenges"] = testing::ChallengeDefinitions(7).dump();
  EXPECT_EQ(Restart(), SvcStatus::LoadSuccess) << "fixed title data loads on the next try";
}

TEST_F(DailyChallengesTest, CorruptStoredValuesNeverCostTheDay) {
  ASSERT_EQ(Load(), SvcStatus::LoadSuccess);
  EnterScene("Main");
  Die();
  // A pick the title data no longer holds, and one stored as a number: both left out today.
  Settings::Store().SetString("DailyChallenges_Selected_2", "retired");
  Settings::Store().SetInt("DailyChallenges_Selected_3", 7);
  testing::LogCapture log;
  ASSERT_EQ(Restart(), SvcStatus::LoadSuccess);
  // The stored day still matches, so the service keeps the shortened set for today and does not
  // draw replacements.
  EXPECT_EQ(Ids(), std::vector<std::string>{"e6"});
  EXPECT_EQ(Progress(), std::vector<int>{1}) << "stored progress survives";
  EXPECT_TRUE(log.Contains("today's Medium challenge \"retired\" is not in the title data"));
  // A day value of the wrong kind reads as no day: a fresh draw.
  Settings::Store().SetString("DailyChallenges_Day", "yesterday");
  ASSERT_EQ(Restart(), SvcStatus::LoadSuccess);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"e6", "m3", "h9"}));
  EXPECT_EQ(Settings::Store().GetInt("DailyChallenges_Day"), March13Midnight);
}

TEST_F(DailyChallengesTest, WithoutTheBackendSessionTheLoadFails) {
  // Queued before the load, because the login it makes fail happens while loading.
  backend.FailNext("LoginWithCustomId", {0, BackendError::TIMED_OUT, "TimedOut", "no answer"});
  testing::LogCapture log;
  EXPECT_EQ(Load(), SvcStatus::LoadFail);
  EXPECT_TRUE(log.Contains("DailyChallenges: Unable to load. Cloud startup canceled."));
  EXPECT_EQ(Svc::Get<DailyChallenges>().TodaysChallenges(), nullptr);
}

}  // namespace
}  // namespace hopscape
