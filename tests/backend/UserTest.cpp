/*
 * Checks the signed-in player's data: how stored strings become numbers, what the login asks for,
 * and how later changes reach the local copy. The plain record test needs no backend; the others
 * use a fixture whose Loaded() logs in to a seeded account and hands back the service. Tests that
 * expect a log line open the capture before the call that writes it.
 */
#include "backend/User.h"

#include <gtest/gtest.h>

#include "backend/Cloud.h"
#include "support/BackendStage.h"
#include "support/LogCapture.h"

namespace hopscape {
namespace {

// A value counts only if its whole text is a number that fits 32 bits; otherwise the default
// stays, 1 for the level and 0 for the rest. So "12x", " 5" and 99999999999 all give 0. Seconds
// are the milliseconds cut down, not rounded: 61999 gives 61.
TEST(UserReadOnlyDataTest, ValuesParseOrKeepTheirDefaults) {
  struct Case {
    std::map<std::string, std::string> values;
    std::int32_t level, xp, ms, seconds;
  };
  const Case cases[] = {
      {{}, 1, 0, 0, 0},
      {{{"Level", "4"}, {"XP", "520"}, {"LastHighScoreMS", "61999"}}, 4, 520, 61999, 61},
      {{{"Level", "four"}, {"XP", "12x"}, {"LastHighScoreMS", "99999999999"}}, 1, 0, 0, 0},
      {{{"Level", ""}, {"XP", " 5"}, {"LastHighScoreMS", "-0"}}, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::map<std::string, UserDataRecord> data;
    for (const auto& [key, value] : c.values) data[key].Value = value;
    const UserReadOnlyData record(data);
    EXPECT_EQ(record.Level, c.level);
    EXPECT_EQ(record.Xp, c.xp);
    EXPECT_EQ(record.HighScoreMS, c.ms);
    EXPECT_EQ(record.HighScoreSeconds, c.seconds);
  }
  UserReadOnlyData record;
  // The way back from seconds has no fraction to restore, so 61 becomes exactly 61000 ms.
  record.SetHighScoreSeconds(61);
  EXPECT_EQ(record.HighScoreMS, 61000);
}

class UserTest : public testing::BackendStage {
 protected:
  UserTest() {
    Settings::Store().SetString(Cloud::PREF_USER_ID, "device-1");
    backend.AddAccount("device-1", "p-1").ReadOnlyData = {{"Level", "2"}, {"XP", "150"}, {"LastHighScoreMS", "40000"}};
  }
  User& Loaded() {
    auto load = Svc::Get<User>().Load();
    world.Drain();
    EXPECT_EQ(load.Result(), SvcStatus::LoadSuccess);
    return Svc::Get<User>();
  }
};

TEST_F(UserTest, TheLoginAsksForExactlyTheProfilesParts) {
  Loaded();
  // The whole JSON is compared, so a part requested in addition fails the test just as a missing
  // one does.
  const auto& asked = backend.CustomIdLogins.at(0).InfoRequestParameters.value();
  EXPECT_EQ(BackendWire::ToJson(asked), nlohmann::json::parse(R"({"GetUserReadOnlyData": true,
      "UserReadOnlyDataKeys": ["Level", "XP", "LastHighScoreMS"], "GetPlayerProfile": true,
      "ProfileConstraints": {"ShowCreated": true, "ShowDisplayName": true, "ShowLastLogin": true,
      "ShowLinkedAccounts": true}, "GetPlayerStatistics": true, "GetUserInventory": true})"));
}

TEST_F(UserTest, ThePrefetchedInventoryIsHandedOutOnce) {
  User& user = Loaded();
  EXPECT_TRUE(user.HasPrefetchedInventory());
  // Taking the inventory empties the slot: the second call gets nothing, and a caller that needs
  // it again must keep the first answer.
  EXPECT_TRUE(user.GetPrefetchedInventory());
  EXPECT_FALSE(user.GetPrefetchedInventory());
  EXPECT_FALSE(user.HasPrefetchedInventory());
}

TEST_F(UserTest, RoundEndsAndHighScoresUpdateTheLocalCopy) {
  User& user = Loaded();
  // The arguments are XP first, then level: 260 and 3 replace the seeded 150 and 2.
  user.UpdateReadOnlyData(260, 3);
  world.Drain();
  EXPECT_EQ(user.ReadOnlyData()->Level, 3);
  EXPECT_EQ(user.ReadOnlyData()->Xp, 260);
  EXPECT_EQ(user.ReadOnlyData()->HighScoreMS, 40000) << "the best score is not the round end's to change";
  // No drain follows: the local high score must change within the call itself, seconds and
  // milliseconds together.
  user.UpdateLocalHighScoreSeconds(61);
  EXPECT_EQ(user.ReadOnlyData()->HighScoreSeconds, 61);
  EXPECT_EQ(user.ReadOnlyData()->HighScoreMS, 61000);
}

TEST_F(UserTest, ADisplayNameChangeIsCopiedOnlyWhenTheBackendTookIt) {
  User& user = Loaded();
  testing::LogCapture log;
  // A refusal is a normal false result, not a failed task, and it leaves its reason in the log.
  auto refused = user.SetDisplayName("x");
  world.Drain();
  EXPECT_FALSE(refused.Result());
  EXPECT_TRUE(log.Contains("Failed to change display name"));
  auto taken = user.SetDisplayName("Moon Nanny");
  world.Drain();
  EXPECT_TRUE(taken.Result());
  EXPECT_EQ(user.Profile()->DisplayName, "Moon Nanny");
  EXPECT_TRUE(log.Contains("Display name changed"));
}

TEST_F(UserTest, ARefusedInfoRequestFailsTheLoadWithTheReport) {
  Settings::Store().SetString(Cloud::PREF_USER_ID, "brand-new");  // a new account: no cached info
  // The four fields given here are HTTP status, error code, name and message; the report expected
  // below arranges them as name, code, status, message.
  backend.FailNext("GetPlayerCombinedInfo", {500, 1500, "InternalError", "store down"});
  testing::LogCapture log;
  auto load = Svc::Get<User>().Load();
  world.Drain();
  EXPECT_EQ(load.Result(), SvcStatus::LoadFail);
  EXPECT_TRUE(log.Contains("InternalError (code 1500, HTTP 500): store down"));
}

}  // namespace
}  // namespace hopscape
