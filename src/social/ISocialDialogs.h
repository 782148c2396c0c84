#pragma once
// ISocialDialogs: the dialogs the social sign-in opens. They live on the interface floor above;
// the content installs them (VodiVizavi::Dialogs).
#include <string_view>

#include "platform/tasks/Task.h"
#include "social/AccountLinkResult.h"
#include "social/SigninResult.h"

namespace hopscape {

class ISocialDialogs {
 public:
  virtual ~ISocialDialogs() = default;
  /// An error prompt with one button; completes when it closes, however it closes.
  virtual Task<void> ShowError(std::string_view title, std::string_view text, std::string_view button) const = 0;
  /// Opens the account-link dialog "Dialogs/LinkAccountDialog/LinkAccountDialog" for an
  /// AlreadyLinked result; completes with the player's final choice (Cancel when it cannot open).
  virtual Task<AccountLinkChoice> ShowAccountLinkDialog(const AccountLinkResult& linkResult) const = 0;
};

}  // namespace hopscape
