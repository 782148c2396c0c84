// End to end: two data folders (two computers) and one real server on loopback. The first signs
// in with its device identity and plays a round; the second, given the same identity, signs in,
// is offered the first one's account in the link dialog, goes back to it, and after the restart
// plays on the first one's account with its level and best score.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "backend/Cloud.h"
#include "backend/CloudRoundManager.h"
#include "progression/DailyChallenges.h"
#include "backend/User.h"
#include "content/CoreScenes.h"
#include "content/DialogTemplates.h"
#include "content/SocialTemplates.h"
#include "platform/backend/HttpBackendClient.h"
#include "platform/engine/FakeReachability.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SqliteSettingsStore.h"
#include "platform/social/DesktopSocialService.h"
#include "platform/ui/Button.h"
#include "progression/StatTracker.h"
#include "social/VodiVizavi.h"
#include "support/LocalBackendServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "ui/AccountLinkDialog.h"
#include "ui/OptionGroup.h"
#include "ui/SocialDialogs.h"

namespace hopscape {
namespace {

std::string Lines(const testing::LogCapture& log) {
  std::string out;
  for (const auto& entry : log.Entries()) out += entry.Message + "\n";
  return out;
}

class Host : public ICloudRoundHost {
 public:
  const Template* OfflineDialogTemplate() const override { return nullptr; }
  std::int32_t LastRoundTimeElapsedMS() const override { return 61400; }
  bool RoundTimerTampered() const override { return false; }
  IRoundChallenges& RoundChallenges() const override { return Svc::Get<DailyChallenges>(); }
};

// One computer: its own engine, settings in its own data folder, a client of the server and the
// desktop's social service. One at a time: the services are the process's.
class Computer {
 public:
  Computer(const std::filesystem::path& data, const std::string& url) {
    World::Scope use(world.Engine());
    Settings::Install(std::make_unique<SqliteSettingsStore>(data));
    Settings::Store().SetString(CloudRoundManager::SALT_KEY, testing::LocalBackendServer::SALT);
    HttpBackendOptions options;
    options.BaseUrl = url;
    previousBackend = Backend::Install(std::make_unique<HttpBackendClient>(options));
    previousReachability = Reachability::Install(std::make_unique<FakeReachability>(true));
    previousSocial = Social::Install(std::make_unique<DesktopSocialService>());
  }
  ~Computer() {
    World::Scope use(world.Engine());
    Svc::ShutdownAllServices();
    Social::Install(std::move(previousSocial));
    Reachability::Install(std::move(previousReachability));
    Backend::Install(std::move(previousBackend));
  }
  /// Runs frames until `done` (the server answers on its own time), for at most 30 s.
  bool Until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      world.Step();
      world.Drain();
      std::this_thread::yield();
    }
    return true;
  }
  testing::TestWorld world;

 private:
  std::unique_ptr<IBackendClient> previousBackend;
  std::unique_ptr<IReachability> previousReachability;
  std::unique_ptr<ISocialService> previousSocial;
};

TEST(SocialRecoveryEndToEndTest, TheSecondComputerGoesBackToTheFirstOnesAccount) {
  testing::LocalBackendServer server({"RoundWallClockCheck=off"});
  ASSERT_GT(server.Port(), 0);
  testing::TempDir folders;
  std::string deviceId, firstCustomId, firstPlayerId;
  int firstLevel = 0, firstBest = 0;

  {
    Computer first(folders.Path() / "first", server.Url());
    World::Scope use(first.world.Engine());
    auto signIn = Svc::Get<VodiVizavi>().UserTriggeredSocialAuth();
    ASSERT_TRUE(first.Until([&] { return signIn.IsCompleted(); }));
    ASSERT_EQ(signIn.Result(), SigninResult::SignedIn);

    testing::LogCapture log;
    Host host;
    CloudRoundManager rounds{host};
    auto round = rounds.StartNewRound();
    ASSERT_TRUE(first.Until([&] { return round.IsCompleted(); }));
    ASSERT_TRUE(round.Result().Online());
    rounds.EndRound();
    ASSERT_TRUE(first.Until([&] { return log.Contains("Client successfully ended round in cloud."); }));

    auto reload = Svc::Get<User>().ForceReload();
    ASSERT_TRUE(first.Until([&] { return reload.IsCompleted(); }));
    firstLevel = Svc::Get<User>().ReadOnlyData()->Level;
    firstBest = Svc::Get<User>().ReadOnlyData()->HighScoreSeconds;
    EXPECT_EQ(firstBest, 61);
    deviceId = Settings::Store().GetString(DesktopSocialService::PREF_DEVICE_ID);
    firstCustomId = Svc::Get<Cloud>().UserId();
    firstPlayerId = Svc::Get<Cloud>().BackendPlayerId();
    ASSERT_FALSE(deviceId.empty());
  }

  Computer second(folders.Path() / "second", server.Url());
  World::Scope use(second.world.Engine());
  content::RegisterCoreScenes();
  content::RegisterDialogTemplates();
  content::RegisterSocialTemplates();
  SceneManager::Register("Menu", [](Scene&) { GameObject::Create("MenuRoot"); });
  const SocialDialogs dialogs;
  VodiVizavi::Dialogs = &dialogs;
  // The same identity on this computer.
  Settings::Store().SetString(DesktopSocialService::PREF_DEVICE_ID, deviceId);

  testing::LogCapture log;
  auto signIn = Svc::Get<VodiVizavi>().UserTriggeredSocialAuth();
  AccountLinkDialog* dialog = nullptr;
  ASSERT_TRUE(second.Until([&] {
    auto found = Object::FindObjectsOfType<AccountLinkDialog>();
    dialog = found.empty() ? nullptr : found.front();
    return dialog != nullptr || signIn.IsCompleted();
  }));
  ASSERT_NE(dialog, nullptr) << "the link dialog opens";
  EXPECT_NE(Svc::Get<Cloud>().BackendPlayerId(), firstPlayerId);
  dialog->MultiChoice->Select(*dialog->OldAccountButton);
  dialog->Button_Confirm();
  ASSERT_TRUE(second.Until([&] { return signIn.IsCompleted(); }));
  EXPECT_EQ(signIn.Result(), SigninResult::AccountRecovered) << Lines(log);

  // The restart: the menu comes back, logged into the first computer's account.
  ASSERT_TRUE(second.Until([&] {
    return second.world.Scenes().GetSceneByName("Menu") && Svc::Exists<User>() && Svc::Get<User>().AsyncReadyForUse();
  }));
  EXPECT_EQ(Settings::Store().GetString(Cloud::PREF_USER_ID), firstCustomId);
  EXPECT_EQ(Svc::Get<Cloud>().BackendPlayerId(), firstPlayerId);
  EXPECT_EQ(Svc::Get<User>().ReadOnlyData()->Level, firstLevel);
  EXPECT_EQ(Svc::Get<User>().ReadOnlyData()->HighScoreSeconds, firstBest);
  EXPECT_EQ(StatTracker::GetInt(StatTracker::BEST_TIME_SECONDS, 0), firstBest);
  VodiVizavi::Dialogs = nullptr;
}

}  // namespace
}  // namespace hopscape
