/*
 * Lets the player choose between two backend accounts and carries the choice out. SetContext must
 * come first: it fills the texts and stores the link result that Recover later hands on. Confirm
 * reads the selected button, runs Recover or ForceLink, and closes the dialog only if that returns
 * true; otherwise the player can choose again. The dialog can be destroyed during a wait, so
 * Confirm and Recover hold a Ref to it and test that before using members again.
 */
#include "ui/AccountLinkDialog.h"

#include <string>

#include "backend/AnalyticsEvent.h"
#include "backend/Cloud.h"
#include "backend/User.h"
#include "core/Colors.h"
#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "round/GameFlowManager.h"
#include "social/VodiVizavi.h"
#include "ui/Dialogs.h"
#include "ui/DynamicText.h"
#include "ui/OptionGroup.h"

namespace hopscape {

namespace {
// What the log may show of a login answer: ids of players, names and levels, never a custom id.
std::string Describe(const std::optional<LoginResult>& login) {
  if (!login) return "none";
  return "PlayerId " + login->PlayerId + (login->NewlyCreated ? ", newly created" : "");
}

std::string Describe(const std::optional<PlayerCombinedInfo>& info) {
  if (!info) return "none";
  std::string out = "AccountInfo ";
  out += info->AccountInfo ? "present" : "absent";
  out += ", Profile ";
  out += info->Profile ? "'" + info->Profile->DisplayName + "'" : "absent";
  out += ", UserReadOnlyData " + std::to_string(info->UserReadOnlyData.size()) + " keys";
  return out;
}

std::string Describe(const std::map<std::string, UserDataRecord>& data) {
  std::string out = "{";
  // The string starts as the brace alone, so a size above 1 means an entry is already there: "{a:
  // 1" gets a comma before b, the first entry gets none.
  for (const auto& [key, record] : data) out += (out.size() > 1 ? ", " : "") + key + ": " + record.Value;
  return out + "}";
}

// Empty when the result carries no login, so the analytics event can be sent either way.
std::string OldPlayerId(const AccountLinkResult& result) { return result.LoginResult ? result.LoginResult->PlayerId : ""; }
}  // namespace

void AccountLinkDialog::SetContext(const AccountLinkResult& linkResult) {
  _linkResult = linkResult;
  const auto& login = linkResult.LoginResult;
  // Both the login and its payload can be missing; this folds the two cases into one empty
  // optional.
  const std::optional<PlayerCombinedInfo> info = login ? login->InfoResultPayload : std::nullopt;
  Log::Info("LinkAccountDialog: linkResult.Code " + std::string(ToString(linkResult.Code)));
  Log::Info("LinkAccountDialog: linkResult.LoginResult " + Describe(login));
  Log::Info("LinkAccountDialog: linkResult.LoginResult.InfoResultPayload " + Describe(info));
  Log::Info("LinkAccountDialog: linkResult.LoginResult.InfoResultPayload.UserReadOnlyData " +
            (info ? Describe(info->UserReadOnlyData) : std::string("none")));

  const std::string socialName = Svc::Get<VodiVizavi>().Platform()->UserName();
  // Render takes placeholder names and their values by turns.
  if (DynamicText* text = MessageBody.Get()) text->Render({"DisplayName", socialName});
  // Without stored data the text shows the values of a default UserReadOnlyData; the current
  // account below falls back the same way.
  const UserReadOnlyData old = linkResult.ReadOnlyData.value_or(UserReadOnlyData());
  if (DynamicText* text = OldAccountText.Get())
    text->Render({"Level", std::to_string(old.Level), "HighScore", std::to_string(old.HighScoreSeconds)});
  const UserReadOnlyData current =
      Svc::Exists<User>() ? Svc::Get<User>().ReadOnlyData().value_or(UserReadOnlyData()) : UserReadOnlyData();
  if (DynamicText* text = NewAccountText.Get())
    text->Render({"Level", std::to_string(current.Level), "HighScore", std::to_string(current.HighScoreSeconds)});
}

void AccountLinkDialog::Button_Cancel() { Close(AccountLinkChoice::Cancel); }

void AccountLinkDialog::Button_Confirm() {
  // A second press while a confirmation prompt is open would start a second prompt.
  if (_confirming) return;
  // Confirm clears this once the chosen task has ended, so a declined prompt leaves the button
  // usable.
  _confirming = true;
  StartCoroutine([this] { return Confirm(); });
}

hopscape::Task<void> AccountLinkDialog::Confirm() {
  const Ref<AccountLinkDialog> self = this;
  const OptionGroup* group = MultiChoice.Get();
  // Without a group or a selection the choice falls to the new account. The middle test matters:
  // no selection and an unset OldAccountButton are both null and would otherwise compare equal.
  const bool old = group && group->CurrentChoice() && group->CurrentChoice() == OldAccountButton.Get();
  const AccountLinkChoice choice = old ? AccountLinkChoice::RecoverOldAccount : AccountLinkChoice::LinkToNewAccount;
  Log::Info("Selected " + std::string(ToString(choice)));
  const hopscape::Task<bool> carried = old ? Recover() : ForceLink();
  const Scene* scene = World::Current().Scenes().GetActiveScene();
  // Sent before the outcome is awaited, so it records the account selected even if the player then
  // declines the prompt.
  AnalyticsEvent("GameUI_ChooseAccount")
      .AddString("scene", scene ? scene->Name() : "")
      .AddString("old_account", OldPlayerId(_linkResult))
      .AddString("new_account", Svc::Get<Cloud>().BackendPlayerId())
      .AddBool("restored_old_account", old)
      .Send();
  co_await carried.Done();
  // Must come before _confirming is touched, since that member is gone with the dialog.
  if (!self) co_return;
  _confirming = false;
  // Result() is read only after success is known. A failed task or a false answer keeps the dialog
  // open.
  if (carried.IsCompletedSuccessfully() && carried.Result()) Close(choice);
}

hopscape::Task<bool> AccountLinkDialog::Recover() {
  const Ref<AccountLinkDialog> self = this;
  // Starts as true because outside a running round there is nothing to lose and no prompt is
  // shown.
  bool approved = true;
  if (Svc::Get<GameFlowManager>().CurrentState == GameFlowState::Playing) {
    const hopscape::Task<PromptResult> answer = Dialogs::Prompt(
        "Restart game?", "Is it okay to restart?",
        "To recover your old account, we need to restart Hopscape. This will end your current round.", "Restart",
        "Cancel");
    co_await answer.Done();
    // A prompt that fails counts as a refusal, as does every answer but Yes.
    approved = answer.IsCompletedSuccessfully() && answer.Result() == PromptResult::Yes;
  }
  // The dialog is tested here because the next line reads its _linkResult.
  if (!approved || !self) co_return false;
  Svc::Get<VodiVizavi>().RecoverAccount(_linkResult);
  co_return true;
}

hopscape::Task<bool> AccountLinkDialog::ForceLink() {
  // Only used in the prompt's text; without a User service it reads level 1.
  const std::int32_t level =
      Svc::Exists<User>() ? Svc::Get<User>().ReadOnlyData().value_or(UserReadOnlyData()).Level : 1;
  const hopscape::Task<PromptResult> answer = Dialogs::Prompt(
      "Are you sure?", "Are you sure you want to continue?",
      "If you choose this option, you will no longer have access to your old account on this device. You will "
      "continue with your current progress: " +
          Colors::Html("#ffeb77", "Level " + std::to_string(level)) + ".",
      "Continue", "Go back");
  co_await answer.Done();
  // Leaves before ForceAccountLink is called, so going back changes no link.
  if (!answer.IsCompletedSuccessfully() || answer.Result() != PromptResult::Yes) co_return false;
  const hopscape::Task<AccountLinkResult> link = Svc::Get<VodiVizavi>().ForceAccountLink();
  co_await link.Done();
  co_return true;
}

void AccountLinkDialog::Close(AccountLinkChoice choice) {
  // The answer must precede the destruction: OnDestroy abandons the completion, which would answer
  // Cancel if no choice had been given.
  _taskInfo.Complete(choice);
  Object::Destroy(&GetGameObject());
}

}  // namespace hopscape
