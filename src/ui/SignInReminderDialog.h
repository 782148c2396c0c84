#pragma once
// SignInReminderDialog: asks once, after a round played at level 5 or above on an account not
// linked to the social service, whether the player wants to sign in so the account can be found
// again on another device.

#include "ui/AsyncDialog.h"

namespace hopscape {

class SignInReminderDialog : public AsyncDialog {
 public:
  /// Reports the choice, starts the sign-in without waiting for it, and closes with true.
  void Button_SignIn();
  /// Reports the choice and closes with false.
  void Button_Cancel();
};

}  // namespace hopscape
