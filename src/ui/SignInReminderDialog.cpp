#include "ui/SignInReminderDialog.h"

#include "backend/AnalyticsEvent.h"
#include "core/Svc.h"
#include "social/VodiVizavi.h"

namespace hopscape {

namespace {
void Report(const char* action) { AnalyticsEvent("GameUI_SignInPrompt").AddString("action", action).Send(); }
}  // namespace

void SignInReminderDialog::Button_SignIn() {
  // Once only: a second tap before the dialog is gone must not start a second sign-in.
  if (CompletionTask().IsCompleted()) return;
  Report("sign_in");
  // The sign-in may show its own screens and dialogs; the round-end flow goes on meanwhile.
  Svc::Get<VodiVizavi>().UserTriggeredSocialAuth();
  Close(true);
}

void SignInReminderDialog::Button_Cancel() {
  if (CompletionTask().IsCompleted()) return;
  Report("cancel");
  Close(false);
}

}  // namespace hopscape
