/*
 * Checks an element that jumps to a placeholder's world position, waits out its delay, moves to
 * its own place, and makes the same trip backwards before it is deactivated. The fixture leaves
 * the card inactive, so each test starts the flight itself and then samples world positions as it
 * plays time forward.
 */
#include "ui/FlyInFromPlaceholder.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/UIStage.h"
#include "support/VectorExpect.h"

namespace hopscape {
namespace {

class FlyInFromPlaceholderTest : public testing::UIStage {
 protected:
  FlyInFromPlaceholderTest() {
    // The placeholder sits in another branch: positions are compared in the world.
    RectTransform& corner = Element("Corner", {1500, 800}, {200, 200});
    spawn = &Element("Spawn", corner, {100, 100}, {0, 0}).GetGameObject();
    GameObject& card = Element("Card", {400, 300}).GetGameObject();
    card.SetActive(false);
    fly = &card.AddComponent<FlyInFromPlaceholder>();
    fly->Duration = 1;
    fly->Delay = 0.25f;
    fly->SpawnPoint = spawn;
  }
  Vector3 At() const { return fly->GetTransform().Position(); }

  GameObject* spawn = nullptr;
  FlyInFromPlaceholder* fly = nullptr;
};

TEST_F(FlyInFromPlaceholderTest, ItFliesFromThePlaceholderToItsPlaceOnEveryShowing) {
  const Vector3 place = fly->GetTransform().Position();
  const Vector3 from = spawn->GetTransform().Position();
  fly->ActivateThenFlyIn();
  world.Step(0.25);  // starts: jumps to the placeholder and waits its delay
  testing::ExpectNear(At(), from);
  // 0.75 s covers the 0.25 s delay and half of the 1 s move, hence the midpoint. The step before
  // only started the flight and used up none of the delay.
  world.Play(0.75);
  testing::ExpectNear(At(), Vector3::Lerp(from, place, 0.5f), 0.01f);
  world.Play(1);
  testing::ExpectNear(At(), place, 0.01f);

  fly->ReturnThenDeactivate();
  // The way back has no delay: 0.5 s of the 1 s move is already the midpoint.
  world.Play(0.5);
  testing::ExpectNear(At(), Vector3::Lerp(place, from, 0.5f), 0.01f);
  EXPECT_TRUE(fly->GetGameObject().ActiveSelf());
  world.Play(0.75);
  EXPECT_FALSE(fly->GetGameObject().ActiveSelf());

  fly->ActivateThenFlyIn();  // a later showing starts from the placeholder again
  testing::ExpectNear(At(), from, 0.01f);
  world.Play(1.5);
  testing::ExpectNear(At(), place, 0.01f);
  testing::ExpectNear(fly->Target(), place);
}

TEST_F(FlyInFromPlaceholderTest, WithoutAPlaceholderItAppearsInPlaceAndLeavesAtOnce) {
  testing::LogCapture log;
  const Vector3 place = fly->GetTransform().Position();
  fly->SpawnPoint = {};
  fly->ActivateThenFlyIn();
  world.Play(0.5);
  testing::ExpectNear(At(), place);
  EXPECT_TRUE(log.Contains("no SpawnPoint"));
  // With nowhere to fly to, the object is deactivated within the call, so no time is played before
  // the check.
  fly->ReturnThenDeactivate();
  EXPECT_FALSE(fly->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace hopscape
