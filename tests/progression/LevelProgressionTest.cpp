/*
 * Checks the table that turns experience points into levels: parsing rows from JSON, ordering
 * them, and measuring how far into a level an XP value lies. Two tests share the four-row Table(),
 * while others pass rows straight to the constructor to get ties, a first level above 1, or no
 * rows at all. Asking below the first level or in an empty table must throw out_of_range, and
 * asking past the last level gives an empty optional. Malformed title data must throw
 * invalid_argument.
 */
#include "progression/LevelProgression.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "support/LogCapture.h"

namespace hopscape {
namespace {

// Levels 1..4 at 0, 100, 300, 600 XP, read out of order.
LevelProgression Table() {
  // Row "d" has no Rewards key, so parsing must accept a missing list.
  return LevelProgression::FromJson(nlohmann::json::parse(R"({
    "c": {"Level": 3, "XP": 300, "Rewards": ["Hat"]},
    "a": {"Level": 1, "XP": 0, "Rewards": []},
    "d": {"Level": 4, "XP": 600},
    "b": {"Level": 2, "XP": 100, "Rewards": []}
  })"));
}

TEST(LevelProgressionTest, ReadsRowsSortedByLevelAndLogsTheCount) {
  testing::LogCapture log;
  const LevelProgression table = Table();
  std::vector<int> levels;
  for (const LevelInstance& row : table.Levels()) levels.push_back(row.Level);
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(table.Levels()[2].Rewards, std::vector<std::string>{"Hat"});
  EXPECT_TRUE(log.Contains("LevelProgression loading 4 levels"));
  EXPECT_EQ(table.MaxLevel(), 4);
}

TEST(LevelProgressionTest, EqualLevelsKeepTheOrderTheyWereRead) {
  // The level 1 row moves to the front, and the three level 2 rows must then follow in input
  // order, which needs a stable sort.
  const LevelProgression table({{2, 10, {"first"}}, {1, 0, {}}, {2, 20, {"second"}}, {2, 30, {"third"}}});
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table.Levels()[1].Rewards[0], "first");
  EXPECT_EQ(table.Levels()[2].Rewards[0], "second");
  EXPECT_EQ(table.Levels()[3].Rewards[0], "third");
}

TEST(LevelProgressionTest, LooksUpByXpAndProgressesWithinTheLevel) {
  const LevelProgression table = Table();
  struct Case {
    int xp;
    int level;
    float progress;
  };
  // Progress is (xp - level XP) / (next XP - level XP): 299 gives (299 - 100) / (300 - 100) =
  // 0.995. XP below the first row still maps to level 1 with a negative progress, and the last
  // level has no next row, so it reads 1.
  for (const Case c : {Case{-50, 1, -0.5f}, Case{0, 1, 0.0f}, Case{50, 1, 0.5f}, Case{100, 2, 0.0f}, Case{299, 2, 0.995f},
                       Case{300, 3, 0.0f}, Case{450, 3, 0.5f}, Case{600, 4, 1.0f}, Case{5000, 4, 1.0f}}) {
    SCOPED_TRACE(c.xp);
    EXPECT_EQ(table.GetLevelByXp(c.xp).Level, c.level);
    EXPECT_NEAR(table.GetProgress(c.xp), c.progress, 1e-6);
  }
}

TEST(LevelProgressionTest, GetLevelCountsFromTheFirstRow) {
  // Rows start at level 5, so level 6 is index 1, level 7 is one past the end, and level 4 would
  // need a negative index.
  const LevelProgression table({{5, 0, {}}, {6, 10, {}}});
  EXPECT_EQ(table.GetLevel(6)->XP, 10);
  EXPECT_FALSE(table.GetLevel(7).has_value());
  EXPECT_THROW(table.GetLevel(4), std::out_of_range);
  EXPECT_FLOAT_EQ(LevelProgression::GetProgress(5, {5, 0, {}}, LevelInstance{6, 10, {}}), 0.5f);
  EXPECT_FLOAT_EQ(LevelProgression::GetProgress(5, {6, 10, {}}, std::nullopt), 1.0f);
}

TEST(LevelProgressionTest, AnEmptyTableRefusesLookups) {
  const LevelProgression table;
  EXPECT_THROW(table.GetLevel(1), std::out_of_range);
  EXPECT_THROW(table.GetLevelByXp(0), std::out_of_range);
  EXPECT_THROW(table.MaxLevel(), std::out_of_range);
}

TEST(LevelProgressionTest, BadTitleDataNamesTheRowAndKey) {
  struct Case {
    const char* json;
    const char* names;
  };
  for (const Case c : {Case{R"([])", "not an object"}, Case{R"({"x": 3})", "\"x\" is not an object"},
                       Case{R"({"x": {"XP": 3}})", "\"x\" has no whole-number \"Level\""},
                       Case{R"({"x": {"Level": 1, "XP": "10"}})", "\"x\" has no whole-number \"XP\""},
                       Case{R"({"x": {"Level": 1, "XP": 99999999999}})", "out of range"},
                       Case{R"({"x": {"Level": 1, "XP": 0, "Rewards": "Hat"}})", "not a list"},
                       Case{R"({"x": {"Level": 1, "XP": 0, "Rewards": [3]}})", "not text"}}) {
    // Parsing sits inside the try so that a row wrongly accepted reaches ADD_FAILURE, while
    // another exception type escapes and fails the test.
    SCOPED_TRACE(c.json);
    try {
      LevelProgression::FromJson(nlohmann::json::parse(c.json));
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace hopscape
