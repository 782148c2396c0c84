// The title data we ship: each file parses, passes the server's checks, and keeps the shapes and
// the pacing the game relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "title/ChallengeDefinitionsCheck.h"

namespace hopscape::server {
namespace {

using nlohmann::json;

std::filesystem::path TitleDataDir() {
#ifdef HOPSCAPE_TITLE_DATA_DIR
  return HOPSCAPE_TITLE_DATA_DIR;
#else
  return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "title-data";
#endif
}

// The value of a title-data key, or null after a test failure naming the file.
json Load(const std::string& key) {
  const std::filesystem::path path = TitleDataDir() / (key + ".json");
  std::ifstream file(path);
  if (!file) {
    ADD_FAILURE() << "cannot open " << path;
    return nullptr;
  }
  json value = json::parse(file, nullptr, false);
  if (value.is_discarded()) {
    ADD_FAILURE() << path << " is not JSON";
    return nullptr;
  }
  return value;
}

bool IsInt32(const json& value) {
  return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
         value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
}

struct Level {
  int Number;
  int Xp;
};

// The rows of "LevelProgression" sorted by level, after checking each row's shape.
std::vector<Level> LoadLevels() {
  const json value = Load("LevelProgression");
  std::vector<Level> levels;
  if (!value.is_object()) {
    ADD_FAILURE() << "LevelProgression must be an object of level rows";
    return levels;
  }
  for (const auto& [name, row] : value.items()) {
    const bool shaped = row.is_object() && row.size() == 3 && IsInt32(row.value("Level", json())) &&
                        IsInt32(row.value("XP", json())) && row.value("Rewards", json()).is_array();
    EXPECT_TRUE(shaped) << "row " << name << ": " << row.dump();
    if (!shaped) continue;
    for (const json& reward : row["Rewards"]) EXPECT_TRUE(reward.is_string()) << "row " << name;
    levels.push_back({row["Level"].get<int>(), row["XP"].get<int>()});
  }
  std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.Number < b.Number; });
  return levels;
}

std::int64_t Reward(const json& rewards, const char* key) { return rewards.value(key, std::int64_t{0}); }

TEST(TitleDataFiles, DailyChallengesPassTheCheck) {
  EXPECT_EQ(CheckDailyChallenges(Load("DailyChallenges")), std::vector<std::string>{});
}

TEST(TitleDataFiles, ShopCategoriesPassTheCheck) {
  EXPECT_EQ(CheckShopCategories(Load("ShopCategories")), std::vector<std::string>{});
}

TEST(TitleDataFiles, DailyChallengesUseEveryModel) {
  std::set<std::string> used;
  for (const json& definition : Load("DailyChallenges")) used.insert(definition.value("Model", ""));
  for (const std::string_view model : ChallengeModelNames())
    EXPECT_EQ(used.count(std::string(model)), 1u) << model << " has no definition";
}

TEST(TitleDataFiles, LevelsRunFromOneAtNoXpWithRisingXp) {
  const std::vector<Level> levels = LoadLevels();
  ASSERT_GE(levels.size(), 2u);
  EXPECT_EQ(levels.front().Number, 1);
  EXPECT_EQ(levels.front().Xp, 0) << "a new player starts at level 1";
  for (std::size_t i = 1; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].Number, levels[i - 1].Number + 1) << "after level " << levels[i - 1].Number;
    EXPECT_GT(levels[i].Xp, levels[i - 1].Xp) << "level " << levels[i].Number;
  }
}

TEST(TitleDataFiles, RewardsAreWholeAndPositiveForEachDifficultyAndTheBonus) {
  const json rewards = Load("DailyChallengeRewards");
  ASSERT_TRUE(rewards.is_object());
  EXPECT_EQ(rewards.size(), 4u) << rewards.dump();
  for (const char* key : {"1", "2", "3", "Bonus"}) {
    ASSERT_TRUE(rewards.contains(key)) << key;
    EXPECT_TRUE(IsInt32(rewards[key]) && rewards[key].get<std::int64_t>() > 0) << key << ": " << rewards[key].dump();
  }
  EXPECT_LT(Reward(rewards, "1"), Reward(rewards, "2"));
  EXPECT_LT(Reward(rewards, "2"), Reward(rewards, "3"));
}

TEST(TitleDataFiles, SeasonIsAStatisticNameOfItsOwn) {
  const json season = Load("CurrentSeason");
  ASSERT_TRUE(season.is_string()) << season.dump();
  const std::string name = season.get<std::string>();
  ASSERT_FALSE(name.empty());
  EXPECT_NE(name.front(), ' ');
  EXPECT_NE(name.back(), ' ');
  // The boards' statistics are the season name, "Daily", and those two followed by a companion's
  // suffix: a season must not take one of the other names.
  EXPECT_NE(name, "Daily");
  for (const std::string suffix : {" DateTime", " EquippedSkin"})
    EXPECT_FALSE(name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        << name;
}

// What the server awards for a round: a point a second, the day's first round, a new high score.
constexpr int FIRST_ROUND_OF_DAY_XP = 50;
constexpr int NEW_HIGH_SCORE_XP = 25;

int LevelAt(const std::vector<Level>& levels, std::int64_t xp) {
  int level = levels.front().Number;
  for (const Level& row : levels)
    if (row.Xp <= xp) level = row.Number;
  return level;
}

TEST(TitleDataFiles, NewPlayerLevelsUpAfterACoupleOfRounds) {
  const std::vector<Level> levels = LoadLevels();
  ASSERT_FALSE(levels.empty());
  // A first day: short rounds, each a little longer than the last and so a new high score.
  std::int64_t xp = 0;
  int roundsToLevelTwo = 0;
  for (int round = 1; round <= 10 && LevelAt(levels, xp) < 2; ++round) {
    xp += 40 + 10 * round + NEW_HIGH_SCORE_XP + (round == 1 ? FIRST_ROUND_OF_DAY_XP : 0);
    roundsToLevelTwo = round;
  }
  EXPECT_GE(roundsToLevelTwo, 2);
  EXPECT_LE(roundsToLevelTwo, 3);
}

TEST(TitleDataFiles, RegularPlayerLevelsUpEveryFewDaysLaterOn) {
  const std::vector<Level> levels = LoadLevels();
  const json rewards = Load("DailyChallengeRewards");
  ASSERT_GE(levels.size(), 20u);
  // A regular's day: fifteen two-minute rounds and all three challenges.
  const std::int64_t day = 15 * 120 + FIRST_ROUND_OF_DAY_XP + NEW_HIGH_SCORE_XP + Reward(rewards, "1") +
                           Reward(rewards, "2") + Reward(rewards, "3") + Reward(rewards, "Bonus");
  for (std::size_t i = 15; i < levels.size(); ++i) {
    const double days = static_cast<double>(levels[i].Xp - levels[i - 1].Xp) / static_cast<double>(day);
    EXPECT_GE(days, 1.5) << "level " << levels[i].Number;
    EXPECT_LE(days, 5.0) << "level " << levels[i].Number;
  }
}

}  // namespace
}  // namespace hopscape::server
