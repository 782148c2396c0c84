/*
 * Tests the draw that turns a local date and the definitions into one pick per difficulty. The
 * week's Sunday gives the seed, the seed gives one shuffled order per difficulty, and the weekday
 * is the index into those orders. The tests pin exact numbers for one date, then the rules that
 * follow from this scheme, and last the conversion between local dates and day values.
 */
#include "progression/DailyChallengeDraw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>

#include "core/Rndm.h"
#include "support/ChallengeTitleData.h"

namespace hopscape {
namespace {

using namespace std::chrono;

DailyChallengeDefinitions Ten() { return DailyChallengeDefinitions::FromJson(testing::ChallengeDefinitions(10)); }

TEST(DailyChallengeDraw, Wednesday13March2024DrawsTheWorkedExample) {
  const DailyChallengeDraw draw = DailyChallengeDraw::For(local_days{2024y / March / 13}, Ten());
  EXPECT_EQ(draw.DayOfWeek, 3);
  EXPECT_EQ(draw.WeekStart, local_days{2024y / March / 10});
  EXPECT_EQ(draw.Seed, 1530);
  Rndm generator(draw.Seed);
  EXPECT_EQ(generator.Next(), 391639301);
  EXPECT_EQ(generator.Next(), -946072962);
  EXPECT_EQ(generator.Next(), -5381513);
  EXPECT_EQ(draw.Orders[0], (std::vector<int>{8, 2, 3, 6, 0, 4, 7, 9, 1, 5}));
  EXPECT_EQ(draw.Orders[1], (std::vector<int>{1, 7, 9, 3, 6, 2, 4, 0, 5, 8}));
  EXPECT_EQ(draw.Orders[2], (std::vector<int>{4, 0, 1, 9, 5, 8, 6, 3, 7, 2}));
  // The weekday indexes each order: on Wednesday, day 3, Orders[0][3] is 6, Orders[1][3] is 3 and
  // Orders[2][3] is 9, which gives e6, m3 and h9.
  EXPECT_EQ(draw.Picks[0].Id, "e6");
  EXPECT_EQ(draw.Picks[1].Id, "m3");
  EXPECT_EQ(draw.Picks[2].Id, "h9");
  EXPECT_EQ(draw.Seed1, -358590745);
  EXPECT_EQ(draw.Seed2, -1844915972);
  EXPECT_EQ(draw.Seed3, -517706263);
}

// Day 0 is 1 January 2020. Dates before it give negative seeds: 28 December 2019 belongs to the
// week of 22 December, ten days earlier, hence -10.
TEST(DailyChallengeDraw, SeedCountsDaysFromTheEpochToTheWeeksSunday) {
  struct Case {
    local_days date;
    int dayOfWeek;
    std::int32_t seed;
  };
  const Case cases[] = {
      {local_days{2020y / January / 1}, 3, -3},  // its week began on 29 December 2019
      {local_days{2019y / December / 29}, 0, -3},
      {local_days{2019y / December / 28}, 6, -10},
      {local_days{2024y / March / 10}, 0, 1530},
      {local_days{2024y / March / 16}, 6, 1530},
      {local_days{2024y / March / 17}, 0, 1537},
  };
  for (const Case& c : cases) {
    const DailyChallengeDraw draw = DailyChallengeDraw::For(c.date, Ten());
    EXPECT_EQ(draw.DayOfWeek, c.dayOfWeek) << DateText(c.date);
    EXPECT_EQ(draw.Seed, c.seed) << DateText(c.date);
  }
}

TEST(DailyChallengeDraw, AWeekSharesOneShuffleAndNeverRepeatsAPick) {
  const auto definitions = Ten();
  const DailyChallengeDraw sunday = DailyChallengeDraw::For(local_days{2024y / March / 10}, definitions);
  std::set<std::string> picked[3];
  for (int day = 0; day < 7; ++day) {
    const DailyChallengeDraw draw = DailyChallengeDraw::For(local_days{2024y / March / 10} + days{day}, definitions);
    EXPECT_EQ(draw.Seed, sunday.Seed);
    EXPECT_EQ(draw.Orders, sunday.Orders);
    // The insert reports false for an Id already picked in this week, so a repeat within a
    // difficulty fails.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(picked[i].insert(draw.Picks[i].Id).second) << draw.Picks[i].Id;
  }
  const DailyChallengeDraw next = DailyChallengeDraw::For(local_days{2024y / March / 17}, definitions);
  EXPECT_EQ(next.Seed, sunday.Seed + 7);
  EXPECT_NE(next.Orders, sunday.Orders);
}

// The date and the Medium definitions are the same in both draws and only the Easy list grows, so
// the lists are not shuffled independently. Adding a definition to the title data can therefore
// change the picks of other difficulties.
TEST(DailyChallengeDraw, TheMediumOrderDependsOnHowManyEasyDefinitionsThereAre) {
  nlohmann::json list = testing::ChallengeDefinitions(10);
  list.push_back({{"Id", "e10"}, {"Difficulty", 1}, {"Model", "CompleteXRounds"}, {"Requirement", 1}});
  const auto eleven = DailyChallengeDraw::For(local_days{2024y / March / 13}, DailyChallengeDefinitions::FromJson(list));
  const auto ten = DailyChallengeDraw::For(local_days{2024y / March / 13}, Ten());
  EXPECT_NE(eleven.Orders[1], ten.Orders[1]);
  EXPECT_NE(eleven.Seed1, ten.Seed1);
}

TEST(DailyChallengeDraw, ADifficultyWithFewerThanSevenIsRefusedByName) {
  nlohmann::json list = testing::ChallengeDefinitions(7);
  list.erase(list.begin() + 7);  // the first Medium one
  try {
    // 16 March is a Saturday, day 6, whose pick needs a seventh entry that six definitions cannot
    // supply.
    DailyChallengeDraw::For(local_days{2024y / March / 16}, DailyChallengeDefinitions::FromJson(list));
    FAIL() << "drew from six Medium definitions";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("only 6 Medium"), std::string::npos) << e.what();
  }
}

TEST(DailyChallengeDraw, TheDayValueIsLocalMidnightInTheZoneInForce) {
  const char* saved = std::getenv("TZ");
  // Copied before the loop, because setenv may invalidate the text behind the pointer from getenv.
  const std::string before = saved ? saved : "";
  struct Case {
    const char* tz;
    std::int32_t midnight;
  };
  // 13 March 2024 00:00 UTC is 1710288000.
  for (const Case c : {Case{"UTC0", 1710288000}, Case{"EST5", 1710288000 + 5 * 3600}, Case{"JST-9", 1710288000 - 9 * 3600}}) {
    setenv("TZ", c.tz, 1);
    tzset();
    // The sign in TZ counts hours west of UTC, so midnight falls five hours later under EST5
    // (1710306000) and nine hours earlier under JST-9 (1710255600). EXPECT lets the test run on
    // after a mismatch and reach the restore below.
    EXPECT_EQ(DayEpochOf(local_days{2024y / March / 13}), c.midnight) << c.tz;
    EXPECT_EQ(LocalDate(c.midnight + 3600), local_days{2024y / March / 13}) << c.tz;
  }
  if (saved) setenv("TZ", before.c_str(), 1); else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace hopscape
