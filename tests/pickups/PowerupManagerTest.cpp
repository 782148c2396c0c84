/*
 * Checks how power-ups are started, reported and ended on the pickup stage. Stampedes are asked
 * for over the event bus or from the manager directly, while accessories are given as gem rewards
 * and end up in the goat's slots. Two records are compared with what should have happened: the
 * trace of bus events and the analytics events in the sink. Later tests cover armour taking hits,
 * capes running out, and a manager that is switched off for a while.
 */
#include "pickups/PowerupManager.h"

#include <gtest/gtest.h>

#include "pickups/AutoRemove.h"
#include "pickups/Bison.h"
#include "pickups/GemReward.h"
#include "spawning/EnemySpawner.h"
#include "support/PickupStage.h"

namespace hopscape {
namespace {

class PowerupManagerTest : public testing::PickupStageTest {
 protected:
  // The request is handled before Dispatch returns, so tests can read the trace straight
  // afterwards without playing a frame.
  void Request(const std::string& name) {
    PowerUpTriggerRequestEvent request;
    request.PowerupName = name;
    Svc::Get<Events>().Dispatch(request);
  }
  static constexpr float EXIT_X = 9.5f;  // this stage's walls stand at x = 12

  /// The bisons out of the pool, told where this smaller stage ends.
  static std::vector<Bison*> Bisons() {
    std::vector<Bison*> running;
    for (Bison* bison : Object::FindObjectsOfType<Bison>()) {
      // Bisons back in the pool are inactive and must not count as running.
      if (!bison->GetGameObject().ActiveInHierarchy()) continue;
      // The limits are set on every call, so a bison gets them on the first frame a test sees it.
      // They put the exit at 9.5, short of the wall.
      bison->PortalSpawnMinX = 5;
      bison->TeleportOutMinX = 9;
      bison->PortalSpawnPosition = {EXIT_X, 0.8f};
      running.push_back(bison);
    }
    return running;
  }
};

// Names are matched by exact case: of the four requests only the two spelled Bison count, and each
// is reported under the name ScreenWipe.
TEST_F(PowerupManagerTest, EachStampedeIsReportedOnceAndOtherNamesDoNothing) {
  Request("Bison");
  Request("bison");
  Request("Armor1x");
  Request("Bison");
  EXPECT_EQ(Traced("triggered"), (std::vector<std::string>{"triggered ScreenWipe", "triggered ScreenWipe"}));
  EXPECT_EQ(Sent("Game_PowerupActivated"), (std::vector<std::string>{"ScreenWipe", "ScreenWipe"}));
  for (const auto& e : sink.Events) {
    if (e.Name == "Game_PowerupActivated") {
      // The fallback of 0 differs from -1, so an event without a time would fail too.
      EXPECT_EQ(e.Properties.value("time", 0.0f), -1.0f) << "no round is timed";
    }
  }
}

TEST_F(PowerupManagerTest, WornPowerUpsAreReportedOnAndOffButReplacementsOnlyOff) {
  // Twenty seconds is far longer than this test plays, so only the hit can take the helmet off.
  gems->ApplyReward({.Accessory = Templates::Find(content::HELMET_TEMPLATE), .Duration = 20});
  world.Frames(1);
  goat->TakeDamage(Damage{10}, nullptr);  // breaks the helmet: the shades take its place
  world.Frames(1);
  ASSERT_NE(GoatSlot(AccessorySlotType::Shades).Accessory(), nullptr);
  EXPECT_TRUE(GoatSlot(AccessorySlotType::Shades).Accessory()->IsReplacement);
  // The shades came as a replacement and were not reported when put on. Taking them off is
  // reported, so the list of endings has one entry more than the list of starts.
  GoatSlot(AccessorySlotType::Shades).DetachAccessory(true);
  EXPECT_EQ(Traced("triggered"), std::vector<std::string>{"triggered Armor2x"});
  EXPECT_EQ(Traced("shades"), std::vector<std::string>{"shades"}) << "the shades left behind still count as rocked";
  EXPECT_EQ(Sent("Game_PowerupActivated"), std::vector<std::string>{"Armor2x"});
  EXPECT_EQ(Sent("Game_PowerupDeactivated"), (std::vector<std::string>{"Armor2x", "Armor1x"}));
}

TEST_F(PowerupManagerTest, AStampedeRunsOutThroughOneExitPortalThatLetsNothingOut) {
  Enemy& inTheWay = SpawnCreep({4, 0}, FacingDirection::Left);
  powerups->SpawnBison();
  std::vector<EnemySpawner*> exits;
  bool sawBison = false;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    world.Step();
    for (Bison* bison : Bisons()) {
      sawBison = true;
      // A portal is noted once, however many frames the bison points to it. The pointers are kept
      // so that the portal can still be watched after the bison has gone.
      if (EnemySpawner* exit = bison->ExitPortal(); exit != nullptr && std::find(exits.begin(), exits.end(), exit) == exits.end())
        exits.push_back(exit);
    }
    for (EnemySpawner* exit : exits) EXPECT_EQ(exit->Spawnee(), nullptr) << "frame " << frame;
  }
  EXPECT_TRUE(sawBison);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_NEAR(exits[0]->GetTransform().Position().x, EXIT_X, 1e-4);
  EXPECT_FALSE(exits[0]->GetGameObject().ActiveInHierarchy()) << "the exit portal closed";
  EXPECT_TRUE(Bisons().empty()) << "the bison went back to its pool";
  EXPECT_TRUE(inTheWay.IsDead());
}

TEST_F(PowerupManagerTest, TwoStampedesInARowBothRunOut) {
  powerups->SpawnBison();
  world.Play(0.5, 1.0 / 60);
  // The second stampede starts 0.5 s after the first, while that one is still running, so two
  // bisons must be out at once at some moment.
  powerups->SpawnBison();
  int most = 0;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    world.Step();
    most = std::max(most, static_cast<int>(Bisons().size()));
  }
  EXPECT_EQ(most, 2);
  EXPECT_TRUE(Bisons().empty());
}

struct HitCase {
  const char* Name;
  int Hit;
  int HealthLeft;
};

class ArmourTest : public PowerupManagerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ArmourTest, TenPointsOfArmourTakeAllOfAHitTheyCanAndFlyOff) {
  goat->RockShades();
  world.Frames(1);
  // Kept from before the hit, because the slot is empty afterwards while the object itself lives
  // on as debris.
  Accessory* shades = GoatSlot(AccessorySlotType::Shades).Accessory();
  ASSERT_NE(shades, nullptr);
  ASSERT_EQ(shades->MaxHealth, 10);
  goat->TakeDamage(Damage{GetParam().Hit}, nullptr);
  // Ten points of armour swallow a hit of 10 and leave health at 10. From a hit of 15, the
  // remaining 5 get through and leave 5.
  EXPECT_EQ(health->CurrentHealth(), GetParam().HealthLeft);
  EXPECT_EQ(GoatSlot(AccessorySlotType::Shades).Accessory(), nullptr);
  EXPECT_EQ(shades->GetGameObject().Layer(), Layers::NameToLayer(Accessory::DEBRIS)) << "it flies off";
}

INSTANTIATE_TEST_SUITE_P(Armour, ArmourTest, ::testing::Values(HitCase{"Ten", 10, 10}, HitCase{"Fifteen", 15, 5}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct LifetimeCase {
  const char* Name;
  bool KnockedOff;
  bool Expired;
};

class TimedAccessoryTest : public PowerupManagerTest, public ::testing::WithParamInterface<LifetimeCase> {};

// The cape is given 2 s and the test plays 2.1 s in all. Knocked off after the first second, it
// must end without the expiry sound; left on, it runs out and the sound is still playing at the
// check.
TEST_P(TimedAccessoryTest, ATimedCapeExpiresInTimeUnlessKnockedOffFirst) {
  gems->ApplyReward({.Accessory = Templates::Find(content::CAPE_RED_TEMPLATE), .Duration = 2});
  world.Frames(1);
  Accessory* cape = GoatSlot(AccessorySlotType::Cape).Accessory();
  ASSERT_NE(cape, nullptr);
  auto& expiry = cape->GetGameObject().AddComponent<AudioSource>();
  expiry.SetClip(testing::Constant(0.5f, 48000, "expiry"));
  cape->ExpirationAudio = &expiry;
  EXPECT_EQ(goat->NewAttackDamage().Amount, goat->BaseAttackDamage + 10) << "the red cape doubles the stomp";
  world.Play(1);
  if (GetParam().KnockedOff) cape->DetachSelf(/*playDestructionFeedbacks=*/true);
  world.Play(1.1, 1.0 / 60);
  EXPECT_EQ(expiry.IsPlaying(), GetParam().Expired);
  EXPECT_EQ(GoatSlot(AccessorySlotType::Cape).Accessory(), nullptr);
  EXPECT_EQ(goat->NewAttackDamage().Amount, goat->BaseAttackDamage);
  // Both ways of losing the cape must report it exactly once, so a cape knocked off early is not
  // reported again when its time would have been up.
  EXPECT_EQ(Sent("Game_PowerupDeactivated"), std::vector<std::string>{"Damage2x"});
}

INSTANTIATE_TEST_SUITE_P(AutoRemove, TimedAccessoryTest,
                         ::testing::Values(LifetimeCase{"Worn", false, true}, LifetimeCase{"KnockedOff", true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PowerupManagerTest, ADisabledManagerHearsNothingUntilEnabledAgain) {
  powerups->SetEnabled(false);
  Request("Bison");
  // Put on while the manager is not listening, so this cape's start is missed and not made up for
  // later. Its end, after the manager is enabled again, is still reported.
  gems->ApplyReward({.Accessory = Templates::Find(content::CAPE_GOLD_TEMPLATE), .Duration = 5});
  EXPECT_TRUE(Traced("triggered").empty());
  powerups->SetEnabled(true);
  Request("Bison");
  GoatSlot(AccessorySlotType::Cape).DetachAccessory(true);
  EXPECT_EQ(Traced("triggered"), std::vector<std::string>{"triggered ScreenWipe"});
  EXPECT_EQ(Sent("Game_PowerupDeactivated"), std::vector<std::string>{"Damage3x"});
}

}  // namespace
}  // namespace hopscape
