/*
 * Checks what happens when the goat and a creep touch: a falling goat stomps, and a meeting from
 * the side hurts the goat instead. Tests mostly spawn a creep, drop the goat on it with DropOnto
 * and step frames until the streak grows. They then compare the state of the creep, the stored
 * statistics, the camera's movement and the events recorded in order by the trace. Distances and
 * times are in world units and game seconds, so the start positions and step sizes are part of
 * each test. The choice among several colliders is tested on its own at the end.
 */
#include "round/CollisionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EnemyEvents.h"
#include "cosmetics/AccessorySlot.h"
#include "platform/engine/GameObject.h"
#include "progression/StatTracker.h"
#include "support/EventTrace.h"
#include "support/RoundStage.h"
#include "support/ShakeProbe.h"

namespace hopscape {
namespace {

// Extends the round stage with a trace of kill, hat and stomp events. Each event becomes one line
// of text, so a single comparison checks the kind, the count and the order together.
class CollisionManagerTest : public testing::RoundStageTest {
 protected:
  CollisionManagerTest() {
    trace.Record<EnemyKilledEvent>([](const EnemyKilledEvent& e) { return "killed " + std::string(EnemyTypeName(e.EnemyType)); });
    trace.Record<HatKnockedEvent>([](const HatKnockedEvent& e) { return "hat " + std::string(EnemyTypeName(e.EnemyType)); });
    trace.Record<EnemyStompedEvent>([](const EnemyStompedEvent& e) { return "stomped " + std::string(EnemyTypeName(e.EnemyType)); });
    Settle();
  }

  // The defense collider's upper edge, measured in world space, is the height the goat's feet must
  // come down on.
  static float Top(const Enemy& e) { return e.DefenseCollider->Bounds().Max.y; }

  /// Drops the goat onto `enemy` from just above it and steps until the next stomp or `frames`.
  /// Returns the goat's upward speed right after the stomp frame (0 without one).
  float DropOnto(const Enemy& enemy, int frames = 20) {
    // A stomp is recognised by the streak growing and not by the creep's death, so a hatted creep
    // that survives counts as well.
    const int streak = streaks->CurrentStreakSize();
    const Vector3 at = enemy.GetTransform().Position();
    // Starts slightly left of the creep's centre and 0.25 above its top, already falling, so
    // contact comes within a few frames.
    PlaceGoat({at.x - 0.2f, Top(enemy) + 0.25f}, {0, -4});
    for (int i = 0; i < frames; ++i) {
      world.Step();
      if (streaks->CurrentStreakSize() > streak) return controller->Speed().y;
    }
    return 0;
  }

  testing::EventTrace trace;
};

TEST_F(CollisionManagerTest, AStompFromAboveKillsCountsAndBounces) {
  Enemy& pea = SpawnCreep({4, 0});
  const float upward = DropOnto(pea);
  // The speed is read in the stomp's own frame, before gravity from later frames can reduce it, so
  // it can equal the configured force.
  EXPECT_FLOAT_EQ(upward, collisions->StompKnockbackForce.y);
  EXPECT_TRUE(pea.IsDead());
  EXPECT_FALSE(body->IsDead());
  EXPECT_EQ(collisions->KillCount(), 1);
  EXPECT_EQ(StatTracker::GetInt("CreepsStomped", 0), 1);
  EXPECT_EQ(StatTracker::GetInt("CreepsStompedPea", 0), 1);
  // The kill is reported before the stomp, so a listener to the stomp event can count on the creep
  // being dead already when no hat took the hit.
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"killed Pea", "stomped Pea"}));
  EXPECT_GE(goat->Jumper()->NumberOfJumpsLeft(), 1) << "a stomp gives the air jump back";
  collisions->ResetKillCount();
  EXPECT_EQ(collisions->KillCount(), 0);
}

TEST_F(CollisionManagerTest, ACreepMetFromTheSideHurtsTheGoatInstead) {
  Enemy& pea = SpawnCreep({2.5f, 0});
  // Half a second in steps of 1/60 lets the creep walk into the goat on the ground, with no fall
  // that could make it a stomp.
  world.Play(0.5, 1.0 / 60);
  EXPECT_TRUE(body->IsDead());
  EXPECT_FALSE(pea.IsDead());
  EXPECT_EQ(collisions->KillCount(), 0);
  EXPECT_TRUE(trace.Lines.empty());
}

TEST_F(CollisionManagerTest, NoStompWhileTheGoatRises) {
  collisions->DamageEnabled = false;
  Enemy& pea = SpawnCreep({4, 0});
  // Begins 0.1 below the creep's top while moving up at 8, so the two already overlap and the
  // upward speed is what must prevent the stomp.
  PlaceGoat({3.8f, Top(pea) - 0.1f}, {0, 8});
  world.Frames(3);
  EXPECT_FALSE(pea.IsDead());
  EXPECT_EQ(streaks->CurrentStreakSize(), 0);
}

TEST_F(CollisionManagerTest, AHatTakesTheStompButTheStreakAndBounceGoOn) {
  Enemy& pea = SpawnCreep({4, 0});
  pea.WearAHat();
  const float upward = DropOnto(pea);
  EXPECT_GT(upward, 0);
  EXPECT_FALSE(pea.IsDead());
  EXPECT_EQ(pea.Health()->CurrentHealth(), pea.Health()->MaximumHealth());
  EXPECT_FALSE(pea.Accessorizer()->HasAccessoryAttachedOn(AccessorySlotType::Hat));
  EXPECT_EQ(StatTracker::GetInt("HatsKnocked", 0), 1);
  EXPECT_EQ(streaks->CurrentStreakSize(), 1);
  // The hat event takes the place of the kill event, while the stomp event still follows because
  // the streak and bounce do not depend on a death.
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"hat Pea", "stomped Pea"}));
}

TEST_F(CollisionManagerTest, KillsAreCountedPerKind) {
  Enemy& potato = SpawnCreep({4, 0}, FacingDirection::Left, EnemyType::Potato);
  DropOnto(potato);
  EXPECT_TRUE(potato.IsDead());
  EXPECT_EQ(StatTracker::GetInt("CreepsStomped", 0), 1);
  EXPECT_EQ(StatTracker::GetInt("CreepsStompedPotato", 0), 1);
  EXPECT_EQ(StatTracker::GetInt("CreepsStompedPea", 0), 0);
  EXPECT_EQ(Announced(), std::vector<std::string>{"Mash potato@1"});
}

TEST_F(CollisionManagerTest, ASpawningCreepCannotHurtButCanBeStomped) {
  Enemy& pea = SpawnCreep({2.5f, 0});
  pea.AttackCollider->SetEnabled(false);  // still coming out of its portal
  pea.Spawning = true;
  world.Play(0.5, 1.0 / 60);
  EXPECT_FALSE(body->IsDead());
  // The defense collider was left on, so the same creep that could not hurt the goat a moment ago
  // can still be killed.
  DropOnto(pea);
  EXPECT_TRUE(pea.IsDead());
}

TEST_F(CollisionManagerTest, AKilledCreepGoesBackToThePoolASecondLater) {
  Enemy& pea = SpawnCreep({4, 0});
  DropOnto(pea);
  ASSERT_TRUE(pea.IsDead());
  EXPECT_FALSE(pea.DefenseCollider->Enabled());
  EXPECT_FALSE(pea.AttackCollider->Enabled());
  EXPECT_FALSE(pea.Character()->ModelShown());
  // Checks either side of the one-second delay: still active at 0.9 s, gone at 1.1 s.
  world.Play(0.9, 0.1);
  EXPECT_TRUE(pea.GetGameObject().ActiveSelf());
  world.Play(0.2, 0.1);
  EXPECT_FALSE(pea.GetGameObject().ActiveSelf());

  Enemy& again = SpawnCreep({-4, 0});
  // Matching addresses make the checks below a test of the reset: death, health, colliders and
  // model were all changed by the kill and must be restored on reuse.
  EXPECT_EQ(&again, &pea) << "the pool hands the same creep out again";
  EXPECT_FALSE(again.IsDead());
  EXPECT_EQ(again.Health()->CurrentHealth(), again.Health()->MaximumHealth());
  EXPECT_TRUE(again.DefenseCollider->Enabled());
  EXPECT_TRUE(again.Character()->ModelShown());
}

TEST_F(CollisionManagerTest, AStompKnocksTheCameraBackAndUp) {
  Enemy& pea = SpawnCreep({4, 0});
  DropOnto(pea);
  world.Play(0.05, 0.05);
  const Vector3 knocked = stompKnocker->GetTransform().LocalPosition();
  EXPECT_NEAR(knocked.x, -0.1f, 0.01f);  // facing right: knocked back to -x
  EXPECT_NEAR(knocked.y, 0.1f, 0.01f);
  // After 0.35 s in all the knock has run out, and the camera part must be back at its rest
  // height.
  world.Play(0.3, 0.05);
  EXPECT_NEAR(stompKnocker->GetTransform().LocalPosition().y, 0, 1e-4);
}

TEST_F(CollisionManagerTest, EveryStompShakesTheCameraByATenthForAFifthOfASecond) {
  collisions->DamageEnabled = false;  // the hatted pea stays around
  for (const bool hat : {true, false}) {  // the hat takes the hit, or the creep dies
    SCOPED_TRACE(hat ? "hat" : "kill");
    Enemy& pea = SpawnCreep({4, 0});
    if (hat) pea.WearAHat();
    ASSERT_GT(DropOnto(pea), 0);
    EXPECT_EQ(pea.IsDead(), !hat);
    // Watching for 0.5 s goes well past the 0.2 s shake, so both its end and the return to rest
    // are seen.
    const testing::ShakeSeen shake = testing::WatchShake(world, *camera->Shaker, 0.5);
    EXPECT_LE(shake.Peak, 0.1f + 1e-5f);
    EXPECT_GT(shake.Peak, 0.03f) << "its random offsets reach well past a third of the intensity";
    // Allows three frames of 1/60 s before the end, since random offsets near zero may hide the
    // last movement: 0.2 - 0.05 = 0.15 s.
    EXPECT_GT(shake.LastMoved, 0.2 - 3.0 / 60) << "shook to the end of its 0.2 s";
    EXPECT_LE(shake.LastMoved, 0.2 + 1e-6);
    EXPECT_TRUE(shake.AtRestAtTheEnd);
    // Without this pause the second stomp would extend the first one's streak instead of starting
    // its own.
    world.Play(1.5, 1.0 / 60);  // down again, the streak over
  }
}

TEST_F(CollisionManagerTest, TheStompKnockGrowsWithTheStreakUpToFiveTenths) {
  collisions->DamageEnabled = false;
  // Seven stomps without landing: the knock is a tenth per stomp of the streak, at most five
  // tenths; back and up facing right, forward and up facing left.
  const struct {
    FacingDirection Facing;
    Vector2 Knock;
  } stomps[] = {
      {FacingDirection::Right, {-0.1f, 0.1f}}, {FacingDirection::Right, {-0.2f, 0.2f}},
      {FacingDirection::Right, {-0.3f, 0.3f}}, {FacingDirection::Right, {-0.4f, 0.4f}},
      {FacingDirection::Right, {-0.5f, 0.5f}}, {FacingDirection::Right, {-0.5f, 0.5f}},
      {FacingDirection::Left, {0.5f, 0.5f}},
  };
  // Each creep is 2.5 further right than the last, from -9 to 6, so a drop meets a fresh creep and
  // not the remains of the one before.
  float x = -9;
  for (const auto& stomp : stomps) {
    const int streak = streaks->CurrentStreakSize() + 1;
    SCOPED_TRACE(streak);
    // Facing is set before the drop because the sign of the knock's x is taken from it. The
    // seventh stomp turns left, which flips x and leaves y at 0.5.
    body->Face(stomp.Facing);
    Enemy& pea = SpawnCreep({x, 0});
    x += 2.5f;
    ASSERT_GT(DropOnto(pea), 0);
    ASSERT_EQ(streaks->CurrentStreakSize(), streak);
    Vector3 knocked;  // where the knock took it: the highest point it reached
    // The knock moves out and comes back over several frames, so the position at the highest y is
    // kept as its full reach.
    for (int frame = 0; frame < 5; ++frame) {
      world.Step();
      const Vector3 p = stompKnocker->GetTransform().LocalPosition();
      if (p.y > knocked.y) knocked = p;
    }
    EXPECT_NEAR(knocked.x, stomp.Knock.x, 1e-3f);
    EXPECT_NEAR(knocked.y, stomp.Knock.y, 1e-3f);
  }
}

TEST_F(CollisionManagerTest, AJumpKnocksTheCameraUp) {
  Input::Current().Jump().Press();
  float highest = 0;
  // The peak over twelve frames is compared, since the knock rises and falls again and no single
  // frame is sure to show it.
  for (int i = 0; i < 12; ++i) {
    world.Step();
    highest = std::max(highest, jumpKnocker->GetTransform().LocalPosition().y);
  }
  EXPECT_NEAR(highest, 0.1f, 0.01f);
}

TEST(CollisionManagerBestStomp, TakesTheHighestTopAtOrBelowTheFeet) {
  testing::TestWorld world;
  std::vector<Collider2D*> boxes;
  for (float top : {1.0f, 1.4f, 1.4f, 2.0f}) {
    // Each box is 1 high and centred 0.5 below the wanted height, so its upper edge lies at top.
    auto& box = testing::AddBox("top " + std::to_string(top), {0, top - 0.5f}, {1, 1}, Layers::ENEMY_VULNERABLE_HITBOX);
    boxes.push_back(&box);
  }
  struct Case {
    float threshold;
    Collider2D* expected;
  };
  // Among tops at or below the threshold the highest wins, and the later box wins a tie: 1.5 picks
  // the second of the two at 1.4. At 1.0 the limit is inclusive, and at 0.9 nothing qualifies,
  // which gives null.
  for (const Case c : {Case{1.5f, boxes[2]}, Case{1.2f, boxes[0]}, Case{1.0f, boxes[0]}, Case{0.9f, nullptr},
                       Case{5.0f, boxes[3]}}) {
    SCOPED_TRACE(c.threshold);
    EXPECT_EQ(CollisionManager::BestStomp(boxes, c.threshold), c.expected);
  }
  EXPECT_EQ(CollisionManager::BestStomp({}, 1.0f), nullptr);
}

}  // namespace
}  // namespace hopscape
