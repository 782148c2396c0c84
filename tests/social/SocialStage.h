/*
 * Gives sign-in tests a current account, custom-new, at level 2 with a best of 15 seconds. A test
 * scripts social, backend and dialogs.Choice, calls SignIn(), then reads the result, the recorded
 * dialogs and the links.
 */
#pragma once
// SocialStage: the backend stage with a scripted social service and the sign-in's dialogs
// replaced by a script: the account-link dialog records what it was given and answers a chosen
// account, doing what the real dialog does for that choice.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Cloud.h"
#include "platform/social/FakeSocialService.h"
#include "social/VodiVizavi.h"
#include "support/BackendStage.h"

namespace hopscape::testing {

class ScriptedSocialDialogs final : public ISocialDialogs {
 public:
  Task<void> ShowError(std::string_view, std::string_view text, std::string_view) const override {
    Errors.emplace_back(text);
    return CompletedTask();
  }
  Task<AccountLinkChoice> ShowAccountLinkDialog(const AccountLinkResult& linkResult) const override {
    Shown.push_back(linkResult);
    // Recovery is started and not waited for, whereas a forced link must finish before the choice
    // is returned.
    if (Choice == AccountLinkChoice::RecoverOldAccount) Svc::Get<VodiVizavi>().RecoverAccount(linkResult);
    if (Choice == AccountLinkChoice::LinkToNewAccount) {
      const Task<AccountLinkResult> link = Svc::Get<VodiVizavi>().ForceAccountLink();
      return Then(link, Choice);
    }
    return FromResult(Choice);
  }
  AccountLinkChoice Choice = AccountLinkChoice::Cancel;
  // The interface's methods are const, so the records they write must be mutable.
  mutable std::vector<std::string> Errors;
  mutable std::vector<AccountLinkResult> Shown;

 private:
  // The task is taken by value so that the coroutine keeps it across the wait; a reference to the
  // caller's local would dangle.
  static Task<AccountLinkChoice> Then(Task<AccountLinkResult> link, AccountLinkChoice choice) {
    co_await link.Done();
    co_return choice;
  }
};

class SocialStage : public BackendStage {
 protected:
  SocialStage()
      : social(*new FakeSocialService()), previousSocial(Social::Install(std::unique_ptr<ISocialService>(&social))) {
    VodiVizavi::Dialogs = &dialogs;
    // Stored before a test first asks for a service, so that the login uses this account.
    Settings::Store().SetString(Cloud::PREF_USER_ID, "custom-new");
    backend.AddAccount("custom-new", "p-new").ReadOnlyData = {{"Level", "2"}, {"LastHighScoreMS", "15000"}};
    backend.FindAccount("custom-new")->DisplayName = "Old Name";
  }
  ~SocialStage() override {
    // The static pointer refers to a member and must be cleared before that member is destroyed.
    VodiVizavi::Dialogs = nullptr;
    Social::Install(std::move(previousSocial));
  }
  /// An account elsewhere that holds this device's social identity.
  FakeBackendClient::Account& OldAccountHoldingTheIdentity(std::map<std::string, std::string> readOnly) {
    auto& old = backend.AddAccount("custom-old", "p-old");
    old.ReadOnlyData = std::move(readOnly);
    // Copies the id as it is now, so a test that changes social.UserId must do so first.
    old.Links["device"] = social.UserId;
    return old;
  }
  SigninResult SignIn() {
    auto result = Svc::Get<VodiVizavi>().UserTriggeredSocialAuth();
    world.Drain();
    EXPECT_TRUE(result.IsCompletedSuccessfully());
    // The result is read only from a task that succeeded; otherwise the check above has already
    // failed the test.
    return result.IsCompletedSuccessfully() ? result.Result() : SigninResult::DidNotSignIn;
  }

  FakeSocialService& social;
  std::unique_ptr<ISocialService> previousSocial;
  ScriptedSocialDialogs dialogs;
};

}  // namespace hopscape::testing
