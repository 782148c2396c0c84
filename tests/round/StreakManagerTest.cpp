/*
 * Drives the streak manager by calling its attack and kill methods directly, without real stomps,
 * and checks what follows from the size of a streak: cheers and chimes, the shades, stored stats,
 * events and gem drops. An attack makes the streak grow, and a kill reported after it may drop a
 * gem. Landing, the goat's death or a direct call ends the streak, and the gems still around are
 * told. The stage and its streak manager come from the base fixture, while the gem drops are a
 * fake that a test adds when it needs them.
 */
#include "round/StreakManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/AnnouncerTemplates.h"
#include "core/EnemyEvents.h"
#include "core/GameFlowState.h"
#include "cosmetics/AccessorySlot.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/StatTracker.h"
#include "round/Announcer.h"
#include "round/AnnouncerText.h"
#include "round/GemDrops.h"
#include "support/AudioProbe.h"
#include "support/EventTrace.h"
#include "support/RoundStage.h"

namespace hopscape {
namespace {

/// Gems that only remember what the streak told them.
class FakeGem : public StreakGem {
 public:
  void StreakEnded() override { ++streakEnded; }
  void SetTimeInStreak(float seconds) override { timeInStreak = seconds; }
  int streakEnded = 0;
  // Minus one means the streak has not told this gem its time; zero is a real value, given to the
  // first gem of a streak.
  float timeInStreak = -1;
};

class FakeGems : public GemDrops {
 public:
  StreakGem* SpawnGem(Transform& at) override {
    auto& gem = GameObject::Create("Gem").AddComponent<FakeGem>();
    gem.GetTransform().SetPosition(at.Position());
    dropped.push_back(&gem);
    return &gem;
  }
  void AddOne() override { ++collected; }
  int TotalGemCount() const override { return collected; }
  // Plain pointers to gems that the scene owns. An entry stays in the list after its gem is
  // destroyed, so a test must not follow it from then on.
  std::vector<FakeGem*> dropped;
  int collected = 0;
};

class StreakManagerTest : public testing::RoundStageTest {
 protected:
  StreakManagerTest() {
    trace.Record<StreakStompEvent>([](const StreakStompEvent& e) {
      return "streak " + std::string(EnemyTypeName(e.StreakEnemyType)) + " " + std::to_string(e.StreakSize);
    });
    trace.Record<EnemyStompedEvent>([](const EnemyStompedEvent& e) { return "stomped " + std::string(EnemyTypeName(e.EnemyType)); });
    Settle();
    // Sent by hand because no round is played here; it tells the stage's listeners that the goat
    // has spawned.
    Svc::Get<Events>().Dispatch(GameFlowEvent{{}, GameFlowState::SpawnStart, GameFlowState::SpawnComplete});
  }

  // The creep is handed straight to the streak manager, so it can stand well away from the goat.
  // The same one may be attacked again and again.
  Enemy& Creep(EnemyType kind) { return SpawnCreep({-6, 0}, FacingDirection::Left, kind); }

  testing::EventTrace trace;
};

TEST_F(StreakManagerTest, AStreakCountsItsKindsAndPutsShadesOnAtThree) {
  Enemy& pea = Creep(EnemyType::Pea);
  Enemy& hotdog = Creep(EnemyType::Hotdog);

  streaks->EnemyWasAttacked(pea);
  EXPECT_TRUE(Announced().empty()) << "a first stomp is not cheered";
  EXPECT_EQ(Chiming(), "0000");

  streaks->EnemyWasAttacked(pea);
  EXPECT_EQ(Announced(), std::vector<std::string>{"wow@1"});
  EXPECT_EQ(Chiming(), "1000");

  streaks->EnemyWasAttacked(hotdog);
  EXPECT_EQ(Announced().back(), "Shades rocked@2");
  EXPECT_TRUE(goat->ShadesRocked());
  EXPECT_EQ(StatTracker::GetInt("Sunglasses", 0), 1);
  EXPECT_EQ(streaks->CurrentStreakEnemyType(), EnemyType::None);
  // The first attack sends no streak event. From the second on, the streak event comes before the
  // stomp event, and a streak that mixes a pea and a hotdog reports its kind as None.
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"stomped Pea", "streak Pea 2", "stomped Pea", "streak None 3",
                                                   "stomped Hotdog"}));
  EXPECT_EQ(StatTracker::GetInt("BounceStreak", 0), 3);
}

TEST_F(StreakManagerTest, WithShadesOnTheThirdStompIsCheeredInWords) {
  goat->RockShades();
  world.Step();
  Enemy& pea = Creep(EnemyType::Pea);
  for (int i = 0; i < 3; ++i) streaks->EnemyWasAttacked(pea);
  EXPECT_EQ(Announced().back(), "oh wow@2");
  EXPECT_EQ(StatTracker::GetInt("Sunglasses", 0), 1) << "only the shades put on by hand";
}

TEST_F(StreakManagerTest, TheWordsFollowTheStreakSize) {
  goat->RockShades();
  world.Step();
  Enemy& pea = Creep(EnemyType::Pea);
  // The number after the @ is one less than the streak size: size 2 gives 1 and size 9 gives 8. It
  // stops at 9 from size 10 on, where the words begin to count instead, with +2 at size 10 and +4
  // at size 12.
  const std::vector<std::string> expected = {"wow@1",       "oh wow@2",   "much bounce@3",   "so stomp@4",
                                             "very jump@5", "omg lol@6",  "rly good@7",      "doge happy@8",
                                             "doge happy +2@9", "doge happy +3@9", "doge happy +4@9"};
  // The first stomp is not announced, so it stays outside the loop and the first line belongs to
  // size 2.
  streaks->EnemyWasAttacked(pea);
  for (const std::string& line : expected) {
    // Silences the chimes of the stomp before, so the check after the loop sees just the chime of
    // the last one.
    StopChimes();
    streaks->EnemyWasAttacked(pea);
    EXPECT_EQ(Announced().back(), line);
  }
  EXPECT_EQ(Chiming(), "0001") << "a chime index past the last plays the last";
}

TEST_F(StreakManagerTest, LandingEndsTheStreakAndTheNextStompStartsAfresh) {
  Enemy& pea = Creep(EnemyType::Pea);
  // The goat starts above the ground and both attacks come before a frame has run, so the streak
  // is built in the air. The second of play that follows lets it fall and land.
  PlaceGoat({0, 2});
  streaks->EnemyWasAttacked(pea);
  streaks->EnemyWasAttacked(pea);
  ASSERT_TRUE(streaks->OnAStreak());
  world.Play(1.0, 1.0 / 60);
  EXPECT_FALSE(streaks->OnAStreak());
  EXPECT_EQ(streaks->CurrentStreakSize(), 0);
  const std::size_t shown = Announced().size();
  streaks->EnemyWasAttacked(pea);
  EXPECT_EQ(streaks->CurrentStreakSize(), 1);
  EXPECT_EQ(Announced().size(), shown);
}

TEST_F(StreakManagerTest, TheBestStreakOnlyGrows) {
  // Stored before the new manager exists, because the best is loaded at its start. The fixture's
  // own manager has already started and would not pick up the 4.
  StatTracker::SetInt("BounceStreak", 4);
  auto& fresh = GameObject::Create("Fresh streaks").AddComponent<StreakManager>();
  world.Step();  // starts it: it loads the best
  Enemy& pea = Creep(EnemyType::Pea);
  for (int size = 1; size <= 5; ++size) {
    fresh.EnemyWasAttacked(pea);
    // Sizes 1 to 4 leave the stored 4 alone and size 5 replaces it. The new streak of 1 afterwards
    // must not bring it down.
    EXPECT_EQ(StatTracker::GetInt("BounceStreak", 0), std::max(4, size));
  }
  fresh.EndStreak();
  fresh.EnemyWasAttacked(pea);
  EXPECT_EQ(StatTracker::GetInt("BounceStreak", 0), 5);
}

TEST_F(StreakManagerTest, KillsDeepInAStreakDropGemsThatHearTheEnd) {
  // Added after the streak manager has settled, so the manager has to find the drops later than
  // its own start.
  auto& gems = GameObject::Create("Gems").AddComponent<FakeGems>();
  Enemy& pea = Creep(EnemyType::Pea);
  streaks->EnemyWasAttacked(pea);
  streaks->EnemyWasKilled(pea);
  EXPECT_TRUE(gems.dropped.empty()) << "the first kill of a streak drops nothing";
  EXPECT_TRUE(std::isnan(streaks->FirstGemInStreakTime()));

  streaks->EnemyWasAttacked(pea);
  streaks->EnemyWasKilled(pea);
  world.Play(0.5, 0.125);
  streaks->EnemyWasAttacked(pea);
  streaks->EnemyWasKilled(pea);
  ASSERT_EQ(gems.dropped.size(), 2u);
  // A gem's time counts from the first gem of the streak, not from the first stomp, so the first
  // one gets 0 and the one dropped half a second later gets 0.5.
  EXPECT_FLOAT_EQ(gems.dropped[0]->timeInStreak, 0);
  EXPECT_NEAR(gems.dropped[1]->timeInStreak, 0.5f, 1e-4);

  // The manager has to cope with a gem that is gone by the time it tells the rest of the end.
  Object::DestroyImmediate(gems.dropped[0]);  // a gem picked up before the end
  Svc::Get<Events>().Dispatch(GameFlowEvent{{}, GameFlowState::Playing, GameFlowState::DeathStart});
  EXPECT_EQ(gems.dropped[1]->streakEnded, 1);
  EXPECT_FALSE(streaks->OnAStreak());
  EXPECT_TRUE(std::isnan(streaks->FirstGemInStreakTime()));
}

}  // namespace
}  // namespace hopscape
