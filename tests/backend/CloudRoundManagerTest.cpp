/*
 * Covers round starts and ends without a usable connection: the friendly error code, the warning
 * dialog, the analytics event and the fate of the round. An offline start opens the warning at
 * once and its task completes only after the dialog has gone; when no dialog can open it completes
 * on a later turn. The flag that the warning was shown belongs to the process, not to a manager,
 * so tests that need the warning again send `OnApplicationPause(true)`. `CloseWarning` must follow
 * a start that warned, or the open dialog would reach into later checks.
 */
#include "backend/CloudRoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AnalyticsEvent.h"
#include "backend/IOfflineWarningDialog.h"
#include "progression/DailyChallenges.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/FakeAnalyticsSink.h"
#include "platform/backend/FakeBackendClient.h"
#include "platform/engine/FakeReachability.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "support/FakeOfflineWarningDialog.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using WarningDialog = testing::FakeOfflineWarningDialog;

class Host : public ICloudRoundHost {
 public:
  const Template* OfflineDialogTemplate() const override { return Dialog; }
  std::int32_t LastRoundTimeElapsedMS() const override { return ScoreMs; }
  bool RoundTimerTampered() const override { return Tampered; }
  IRoundChallenges& RoundChallenges() const override { return Svc::Get<DailyChallenges>(); }
  const Template* Dialog = nullptr;
  std::int32_t ScoreMs = 0;
  bool Tampered = false;
};

class CloudRoundManagerTest : public testing::WorldTest {
 protected:
  static void SetUpTestSuite() {
    // The builder adds nothing, so an object made from this template carries no warning component.
    Templates::Register("Tests/CloudRounds/NotADialog", [](GameObject&) {});
  }
  static const Template* Warning() { return WarningDialog::Registered(); }

  // The network is reported as gone, so a start is offline unless the test installs another
  // reachability.
  CloudRoundManagerTest()
      : previousReachability(Reachability::Install(std::make_unique<FakeReachability>(false))),
        sink(static_cast<FakeAnalyticsSink&>(AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>()))) {
    AnalyticsEvent::ClearGlobals();
    host.Dialog = Warning();
    cloud.OnApplicationPause(true);  // the warning flag lives for the process: start each test fresh
  }
  ~CloudRoundManagerTest() override {
    AnalyticsSinks::RemoveAll();
    Reachability::Install(std::move(previousReachability));
  }

  // Closes the one open warning and lets it go.
  void CloseWarning() {
    ASSERT_EQ(WarningDialog::Open.size(), 1u);
    WarningDialog::Open.front()->Exit();
    world.Step();
  }

  std::unique_ptr<IReachability> previousReachability;
  FakeAnalyticsSink& sink;
  Host host;
  CloudRoundManager cloud{host};
};

TEST_F(CloudRoundManagerTest, EveryRoundStartsOfflineAndSaysWhy) {
  struct Case {
    const char* name;
    std::optional<bool> reachable;  // none: the platform's own (desktop) reachability
    const char* code;
  };
  // The words add up: no network gives "Raccoon" and the three services not ready give "Cow
  // Unicorn Deer", four words in all, which become "Alpaca". With a network only the three service
  // words are left.
  const Case cases[] = {
      {"desktop without a backend address", std::nullopt, "Alpaca"},
      {"no network", false, "Alpaca"},
      {"network, but the login is refused", true, "Cow Unicorn Deer"},
  };
  host.Dialog = nullptr;  // no warning to close; the dialog has its own test
  // `Backend` owns the object from the next line on; the reference stays good until the previous
  // client is installed again at the end.
  auto& backend = *new FakeBackendClient();
  auto previousBackend = Backend::Install(std::unique_ptr<IBackendClient>(&backend));
  // Enough refusals for a login in each case, though the check after the loop shows that only one
  // is sent.
  for (int i = 0; i < 3; ++i) backend.FailNext("LoginWithCustomId", {500, 1500, "InternalError", "down"});
  std::string previousId;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reachability::Install(c.reachable ? std::make_unique<FakeReachability>(*c.reachable) : nullptr);
    sink.Events.clear();
    testing::LogCapture log;

    // Even a start that knows at once it is offline must not complete inside the call, so callers
    // see one order of events.
    const Task<Round> start = cloud.StartNewRound();
    EXPECT_FALSE(start.IsCompleted()) << "completes on a later turn, like every task";
    world.Drain();
    ASSERT_TRUE(start.IsCompleted());
    const Round& round = start.Result();
    EXPECT_FALSE(round.Online());
    EXPECT_EQ(round.StartLevel(), 0);
    ASSERT_NE(cloud.CurrentRound(), nullptr);
    EXPECT_EQ(cloud.CurrentRound()->ToString(), round.ToString());
    EXPECT_NE(round.ToString(), previousId) << "each start makes a new round";
    previousId = round.ToString();

    ASSERT_EQ(sink.Events.size(), 1u);
    EXPECT_EQ(sink.Events[0].Name, "Error_Cloud_StartRound");
    EXPECT_EQ(sink.Events[0].Properties, (nlohmann::ordered_json{{"error_code", c.code}, {"error_report", ""}}));
    const auto warnings = log.AtLeast(LogLevel::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), std::string("Internet connectivity error. Code: ") + c.code),
              warnings.end());
  }
  EXPECT_EQ(backend.Calls, std::vector<std::string>{"LoginWithCustomId"}) << "offline starts send nothing";
  Backend::Install(std::move(previousBackend));
}

TEST_F(CloudRoundManagerTest, FriendlyCodesJoinUpToThreeWords) {
  struct Case {
    std::vector<std::string_view> words;
    const char* code;
  };
  // Three words are the limit: none gives an empty code, and a fourth replaces the whole code with
  // "Alpaca".
  const Case cases[] = {
      {{}, ""},
      {{"Raccoon"}, "Raccoon"},
      {{"Cow", "Unicorn", "Deer"}, "Cow Unicorn Deer"},
      {{"Raccoon", "Cow", "Unicorn", "Deer"}, "Alpaca"},
  };
  for (const auto& c : cases) EXPECT_EQ(CloudRoundManager::FriendlyErrorCode(c.words), c.code);
}

TEST_F(CloudRoundManagerTest, FriendlyCodesNameTheServicesThatAreNotReady) {
  struct Case {
    std::optional<std::string_view> code;
    RoundServicesReady ready;
    const char* friendly;
  };
  const RoundServicesReady all{true, true, true};
  // The cause comes first, then one word per service not ready, in the order cloud, user,
  // challenges. So "Ewe" with only the cloud ready gives "Ewe Unicorn Deer", and "Raccoon" with
  // none ready makes four words and so "Alpaca".
  const Case cases[] = {
      {"Raccoon", all, "Raccoon"},
      {"Raccoon", {}, "Alpaca"},
      {std::nullopt, {}, "Cow Unicorn Deer"},
      {std::nullopt, {true, false, true}, "Unicorn"},
      {"Sheep", {false, true, true}, "Sheep Cow"},
      {"Ewe", {true, false, false}, "Ewe Unicorn Deer"},
      {std::nullopt, all, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CloudRoundManager::GenerateFriendlyErrorCode(c.code, c.ready), c.friendly)
        << c.code.value_or("(none)") << " " << c.ready.Cloud << c.ready.User << c.ready.DailyChallenges;
}

TEST_F(CloudRoundManagerTest, TheWarningShowsOncePerForegroundPeriod) {
  const Task<Round> first = cloud.StartNewRound();
  // No turn has passed yet: the dialog opens within the call itself.
  ASSERT_EQ(WarningDialog::Open.size(), 1u);
  EXPECT_EQ(WarningDialog::Open.front()->Code, "Alpaca");
  world.Frames(10);
  EXPECT_FALSE(first.IsCompleted()) << "the round waits while the warning is open";
  CloseWarning();
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result().Id(), cloud.CurrentRound()->Id());

  struct Step {
    const char* name;
    std::optional<bool> pauseBefore;
    bool warns;
  };
  // The steps share one flag and must run in this order. A resume does not clear it, going to the
  // background does, and the warning that follows sets it again.
  const Step steps[] = {
      {"same period", std::nullopt, false},
      {"back from a resume only", false, false},
      {"after going to the background", true, true},
      {"right after that warning", std::nullopt, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.pauseBefore) cloud.OnApplicationPause(*s.pauseBefore);
    const Task<Round> start = cloud.StartNewRound();
    EXPECT_EQ(WarningDialog::Open.size(), s.warns ? 1u : 0u);
    if (s.warns) CloseWarning();
    world.Drain();
    EXPECT_TRUE(start.IsCompleted());
  }
  EXPECT_EQ(sink.Events.size(), 5u) << "every offline start is reported, warned or not";
}

TEST_F(CloudRoundManagerTest, WithoutAUsableDialogTheRoundStartsUnwarned) {
  struct Case {
    const char* name;
    const Template* dialog;
    const char* logged;
  };
  const Case cases[] = {
      {"no template", nullptr, "no offline dialog template"},
      {"template without the warning", Templates::Find("Tests/CloudRounds/NotADialog"), "has no offline warning on it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::LogCapture log;
    host.Dialog = c.dialog;
    // Counted beforehand, so an object made from the template without a warning and left behind
    // would show.
    const std::size_t objectsBefore = world.Scenes().GetActiveScene()->RootCount();
    const Task<Round> start = cloud.StartNewRound();
    world.Step();
    EXPECT_TRUE(start.IsCompleted());
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(world.Scenes().GetActiveScene()->RootCount(), objectsBefore) << "nothing is left on screen";

    host.Dialog = Warning();
    // A start that showed nothing must leave the flag unset. Repeating with a usable dialog proves
    // it, as no pause comes between the two.
    cloud.StartNewRound();
    EXPECT_EQ(WarningDialog::Open.size(), 1u) << "no warning was seen, so the next offline round warns";
    CloseWarning();
    // The dialog just closed set the flag, so it is cleared for the next case.
    cloud.OnApplicationPause(true);
  }
}

TEST_F(CloudRoundManagerTest, AWarningTakenAwayUnclosedStillStartsTheRound) {
  const Task<Round> start = cloud.StartNewRound();
  ASSERT_EQ(WarningDialog::Open.size(), 1u);
  // Destroyed without `Exit`, so the start has to notice that the dialog is gone rather than wait
  // for it to be closed.
  Object::Destroy(&WarningDialog::Open.front()->GetGameObject());  // its scene went away
  world.Step();
  world.Drain();
  ASSERT_TRUE(start.IsCompleted());
  EXPECT_FALSE(start.Result().Online());

  cloud.StartNewRound();
  EXPECT_EQ(WarningDialog::Open.size(), 1u) << "the player never closed it, so it comes again";
  CloseWarning();
}

TEST_F(CloudRoundManagerTest, ARoundStartOutlivesItsManager) {
  auto manager = std::make_unique<CloudRoundManager>(host);
  const Task<Round> start = manager->StartNewRound();
  // Read while the manager exists; the start must then finish with its own hold on the round.
  const std::string id = manager->CurrentRound()->Id();
  manager.reset();  // the stage was unloaded while the warning was up
  CloseWarning();
  ASSERT_TRUE(start.IsCompleted());
  EXPECT_EQ(start.Result().Id(), id);
}

TEST_F(CloudRoundManagerTest, AnOfflineRoundEndFailsAtOnceEveryTime) {
  cloud.StartNewRound();
  CloseWarning();
  const std::string id = cloud.CurrentRound()->Id();

  for (const char* attempt : {"round end", "retry"}) {
    SCOPED_TRACE(attempt);
    // Taken ahead of the call, so the two tasks can be compared: a retry must not hand back the
    // failed task of the attempt before.
    const Task<bool> before = cloud.CurrentRound()->SavingTask();
    cloud.EndRound();
    const Round& round = *cloud.CurrentRound();
    EXPECT_TRUE(round.Ended());
    EXPECT_TRUE(round.SaveFailed());
    EXPECT_FALSE(round.SaveSucceeded());
    EXPECT_EQ(round.Id(), id);
    const Task<bool> saving = round.SavingTask();
    EXPECT_FALSE(saving == before) << "each attempt has its own task";
    // No drain comes before this: without a server to ask, the failure is known when `EndRound`
    // returns.
    ASSERT_TRUE(saving.IsCompleted());
    EXPECT_FALSE(saving.Result());
  }
}

// No round is made up to hold the end, so the current round stays null.
TEST_F(CloudRoundManagerTest, EndingBeforeAnyRoundOnlyWarns) {
  testing::LogCapture log;
  cloud.EndRound();
  EXPECT_EQ(cloud.CurrentRound(), nullptr);
  EXPECT_TRUE(log.Contains("EndRound before any round started"));
}

}  // namespace
}  // namespace hopscape
