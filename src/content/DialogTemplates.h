#pragma once

#include <string_view>

namespace hopscape::content {

/// Where the offline warning's template lies; the round manager's OfflineDialogResource names it.
inline constexpr std::string_view OFFLINE_WARNING_DIALOG = "Dialogs/OfflineWarningDialog/OfflineWarningDialog";

/// Registers the dialog templates: "Dialogs/Prompt/PromptDialog", "Dialogs/TutorialDialog/TutorialDialog",
/// "Dialogs/SupportDialog/SupportDialog",
/// "Dialogs/CreditsDialog/CreditsDialog",
/// "Dialogs/SignInReminderDialog/SignInReminderDialog" and OFFLINE_WARNING_DIALOG.
void RegisterDialogTemplates();

}  // namespace hopscape::content
