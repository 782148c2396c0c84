/*
 * Checks the yes, no and cancel prompt from the call that opens it to the answer its task
 * delivers. The tests open prompts through Dialogs, find the newest one on screen, look at which
 * parts are visible and press buttons by object name. They also cover the ways a prompt ends
 * without a press, and several answers arriving in one frame.
 */
#include "ui/PromptDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/DialogStage.h"
#include "ui/Dialogs.h"

namespace hopscape {
namespace {

class PromptDialogTest : public testing::DialogStage {
 protected:
  /// The prompt on top: the one opened last.
  static PromptDialog& Shown() {
    // Several prompts can be open at once, so the highest canvas sorting order decides and not the
    // order of the search. At least one prompt must be open, because the result is dereferenced.
    PromptDialog* top = nullptr;
    for (PromptDialog* p : Object::FindObjectsOfType<PromptDialog>())
      if (!top || p->GetComponent<Canvas>()->SortingOrder() > top->GetComponent<Canvas>()->SortingOrder()) top = p;
    return *top;
  }
  /// Names of the prompt's texts and buttons that are shown.
  static std::vector<std::string> Visible(const PromptDialog& p) {
    std::vector<std::string> shown;
    // ActiveInHierarchy also counts an object as hidden when one of its parents is. Names are
    // added in the fixed order of the calls below, and expected lists must follow that order.
    auto note = [&](const GameObject* o) {
      if (o && o->ActiveInHierarchy()) shown.push_back(o->Name());
    };
    note(&p.Title->GetGameObject());
    note(&p.Question->GetGameObject());
    note(&p.Description->GetGameObject());
    note(&p.YesButton->GetGameObject());
    note(&p.NoButton->GetGameObject());
    note(&p.CancelButton->GetGameObject());
    return shown;
  }
};

// One row holds the six texts handed to Dialogs::Prompt, the object name of the button to press,
// the answer expected from it, and the parts that should be visible. An empty text stands for a
// part that must be hidden.
struct PromptCase {
  const char* Name;
  const char* Title;
  const char* Question;
  const char* Description;
  const char* Yes;
  const char* No;
  const char* Cancel;
  const char* Press;
  PromptResult Expected;
  std::vector<std::string> Shown;
};

TEST_F(PromptDialogTest, EmptyTextsAndButtonsAreHiddenAndEachButtonGivesItsAnswer) {
  const std::vector<PromptCase> cases = {
      {"three ways, yes", "Link account?", "Keep this one?", "Your progress moves along.", "Keep", "Recover", "Later",
       "YesButton", PromptResult::Yes,
       {"Title", "Question", "Description", "YesButton", "NoButton", "CancelButton"}},
      {"three ways, no", "Link account?", "Keep this one?", "", "Keep", "Recover", "Later", "NoButton",
       PromptResult::No, {"Title", "Question", "YesButton", "NoButton", "CancelButton"}},
      {"cancel only", "", "Quit the round?", "", "", "", "Back", "CancelButton", PromptResult::Cancel,
       {"Question", "CancelButton"}},
      {"yes and no", "Sign in", "", "Save your progress online.", "Sign in", "Not now", "", "NoButton",
       PromptResult::No, {"Title", "Description", "YesButton", "NoButton"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Task<PromptResult> answer = Dialogs::Prompt(c.Title, c.Question, c.Description, c.Yes, c.No, c.Cancel);
    PromptDialog& prompt = Shown();
    // The Ref can tell after the tap that the prompt is gone; the plain reference must not be used
    // by then.
    Ref<PromptDialog> alive(prompt);
    EXPECT_EQ(Visible(prompt), c.Shown);
    EXPECT_EQ(prompt.Question->GetText(), c.Question);
    EXPECT_EQ(prompt.YesLabel->GetText(), c.Yes);
    EXPECT_FALSE(answer.IsCompleted());

    TapOn(*FindIn(prompt.GetGameObject(), c.Press));
    // ASSERT ends the test here, so Result() is not read from a task that has no answer yet.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.Expected);
    EXPECT_FALSE(alive.Alive()) << "answering closes the prompt";
  }
}

TEST_F(PromptDialogTest, PromptErrorShowsOneButtonThatAnswersYes) {
  Task<PromptResult> answer = Dialogs::PromptError("Oops", "The server is napping. Try again soon.", "OK");
  PromptDialog& prompt = Shown();
  // The question is the part an error prompt leaves out; the message goes into the description.
  EXPECT_EQ(Visible(prompt), (std::vector<std::string>{"Title", "Description", "YesButton"}));
  EXPECT_EQ(prompt.Description->GetText(), "The server is napping. Try again soon.");
  TapOn(prompt.YesButton->GetGameObject());
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_EQ(answer.Result(), PromptResult::Yes);
}

TEST_F(PromptDialogTest, HiddenLinesLeaveNoGapBecauseTheLayoutIsSettledAtOnce) {
  Dialogs::Prompt("Title", "A question?", "A long description that takes a line of its own.", "Yes");
  PromptDialog& full = Shown();
  // Measured before the second prompt opens, since Shown() then returns that one.
  const float fullHeight = RectTransform::Of(*FindIn(full.GetGameObject(), "Panel"))->Size().y;
  Dialogs::Prompt("Title", "A question?", "", "Yes");
  PromptDialog& shorter = Shown();
  // Read in the same frame: the prompt lays itself out before anyone measures it.
  const RectTransform& panel = *RectTransform::Of(*FindIn(shorter.GetGameObject(), "Panel"));
  // The two prompts differ only in the description, so the lost height is that of the hidden line.
  EXPECT_LT(panel.Size().y, fullHeight);
  const Rect question = RectTransform::Of(shorter.Question->GetGameObject())->WorldBounds();
  const Rect buttons = RectTransform::Of(*FindIn(shorter.GetGameObject(), "Buttons"))->WorldBounds();
  EXPECT_GT(question.height, 0);
  // y grows upwards: the top edge of the buttons has to be lower than the bottom edge of the
  // question.
  EXPECT_LT(buttons.Max().y, question.y) << "the buttons sit below the question";
  EXPECT_TRUE(panel.WorldBounds().Contains(buttons.Position()));
}

TEST_F(PromptDialogTest, APromptDestroyedFromOutsideAnswersCancel) {
  Task<PromptResult> destroyed = Dialogs::Prompt("", "Destroyed?", "", "Yes", "No");
  Object::Destroy(&Shown().GetGameObject());
  // Destroy is carried out during the step, and the answer is expected only after it.
  world.Step();
  Task<PromptResult> unloaded = Dialogs::Prompt("", "Scene change?", "", "Yes", "No");
  ChangeScene();
  for (const auto* answer : {&destroyed, &unloaded}) {
    ASSERT_TRUE(answer->IsCompleted());
    EXPECT_EQ(answer->Result(), PromptResult::Cancel);
  }
}

TEST_F(PromptDialogTest, OnlyTheFirstAnswerCountsAndLaterOnesAreHarmless) {
  // Captures from the start, so an error logged by the second click or by the close would be found
  // at the end.
  testing::LogCapture log;
  Task<PromptResult> answer = Dialogs::Prompt("", "Which?", "", "Yes", "No", "Cancel");
  PromptDialog& prompt = Shown();
  world.Step();
  // Two buttons pressed within one frame, then the close.
  prompt.NoButton->Click();
  // There is no step between these calls, so the prompt receives them one after the other in the
  // same frame. No came first and has to remain the answer.
  prompt.YesButton->Click();
  prompt.Close();
  world.Step();
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_EQ(answer.Result(), PromptResult::No);
  EXPECT_TRUE(log.AtLeast(LogLevel::Error).empty());
}

}  // namespace
}  // namespace hopscape
