/*
 * Plays portal spawns frame by frame on the spawn stage and checks when each step happens and how
 * kills, hats, flight and unusable creeps change it. A typical test opens a portal with Open,
 * which also restarts the clock, then has Follow step the world and note in a Moments when each
 * step was first seen. ExpectAt compares those times with the schedule: a little lateness passes,
 * earliness doesn't. Where the fixture's trace of abort events is read, it shows whether a spawn
 * was cut short.
 */
#include "spawning/EnemySpawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/EnemyAbortionEvent.h"
#include "cosmetics/Accessory.h"
#include "cosmetics/Damage.h"
#include "cosmetics/Flasher.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EventTrace.h"
#include "support/LogCapture.h"
#include "support/SpawnStage.h"

namespace hopscape {
namespace {

// A few frames of slack: each tween handing over to the next one starts on the following frame.
constexpr double SLACK = 5.0 / 60;

class EnemySpawnerTest : public testing::SpawnStageTest {
 protected:
  // Turns each abort event into a line such as "aborted Pea", so tests can compare plain strings
  // or check that none came.
  EnemySpawnerTest() {
    aborts.Record<EnemyAbortionEvent>(
        [](const EnemyAbortionEvent& e) { return "aborted " + std::string(EnemyTypeName(e.EnemyType)); });
  }

  /// Opens a portal at E1FarLeft facing right, materialising over `delay` seconds.
  EnemySpawner& Open(float delay = 2) {
    EnemySpawner* portal = Location(SpawnLocation::E1FarLeft).Spawn(false, FacingDirection::Right, delay);
    // Restarts the clock after the portal opens, so that Now() reads as the portal's age. No frame
    // has been played yet.
    Mark();
    return *portal;
  }

  /// When each stage of a spawn was first seen, seconds after the portal opened.
  struct Moments {
    // Empty means the step wasn't seen during that Follow call. Each call starts with a new
    // Moments, so a test that calls Follow twice has to merge the results itself.
    std::optional<double> CreepHeld, CreepEnabled, Swelling, GivenBack;
    // Starts true and can only turn false, so it proves something only together with CreepHeld:
    // with no creep seen it is still true.
    bool DisabledWhileHeld = true;
  };

  /// Plays frame by frame, noting the moments of `portal`'s spawn.
  Moments Follow(EnemySpawner& portal, double seconds) {
    Moments m;
    GameObject* creep = nullptr;
    const double end = Now() + seconds;
    // Steps first and looks afterwards, so a moment is the end of the frame that showed it. The
    // full time is played even after the portal has gone inactive, and the portal is read after
    // each step, so it must outlive the call.
    while (Now() < end) {
      world.Step(FRAME);
      // The creep is remembered once found, so the checks below don't depend on the portal still
      // reporting it.
      if (!creep && portal.Spawnee()) {
        creep = portal.Spawnee();
        m.CreepHeld = Now();
      }
      // Looked at before the check below, so the frame that switches the creep on isn't judged as
      // one in which it must still be off.
      if (creep && !m.CreepEnabled && portal.EnemyEnabled()) m.CreepEnabled = Now();
      if (creep && !m.CreepEnabled) {
        const auto* enemy = creep->GetComponent<Enemy>();
        m.DisabledWhileHeld = m.DisabledWhileHeld && enemy->Spawning && !enemy->AttackCollider->Enabled() &&
                              !creep->GetComponent<CharacterController>()->Enabled() &&
                              !creep->GetComponent<Character>()->Enabled();
      }
      // A scale above 1 counts only after the switch-on, which keeps any growth before that from
      // passing for the closing swell.
      if (m.CreepEnabled && !m.Swelling && portal.GetTransform().LocalScale().x > 1.0f) m.Swelling = Now();
      if (!m.GivenBack && !portal.GetGameObject().ActiveSelf()) m.GivenBack = Now();
    }
    return m;
  }

  // The fatal check leaves only this helper, not the calling test, and keeps an empty optional
  // from being read. For an expected 0.5 s the window runs to about 0.583 s, the slack being five
  // frames at 60 per second.
  static void ExpectAt(const std::optional<double>& seen, double expected, const char* what) {
    ASSERT_TRUE(seen.has_value()) << what << " never happened";
    EXPECT_GE(*seen, expected - 1e-6) << what << " came early";
    EXPECT_LE(*seen, expected + SLACK) << what << " came late";
  }

  testing::EventTrace aborts;
};

TEST_F(EnemySpawnerTest, ATwoSecondSpawnGrowsMaterialisesAndClosesOnSchedule) {
  EnemySpawner& portal = Open(2);
  EXPECT_EQ(portal.GetTransform().LocalScale(), EnemySpawner::SMOL_SCALE) << "a portal starts small";
  EXPECT_EQ(portal.Spawnee(), nullptr) << "no creep before the grow-in ends";

  // The grow-in ends at 0.5 s and the 2 s delay runs from there, giving the switch-on at 2.5 s.
  // Playing 3.5 s leaves room for the give-back at 3.1 s plus slack.
  const Moments m = Follow(portal, 3.5);

  ExpectAt(m.CreepHeld, 0.5, "the creep's set-up");
  ExpectAt(m.CreepEnabled, 2.5, "the creep's switch-on");
  ExpectAt(m.Swelling, 2.75, "the closing swell");
  ExpectAt(m.GivenBack, 3.1, "the give-back");
  EXPECT_TRUE(m.DisabledWhileHeld) << "a materialising creep is switched off and marked spawning";
  ASSERT_EQ(Taken(*peas).size(), 1u);
  const GameObject& creep = *Taken(*peas).front();
  EXPECT_FALSE(creep.GetComponent<Enemy>()->Spawning);
  EXPECT_TRUE(creep.GetComponent<Enemy>()->AttackCollider->Enabled());
  EXPECT_FALSE(creep.GetComponentInChildren<SpriteRenderer>()->HasOwnMaterial()) << "its usual material is back";
  EXPECT_TRUE(aborts.Lines.empty());
}

TEST_F(EnemySpawnerTest, TheGrowInLastsAQuarterOfTheDelayThePortalHeldWhenHandedOut) {
  // A fresh portal grows in 0.5 s whatever its opener asks; handed out again it uses the last delay.
  EnemySpawner& first = Open(8);
  ExpectAt(Follow(first, 0.6).CreepHeld, 0.5, "the fresh portal's set-up");
  first.FadeOutPortal(true);
  world.Play(1);
  ASSERT_FALSE(first.GetGameObject().ActiveSelf());

  EnemySpawner& again = Open(2);
  // Without the same portal the next check would mean nothing, as a fresh one grows in 0.5 s.
  ASSERT_EQ(&again, &first) << "the pool hands the same portal out again";
  // The 8 s delay of the first opening still sets this grow-in: 8 / 4 = 2 s. Using the new delay
  // would give 2 / 4 = 0.5 s and fail as too early.
  ExpectAt(Follow(again, 2.2).CreepHeld, 2.0, "the reused portal's set-up (8 s / 4)");
}

// PortalGoneAt is read only when no abort is expected. An aborted portal's time is worked out from
// the kill instead, so those cases leave it at 0.
struct KillCase {
  const char* Name;
  double KillAt;         // seconds after the portal opened
  int Aborts;            // EnemyAbortionEvents expected
  double PortalGoneAt;   // when the portal should be back in its pool
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.Name; }


class EnemySpawnerKillTest : public EnemySpawnerTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(EnemySpawnerKillTest, OnlyACreepKilledWhileMaterialisingAbortsItsSpawn) {
  const KillCase& c = GetParam();
  EnemySpawner& portal = Open(2);
  Moments m = Follow(portal, c.KillAt);
  ASSERT_EQ(Taken(*peas).size(), 1u);
  Enemy& creep = *Taken(*peas).front()->GetComponent<Enemy>();
  EXPECT_TRUE(creep.TakeDamage(Damage{10}, nullptr));
  EXPECT_FALSE(creep.TakeDamage(Damage{10}, nullptr)) << "a second hit on the dead creep";
  const double killedAt = Now();

  // Both parts together play about 4 s in each case, past the normal close at 3.1 s.
  const Moments after = Follow(portal, 4.0 - c.KillAt);
  // Keeps the earlier time when the creep was already on before the kill, because the second
  // Follow would report its own first frame instead.
  if (!m.CreepEnabled) m.CreepEnabled = after.CreepEnabled;
  m.GivenBack = after.GivenBack;

  // Repeats the line Aborts times, so 0 expects an empty trace.
  EXPECT_EQ(aborts.Lines, std::vector<std::string>(static_cast<std::size_t>(c.Aborts), "aborted Pea"));
  if (c.Aborts > 0) {
    EXPECT_FALSE(m.CreepEnabled.has_value()) << "an aborted creep is never switched on";
    EXPECT_TRUE(portal.SpawneeAborted());
    // The quick close takes 0.3 s in total: a kill at 1.0 s has the portal gone at about 1.3 s.
    ExpectAt(m.GivenBack, killedAt + 0.125 + 0.05 + 0.125, "the quick close");
  } else {
    ExpectAt(m.GivenBack, c.PortalGoneAt, "the normal close");
  }
}

// The kill times sit between the steps of a 2 s spawn: 0.55 s just follows the set-up at 0.5 s,
// and 2.7 s falls between the switch-on at 2.5 s and the swell at 2.75 s.
INSTANTIATE_TEST_SUITE_P(EnemySpawner, EnemySpawnerKillTest,
                         ::testing::Values(KillCase{"DuringTheDissolve", 1.0, 1, 0},
                                           KillCase{"RightAfterTheSetUp", 0.55, 1, 0},
                                           KillCase{"AfterTheSwitchOn", 2.7, 0, 3.1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EnemySpawnerTest, AHatIsFlashedInWithItsCreepAndGetsItsOwnMaterialBack) {
  Location(SpawnLocation::E1FarLeft).Spawn(false, FacingDirection::Right, 2);
  // Asked for after the portal opened but before any frame, so the hat must reach a creep that
  // isn't out yet.
  Location(SpawnLocation::E1FarLeft).WearAHat();
  world.Play(1.0, FRAME);
  ASSERT_EQ(Taken(*peas).size(), 1u);
  const GameObject& creep = *Taken(*peas).front();
  ASSERT_TRUE(WearsHat(creep));
  const Accessory* hat = creep.GetComponent<Accessorizer>()->Accessories.front().Get();
  ASSERT_NE(hat->Renderer.Get(), nullptr);
  EXPECT_TRUE(hat->Renderer->HasOwnMaterial()) << "the hat dissolves in on its own material copy";
  // At 1.0 s the creep is 0.5 s into its 2 s of materialising, so the amount must lie well between
  // the two ends.
  const float dissolve = hat->Renderer->GetMaterial().GetFloat(Flasher::MAT_DISSOLVE_AMOUNT);
  EXPECT_GT(dissolve, 0.1f);
  EXPECT_LT(dissolve, 0.5f);

  world.Play(2.0, FRAME);
  EXPECT_FALSE(hat->Renderer->HasOwnMaterial()) << "its usual material once the flash ended";
}

TEST_F(EnemySpawnerTest, FollowingCreepsStayOnTheirPortalWhileItFlies) {
  EnemySpawner& portal = Open(2);
  // Past the set-up at 0.5 s, so the portal already holds its creep when it is thrown.
  world.Play(0.6, FRAME);
  portal.Launch({100, 200});
  world.Play(0.5, FRAME);
  const Vector3 at = portal.GetTransform().Position();
  EXPECT_GT(at.x, -10 + 0.05f) << "the thrown portal moved";
  const Vector3 creep = portal.Spawnee()->GetTransform().Position();
  EXPECT_FLOAT_EQ(creep.x, at.x);
  EXPECT_FLOAT_EQ(creep.y, at.y);

  world.Play(3, FRAME);
  ASSERT_FALSE(portal.GetGameObject().ActiveSelf());
  // The pool hands portals out again, so neither the flight nor the hat request may carry over to
  // the next use.
  EXPECT_FALSE(portal.GetComponent<Rigidbody2D>()->Simulated()) << "given back at rest";
  EXPECT_FALSE(portal.SpawnWithHat);
}

TEST_F(EnemySpawnerTest, ADrawAboveOneHalfFacesRightAndOneHalfItselfFacesLeft) {
  const struct {
    float Draw;
    FacingDirection Facing;
  } cases[] = {{0, FacingDirection::Left},
               {0.5f, FacingDirection::Left},
               {std::nextafter(0.5f, 1.0f), FacingDirection::Right},
               {1, FacingDirection::Right}};
  for (const auto& c : cases) EXPECT_EQ(EnemySpawner::FacingForDraw(c.Draw), c.Facing) << c.Draw;
}

TEST_F(EnemySpawnerTest, APortalPlacedInTheSceneOpensItselfAndGoesWhenClosed) {
  GameObject& object = Templates::Instantiate(*Templates::Find(content::PORTAL_TEMPLATE));
  object.GetTransform().SetPosition({3, 1, 0});
  auto& portal = *object.GetComponent<EnemySpawner>();
  portal.SpawnOnStart = true;
  portal.SpawneePool = hotdogs;
  // The portal is destroyed on closing, so the reference is asked instead of the raw object.
  // Follow stops at 3.0 s for the same reason, ahead of the close at about 3.1 s.
  const Ref<EnemySpawner> ref(&portal);
  testing::LogCapture log;
  Mark();

  const Moments m = Follow(portal, 3.0);
  ExpectAt(m.CreepHeld, 0.5 + FRAME, "the set-up (from the scene's start)");
  ExpectAt(m.CreepEnabled, 2.5 + FRAME, "the switch-on");
  world.Play(0.5, FRAME);
  EXPECT_FALSE(ref.Alive()) << "no pool to go back to";
  EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
  EXPECT_EQ(Taken(*hotdogs).size(), 1u);
}

TEST_F(EnemySpawnerTest, ACreepWithoutSpawnableIsRefusedAndThePortalCloses) {
  // A creep that lists nothing for its portal.
  Templates::Register("Tests/Spawning/PlainCreep", [](GameObject& root) {
    root.SetTag("Enemy");
    root.AddComponent<BoxCollider2D>();
    root.AddComponent<CharacterController>();
    root.AddComponent<Character>(CharacterDef{.Type = CharacterType::AI});
    root.AddComponent<Enemy>();
  });
  auto& pool = GameObject::Create("Plain Pool", &HyperPool::Instance()->GetTransform()).AddComponent<ObjectPool>();
  pool.Resource = Templates::Find("Tests/Spawning/PlainCreep");
  // Set before Open, so that the portal opened there draws from this pool.
  Location(SpawnLocation::E1FarLeft).SpawneePool = &pool;
  testing::LogCapture log;
  EnemySpawner& portal = Open(2);

  const Moments m = Follow(portal, 1.5);

  EXPECT_TRUE(log.Contains("has no Spawnable; it cannot come out of a portal"));
  EXPECT_TRUE(Taken(pool).empty()) << "the creep went straight back";
  EXPECT_FALSE(m.CreepHeld.has_value());
  // The refusal comes when the grow-in ends, and the portal then closes in the same 0.3 s as after
  // an abort: gone at 0.8 s.
  ExpectAt(m.GivenBack, 0.5 + 0.3, "the quick close");
}

}  // namespace
}  // namespace hopscape
