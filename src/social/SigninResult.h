#pragma once
// SigninResult: how a sign-in ended, as the sign-in buttons see it; AccountLinkChoice: what the
// player chose in the account-link dialog.
#include <string_view>

namespace hopscape {

enum class SigninResult {
  SignedIn = 0,          ///< signed in; the social identity is linked to the current account
  AccountRecovered = 1,  ///< the player went back to the old account; the game restarts into it
  AccountLinked = 2,     ///< the player moved the social identity to the current account
  DidNotSignIn = 3,      ///< no sign-in, no backend, a failed link, or the player cancelled
};

enum class AccountLinkChoice { Cancel = 0, RecoverOldAccount = 1, LinkToNewAccount = 2 };

/// "Cancel", "RecoverOldAccount", "LinkToNewAccount".
constexpr std::string_view ToString(AccountLinkChoice choice) {
  switch (choice) {
    case AccountLinkChoice::RecoverOldAccount: return "RecoverOldAccount";
    case AccountLinkChoice::LinkToNewAccount: return "LinkToNewAccount";
    case AccountLinkChoice::Cancel: break;
  }
  return "Cancel";
}

}  // namespace hopscape
