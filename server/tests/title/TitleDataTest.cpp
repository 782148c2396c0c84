// Title data checked at start: a bad file is named with its key and the problem.

#include <gtest/gtest.h>

#include <fstream>

#include "support/StoreFactories.h"
#include "title/TitleData.h"

namespace hopscape::server::testing {
namespace {

// Loads title data from a folder holding one JSON file per key: first the sample folder as it
// stands, then fresh copies of it with one file spoiled. The good load pins the parsed tables and
// the stored text. Each spoiled load must throw a TitleDataError, whose message is searched for
// the key and the problem.
const std::filesystem::path BASIC = std::filesystem::path(HOPSCAPE_SERVER_TEST_DATA) / "title-basic";

TEST(TitleDataTest, LoadsTheTablesAndServesStringsAsText) {
  const TitleData data = TitleData::Load(BASIC, TitleDataChecks::Default());
  EXPECT_EQ(data.SeasonName, "Test Season");
  EXPECT_EQ(data.Values.at("CurrentSeason"), "Test Season");
  EXPECT_EQ(data.ChallengeRewards.ForDifficulty(3), 80);
  EXPECT_EQ(data.ChallengeRewards.Bonus(), 100);
  EXPECT_EQ(data.Levels.LevelForXp(0), 1);
  // A level starts exactly at its XP: 99 is still level 1, 100 is already level 2.
  EXPECT_EQ(data.Levels.LevelForXp(99), 1);
  EXPECT_EQ(data.Levels.LevelForXp(100), 2);
  EXPECT_EQ(data.Levels.LevelForXp(1'000'000), 4);
}

TEST(TitleDataTest, BadFilesStopTheLoadNamingFileKeyAndProblem) {
  struct Case {
    const char* Key;
    const char* Content;  // nullptr: the file is removed
    const char* Problem;
  };
  // Problem is matched as a substring, so rewording an error message can fail a row here. Equal XP
  // counts as not rising: 0 then 0 is refused.
  const std::vector<Case> cases{
      {"LevelProgression", R"({"a": {"Level": 1, "XP": 0}, "b": {"Level": 3, "XP": 10}})", "consecutive"},
      {"LevelProgression", R"({"a": {"Level": 1, "XP": 0}, "b": {"Level": 2, "XP": 0}})", "XP must rise"},
      {"LevelProgression", R"({"a": {"Level": 1, "XP": "0"}})", "\"XP\""},
      {"LevelProgression", "{", "not valid JSON"},
      {"CurrentSeason", R"({"Name": "S"})", "JSON string"},
      {"CurrentSeason", R"("")", "1 to 64"},
      {"DailyChallengeRewards", R"({"1": 1, "2": 2, "3": 3})", "missing \"Bonus\""},
      {"DailyChallengeRewards", R"({"1": 1, "2": 2, "3": -3, "Bonus": 4})", "\"3\""},
      {"DailyChallenges", R"({"Id": "x"})", "array"},
      {"DailyChallenges", R"([1])", "definition 0"},
      {"DailyChallenges", R"([{"Id": "x", "Difficulty": 1, "Model": "KillXPeas"}])", "is not a challenge model"},
      {"ShopCategories", R"(5)", "must be an array of shop categories"},
      {"ShopCategories", nullptr, "missing"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    std::filesystem::copy(BASIC, folder.Path(), std::filesystem::copy_options::recursive);
    const auto file = folder.Path() / (std::string(c.Key) + ".json");
    if (c.Content) {
      // The temporary stream closes at the end of this statement, so the content is on disk before
      // Load reads it.
      std::ofstream(file) << c.Content;
    } else {
      std::filesystem::remove(file);
    }
    try {
      TitleData::Load(folder.Path(), TitleDataChecks::Default());
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.Key << " " << (c.Content ? c.Content : "(removed)") << " loaded";
    } catch (const TitleDataError& error) {
      const std::string message = error.what();
      // The quotes belong to the search, so the key inside the file's path cannot satisfy it.
      EXPECT_NE(message.find(std::string("\"") + c.Key + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(c.Problem), std::string::npos) << message;
      if (c.Content) {
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
      }
    }
  }
}

}  // namespace
}  // namespace hopscape::server::testing
