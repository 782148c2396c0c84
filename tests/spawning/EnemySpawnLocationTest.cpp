/*
 * Opens portals at one spawn location of the test stage and plays the world in fixed frames to see
 * what comes out of them. Spawn takes whether the facing is random, the facing to use otherwise,
 * and the delay in seconds before the creep is switched on; the location's own forced settings win
 * over these. The tests follow the returned or last portal to its creep and check the hat, the
 * facing, the timing and the case of a location with no pool.
 */
#include "spawning/EnemySpawnLocation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "spawning/EnemySpawner.h"
#include "support/LogCapture.h"
#include "support/SpawnStage.h"

namespace hopscape {
namespace {

class EnemySpawnLocationTest : public testing::SpawnStageTest {
 protected:
  EnemySpawnLocation& loc = Location(SpawnLocation::E1FarLeft);
  const Vector2 at = PositionOf(SpawnLocation::E1FarLeft);
};

TEST_F(EnemySpawnLocationTest, WearAHatRightAfterSpawnHatsThatCreepOnly) {
  loc.Spawn(true, FacingDirection::Right, 2);
  loc.WearAHat();
  world.Play(3.5, FRAME);  // out, switched on, portal closed
  loc.Spawn(true, FacingDirection::Right, 2);
  // One second is enough for the second creep to leave the pool, though its two-second delay is
  // still running.
  world.Play(1, FRAME);

  const std::vector<GameObject*> creeps = Taken(*peas);
  ASSERT_EQ(creeps.size(), 2u);
  EXPECT_TRUE(WearsHat(*creeps[0]));
  EXPECT_FALSE(WearsHat(*creeps[1])) << "the hat flag belongs to one portal opening";
}

TEST_F(EnemySpawnLocationTest, AHatAskedForAfterThePortalClosedGoesNowhere) {
  loc.Spawn(true, FacingDirection::Right, 2);
  world.Play(3.5, FRAME);
  // LastSpawner still returns the portal once it has closed and gone inactive, so WearAHat has to
  // leave the flag of such a portal alone.
  ASSERT_FALSE(loc.LastSpawner()->GetGameObject().ActiveSelf());
  loc.WearAHat();
  EXPECT_FALSE(loc.LastSpawner()->SpawnWithHat) << "a pooled portal would hat its next opener's creep";
}

struct FacingCase {
  const char* Name;
  bool Force;                // ForceSpawnDirection
  FacingDirection Forced;    // ForcedSpawnDirection
  bool CallerRandom;         // what the caller asks
  FacingDirection CallerFacing;
  FacingDirection Expected;  // for every creep
};
void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.Name; }


// Takes WithParamInterface rather than TestWithParam, because the fixture already brings in the
// test base class and a second one would be ambiguous.
class EnemySpawnLocationFacingTest : public EnemySpawnLocationTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(EnemySpawnLocationFacingTest, CreepsFaceAsTheLocationOrTheCallerSays) {
  const FacingCase& c = GetParam();
  loc.ForceSpawnDirection = c.Force;
  loc.ForcedSpawnDirection = c.Forced;
  // Repeated so that a random facing slipping past the forced one shows up: with even odds, six
  // creeps would all match by luck once in 64 runs. Portals overlap here, since each opens 0.55
  // seconds after the one before.
  for (int i = 0; i < 6; ++i) {
    EnemySpawner* portal = loc.Spawn(c.CallerRandom, c.CallerFacing, 2);
    ASSERT_NE(portal, nullptr);
    portal->ChildrenMoveWithSpawner = false;  // to see the step out of the portal
    // Long enough for the creep to be out, but well short of its two-second delay, so it still
    // stands exactly half a unit from the portal.
    world.Play(0.55, FRAME);
    ASSERT_NE(portal->Spawnee(), nullptr);
    const GameObject& creep = *portal->Spawnee();
    EXPECT_EQ(creep.GetComponent<Character>()->Facing(), c.Expected) << "creep " << i;
    const float step = c.Expected == FacingDirection::Right ? 0.5f : -0.5f;
    EXPECT_FLOAT_EQ(creep.GetTransform().Position().x, at.x + step) << "set out towards its facing";
    EXPECT_FLOAT_EQ(creep.GetTransform().Position().y, at.y);
  }
}

// In the two unforced cases the forced facing is the opposite of the expected one, so a location
// that applied it without the switch would fail.
INSTANTIATE_TEST_SUITE_P(
    EnemySpawnLocation, EnemySpawnLocationFacingTest,
    ::testing::Values(
        FacingCase{"CallerLeft", false, FacingDirection::Right, false, FacingDirection::Left, FacingDirection::Left},
        FacingCase{"CallerRight", false, FacingDirection::Left, false, FacingDirection::Right, FacingDirection::Right},
        FacingCase{"ForcedLeftOverRandom", true, FacingDirection::Left, true, FacingDirection::Right, FacingDirection::Left},
        FacingCase{"ForcedRightOverLeft", true, FacingDirection::Right, false, FacingDirection::Left, FacingDirection::Right}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EnemySpawnLocationTest, RandomFacingTurnsCreepsBothWays) {
  int right = 0;
  for (int i = 0; i < 20; ++i) {
    EnemySpawner* portal = loc.Spawn(true, FacingDirection::Left, 2);
    world.Play(0.55, FRAME);
    right += portal->Spawnee()->GetComponent<Character>()->IsFacingRight() ? 1 : 0;
  }
  // Passes for 3 to 17 creeps facing right out of 20; a fair coin falls outside that about once in
  // 2,500 runs.
  EXPECT_GT(right, 2);
  EXPECT_LT(right, 18);
}

TEST_F(EnemySpawnLocationTest, AForcedDelaySetsTheMaterialisationWhateverTheCallerAsks) {
  const struct {
    bool Force;
    float Forced;
    float Asked;
    float Expected;  // seconds from the set-up to the switch-on
  } cases[] = {{false, 4, 1, 1}, {true, 1, 2, 1}, {true, 3, 0, 3}};
  // The forced delay replaces the asked one whether it is shorter, 1 for 2, or longer, 3 for 0;
  // with the switch off, the forced 4 is ignored.
  for (const auto& c : cases) {
    loc.ForceSpawnDelay = c.Force;
    loc.ForcedSpawnDelay = c.Forced;
    EnemySpawner* portal = loc.Spawn(true, FacingDirection::Right, c.Asked);
    ASSERT_NE(portal, nullptr);
    EXPECT_FLOAT_EQ(portal->SpawnDelay, c.Expected);
    double heldAt = -1, enabledAt = -1;
    Mark();
    // The delay is timed from the first frame in which the portal holds its creep, not from the
    // call to Spawn. Both moments are seen only at frame ends, hence the tolerance of three
    // frames. The limit of 600 frames turns a creep that is never switched on into a failure
    // instead of an endless loop.
    for (int frame = 0; frame < 600 && enabledAt < 0; ++frame) {
      world.Step(FRAME);
      if (heldAt < 0 && portal->Spawnee()) heldAt = Now();
      if (portal->EnemyEnabled()) enabledAt = Now();
    }
    ASSERT_GE(heldAt, 0);
    ASSERT_GE(enabledAt, 0) << "forced " << c.Force;
    EXPECT_NEAR(enabledAt - heldAt, c.Expected, 3 * FRAME) << "forced " << c.Force << ", asked " << c.Asked;
    world.Play(1, FRAME);  // the portal closes
  }
}

TEST_F(EnemySpawnLocationTest, ALocationWithoutPortalsSaysSo) {
  // With no pool the caller gets null and a log line, and the spawn count stays at 0, so a failed
  // attempt is not counted as a spawn.
  loc.PortalPool = nullptr;
  testing::LogCapture log;
  EXPECT_EQ(loc.Spawn(true, FacingDirection::Right, 2), nullptr);
  EXPECT_TRUE(log.Contains("EnemySpawnLocation: E1FarLeft has no portal pool"));
  EXPECT_EQ(loc.SpawnCount(), 0);
}

}  // namespace
}  // namespace hopscape
