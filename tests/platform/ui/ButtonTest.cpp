/*
 * Tests a button built from a UI element with an image: who hears a click, when clicks are
 * ignored, and which tint shows the state. Clicks are made directly through Click(), pointer
 * events by calling their handlers, and the results are read from the listeners and from the
 * image.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class ButtonTest : public testing::UIStage {
 protected:
  ButtonTest() : object(Element("Button").GetGameObject()) {
    image = &object.AddComponent<Image>();
    // Gets no graphic assigned; the tests expect it to have found the image by itself.
    button = &object.AddComponent<Button>();
  }
  GameObject& object;
  Image* image = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonTest, EveryListenerHearsAClickInOrderEvenWhenOneFails) {
  testing::LogCapture log;
  std::vector<int> heard;
  int second = 0;
  button->OnClick().AddListener([&] { heard.push_back(1); });
  // The listener removes itself while the click is still being delivered and then throws. The
  // third must hear that click all the same, and the second click reaches 1 and 3.
  second = button->OnClick().AddListener([&] {
    heard.push_back(2);
    button->OnClick().RemoveListener(second);  // once only
    throw std::runtime_error("listener broke");
  });
  button->OnClick().AddListener([&] { heard.push_back(3); });

  button->Click();
  button->Click();
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 1, 3}));
  EXPECT_TRUE(log.Contains("listener broke"));
  EXPECT_EQ(button->OnClick().ListenerCount(), 2u);
}

TEST_F(ButtonTest, AButtonThatCannotBeUsedIgnoresClicks) {
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  auto& group = object.AddComponent<CanvasGroup>();

  button->SetInteractable(false);
  button->Click();
  button->SetInteractable(true);
  button->SetEnabled(false);
  button->Click();
  button->SetEnabled(true);
  group.SetInteractable(false);
  button->Click();
  // Each of the three obstacles is lifted before the next is set, so each has to stop the click
  // alone.
  EXPECT_EQ(clicks, 0);
  group.SetInteractable(true);
  button->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheTargetGraphicShowsTheState) {
  EXPECT_EQ(button->TargetGraphic(), image);
  EXPECT_EQ(image->Tint(), button->Colors().Normal);
  button->SetInteractable(false);
  EXPECT_EQ(image->Tint(), button->Colors().Disabled);
  button->SetInteractable(true);
  button->OnPointerDown({});
  EXPECT_EQ(image->Tint(), button->Colors().Pressed);
  button->OnPointerUp({});
  EXPECT_EQ(image->Tint(), button->Colors().Normal);

  // The draw colour multiplies colour, tint and the groups' alpha.
  image->SetColor({1, 0.5f, 1, 1});
  object.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  button->SetInteractable(false);
  const Color drawn = image->DrawColor();
  EXPECT_FLOAT_EQ(drawn.g, 0.5f * button->Colors().Disabled.g);
  EXPECT_FLOAT_EQ(drawn.a, 0.5f * button->Colors().Disabled.a);
}

}  // namespace
}  // namespace hopscape
