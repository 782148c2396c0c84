/*
 * Follows gems from the drop to their end: the grace time, the pickup, the bobbing and the
 * draining once a streak is over. Gems come from the stage's pool, placed by a throwaway point
 * object. Some tests call the gem's trigger handler by hand, others let the physics find the
 * contact. The outcome is read from two places, whether the gem's object is still active and how
 * many gems the stage has counted.
 */
#include "pickups/Gem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/render/Animator.h"
#include "support/PickupStage.h"

namespace hopscape {
namespace {

class GemTest : public testing::PickupStageTest {
 protected:
  Gem& Drop(Vector2 at) {
    auto& point = GameObject::Create("At");
    point.GetTransform().SetPosition({at.x, at.y, 0});
    Gem* gem = gems->SpawnPickup(point.GetTransform());
    EXPECT_NE(gem, nullptr);
    return *gem;
  }
  static bool Out(const Gem& gem) { return gem.GetGameObject().ActiveSelf(); }
};

struct TouchCase {
  const char* Name;
  double After;  // seconds from the drop
  bool ByGoat;
  bool Collected;
};

class GemTouchTest : public GemTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(GemTouchTest, OnlyTheGoatPicksAGemUpAndOnlyAfterItsGraceTime) {
  Gem& gem = Drop({6, 3});
  world.Play(GetParam().After, 1.0 / 60);
  Enemy& pea = SpawnCreep({6, 0});
  Collider2D& toucher = GetParam().ByGoat ? static_cast<Collider2D&>(*goat->WallCollider) : *pea.GetComponent<BoxCollider2D>();
  gem.OnTriggerEnter2D(toucher);
  EXPECT_EQ(gems->TotalGemCount(), GetParam().Collected ? 1 : 0);
  EXPECT_EQ(Out(gem), !GetParam().Collected);
}

// The grace time ends somewhere between 0.15 s and 0.25 s. The creep comes at 0.5 s, well past it,
// so its refusal can only be due to who is touching.
INSTANTIATE_TEST_SUITE_P(Gem, GemTouchTest,
                         ::testing::Values(TouchCase{"GoatAtOnce", 0, true, false}, TouchCase{"GoatWithinGrace", 0.15, true, false},
                                           TouchCase{"GoatAfterGrace", 0.25, true, true}, TouchCase{"CreepAfterGrace", 0.5, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GemTest, TheGoatRunningThroughAGemCollectsIt) {
  Gem& gem = Drop({4, 0.6f});
  // The grace time has to run out before the goat is put on the gem, or the touch would be
  // refused.
  world.Play(0.3, 1.0 / 60);
  PlaceGoat({4, 0});
  world.Frames(3);
  EXPECT_FALSE(Out(gem));
  EXPECT_EQ(gems->TotalGemCount(), 1);
  EXPECT_EQ(Traced("gem"), std::vector<std::string>{"gem 1"});
}

TEST_F(GemTest, AGemBobsAboveWhereItWasDropped) {
  Gem& gem = Drop({6, 3});
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 240; ++i) {
    world.Step();
    lowest = std::min(lowest, gem.GetTransform().Position().y);
    highest = std::max(highest, gem.GetTransform().Position().y);
  }
  // The drop height is the bottom of the bob, not its middle: the gem moves between 3 and 3 plus
  // the offset and does not dip below.
  EXPECT_NEAR(lowest, 3, 0.02);
  EXPECT_NEAR(highest, 3 + gem.BobOffset.y, 0.02);
}

TEST_F(GemTest, AStreaksGemsGoInTheOrderAndSpacingTheyDropped) {
  const float times[] = {0, 0.5f, 1.25f};
  std::vector<Gem*> dropped;
  for (float t : times) {
    // The times also spread the gems out, to x = 2, 3 and 4.5.
    Gem& gem = Drop({2 + 2 * t, 3});
    gem.SetTimeInStreak(t);
    dropped.push_back(&gem);
  }
  world.Play(0.5, 1.0 / 60);
  const double end = Clock::Main().GameTime();
  for (Gem* gem : dropped) gem->StreakEnded();
  dropped[1]->StreakEnded();  // a second end is ignored

  // -1 means not seen yet, so only the first frame of each change is kept.
  std::vector<double> drained(3, -1), gone(3, -1);
  for (int frame = 0; frame < 60 * 9; ++frame) {
    world.Step();
    const double now = Clock::Main().GameTime() - end;
    for (int i = 0; i < 3; ++i) {
      if (drained[i] < 0 && dropped[i]->Animator->IsInState("Drain")) drained[i] = now;
      if (gone[i] < 0 && !Out(*dropped[i])) gone[i] = now;
    }
  }
  // Each wait ends on a frame: a few frames' slack, far below the spacing.
  constexpr double SLACK = 4.0 / 60;
  const double lifetime = dropped[0]->DefaultSelfDestructTime;
  // Each gem waits its own time in the streak before it drains, then lives on for the
  // self-destruct time. The third starts to drain 1.25 s after the end and is gone one lifetime
  // later.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(drained[i], times[i], SLACK) << "gem " << i;
    EXPECT_NEAR(gone[i], times[i] + lifetime, SLACK) << "gem " << i;
  }
  // Gems that drain away do not count as collected.
  EXPECT_EQ(gems->TotalGemCount(), 0);
}

TEST_F(GemTest, AGemGoneBeforeItsStreakEndsIsForgottenByTheStreak) {
  Gem& gem = Drop({6, 3});
  gem.SelfDestructNow();
  EXPECT_FALSE(Out(gem));
  gem.SelfDestructNow();  // again: nothing
  // The gem has already gone, so the end of the streak must neither bring it back nor start a
  // drain on it.
  gem.StreakEnded();
  world.Play(7);
  EXPECT_FALSE(Out(gem));
}

}  // namespace
}  // namespace hopscape
