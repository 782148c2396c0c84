/*
 * Plays whole rounds against a single gem point and checks when its gem comes out and when it is
 * put away. The fixture sets the spawner up with a two second delay. Each test starts a round,
 * plays the world in steps of 1/60 s and then reads the spawner's current gem, which stays null
 * until the delay has passed.
 */
#include "pickups/GemSpawner.h"

#include <gtest/gtest.h>

#include "support/PickupStage.h"

namespace hopscape {
namespace {

class GemSpawnerTest : public testing::PickupStageTest {
 protected:
  GemSpawnerTest() {
    auto& object = GameObject::Create("GemPoint");
    object.GetTransform().SetPosition({5, 4, 0});
    spawner = &object.AddComponent<GemSpawner>();
    spawner->Delay = 2;
  }
  GemSpawner* spawner = nullptr;
};

TEST_F(GemSpawnerTest, AGemPointPutsOneGemOutItsDelayAfterEachRoundStartsAndClearsTheOldOne) {
  StartRound();
  world.Play(1.9, 1.0 / 60);
  EXPECT_EQ(spawner->CurrentGem(), nullptr);
  // 1.9 s falls short of the 2 s delay; these 0.2 s bring the total to 2.1 s, just past it.
  world.Play(0.2, 1.0 / 60);
  Gem* first = spawner->CurrentGem();
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->GetTransform().Position().x, 5, 1e-4);

  StartRound();
  EXPECT_FALSE(first->GetGameObject().ActiveSelf()) << "last round's gem is taken in";
  world.Play(2.1, 1.0 / 60);
  ASSERT_NE(spawner->CurrentGem(), nullptr);
  int out = 0;
  // Gems that have been put away are not counted, so a leftover from the first round would show up
  // as a second one.
  for (const Gem* gem : Object::FindObjectsOfType<Gem>()) out += gem->GetGameObject().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(out, 1);
}

TEST_F(GemSpawnerTest, AGemTakenAtThePointIsNotTakenInAgainWhenItsCopyServesElsewhere) {
  StartRound();
  world.Play(2.1, 1.0 / 60);
  Gem* first = spawner->CurrentGem();
  ASSERT_NE(first, nullptr);
  world.Play(0.3, 1.0 / 60);
  first->OnTriggerEnter2D(*goat->WallCollider);
  ASSERT_FALSE(first->GetGameObject().ActiveSelf());
  auto& elsewhere = GameObject::Create("Elsewhere");
  Gem* reused = gems->SpawnPickup(elsewhere.GetTransform());
  ASSERT_EQ(reused, first) << "the pool hands the same copy out again";
  // The point must have let go of its gem when the goat took it. If it still held on, this round
  // start would switch off a copy that now lies elsewhere.
  StartRound();
  EXPECT_TRUE(reused->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace hopscape
