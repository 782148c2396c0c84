/*
 * Checks how the cloud service logs in and loads, and how the user service builds on it, against a
 * fake backend. `LoadAll` runs the startup, drains the world and returns the result both services
 * must share. A new device goes through creating the account, naming it, recording the platform,
 * reading title data and asking for the profile; a known device takes its profile from the login's
 * answer. A failed load is not final: calling `LoadAll` again starts a new one.
 */
#include "backend/Cloud.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "backend/CloudStartup.h"
#include "backend/User.h"
#include "platform/engine/AppInfo.h"
#include "support/BackendStage.h"
#include "support/LogCapture.h"

namespace hopscape {
namespace {

class CloudTest : public testing::BackendStage {
 protected:
  // The generator is a static hook, so the destructor clears it to keep the fixed name out of
  // other tests.
  CloudTest() { Cloud::NameGenerator = [] { return std::string("Lunar Billy"); }; }
  ~CloudTest() override { Cloud::NameGenerator = nullptr; }

  SvcStatus LoadAll() {
    CloudStartup::Startup();
    world.Drain();
    const Task<SvcStatus> user = Svc::Get<User>().AsyncGetLoadTask();
    EXPECT_TRUE(user.IsCompleted());
    // The user load depends on the cloud load, so with the user finished the cloud result can be
    // read.
    EXPECT_EQ(Svc::Get<Cloud>().AsyncGetLoadTask().Result(), user.Result());
    return user.Result();
  }
};

TEST_F(CloudTest, AFirstRunMakesTheAccountNamesItRecordsThePlatformThenReadsTitleData) {
  testing::LogCapture log;
  ASSERT_EQ(LoadAll(), SvcStatus::LoadSuccess);
  const std::string id = Settings::Store().GetString(Cloud::PREF_USER_ID);
  EXPECT_EQ(id.size(), 36u);
  ASSERT_EQ(backend.CustomIdLogins.size(), 1u);
  EXPECT_EQ(backend.CustomIdLogins[0].CustomId, id);
  EXPECT_TRUE(backend.CustomIdLogins[0].CreateAccount);
  EXPECT_EQ(backend.Calls, (std::vector<std::string>{"LoginWithCustomId", "UpdateDisplayName", "UpdateUserData",
                                                     "GetTitleData", "GetPlayerCombinedInfo"}))
      << "the profile asks for its own info: the login's was read before the name was set";
  EXPECT_EQ(backend.TitleDataRequests[0].Keys, Cloud::StartupTitleDataKeys);
  EXPECT_EQ(backend.UserDataUpdates[0].Data, (std::map<std::string, std::string>{{"Platform", AppInfo::PlatformName()}}));

  const Cloud& cloud = Svc::Get<Cloud>();
  EXPECT_TRUE(cloud.NewlyCreatedUser());
  EXPECT_EQ(cloud.BackendPlayerId(), backend.Current()->PlayerId);
  EXPECT_EQ(sink.Profile["backendPlayerId"], backend.Current()->PlayerId);
  EXPECT_EQ(cloud.RawTitleData().at("CurrentSeason"), "Spring");
  EXPECT_EQ(cloud.DailyChallengeRewards()["Bonus"], 100);
  EXPECT_EQ(Svc::Get<User>().Profile()->DisplayName, "Lunar Billy");
  EXPECT_TRUE(log.Contains("Starting Cloud service"));
  EXPECT_TRUE(log.Contains("Cloud::OnLoginSuccess"));
  EXPECT_FALSE(log.Contains(id)) << "the custom id is never logged";
}

TEST_F(CloudTest, AnEmptyStoredIdIsMadeAfresh) {
  Settings::Store().SetString(Cloud::PREF_USER_ID, "");
  const std::string id = Svc::Get<Cloud>().UserId();
  EXPECT_EQ(id.size(), 36u);
  // The new id is stored at once, so the next call finds it and the device keeps one account.
  EXPECT_EQ(Settings::Store().GetString(Cloud::PREF_USER_ID), id);
  EXPECT_EQ(Svc::Get<Cloud>().UserId(), id) << "made once";
}

TEST_F(CloudTest, AReturningDeviceServesTheProfileFromTheLoginsInfoOnce) {
  Settings::Store().SetString(Cloud::PREF_USER_ID, "returning-device");
  // The account exists before the login, so no name is made and the login's own info can serve as
  // the profile.
  auto& account = backend.AddAccount("returning-device", "p-7");
  account.DisplayName = "Old Goat";
  account.ReadOnlyData = {{"Level", "3"}, {"XP", "260"}};
  ASSERT_EQ(LoadAll(), SvcStatus::LoadSuccess);
  EXPECT_FALSE(Svc::Get<Cloud>().NewlyCreatedUser());
  EXPECT_TRUE(backend.InfoRequests.empty());
  EXPECT_TRUE(backend.DisplayNameUpdates.empty());
  EXPECT_EQ(Svc::Get<User>().ReadOnlyData()->Level, 3);
  EXPECT_EQ(Svc::Get<User>().Profile()->DisplayName, "Old Goat");
  EXPECT_FALSE(Svc::Get<Cloud>().GetCachedPlayerInfoResult()) << "handed out once, to the profile";
}

TEST_F(CloudTest, TheSeasonReadsSeasonBeforeTheTitleData) {
  // Nothing has been loaded yet, so this is the default the service starts with.
  EXPECT_EQ(Svc::Get<Cloud>().RawTitleData(), (std::map<std::string, std::string>{{"CurrentSeason", "Season"}}));
}

TEST_F(CloudTest, OfflineTheLoadFailsAtOnceWithoutTrafficAndTheNextLoadLogsIn) {
  reachability.Reachable = false;
  testing::LogCapture log;
  EXPECT_EQ(LoadAll(), SvcStatus::LoadFail);
  EXPECT_TRUE(backend.Calls.empty());
  EXPECT_TRUE(log.Contains("User: unable to load. Cloud startup failed."));
  // No login was tried, so the log must not claim that one failed.
  EXPECT_FALSE(log.Contains("Cloud: login failed"));
  reachability.Reachable = true;
  EXPECT_EQ(LoadAll(), SvcStatus::LoadSuccess);
}

TEST_F(CloudTest, ALoadEndsFailedWhenTheTitleDataIsRefusedOrIncomplete) {
  struct Case {
    const char* name;
    bool refuse;
    const char* drop;  // a title-data key the backend lacks
    const char* line;
  };
  const Case cases[] = {{"refused", true, nullptr, "Unable to retrieve LevelProgression"},
                        {"no level table", false, "LevelProgression", "\"LevelProgression\" is missing"},
                        {"no challenges", false, "DailyChallenges", "\"DailyChallenges\" is missing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case spoils one thing only, so the full title data is kept here and put back after the
    // load.
    auto titleData = backend.TitleData;
    // `drop` is null in the refused case, and a null pointer must not be turned into a key.
    if (c.drop) backend.TitleData.erase(c.drop);
    // Used up by this case's load, so the final load gets its title data.
    if (c.refuse) backend.FailNext("GetTitleData", {500, 1500, "InternalError", "store down"});
    testing::LogCapture log;
    EXPECT_EQ(LoadAll(), SvcStatus::LoadFail);
    EXPECT_TRUE(log.Contains(c.line));
    backend.TitleData = titleData;
  }
  EXPECT_EQ(LoadAll(), SvcStatus::LoadSuccess) << "the next load tries again";
}

TEST_F(CloudTest, ARefusedLoginWarnsWithTheBackendsReport) {
  // The first two numbers are the HTTP status and the backend's own code; the report prints them
  // the other way round, as code 1199 and HTTP 429.
  backend.FailNext("LoginWithCustomId", {429, 1199, "TooManyRequests", "slow down", 3});
  testing::LogCapture log;
  EXPECT_EQ(LoadAll(), SvcStatus::LoadFail);
  EXPECT_TRUE(log.Contains("TooManyRequests (code 1199, HTTP 429): slow down"));
}

}  // namespace
}  // namespace hopscape
