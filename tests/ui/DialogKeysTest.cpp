// Dialogs worked without a pointer: the confirm key presses the main button (pressed look while
// held, the click on release), the back key clicks cancel, and only the dialog on top hears them.

#include "ui/DialogKeys.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/DialogStage.h"
#include "ui/Dialogs.h"
#include "ui/PressButton.h"
#include "ui/PromptDialog.h"

namespace hopscape {
namespace {

class DialogKeysTest : public testing::DialogStage {
 protected:
  // Finds the prompt in front by its canvas's sorting order. At least one prompt must be open,
  // since the result is dereferenced without a check.
  static PromptDialog& Top() {
    PromptDialog* top = nullptr;
    for (PromptDialog* p : Object::FindObjectsOfType<PromptDialog>())
      if (!top || p->GetComponent<Canvas>()->SortingOrder() > top->GetComponent<Canvas>()->SortingOrder()) top = p;
    return *top;
  }
  // The press and the release each get a frame of their own: the click comes on release, so a key
  // pressed and released within one frame could go unseen.
  void Key(InputButton& key) {
    key.Press();
    world.Step();
    key.Release();
    world.Step();
  }
};

TEST_F(DialogKeysTest, ConfirmPressesTheMainButtonAndBackCancels) {
  struct Case {
    const char* Name;
    // A pointer to the Input method that returns the key, so one loop can run both cases.
    InputButton& (Input::*Key)();
    PromptResult Expected;
  };
  const Case cases[] = {{"confirm", &Input::Submit, PromptResult::Yes}, {"back", &Input::Back, PromptResult::Cancel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Task<PromptResult> answer = Dialogs::Prompt("Link account?", "Keep this one?", "", "Keep", "Recover", "Later");
    world.Step();
    // The inner parentheses are needed: a call binds tighter than .* does.
    Key((Input::Current().*c.Key)());
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.Expected);
  }
}

TEST_F(DialogKeysTest, TheMainButtonLooksPressedWhileTheKeyIsDownAndClicksOnRelease) {
  Task<PromptResult> answer = Dialogs::PromptError("Oops", "The server is napping.", "OK");
  world.Step();
  PromptDialog& prompt = Top();
  const PressButton* look = prompt.YesButton->GetComponent<PressButton>();
  ASSERT_NE(look, nullptr);
  const Image& face = *prompt.YesButton->GetComponent<Image>();
  // Taken before the press, so the test can tell that the picture really changed.
  const SpriteHandle rest = face.GetSprite();
  Input::Current().Submit().Press();
  // Several frames with the key down show that holding it neither clicks nor lets the button
  // spring back.
  world.Frames(3);
  EXPECT_TRUE(look->Pressed());
  EXPECT_EQ(face.GetSprite(), look->PressedArt) << "the face is pushed in";
  EXPECT_NE(face.GetSprite(), rest);
  EXPECT_FALSE(answer.IsCompleted()) << "held, not yet clicked";
  Input::Current().Submit().Release();
  world.Step();
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_EQ(answer.Result(), PromptResult::Yes);
}

TEST_F(DialogKeysTest, OnlyTheDialogOnTopHearsTheKeysAndAHiddenButtonIgnoresThem) {
  Task<PromptResult> under = Dialogs::Prompt("First", "Under?", "", "Yes", "", "Back");
  // The last three texts label the yes, no and cancel buttons, and an empty one hides its button.
  // This prompt can be answered with No alone, so neither key can close it.
  Task<PromptResult> over = Dialogs::Prompt("Second", "Over?", "", "", "No", "");  // no main button, no cancel
  world.Step();
  Key(Input::Current().Submit());
  Key(Input::Current().Back());
  EXPECT_FALSE(over.IsCompleted()) << "its main and back buttons are hidden";
  EXPECT_FALSE(under.IsCompleted()) << "the keys went to the dialog on top";
  // Called directly because no key reaches this button. The step lets the prompt go before the
  // next key is pressed, so that the one below is on top by then.
  Top().Button_No();
  world.Step();
  ASSERT_TRUE(over.IsCompleted());
  Key(Input::Current().Back());
  ASSERT_TRUE(under.IsCompleted()) << "with the top one closed the one under it hears them";
  EXPECT_EQ(under.Result(), PromptResult::Cancel);
}

}  // namespace
}  // namespace hopscape
