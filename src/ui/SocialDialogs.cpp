/*
 * Turns the generic dialogs into the tasks the social sign-in waits on.
 */
#include "ui/SocialDialogs.h"

#include "ui/AccountLinkDialog.h"
#include "ui/Dialogs.h"

namespace hopscape {

namespace {
// Waits for the prompt but drops its result. Taking the task by value keeps it alive in the
// coroutine until then.
Task<void> WaitForPrompt(Task<PromptResult> prompt) { co_await prompt.Done(); }
}  // namespace

Task<void> SocialDialogs::ShowError(std::string_view title, std::string_view text, std::string_view button) const {
  return WaitForPrompt(Dialogs::PromptError(title, text, button));
}

Task<AccountLinkChoice> SocialDialogs::ShowAccountLinkDialog(const AccountLinkResult& linkResult) const {
  auto* dialog = Dialogs::ShowDialog<AccountLinkDialog>(std::string_view(AccountLinkDialog::RESOURCE));
  // A dialog that couldn't be shown counts as cancelled, so the caller isn't left waiting.
  if (dialog == nullptr) return FromResult(AccountLinkChoice::Cancel);
  dialog->SetContext(linkResult);
  return dialog->Task();
}

}  // namespace hopscape
