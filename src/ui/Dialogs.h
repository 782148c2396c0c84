#pragma once
// Dialogs: opens dialogs from their templates over the current scene and hands back what to wait
// for. A dialog's template lies at "Dialogs/<name>/<name>"; the prompt's at
// "Dialogs/Prompt/PromptDialog".
//
// A dialog goes to the root of the active scene (so a scene change takes it away, answering its
// waiters) and is drawn on top: its root becomes a canvas sorted above every canvas shown, at
// least BASE_SORTING_ORDER, so the latest dialog lies over the menus and over earlier dialogs.
// A missing template, or one without the component asked for, is logged as an error; the wait
// then ends at once with false (a prompt: Cancel). Main thread only.

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/tasks/Task.h"
#include "ui/PromptResult.h"

namespace hopscape {

class Template;

class Dialogs {
 public:
  /// Lowest sorting order of a dialog's canvas: above the game's screens.
  static constexpr int BASE_SORTING_ORDER = 100;
  /// Where the prompt's template lies.
  static constexpr std::string_view PROMPT_PATH = "Dialogs/Prompt/PromptDialog";

  /// "Dialogs/" + name + "/" + name.
  static std::string ResourcePath(std::string_view name);

  /// Creates `dialogResource` over the current scene; null (with an error) when there is none.
  static GameObject* ShowDialog(const Template* dialogResource);
  /// Loads the template at `fullResourcePath` and creates it as above.
  static GameObject* ShowDialog(std::string_view fullResourcePath);
  /// As above, returning the dialog's component T (on its root or below). When the template has
  /// none, the error is logged, the dialog destroyed, and null returned.
  template <class T>
  static T* ShowDialog(const Template* dialogResource);
  template <class T>
  static T* ShowDialog(std::string_view fullResourcePath);

  /// Creates the dialog named `resourceName` and returns its completion task (IAsyncDialog);
  /// false at once when it cannot be shown.
  static Task<bool> ShowAsyncDialog(std::string_view resourceName);
  /// ShowAsyncDialog of "SupportDialog", "CreditsDialog", "HighScoreDialog", "TutorialDialog", "SignInReminderDialog" (the game-over
  /// dialog is shown with its round: GameOverDialog::Show).
  static Task<bool> ShowSupportDialog() { return ShowAsyncDialog("SupportDialog"); }
  static Task<bool> ShowCreditsDialog() { return ShowAsyncDialog("CreditsDialog"); }
  static Task<bool> ShowHighScoreDialog() { return ShowAsyncDialog("HighScoreDialog"); }
  static Task<bool> ShowTutorialDialog() { return ShowAsyncDialog("TutorialDialog"); }
  static Task<bool> ShowSignInReminderDialog() { return ShowAsyncDialog("SignInReminderDialog"); }

  /// Asks a question: each empty text is hidden, each button without a label is left out.
  /// Completes with the button pressed, or Cancel when the prompt went away without an answer.
  static Task<PromptResult> Prompt(std::string_view title, std::string_view question, std::string_view description,
                                   std::string_view yesLabel, std::string_view noLabel = {},
                                   std::string_view cancelLabel = {});
  /// Reports an error with one button; Yes when it is pressed.
  static Task<PromptResult> PromptError(std::string_view title, std::string_view description,
                                        std::string_view yesLabel);

 private:
  /// Logs that `dialog` lacks the component asked for and destroys it.
  static void Refuse(GameObject& dialog, std::string_view what);
  template <class T>
  static T* Expect(GameObject* dialog, std::string_view what);
};

template <class T>
T* Dialogs::Expect(GameObject* dialog, std::string_view what) {
  if (!dialog) return nullptr;
  T* found = dialog->GetComponentInChildren<T>(/*includeInactive=*/true);
  if (!found) Refuse(*dialog, what);
  return found;
}

template <class T>
T* Dialogs::ShowDialog(const Template* dialogResource) {
  return Expect<T>(ShowDialog(dialogResource), "component asked for");
}

template <class T>
T* Dialogs::ShowDialog(std::string_view fullResourcePath) {
  return Expect<T>(ShowDialog(fullResourcePath), "component asked for");
}

}  // namespace hopscape
