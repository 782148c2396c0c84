/*
 * Checks an element that starts at an offset from its place, waits, then moves in along a curve
 * while a CanvasGroup fades in, and leaves by the same way. The fixture configures it while
 * inactive, and the tests play time forward and compare the anchored position and alpha with
 * worked values. Several of them show it twice, because a departure must not change the place it
 * returns to.
 */
#include "ui/FlyIn.h"

#include <gtest/gtest.h>

#include "platform/tween/TweenEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class FlyInTest : public testing::UIStage {
 protected:
  FlyInTest() {
    GameObject& object = Element("Ready", {300, 400}).GetGameObject();
    object.SetActive(false);
    group = &object.AddComponent<CanvasGroup>();
    fly = &object.AddComponent<FlyIn>();
    fly->Delay = 0.5f;
    fly->Duration = 1;
    // Relative to the place: (300, 400) plus (0, -200) starts the flight at (300, 200).
    fly->StartOffset = {0, -200};
    fly->FadeIn = true;
    fly->FadeInDuration = 0.5f;
  }
  Vector2 At() const { return RectTransform::Of(fly->GetGameObject())->AnchoredPosition(); }
  static ::testing::AssertionResult Near(Vector2 actual, Vector2 expected) {
    if (Vector2::Distance(actual, expected) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") expected (" << expected.x << ", "
                                         << expected.y << ")";
  }
  GameObject& Object() const { return fly->GetGameObject(); }

  CanvasGroup* group = nullptr;
  FlyIn* fly = nullptr;
};

TEST_F(FlyInTest, ItWaitsItsDelayThenFliesInAlongTheCurveWhileFadingIn) {
  fly->ActivateThenFlyIn();
  struct Moment {
    double After;  // seconds since the enabling
    float Y;
    float Alpha;
  };
  // After the 0.5 s delay the 1 s move and the 0.5 s fade start together. At 0.75 s the move is a
  // quarter through, 200 + 0.25 * 200 = 250, and the fade is half done.
  const Moment timeline[] = {{0, 200, 0}, {0.5, 200, 0}, {0.75, 250, 0.5f}, {1.0, 300, 1}, {1.5, 400, 1}, {2.0, 400, 1}};
  double now = 0;
  for (const Moment& m : timeline) {
    // World time adds up, so only the gap since the previous moment is played.
    world.Play(m.After - now);
    now = m.After;
    EXPECT_TRUE(Near(At(), {300, m.Y})) << "at " << m.After << " s";
    EXPECT_NEAR(group->Alpha(), m.Alpha, 1e-4f) << "at " << m.After << " s";
  }
}

TEST_F(FlyInTest, ACurveShapesTheMove) {
  fly->Delay = 0;
  // Halfway through its time this curve is already at 0.9, which puts y at 380 where an even move
  // would be at 300.
  fly->Curve = EaseCurve({{0, 0, 0, 0}, {0.5f, 0.9f, 0, 0}, {1, 1, 0, 0}});
  fly->ActivateThenFlyIn();
  world.Play(0.5);
  EXPECT_NEAR(At().y, 200 + 0.9f * 200, 0.5f);
}

TEST_F(FlyInTest, FlyingBackLeavesThroughTheStartPointAndDeactivates) {
  fly->ActivateThenFlyIn();
  world.Play(2);
  fly->ReturnThenDeactivate();
  world.Play(0.5);
  EXPECT_TRUE(Object().ActiveSelf());
  EXPECT_TRUE(Near(At(), {300, 300}));
  world.Play(0.75);
  EXPECT_FALSE(Object().ActiveSelf()) << "gone once the move back is over";
  EXPECT_NEAR(group->Alpha(), 0, 1e-4f);

  // The next countdown flies to the same place, not to where it left from.
  fly->ActivateThenFlyIn();
  EXPECT_TRUE(Near(At(), {300, 200}));
  world.Play(2);
  EXPECT_TRUE(Near(At(), {300, 400}));
  EXPECT_TRUE(Near(fly->Place(), {300, 400}));
}

TEST_F(FlyInTest, SentBackDuringItsDelayItStillLeavesAndStaysInPlaceForNextTime) {
  fly->ActivateThenFlyIn();
  // Still inside the 0.5 s delay, so the element stands at its start point. That point must not be
  // taken for its place on the next showing.
  world.Play(0.25);
  fly->ReturnThenDeactivate();
  world.Play(1.25);
  EXPECT_FALSE(Object().ActiveSelf());
  fly->ActivateThenFlyIn();
  world.Play(2);
  EXPECT_TRUE(Near(At(), {300, 400}));
}

TEST_F(FlyInTest, ItsTweensStopWhenItIsDestroyed) {
  fly->ActivateThenFlyIn();
  // At 0.75 s the move (0.5 to 1.5 s) and the fade (0.5 to 1 s) are both running, hence two
  // tweens.
  world.Play(0.75);
  auto& tweens = TweenEngine::Current();
  EXPECT_EQ(tweens.ActiveCount(), 2u);
  Object::Destroy(fly);
  world.Step();
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // The fade was cut off halfway, so a tween left running would still change this value.
  const float alpha = group->Alpha();
  world.Play(1);
  EXPECT_FLOAT_EQ(group->Alpha(), alpha);
}

}  // namespace
}  // namespace hopscape
