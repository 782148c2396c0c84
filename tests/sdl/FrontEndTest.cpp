// The front end's events end to end: SDL events pushed into the offscreen window's queue reach
// the world as taps, UI clicks and the back key.

#include "sdl/FrontEnd.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/character/CharacterController.h"
#include "support/Offscreen.h"
#include "support/RoundStage.h"
#include "support/TestWorld.h"

namespace hopscape::sdl {
namespace {

// A button in the lower-left corner of the canvas: 300 x 300 reference pixels, 200 x 200 on the
// 1280 x 720 window, so it covers window points x 0..200, y 520..720 (y down).
class FrontEndTest : public testing::Offscreen<testing::WorldTest> {
 protected:
  void SetUp() override {
    Offscreen::SetUp();
    // A skip or fatal failure in the base only returns from the base, so it has to be asked for
    // here, before anything is built on a window that may not exist.
    if (IsSkipped() || HasFatalFailure()) return;
    auto& canvas = CreateUIObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& button = CreateUIObject("Button", &canvas.GetTransform());
    auto& rect = *RectTransform::Of(button);
    // With both anchors at one point the size delta is the whole size, and the pivot in the same
    // corner makes the button grow up and right from there.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({300, 300});
    button.AddComponent<Image>();
    button.AddComponent<Button>().OnClick().AddListener([this] { ++clicks; });
    Frame();
  }

  // Polling comes first so that events queued before the call reach the world in this frame; the
  // JustPressed and JustReleased checks count on that.
  void Frame() {
    frontEnd->PollEvents();
    world.Frames(1);
  }
  // Only queues the event, which SDL copies, so the local may go; Input changes at the next Frame.
  static void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  // Only the keycode is filled in; the scancode and the repeat flag stay zero, so the press reads
  // as a fresh one, not a held key repeating.
  static void Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }

  int clicks = 0;
};

TEST_F(FrontEndTest, TellsTheGameItsScreenAndTurnsClicksIntoTapsOrUIClicks) {
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);

  // Row 620 is 100 pixels above the bottom edge, inside the button's 200, so the UI takes the
  // press and Jump stays Off. The click is checked after the release.
  Push(SDL_MOUSEBUTTONDOWN, 100, 620);  // on the button
  Frame();
  EXPECT_EQ(Input::Current().Jump().State(), ButtonState::Off);
  Push(SDL_MOUSEBUTTONUP, 100, 620);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Input::Current().Jump().State(), ButtonState::Off);

  // Row 100 is 620 above the bottom, clear of the button, so the same press now drives Jump and
  // the click count stays at 1.
  Push(SDL_MOUSEBUTTONDOWN, 100, 100);  // above the button: the stage
  Frame();
  EXPECT_EQ(Input::Current().Jump().State(), ButtonState::JustPressed);
  Push(SDL_MOUSEBUTTONUP, 100, 100);
  Frame();
  EXPECT_EQ(Input::Current().Jump().State(), ButtonState::JustReleased);
  EXPECT_EQ(clicks, 1);

  // Both keys wait in the queue together, so one Frame has to take in both. Jump goes from
  // JustReleased to JustPressed with no idle frame between.
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Frame();
  EXPECT_EQ(Input::Current().Jump().State(), ButtonState::JustPressed);
  EXPECT_EQ(Input::Current().Back().State(), ButtonState::JustPressed);
  Key(SDL_KEYUP, SDLK_SPACE);
  Key(SDL_KEYUP, SDLK_ESCAPE);
  Key(SDL_KEYDOWN, SDLK_F3);
  Frame();
  EXPECT_EQ(Input::Current().Jump().State(), ButtonState::JustReleased);
  EXPECT_EQ(Input::Current().Back().State(), ButtonState::JustReleased);
  EXPECT_TRUE(frontEnd->OverlayVisible());
}

TEST_F(FrontEndTest, EnterSpaceAndAControllersButtonsReachTheConfirmJumpAndBackKeys) {
  struct Case {
    const char* Name;
    std::function<void(bool down)> Push;
    bool Confirms, Jumps, GoesBack;
  };
  auto key = [](SDL_Keycode k) { return [k](bool down) { Key(down ? SDL_KEYDOWN : SDL_KEYUP, k); }; };
  auto pad = [](Uint8 button) {
    return [button](bool down) {
      SDL_Event e{};
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.button = button;
      e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
      SDL_PushEvent(&e);
    };
  };
  const Case cases[] = {
      {"enter", key(SDLK_RETURN), true, false, false},
      {"space", key(SDLK_SPACE), true, true, false},
      {"escape", key(SDLK_ESCAPE), false, false, true},
      {"controller A", pad(SDL_CONTROLLER_BUTTON_A), true, true, false},
      {"controller B", pad(SDL_CONTROLLER_BUTTON_B), false, false, true},
  };
  Input& input = Input::Current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Push(true);
    Frame();
    EXPECT_EQ(input.Submit().IsDown(), c.Confirms);
    EXPECT_EQ(input.Jump().IsDown(), c.Jumps);
    EXPECT_EQ(input.Back().IsDown(), c.GoesBack);
    c.Push(false);
    // The first frame takes in the release and the second lets its JustReleased pass, so that no
    // state is left over for the next case.
    Frame();
    Frame();
    EXPECT_FALSE(input.Submit().IsDown() || input.Jump().IsDown() || input.Back().IsDown()) << "all let go";
  }
}

// The goat of the game's own template on a floor, behind the offscreen window.
class TapToJumpTest : public testing::Offscreen<testing::RoundStageTest> {};

TEST_F(TapToJumpTest, ATapStartsTheJumpInTheFrameItArrives) {
  Settle();
  ASSERT_TRUE(controller->State().IsGrounded);
  const float before = goatObject->GetTransform().Position().y;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = 640;
  e.button.y = 200;
  SDL_PushEvent(&e);
  // Just one poll and one step: a tap held over to the next step would leave the speed at 0 and
  // the goat where it stood.
  frontEnd->PollEvents();
  world.Frames(1);
  EXPECT_GT(controller->Speed().y, 0) << "the jump waited for a later frame";
  EXPECT_GT(goatObject->GetTransform().Position().y, before + 0.1f);
}

}  // namespace
}  // namespace hopscape::sdl
