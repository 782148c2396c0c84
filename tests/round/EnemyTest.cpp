/*
 * Hits a creep with and without a hat, from one table, to pin down that the sound plays either
 * way, that a worn hat absorbs the hit and that the next hit counts at once.
 */
#include "round/Enemy.h"

#include <gtest/gtest.h>

#include "cosmetics/Accessorizer.h"
#include "cosmetics/Damage.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/Feedback.h"
#include "platform/character/FeedbackPlayer.h"
#include "platform/character/Health.h"
#include "support/RoundStage.h"

namespace hopscape {
namespace {

class EnemyTest : public testing::RoundStageTest {};

TEST_F(EnemyTest, EveryHitSquelchesAHatTakesWhollyWithoutFlickerOrInvincibility) {
  const struct {
    const char* Name;
    bool Hat;
    int Amount;
    int HealthAfter;  // of 10
  } cases[] = {
      {"the hat takes it all", true, 10, 10},
      {"the creep takes it", false, 4, 6},
  };
  float x = -6;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Enemy& creep = SpawnCreep({x, 0});
    x += 6;
    if (c.Hat) creep.WearAHat();
    AudioSource& squelch = *creep.Health()->DamageFeedbacks()->GetFeedbackOfType<SoundFeedback>()->Source;
    ASSERT_FALSE(squelch.IsPlaying());

    // Neither hit kills, so TakeDamage returns false. The hat absorbs all 10 points and health
    // stays at 10; without one, 4 points leave 10 - 4 = 6.
    EXPECT_FALSE(creep.TakeDamage(Damage{c.Amount}, nullptr));
    EXPECT_EQ(creep.Health()->CurrentHealth(), c.HealthAfter);
    EXPECT_FALSE(creep.Accessorizer()->HasAccessoryAttachedOn(AccessorySlotType::Hat));
    EXPECT_TRUE(squelch.IsPlaying()) << "the health's damage feedback";
    EXPECT_FALSE(creep.Health()->Flickering());

    // No time passes between the hits and the hat is gone, so this point goes through: 10 to 9, or
    // 6 to 5.
    EXPECT_FALSE(creep.TakeDamage(Damage{1}, nullptr));
    EXPECT_EQ(creep.Health()->CurrentHealth(), c.HealthAfter - 1) << "no invincibility after a hit";
  }
}

}  // namespace
}  // namespace hopscape
