/*
 * Plays UIFadeIn on the stage's world clock and reads the alpha of the CanvasGroup on the same
 * panel. The panel starts inactive, so each test begins the fade by activating it.
 */
#include "ui/UIFadeIn.h"

#include <gtest/gtest.h>

#include "platform/tween/TweenEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class UIFadeInTest : public testing::UIStage {
 protected:
  UIFadeInTest() {
    GameObject& panel = Element("Panel").GetGameObject();
    // Inactive before the components arrive, so Delay and Duration are set before the first
    // enabling.
    panel.SetActive(false);
    group = &panel.AddComponent<CanvasGroup>();
    fade = &panel.AddComponent<UIFadeIn>();
    fade->Delay = 0.5f;
    fade->Duration = 1;
  }
  CanvasGroup* group = nullptr;
  UIFadeIn* fade = nullptr;
};

TEST_F(UIFadeInTest, EveryEnablingFadesInFromNothingAfterTheDelay) {
  // The second pass starts with alpha left at 1, so it shows that enabling resets it to 0.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    fade->GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    world.Play(0.5);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    world.Play(0.5);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    world.Play(0.5);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    fade->GetGameObject().SetActive(false);
  }
}

TEST_F(UIFadeInTest, TheFadeStopsWithTheComponent) {
  fade->GetGameObject().SetActive(true);
  // 0.75 s less the 0.5 s delay lands a quarter into the fade, so a surviving tween would still
  // change alpha below.
  world.Play(0.75);
  Object::Destroy(fade);
  world.Step();
  EXPECT_EQ(TweenEngine::Current().ActiveCount(), 0u);
  const float alpha = group->Alpha();
  world.Play(1);
  EXPECT_FLOAT_EQ(group->Alpha(), alpha);
}

}  // namespace
}  // namespace hopscape
