// Bounce: an element hops up by its offset and back, again and again, on game time.

#include <gtest/gtest.h>

#include "pickups/Bounce.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace hopscape::testing {
namespace {

constexpr Vector2 START{10, 20};
constexpr Vector2 OFFSET{0, 30};

class BounceTest : public WorldTest {
 protected:
  BounceTest() {
    element = &CreateUIObject("Icon");
    rect = RectTransform::Of(*element);
    rect->SetAnchoredPosition(START);
    auto& bounce = element->AddComponent<Bounce>();
    bounce.InitialDelay = 1;
    bounce.Frequency = 0.5f;
    bounce.Offset = OFFSET;
    bounce.RiseTime = 0.2f;
    bounce.FloatTime = 0.3f;
    bounce.FallTime = 0.25f;
  }
  Vector2 At() const { return rect->AnchoredPosition(); }
  void PlayTo(double seconds) { world.Play(seconds - played, 1.0 / 60), played = seconds; }

  GameObject* element = nullptr;
  RectTransform* rect = nullptr;
  double played = 0;
};

TEST_F(BounceTest, HopsUpFloatsFallsAndHopsAgain) {
  // One hop: 1 s delay, 0.5 s pause, 0.2 s rise, 0.3 s at the top, 0.25 s fall; then the next.
  struct Moment {
    double Time;
    Vector2 Where;
  };
  const Moment moments[] = {
      {1.4, START},           // still waiting
      {1.85, START + OFFSET}, // at the top
      {2.4, START},           // back down
      {2.7, START},           // the pause before the next hop
      {3.1, START + OFFSET},  // up again
  };
  for (const Moment& m : moments) {
    PlayTo(m.Time);
    SCOPED_TRACE(m.Time);
    EXPECT_NEAR(At().x, m.Where.x, 0.01f);
    EXPECT_NEAR(At().y, m.Where.y, 0.01f);
  }
}

TEST_F(BounceTest, HiddenMidHopItWaitsWhereItStartedAndHopsAgainWhenShown) {
  PlayTo(1.6);  // rising
  ASSERT_GT(At().y, START.y);
  element->SetActive(false);
  EXPECT_NEAR(At().y, START.y, 0.01f);
  PlayTo(3);
  EXPECT_NEAR(At().y, START.y, 0.01f);
  element->SetActive(true);
  PlayTo(3 + 1.85);  // the delay, the pause and the rise again
  EXPECT_NEAR(At().y, START.y + OFFSET.y, 0.01f);
}

}  // namespace
}  // namespace hopscape::testing
