/*
 * Checks how settings are opened from a folder, overridden with KEY=VALUE strings and refused when
 * they are bad. The first Open creates the secrets and later ones on that folder read them back,
 * so the order of calls matters in the first test.
 */
#include "settings/ServerSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/StoreFactories.h"

namespace hopscape::server {
namespace {

TEST(ServerSettingsTest, SecretsAreMadeOnceAndNeverDescribed) {
  testing::TempFolder folder;
  const ServerSettings first = ServerSettings::Open(folder.Path(), {});
  EXPECT_EQ(first.RoundSignatureSalt.size(), 19u);
  EXPECT_GE(first.SessionKey.size(), 32u);
  // The override holds for this one object: the next Open without it gives 50 again, so 70 was not
  // saved.
  const ServerSettings second = ServerSettings::Open(folder.Path(), {"XpFirstRoundOfDay=70"});
  EXPECT_EQ(second.RoundSignatureSalt, first.RoundSignatureSalt);
  EXPECT_EQ(second.SessionKey, first.SessionKey);
  EXPECT_EQ(second.XpFirstRoundOfDay, 70);
  EXPECT_EQ(ServerSettings::Open(folder.Path(), {}).XpFirstRoundOfDay, 50);

  const std::string described = second.Describe();
  EXPECT_EQ(described.find(second.RoundSignatureSalt), std::string::npos);
  EXPECT_EQ(described.find(second.SessionKey), std::string::npos);
  EXPECT_NE(described.find("XpFirstRoundOfDay=70"), std::string::npos);
}

TEST(ServerSettingsTest, BadSettingsAreRefusedByName) {
  struct Case {
    std::string Override;
    const char* Named;
  };
  // Each message must name the setting at fault, or the expected form when there is no usable key.
  // "12x" starts with a valid number, so the whole text has to be parsed; 10 is a number but too
  // small.
  const std::vector<Case> cases{
      {"NoSuchSetting=1", "NoSuchSetting"},
      {"RoundSignatureSalt=short", "RoundSignatureSalt"},
      {"SessionKey=tooshort", "SessionKey"},
      {"RoundWallClockCheck=maybe", "RoundWallClockCheck"},
      {"MaxBodyBytes=12x", "MaxBodyBytes"},
      {"MaxBodyBytes=10", "MaxBodyBytes"},
      {"AccountRequestsPerSecond=0", "AccountRequestsPerSecond"},
      {"=5", "KEY=VALUE"},
      {"Threads", "KEY=VALUE"},
  };
  for (const Case& c : cases) {
    try {
      ServerSettings::InMemory({c.Override});
      ADD_FAILURE() << c.Override << " was accepted";
    } catch (const SettingsError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Named), std::string::npos) << error.what();
    }
  }
  testing::TempFolder folder;
  std::ofstream(folder.Path() / ServerSettings::FILE_NAME) << R"({"MaxBodyBytes": 4096})";
  // The file has the number 4096 where the string "4096" is required.
  EXPECT_THROW(ServerSettings::Open(folder.Path(), {}), SettingsError);  // values are strings in the file
}

}  // namespace
}  // namespace hopscape::server
