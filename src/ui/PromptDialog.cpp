/*
 * Fills one question box from six strings, hiding what has no content, and hands back a task that
 * a button press completes. A press records its result and then destroys the object; destruction
 * without a press lets OnDestroy abandon the task, which yields Cancel.
 */
#include "ui/PromptDialog.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/LayoutGroupRefresher.h"

namespace hopscape {

namespace {

void SetOrHide(Text* text, std::string_view content) {
  if (!text) return;
  text->SetText(std::string(content));
  text->GetGameObject().SetActive(!content.empty());
}

// The content decides whether the button shows, even when no label object is set to display it.
void LabelOrHide(Button* button, Text* label, std::string_view content) {
  if (label) label->SetText(std::string(content));
  if (button) button->GetGameObject().SetActive(!content.empty());
}

}  // namespace

Task<PromptResult> PromptDialog::Prompt(std::string_view title, std::string_view question,
                                        std::string_view description, std::string_view yesLabel,
                                        std::string_view noLabel, std::string_view cancelLabel) {
  SetOrHide(Title.Get(), title);
  SetOrHide(Question.Get(), question);
  SetOrHide(Description.Get(), description);
  LabelOrHide(YesButton.Get(), YesLabel.Get(), yesLabel);
  LabelOrHide(NoButton.Get(), NoLabel.Get(), noLabel);
  LabelOrHide(CancelButton.Get(), CancelLabel.Get(), cancelLabel);
  // Runs after the texts are set and the empty ones hidden, because both change the heights being
  // laid out.
  LayoutGroupRefresher::RefreshVertical(GetGameObject());
  return Answer();
}

void PromptDialog::AnswerAndClose(PromptResult result) {
  // The result must be in place before closing, or the destruction could answer Cancel instead.
  _taskInfo.Complete(result);
  Close();
}

void PromptDialog::Close() { Object::Destroy(&GetGameObject()); }

}  // namespace hopscape
