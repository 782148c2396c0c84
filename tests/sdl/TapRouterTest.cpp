/*
 * Feeds presses from a mouse, a key and fingers into the router, then steps the world and reads
 * the jump button's state and the count of UI clicks. A press that lands on a UI element taking
 * the pointer goes to the UI, and other presses hold the jump. States such as JustPressed last one
 * frame, so the number of frames stepped before each check matters.
 */
#include "sdl/TapRouter.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"
#include "support/UIStage.h"

namespace hopscape::sdl {
namespace {

using testing::UIStage;

constexpr TapSource Mouse{TapSource::Kind::Mouse};
constexpr TapSource Space{TapSource::Kind::Key};
// The two fingers differ only in their number, which is what lets one lift while the other goes on
// holding.
constexpr TapSource Thumb{TapSource::Kind::Finger, 7};
constexpr TapSource OtherThumb{TapSource::Kind::Finger, 8};

// A button at the lower-left of the screen and a label that lets the pointer through at the
// upper-left; the rest of the screen is the stage.
class TapRouterTest : public UIStage {
 protected:
  TapRouterTest() {
    auto& buttonRect = Element("Button", {0, 0}, {200, 100});
    buttonRect.GetGameObject().AddComponent<Image>();
    buttonRect.GetGameObject().AddComponent<Button>().OnClick().AddListener([this] { ++clicks; });
    Element("Label", {0, 900}, {400, 100}).GetGameObject().AddComponent<Text>().SetRaycastTarget(false);
    world.Frames(1);
  }

  ButtonState Jump() const { return Input::Current().Jump().State(); }

  // Initialised after the UIStage base and before the constructor's body, so both current inputs
  // must exist by the time the base is built.
  TapRouter router{Input::Current(), UIInput::Current()};
  int clicks = 0;
  static constexpr Vector2 OnButton{100, 50};
  static constexpr Vector2 OnLabel{100, 950};
  static constexpr Vector2 OnStage{1000, 500};
};

TEST_F(TapRouterTest, ATapOnTheStageJumpsAndAPressOnAButtonOnlyClicksIt) {
  struct Case {
    const char* Where;
    TapSource Source;
    Vector2 At;
    bool Jumps;
    int Clicks;
  };
  const Case cases[] = {
      {"mouse on the stage", Mouse, OnStage, true, 0},
      {"mouse on the button", Mouse, OnButton, false, 1},
      {"finger on the button", Thumb, OnButton, false, 1},
      {"mouse on a label that lets the pointer through", Mouse, OnLabel, true, 0},
      {"finger on the stage", Thumb, OnStage, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Where);
    clicks = 0;
    router.Down(c.Source, c.At);
    world.Frames(1);
    EXPECT_EQ(Jump(), c.Jumps ? ButtonState::JustPressed : ButtonState::Off);
    router.Up(c.Source, c.At);
    world.Frames(1);
    EXPECT_EQ(Jump(), c.Jumps ? ButtonState::JustReleased : ButtonState::Off);
    EXPECT_EQ(clicks, c.Clicks);
    // Lets JustReleased run out, so that the next case starts from Off.
    world.Frames(1);
  }
}

TEST_F(TapRouterTest, ATapWhileAnotherHoldsIsAFreshPressAndTheLastReleaseLetsGo) {
  router.Down(Thumb, OnStage);
  world.Frames(2);
  EXPECT_EQ(Jump(), ButtonState::Held);
  router.Down(OtherThumb, {1500, 500});  // a second thumb: a double jump
  world.Frames(1);
  // The button is already down, so the second press shows as one frame of release and then a new
  // JustPressed, giving the game an edge to react to.
  EXPECT_EQ(Jump(), ButtonState::JustReleased);
  world.Frames(1);
  EXPECT_EQ(Jump(), ButtonState::JustPressed);
  router.Up(Thumb, OnStage);
  // Space goes down before the second thumb lifts, so the jump never runs out of holders. It is a
  // fresh press too: the three frames leave room for its release and press before Held.
  router.Down(Space);
  router.Up(OtherThumb, {1500, 500});
  world.Frames(3);
  EXPECT_EQ(Jump(), ButtonState::Held) << "the space key still holds it";
  router.Down(Space);  // a key repeat changes nothing
  // One release is enough after two downs, because a source counts as a holder once however often
  // it repeats.
  router.Up(Space);
  world.Frames(3);
  EXPECT_EQ(Jump(), ButtonState::Off);
}

TEST_F(TapRouterTest, LosingFocusReleasesEverythingHeld) {
  // One press is held by the UI and the other by the jump, so ReleaseAll has to let go of both
  // kinds without an Up for either.
  router.Down(Mouse, OnButton);
  router.Down(Space);
  world.Frames(2);
  ASSERT_EQ(Jump(), ButtonState::Held);
  ASSERT_NE(UIInput::Current().Pressed(), nullptr);
  router.ReleaseAll();
  world.Frames(2);
  EXPECT_EQ(Jump(), ButtonState::Off);
  EXPECT_EQ(UIInput::Current().Pressed(), nullptr);
  EXPECT_FALSE(router.HoldingJump());
}

}  // namespace
}  // namespace hopscape::sdl
