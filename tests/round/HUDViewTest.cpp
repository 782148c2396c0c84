/*
 * Checks the round's time display, alone and together with the TimeTracker that feeds it. The
 * tracker passes whole seconds to one display through OnTimeShown; showing a HUD claims that
 * place, hiding or destroying it gives the place up. A new HUD hides itself on its first step, so
 * tests that need a visible one step the world first and then call Respawn or Show.
 */
#include "round/HUDView.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/TimeTracker.h"
#include "support/AllocationCounter.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class HUDViewTest : public testing::UIStage {
 protected:
  HUDViewTest() {
    tracker = &GameObject::Create("Timer").AddComponent<TimeTracker>();
    hud = &MakeHud("HUD");
  }

  // Text and icon are children of the root that carries the view, so switching the root off hides
  // both, while each can also be switched alone.
  HUDView& MakeHud(const std::string& name) {
    GameObject& root = CreateUIObject(name, &CanvasRect());
    auto& view = root.AddComponent<HUDView>();
    view.Text = &CreateUIObject("Time", RectTransform::Of(root)).AddComponent<Text>();
    view.RandomIcon = &CreateUIObject("RandomIcon", RectTransform::Of(root));
    return view;
  }
  // A shown, reset HUD, as the round manager leaves it at a respawn.
  void Respawn(HUDView& view) {
    view.Show(true);
    view.Reset();
  }
  static std::string Shown(const HUDView& view) { return view.Text->GetText(); }

  TimeTracker* tracker = nullptr;
  HUDView* hud = nullptr;
};

TEST_F(HUDViewTest, IsTheStageSingletonAndHidesItselfOnStart) {
  EXPECT_EQ(HUDView::Instance(), hud);
  EXPECT_TRUE(hud->IsShown());
  // The hiding happens in this first step and not on creation, which is why the HUD still counts
  // as shown just above.
  world.Step();
  EXPECT_FALSE(hud->IsShown());
  EXPECT_FALSE(hud->GetGameObject().ActiveSelf());
  hud->Show(true);
  EXPECT_TRUE(hud->IsShown());
  Object::DestroyImmediate(&hud->GetGameObject());
  EXPECT_EQ(HUDView::Instance(), nullptr);
}

TEST_F(HUDViewTest, ResetShowsZeroAndUpdateTimeTheSecondsInDecimal) {
  world.Step();
  Respawn(*hud);
  EXPECT_EQ(Shown(*hud), "0");
  struct Case {
    int Seconds;
    const char* Text;
  };
  // Going from 1234 back to 7 shows that a shorter number leaves no digits of the longer one
  // behind.
  for (const Case c : {Case{7, "7"}, Case{42, "42"}, Case{1234, "1234"}, Case{7, "7"}}) {
    hud->UpdateTime(c.Seconds);
    EXPECT_EQ(Shown(*hud), c.Text);
  }
  hud->Reset();
  EXPECT_EQ(Shown(*hud), "0");
  hud->UpdateTime(7);
  EXPECT_EQ(Shown(*hud), "7") << "a reset must not leave the old value cached";
}

TEST_F(HUDViewTest, AnUnchangedTimeCostsNoAllocation) {
  // This first call sets the text outside the counter, so the loop measures repeats of an
  // unchanged value alone.
  hud->UpdateTime(12345678);  // longer than any short-string buffer
  testing::AllocationCounter counter;
  for (int frame = 0; frame < 100; ++frame) hud->UpdateTime(12345678);
  EXPECT_EQ(counter.Allocations(), 0u);
  EXPECT_EQ(Shown(*hud), "12345678");
}

TEST_F(HUDViewTest, ShowTextAndShowRandomIconSwitchTheirPartsOnly) {
  world.Step();
  hud->Show(true);
  hud->ShowText(false);
  hud->ShowRandomIcon(true);
  EXPECT_FALSE(hud->Text->GetGameObject().ActiveSelf());
  EXPECT_TRUE(hud->RandomIcon->ActiveSelf());
  EXPECT_TRUE(hud->IsShown());
  hud->ShowText(true);
  hud->ShowRandomIcon(false);
  EXPECT_TRUE(hud->Text->GetGameObject().ActiveSelf());
  EXPECT_FALSE(hud->RandomIcon->ActiveSelf());
}

TEST_F(HUDViewTest, TheRunningTimerKeepsTheShownHudCurrent) {
  world.Step();
  Respawn(*hud);
  tracker->StartTracking();
  // Fractions are cut off, not rounded: 2.5 s shows 2, 3.5 s shows 3, and after the hidden two
  // seconds 5.5 s shows 5.
  world.Play(2.5);
  EXPECT_EQ(Shown(*hud), "2");
  world.Play(1.0);
  EXPECT_EQ(Shown(*hud), "3");

  // Hidden during a meme and shown again: the running time at once.
  hud->Show(false);
  world.Play(2.0);
  hud->Show(true);
  EXPECT_EQ(Shown(*hud), "5");

  tracker->StopTracking();
  Respawn(*hud);
  world.Play(2.0);
  EXPECT_EQ(Shown(*hud), "0") << "no round runs, nothing counts";
}

TEST_F(HUDViewTest, TheTimerLetsGoOfAHudThatGoesAwayButNotOfItsSuccessor) {
  world.Step();
  Respawn(*hud);
  Object::DestroyImmediate(&hud->GetGameObject());
  EXPECT_FALSE(tracker->OnTimeShown) << "a destroyed HUD is no display";

  HUDView& first = MakeHud("First HUD");
  HUDView& second = MakeHud("Second HUD");
  // Both HUDs must get their first step before they are shown, or it would hide them again later.
  world.Step();
  Respawn(first);
  Respawn(second);  // the display moves to the second
  // The first HUD no longer owns the display here, so hiding it may clear OnTimeShown just when
  // the callback is still its own.
  first.Show(false);
  ASSERT_TRUE(tracker->OnTimeShown) << "hiding the first must not cut off the second";
  tracker->StartTracking();
  world.Play(1.25);
  EXPECT_EQ(Shown(second), "1");
  EXPECT_EQ(Shown(first), "0");
}

}  // namespace
}  // namespace hopscape
