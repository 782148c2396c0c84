/*
 * Checks that a Toggle flips on a tap, shows or hides its check graphic to match, and tells its
 * listeners about changes only when they are meant to hear them.
 */
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIInput.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class ToggleTest : public testing::UIStage {};

TEST_F(ToggleTest, AClickFlipsItAndTellsTheListeners) {
  RectTransform& rect = Element("Music", {100, 100}, {200, 100});
  rect.GetGameObject().AddComponent<Image>();
  Toggle& toggle = rect.GetGameObject().AddComponent<Toggle>();
  Image& check = Element("Check", rect).GetGameObject().AddComponent<Image>();
  toggle.SetCheckGraphic(&check);
  std::vector<bool> heard;
  toggle.OnValueChanged().AddListener([&](bool on) { heard.push_back(on); });
  // The toggle starts off, so the check is already hidden before any frame has run.
  EXPECT_FALSE(check.Enabled());

  UIInput::Current().Tap({250, 150});
  world.Step();
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(check.Enabled());
  toggle.SetIsOn(true);  // no change, nothing heard
  toggle.SetIsOn(false);
  toggle.SetIsOnWithoutNotify(true);  // restoring a saved setting
  EXPECT_TRUE(check.Enabled());
  // The last call switched the toggle on without adding a second true.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace hopscape
