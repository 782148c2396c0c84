#pragma once
// PromptDialog: the game's question box: a title, a question, a description and up to three
// buttons (Yes, No, Cancel). Empty texts and buttons without a label are hidden, so one template
// serves every prompt, from a one-button error to a three-way choice. Opened by Dialogs::Prompt.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/DialogCompletion.h"
#include "ui/PromptResult.h"

namespace hopscape {

class Button;
class Text;

class PromptDialog : public Component {
 public:
  /// The texts filled by Prompt; each is hidden when its string is empty.
  Ref<Text> Title;
  Ref<Text> Description;
  Ref<Text> Question;
  /// The buttons and their labels; a button is hidden when its label is empty.
  Ref<Button> YesButton;
  Ref<Text> YesLabel;
  Ref<Button> NoButton;
  Ref<Text> NoLabel;
  Ref<Button> CancelButton;
  Ref<Text> CancelLabel;

  /// Fills the dialog (each empty text hidden, each button without a label hidden), settles its
  /// layout, and returns the task of the answer.
  Task<PromptResult> Prompt(std::string_view title, std::string_view question, std::string_view description,
                            std::string_view yesLabel, std::string_view noLabel, std::string_view cancelLabel);
  /// The task of the answer: the button pressed, or Cancel when the dialog went away without one.
  Task<PromptResult> Answer() const { return _taskInfo.GetTask(); }

  /// Bound to the buttons: answer and close. Only the first answer counts.
  void Button_Yes() { AnswerAndClose(PromptResult::Yes); }
  void Button_No() { AnswerAndClose(PromptResult::No); }
  void Button_Cancel() { AnswerAndClose(PromptResult::Cancel); }
  /// Destroys the dialog at the end of the frame (an unanswered prompt answers Cancel).
  void Close();

 protected:
  void OnDestroy() override { _taskInfo.Abandon(); }

 private:
  void AnswerAndClose(PromptResult result);

  DialogCompletion<PromptResult> _taskInfo{PromptResult::Cancel};
};

}  // namespace hopscape
