#pragma once
// SocialDialogs: the social sign-in's dialogs as this floor shows them: the prompt for the
// sign-in error and the account-link dialog.
#include "social/ISocialDialogs.h"

namespace hopscape {

class SocialDialogs final : public ISocialDialogs {
 public:
  Task<void> ShowError(std::string_view title, std::string_view text, std::string_view button) const override;
  Task<AccountLinkChoice> ShowAccountLinkDialog(const AccountLinkResult& linkResult) const override;
};

}  // namespace hopscape
