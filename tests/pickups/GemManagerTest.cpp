/*
 * Checks how gems add up to a reward box and what applying a reward does to the goat, the
 * statistics and the announcements. The tests act on a pickup stage through AddOne(), StartRound()
 * and ApplyReward(), then read the counts and the entries the stage traced. Two counts run side by
 * side: the total grows through the round, while the reward count returns to 0 at each fifth gem.
 */
#include "pickups/GemManager.h"

#include <gtest/gtest.h>

#include "pickups/GemReward.h"
#include "progression/StatTracker.h"
#include "support/PickupStage.h"

namespace hopscape {
namespace {

class GemManagerTest : public testing::PickupStageTest {};

TEST_F(GemManagerTest, TheFifthGemShowsTheBoxAndTheNextStartsAgainAtOne) {
  for (int i = 0; i < 4; ++i) gems->AddOne();
  EXPECT_FALSE(box->GetGameObject().ActiveSelf());
  gems->AddOne();
  EXPECT_TRUE(box->GetGameObject().ActiveSelf()) << "the fifth gem brings the box";
  EXPECT_EQ(gems->RewardGemCount(), 0);
  gems->AddOne();
  // The fifth gem is traced as 5 although the reward count reads 0 right after it; the sixth is
  // traced as 1.
  EXPECT_EQ(Traced("gem"), (std::vector<std::string>{"gem 1", "gem 2", "gem 3", "gem 4", "gem 5", "gem 1"}));
  EXPECT_EQ(gems->TotalGemCount(), 6);
  EXPECT_EQ(gems->RewardGemCount(), 1);
  EXPECT_EQ(StatTracker::GetInt(StatTracker::GEMS_COLLECTED, 0), 6);
}

TEST_F(GemManagerTest, ARoundStartClearsBothCountsAndTakesTheBoxAway) {
  // Seven gems bring the box at the fifth and leave a total of 7 and a reward count of 2, so
  // neither count is zero before the round starts.
  for (int i = 0; i < 7; ++i) gems->AddOne();
  ASSERT_TRUE(box->GetGameObject().ActiveSelf());
  StartRound();
  EXPECT_EQ(gems->TotalGemCount(), 0);
  EXPECT_EQ(gems->RewardGemCount(), 0);
  EXPECT_FALSE(box->GetGameObject().ActiveSelf());
  gems->AddOne();
  EXPECT_EQ(Traced("gem").back(), "gem 1");
}

// The power-up name of a reward and the requests expected after applying it twice. A name made
// only of blanks counts as no name.
struct RequestCase {
  const char* Name;
  std::string PowerupEvent;
  std::vector<std::string> Requests;
};

class GemRewardRequestTest : public testing::PickupStageTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(GemRewardRequestTest, EveryRewardCountsAsUsedButOnlyANamedOneAsksForAPowerUp) {
  GemReward reward;
  reward.PowerupEvent = GetParam().PowerupEvent;
  reward.Announcement = "Prize";
  gems->ApplyReward(reward);
  gems->ApplyReward(reward);
  EXPECT_EQ(Traced("request"), GetParam().Requests);
  // The statistic counts rewards, not requests, so it is 2 even in the cases that ask for nothing.
  EXPECT_EQ(StatTracker::GetInt(StatTracker::POWERUPS_USED, 0), 2);
  EXPECT_EQ(Announced(), (std::vector<std::string>{"Prize@1", "Prize@1"}));
}

INSTANTIATE_TEST_SUITE_P(GemReward, GemRewardRequestTest,
                         ::testing::Values(RequestCase{"Empty", "", {}}, RequestCase{"Blank", " \t", {}},
                                           RequestCase{"Named", "Jetpack", {"request Jetpack", "request Jetpack"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GemManagerTest, ARewardOverAnotherAccessoryKnocksItOffButOverItsOwnKindReplacesItQuietly) {
  GemReward helmet{.Accessory = Templates::Find(content::HELMET_TEMPLATE), .Duration = 20};
  // The helmet is worn in the same slot as the shades, which is why the two rewards compete for
  // it.
  AccessorySlot& eyes = GoatSlot(AccessorySlotType::Shades);
  goat->RockShades();
  world.Frames(1);
  Accessory* shades = eyes.Accessory();
  ASSERT_NE(shades, nullptr);

  gems->ApplyReward(helmet);
  world.Frames(1);
  EXPECT_EQ(shades->GetGameObject().Layer(), Layers::NameToLayer(Accessory::DEBRIS)) << "the shades fly off";
  EXPECT_TRUE(shades->GetGameObject().ActiveInHierarchy());
  Accessory* first = eyes.Accessory();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->UniqueId, "Helmet");

  // Uses up 5 of the first helmet's 20 seconds. The second must show about 20 left, where a timer
  // carried over would show 15.
  world.Play(5);
  gems->ApplyReward(helmet);
  world.Frames(1);
  Accessory* second = eyes.Accessory();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->UniqueId, "Helmet");
  EXPECT_NE(first->GetGameObject().Layer(), Layers::NameToLayer(Accessory::DEBRIS)) << "the old helmet does not fly off";
  EXPECT_NEAR(second->AutoRemover->RemainingTime(), 20, 0.05) << "the new one wears for the whole reward";
}

}  // namespace
}  // namespace hopscape
