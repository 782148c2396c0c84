#include "spawning/PortalSpawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Rigidbody2D.h"
#include "spawning/EnemySpawner.h"
#include "support/LogCapture.h"
#include "support/SpawnStage.h"

namespace hopscape {
namespace {

// A potato (the creep that throws portals) comes out of a portal at E3LowLeft; the peas of its
// throws come from the location's sub-pool. Its sub-spawner wakes with the creep, 0.5 s after
// the portal opened, so its throws fall at 3.5 s, 6.5 s, 9.5 s...
class PortalSpawnerTest : public testing::SpawnStageTest {
 protected:
  PortalSpawner& OpenThrower() {
    loc().Spawn(false, FacingDirection::Right, 2);
    world.Play(0.6, FRAME);
    return *Taken(*potatoes).at(0)->GetComponent<PortalSpawner>();
  }

  EnemySpawnLocation& loc() { return Location(SpawnLocation::E3LowLeft); }

  /// Portals thrown so far, 0.5 s late: each brings one pea once it has grown in.
  std::size_t Throws() { return Taken(*thrown).size(); }

  testing::LogCapture log{LogLevel::Debug};
};

TEST_F(PortalSpawnerTest, TheCreepsPortalHandsItsSubSpawnerThePoolsAndTheRound) {
  PortalSpawner& thrower = OpenThrower();
  EXPECT_EQ(loc().SubPool.Get(), thrown);
  EXPECT_EQ(thrower.SpawneePool.Get(), thrown);
  EXPECT_EQ(thrower.PortalPool.Get(), portals);
  EXPECT_EQ(thrower.Round.Get(), static_cast<IRoundPlay*>(round));
}

TEST_F(PortalSpawnerTest, ItThrowsAtItsFrequencyAndStopsForGoodWhenItsCreepDies) {
  PortalSpawner& thrower = OpenThrower();
  world.Play(2.85, FRAME);  // 3.45 s
  EXPECT_EQ(Throws(), 0u);

  world.Play(0.1, FRAME);  // 3.55 s: the first throw, tossed up and to a side
  std::vector<GameObject*> open = Taken(*portals);
  ASSERT_EQ(open.size(), 1u) << "the thrower's own portal closed long ago; this one was thrown";
  const auto* body = open[0]->GetComponent<Rigidbody2D>();
  EXPECT_TRUE(body->Simulated());
  EXPECT_GT(std::abs(body->Velocity().x), 0.5f);
  EXPECT_GT(body->Velocity().y, 0.5f);
  EXPECT_EQ(open[0]->GetComponent<EnemySpawner>()->SpawneePool.Get(), thrown);

  world.Play(3.5, FRAME);  // 7.05 s: the second throw's pea is out
  EXPECT_EQ(Throws(), 2u);
  EXPECT_TRUE(log.Contains(std::string(PortalSpawner::AGAIN_LOG)));

  // Killed outright, so the dead creep stays on the stage with its sub-spawner still awake.
  thrower.Character->GetHealth()->Kill();
  EXPECT_TRUE(thrower.ActuallyDead());
  world.Play(6, FRAME);
  EXPECT_EQ(Throws(), 2u) << "no throw after the death";
  EXPECT_TRUE(log.Contains(std::string(PortalSpawner::DELAYED_BAIL_LOG)));
}

TEST_F(PortalSpawnerTest, OutsidePlayAFreshSubSpawnerThrowsNothing) {
  round->Playing = false;
  OpenThrower();
  world.Play(8, FRAME);
  EXPECT_EQ(Throws(), 0u);
}

TEST_F(PortalSpawnerTest, ASwitchedOffSubSpawnerBailsAtItsNextCheck) {
  PortalSpawner& thrower = OpenThrower();
  world.Play(3.5, FRAME);  // 4.1 s: one throw
  ASSERT_EQ(Throws(), 1u);
  thrower.SetEnabled(false);
  thrower.Spawn();
  EXPECT_TRUE(log.Contains(std::string(PortalSpawner::SPAWN_BAIL_LOG)));
  world.Play(6, FRAME);
  EXPECT_EQ(Throws(), 1u);
  EXPECT_TRUE(log.Contains(std::string(PortalSpawner::DELAYED_BAIL_LOG)));
}

}  // namespace
}  // namespace hopscape
