/*
 * Checks how the statistics screen turns stored figures into text: whole numbers, counts per creep
 * with an "x " prefix, and an average with two decimals. A test writes any figures it needs
 * through StatTracker first and only then calls Open(), which builds the controller with its
 * labels and runs one frame to fill them. The formatting test needs no stage and calls the number
 * formatter directly.
 */
#include "ui/StatsUIController.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progression/StatTracker.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class StatsUIControllerTest : public testing::UIStage {
 protected:
  // A new in-memory store for each test keeps figures from carrying over, which the all-zero test
  // depends on.
  StatsUIControllerTest() { Settings::Install(std::make_unique<MemorySettingsStore>()); }
  StatsUIController& Open() {
    GameObject& root = Element("Stats").GetGameObject();
    // The object stays inactive while the component is added and its labels are wired, so the
    // controller does not come alive with null fields. Activating it and running one frame then
    // fills in the text.
    root.SetActive(false);
    auto& stats = root.AddComponent<StatsUIController>();
    // Goes through the addresses of the fields to give each its own Text. A label added to the
    // controller has to be listed here too, or it stays null.
    for (Ref<Text>* field : {&stats.GamesPlayed, &stats.CreepsStomped, &stats.CreepsStomped0, &stats.CreepsStomped1,
                             &stats.CreepsStomped2, &stats.AverageTime, &stats.BestTime, &stats.Sunglasses,
                             &stats.BounceStreak, &stats.HatsKnocked, &stats.PowerupsUsed, &stats.GemsCollected,
                             &stats.AverageStomps})
      *field = &CreateUIObject("Value", &root.GetTransform()).AddComponent<Text>();
    root.SetActive(true);
    world.Frames(1);
    return stats;
  }
};

TEST_F(StatsUIControllerTest, WithNoGamesPlayedEveryFigureIsZero) {
  const StatsUIController& stats = Open();
  EXPECT_EQ(stats.GamesPlayed->GetText(), "0");
  EXPECT_EQ(stats.AverageTime->GetText(), "0");
  // With no games there is nothing to divide by, and the average must still read as zero.
  EXPECT_EQ(stats.AverageStomps->GetText(), "0.00");
  EXPECT_EQ(stats.CreepsStomped1->GetText(), "x 0");
}

TEST_F(StatsUIControllerTest, EveryStatisticShowsInItsPlace) {
  StatTracker::SetInt(StatTracker::GAMES_PLAYED, 3);
  StatTracker::SetInt(StatTracker::CREEPS_STOMPED, 10);
  // Pea, Hotdog and Potato belong to labels 0, 1 and 2. Their counts differ, so a swapped label
  // would show, and 6 + 3 + 1 gives the total of 10.
  StatTracker::SetInt("CreepsStompedPea", 6);
  StatTracker::SetInt("CreepsStompedHotdog", 3);
  StatTracker::SetInt("CreepsStompedPotato", 1);
  // Shown as "41": the fraction is dropped, not rounded.
  StatTracker::SetFloat(StatTracker::AVERAGE_TIME_SECONDS, 41.9f);
  StatTracker::SetInt(StatTracker::BEST_TIME_SECONDS, 77);
  StatTracker::SetInt(StatTracker::SUNGLASSES, 4);
  StatTracker::SetInt(StatTracker::BOUNCE_STREAK, 5);
  StatTracker::SetInt(StatTracker::HATS_KNOCKED, 6);
  StatTracker::SetInt(StatTracker::POWERUPS_USED, 7);
  StatTracker::SetInt(StatTracker::GEMS_COLLECTED, 8);
  const StatsUIController& stats = Open();
  EXPECT_EQ(stats.GamesPlayed->GetText(), "3");
  EXPECT_EQ(stats.CreepsStomped->GetText(), "10");
  EXPECT_EQ(stats.CreepsStomped0->GetText(), "x 6");
  EXPECT_EQ(stats.CreepsStomped1->GetText(), "x 3");
  EXPECT_EQ(stats.CreepsStomped2->GetText(), "x 1");
  EXPECT_EQ(stats.AverageTime->GetText(), "41");
  EXPECT_EQ(stats.BestTime->GetText(), "77");
  EXPECT_EQ(stats.Sunglasses->GetText(), "4");
  EXPECT_EQ(stats.BounceStreak->GetText(), "5");
  EXPECT_EQ(stats.HatsKnocked->GetText(), "6");
  EXPECT_EQ(stats.PowerupsUsed->GetText(), "7");
  EXPECT_EQ(stats.GemsCollected->GetText(), "8");
  // 10 stomps over 3 games is 3.333..., cut to two decimals.
  EXPECT_EQ(stats.AverageStomps->GetText(), "3.33");
}

TEST(StatsUIControllerFormatTest, TwoDecimalsWithGroupSeparators) {
  // 2.005 has no exact double and lies just below, so it gives 2.00. 999.999 rounds up into a
  // fourth digit and gains a separator, and -0.001 rounds to zero and loses its sign.
  const std::pair<double, const char*> cases[] = {{0, "0.00"},           {2.005, "2.00"},      {999.999, "1,000.00"},
                                                  {1234567.891, "1,234,567.89"}, {-1234.5, "-1,234.50"}, {-0.001, "0.00"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(StatsUIController::FormatN2(value), text) << value;
}

}  // namespace
}  // namespace hopscape
