// A real server pulled away in the middle of an online round: that round is not saved, the next
// one is offline with the warning shown once, and the game goes on.

#include <gtest/gtest.h>

#include <memory>

#include "backend/AnalyticsEvent.h"
#include "backend/Cloud.h"
#include "backend/CloudRoundManager.h"
#include "backend/User.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/FakeAnalyticsSink.h"
#include "platform/backend/HttpBackendClient.h"
#include "platform/engine/FakeReachability.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "progression/DailyChallenges.h"
#include "support/FakeOfflineWarningDialog.h"
#include "support/LocalBackendServer.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using WarningDialog = testing::FakeOfflineWarningDialog;

class Host : public ICloudRoundHost {
 public:
  const Template* OfflineDialogTemplate() const override { return WarningDialog::Registered(); }
  std::int32_t LastRoundTimeElapsedMS() const override { return 42'000; }
  bool RoundTimerTampered() const override { return false; }
  IRoundChallenges& RoundChallenges() const override { return Svc::Get<DailyChallenges>(); }
};

// Runs the round manager against a real local server through the HTTP client. The reachability,
// sink and client it installs are process-wide, so the destructor puts back or removes each one.
class CloudRoundManagerPulledServerTest : public testing::WorldTest {
 protected:
  CloudRoundManagerPulledServerTest()
      // The device still reports a network: only the server is gone.
      : previousReachability(Reachability::Install(std::make_unique<FakeReachability>(true))),
        sink(static_cast<FakeAnalyticsSink&>(AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>()))) {
    Settings::Install(std::make_unique<MemorySettingsStore>());
    // The same salt the server uses, since round ends are signed with it.
    Settings::Store().SetString(CloudRoundManager::SALT_KEY, testing::LocalBackendServer::SALT);
    Settings::Store().SetString(Cloud::PREF_USER_ID, "pulled-server-test");
    auto client = std::make_unique<HttpBackendClient>(HttpBackendOptions{server.Url(), 2, 5});
    // Ownership goes to `Backend`; the raw pointer is kept only for waiting on I/O and is valid
    // until the destructor installs the previous client.
    http = client.get();
    previousBackend = Backend::Install(std::move(client));
    AnalyticsEvent::ClearGlobals();
    rounds.OnApplicationPause(true);
  }
  ~CloudRoundManagerPulledServerTest() override {
    // Services go first, while the client they use is still installed.
    Svc::ShutdownAllServices();
    Backend::Install(std::move(previousBackend));
    AnalyticsSinks::RemoveAll();
    Reachability::Install(std::move(previousReachability));
  }
  // Lets the answers of the real server land until `task` is done (each wait is for I/O in flight).
  template <class T>
  void Settle(const Task<T>& task) {
    // One task can take several requests in a row: each turn waits for the answers in flight, then
    // drains the world, which can set off the next request. The cap of 100 turns makes a hang a
    // failed test.
    for (int turn = 0; turn < 100 && !task.IsCompleted(); ++turn) {
      http->WaitUntilIdle();
      world.Drain();
    }
    ASSERT_TRUE(task.IsCompleted());
  }

  // Declared first, so that it runs before the constructor asks for its address and outlives the
  // client.
  testing::LocalBackendServer server{{"RoundWallClockCheck=off"}};
  std::unique_ptr<IReachability> previousReachability;
  FakeAnalyticsSink& sink;
  HttpBackendClient* http = nullptr;
  std::unique_ptr<IBackendClient> previousBackend;
  Host host;
  CloudRoundManager rounds{host};
};

TEST_F(CloudRoundManagerPulledServerTest, TheRoundAfterAPulledServerIsOfflineWarnedOnce) {
  ASSERT_GT(server.Port(), 0);
  const Task<Round> online = rounds.StartNewRound();
  Settle(online);
  ASSERT_TRUE(online.Result().Online()) << "the server was there when the round began";

  server.Stop();
  testing::LogCapture log;
  rounds.EndRound();
  // Read after `EndRound`, because each attempt to end a round gets its own task.
  const Task<bool> end = rounds.CurrentRound()->SavingTask();
  Settle(end);
  EXPECT_FALSE(end.Result());
  EXPECT_TRUE(rounds.CurrentRound()->SaveFailed()) << "a round end that reached no server is not saved";

  const Task<Round> next = rounds.StartNewRound();
  // `Settle(next)` would not finish here: the start waits until the warning is closed. The loop
  // therefore waits for the dialog instead.
  for (int turn = 0; turn < 100 && WarningDialog::Open.empty(); ++turn) {
    http->WaitUntilIdle();
    world.Drain();
  }
  ASSERT_EQ(WarningDialog::Open.size(), 1u) << "the player is told once";
  EXPECT_NE(WarningDialog::Open.front()->Code, "(not set)");
  WarningDialog::Open.front()->Exit();
  // This step lets the closed dialog go, so the start can go on.
  world.Step();
  Settle(next);
  EXPECT_FALSE(next.Result().Online());
  EXPECT_TRUE(log.Contains("Internet connectivity error. Code: "));

  // No pause comes between the two starts, so the warning already counts as shown and this start
  // does not wait for a player.
  const Task<Round> after = rounds.StartNewRound();
  Settle(after);
  EXPECT_TRUE(WarningDialog::Open.empty()) << "not again in the same session";
  EXPECT_FALSE(after.Result().Online());
  rounds.EndRound();
  const Task<bool> offlineEnd = rounds.CurrentRound()->SavingTask();
  Settle(offlineEnd);
  EXPECT_FALSE(offlineEnd.Result());
}

}  // namespace
}  // namespace hopscape
