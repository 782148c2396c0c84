#pragma once
// AccountLinkDialog: opened when the social identity the player signed in with belongs to another
// backend account. It shows both accounts, the old one (the identity's owner) and this device's,
// with level and best score, and lets the player keep one; each choice is confirmed in a second
// prompt. Going back to the old account restarts the game logged into it; keeping this one moves
// the identity here, and the old account can no longer be reached from this device.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"
#include "social/AccountLinkResult.h"
#include "social/SigninResult.h"
#include "ui/DialogCompletion.h"

namespace hopscape {

class Button;
class DynamicText;
class OptionGroup;

class AccountLinkDialog : public Component {
 public:
  /// Where the template lies.
  static constexpr const char* RESOURCE = "Dialogs/LinkAccountDialog/LinkAccountDialog";

  /// Templates: "{DisplayName}" in the message, "{Level}" and "{HighScore}" in the account texts.
  Ref<DynamicText> MessageBody;
  Ref<Button> OldAccountButton;
  Ref<DynamicText> OldAccountText;
  Ref<Button> NewAccountButton;
  Ref<DynamicText> NewAccountText;
  /// The group of the two account buttons; its current choice is the selected account.
  Ref<OptionGroup> MultiChoice;

  /// Takes the AlreadyLinked result, logs it (player ids and levels only) and fills the texts.
  void SetContext(const AccountLinkResult& linkResult);
  /// The player's final choice; Cancel when the dialog goes away without one.
  hopscape::Task<AccountLinkChoice> Task() const { return _taskInfo.GetTask(); }

  /// Bound to the buttons.
  void Button_Cancel();
  void Button_Confirm();

  /// Carry out a choice after its confirmation prompt: whether it was carried out.
  hopscape::Task<bool> Recover();
  hopscape::Task<bool> ForceLink();

 protected:
  void OnDestroy() override { _taskInfo.Abandon(); }

 private:
  hopscape::Task<void> Confirm();
  void Close(AccountLinkChoice choice);
  AccountLinkResult _linkResult;
  DialogCompletion<AccountLinkChoice> _taskInfo{AccountLinkChoice::Cancel};
  bool _confirming = false;
};

}  // namespace hopscape
