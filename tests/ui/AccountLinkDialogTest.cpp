/*
 * Drives the account-link dialog by tapping its buttons, over fakes for the social service, the
 * backend, reachability and the settings store. The fixture sets up a conflict: the social sign-in
 * already belongs to the old account p-old, while this device plays as p-new. Open shows the
 * dialog and keeps its pending answer in choice. The tests then tap, step or drain the world so
 * the posted work can run, and read the answer, the count of restarts, the analytics events and
 * the stored UserID.
 */
#include "ui/AccountLinkDialog.h"

#include <gtest/gtest.h>

#include "backend/User.h"
#include "content/SocialTemplates.h"
#include "platform/backend/FakeBackendClient.h"
#include "platform/engine/FakeReachability.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/social/FakeSocialService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "round/GameFlowManager.h"
#include "social/VodiVizavi.h"
#include "support/DialogStage.h"
#include "ui/PromptDialog.h"
#include "ui/SocialDialogs.h"

namespace hopscape {
namespace {

class AccountLinkDialogTest : public testing::DialogStage {
 protected:
  // Install takes ownership of each fake and returns the service it replaces. The references to
  // the social and backend fakes stay good while those are installed, that is, until the
  // destructor puts the earlier services back. They are declared before the matching previous
  // pointers, so they are bound by the time the pointers' initialisers wrap them.
  AccountLinkDialogTest()
      : social(*new FakeSocialService()),
        previousSocial(Social::Install(std::unique_ptr<ISocialService>(&social))),
        backend(*new FakeBackendClient()),
        previousBackend(Backend::Install(std::unique_ptr<IBackendClient>(&backend))),
        previousReachability(Reachability::Install(std::make_unique<FakeReachability>(true))) {
    backend.TitleData = {{"LevelProgression", R"({"1": {"Level": 1, "XP": 0}})"}, {"CurrentSeason", "Spring"},
                         {"ShopCategories", "[]"}, {"DailyChallenges", "[]"}, {"DailyChallengeRewards", "{}"}};
    Settings::Install(std::make_unique<MemorySettingsStore>());
    content::RegisterSocialTemplates();
    // The scene's builder does nothing but count, so a restart of the game shows up as a number
    // the tests can compare.
    SceneManager::Register(VodiVizavi::RESTART_SCENE, [this](Scene&) { ++restarts; });
    social.SignedIn = true;
    social.UserName = "Lunar Billy";
    PlayerCombinedInfo info;
    info.AccountInfo = UserAccountInfo{"p-old", "custom-old", ""};
    info.UserReadOnlyData["Level"].Value = "7";
    // In milliseconds. The dialog shows whole seconds, cut and not rounded: 83999 reads as 83 s,
    // not 84 s.
    info.UserReadOnlyData["LastHighScoreMS"].Value = "83999";
    linkResult.Code = AccountLinkResultCode::AlreadyLinked;
    linkResult.LoginResult = LoginResult{"p-old", false, info};
    linkResult.ReadOnlyData = UserReadOnlyData(info.UserReadOnlyData);
    // The stored id, the backend account behind it and its data must all be in place before User
    // loads below. Level 2 and 15000 ms become the line "This device: level 2, best 15 s".
    Settings::Store().SetString("UserID", "custom-new");
    backend.AddAccount("custom-new", "p-new").ReadOnlyData = {{"Level", "2"}, {"LastHighScoreMS", "15000"}};
    Svc::Get<User>().Load();
    world.Drain();
  }
  ~AccountLinkDialogTest() override {
    // The silent sign-in of the signed-in fake runs on against the backend: let it finish.
    world.Drain();
    // Comes after the drain because the pointer returned by Install is dropped here and the fake
    // goes with it: backend and social must not be used past these lines.
    Reachability::Install(std::move(previousReachability));
    Backend::Install(std::move(previousBackend));
    Social::Install(std::move(previousSocial));
  }

  // The dialog is looked up after one frame. A failed count does not stop the helper, but at(0)
  // then throws instead of reading past an empty list.
  AccountLinkDialog& Open() {
    choice = SocialDialogs().ShowAccountLinkDialog(linkResult);
    world.Step();
    auto dialogs = Object::FindObjectsOfType<AccountLinkDialog>();
    EXPECT_EQ(dialogs.size(), 1u);
    return *dialogs.at(0);
  }
  // An absent object gives a text that matches no expected label, so the test fails with a
  // readable message instead of crashing.
  static std::string TextOf(GameObject& root, std::string_view name) {
    GameObject* found = FindIn(root, name);
    return found ? found->GetComponentInChildren<Text>(true)->GetText() : "(missing)";
  }
  static PromptDialog* OpenPrompt() {
    auto prompts = Object::FindObjectsOfType<PromptDialog>();
    return prompts.empty() ? nullptr : prompts.front();
  }
  // An answer takes two taps, the account's button and then ConfirmButton. Whether the dialog
  // closes or a prompt opens on top is left for the test to check.
  void Choose(AccountLinkDialog& dialog, std::string_view button) {
    TapOn(*FindIn(dialog.GetGameObject(), button));
    TapOn(*FindIn(dialog.GetGameObject(), "ConfirmButton"));
  }

  FakeSocialService& social;
  std::unique_ptr<ISocialService> previousSocial;
  FakeBackendClient& backend;
  std::unique_ptr<IBackendClient> previousBackend;
  std::unique_ptr<IReachability> previousReachability;
  AccountLinkResult linkResult;
  Task<AccountLinkChoice> choice;
  int restarts = 0;
};

TEST_F(AccountLinkDialogTest, ShowsBothAccountsWithTheSocialName) {
  AccountLinkDialog& dialog = Open();
  GameObject& root = dialog.GetGameObject();
  EXPECT_NE(TextOf(root, "MessageBody").find("Lunar Billy, your sign-in"), std::string::npos);
  EXPECT_EQ(TextOf(root, "OldAccountButton"), "Old account: level 7, best 83 s");
  EXPECT_EQ(TextOf(root, "NewAccountButton"), "This device: level 2, best 15 s");
}

TEST_F(AccountLinkDialogTest, CancelAnswersCancel) {
  AccountLinkDialog& dialog = Open();
  TapOn(*FindIn(dialog.GetGameObject(), "CancelButton"));
  world.Drain();
  EXPECT_EQ(choice.Result(), AccountLinkChoice::Cancel);
}

// With no round running there is nothing to lose, so no prompt appears. The answer is complete
// after the drain, while the restart is given two more frames to load its scene. The stored UserID
// has moved to the old account's custom id.
TEST_F(AccountLinkDialogTest, TheOldAccountOutsideARoundClosesAtOnceAndRestarts) {
  AccountLinkDialog& dialog = Open();
  Choose(dialog, "OldAccountButton");
  world.Drain();
  ASSERT_TRUE(choice.IsCompleted());
  EXPECT_EQ(choice.Result(), AccountLinkChoice::RecoverOldAccount);
  EXPECT_EQ(OpenPrompt(), nullptr);
  world.Step();
  world.Step();
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(Settings::Store().GetString("UserID"), "custom-old");
}

// No in the prompt takes back the restart but not the dialog: the answer stays pending, the stored
// id stays custom-new and the player can choose again. The analytics event has already been sent
// by then.
TEST_F(AccountLinkDialogTest, TheOldAccountDuringARoundAsksAndCancelKeepsTheDialogOpen) {
  Svc::Get<GameFlowManager>().CurrentState = GameFlowState::Playing;
  AccountLinkDialog& dialog = Open();
  Choose(dialog, "OldAccountButton");
  PromptDialog* prompt = OpenPrompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->Title->GetText(), "Restart game?");
  // The choice is reported as soon as it is made.
  ASSERT_EQ(AnalyticsNames().back(), "GameUI_ChooseAccount");
  EXPECT_EQ(analytics.Events.back().Properties["old_account"], "p-old");
  EXPECT_EQ(analytics.Events.back().Properties["restored_old_account"], true);

  TapOn(prompt->NoButton->GetGameObject());
  world.Drain();
  world.Step();
  EXPECT_FALSE(choice.IsCompleted());
  EXPECT_EQ(Object::FindObjectsOfType<AccountLinkDialog>().size(), 1u);
  EXPECT_EQ(restarts, 0);
  EXPECT_EQ(Settings::Store().GetString("UserID"), "custom-new");
}

TEST_F(AccountLinkDialogTest, KeepingThisAccountClosesWithItEvenWhenTheForcedLinkFails) {
  AccountLinkDialog& dialog = Open();
  Choose(dialog, "NewAccountButton");
  PromptDialog* prompt = OpenPrompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_NE(prompt->Description->GetText().find("Level 2"), std::string::npos);
  // Queued before the Yes tap, since that tap starts the forced link. The dialog must still close
  // with the player's choice and not hang on the error.
  backend.FailNext("LinkDevice", {500, 1500, "InternalError", "the store failed"});
  TapOn(prompt->YesButton->GetGameObject());
  for (int i = 0; i < 5; ++i) world.Step();
  world.Drain();
  ASSERT_TRUE(choice.IsCompleted());
  EXPECT_EQ(choice.Result(), AccountLinkChoice::LinkToNewAccount);
  EXPECT_EQ(analytics.Events.back().Properties["restored_old_account"], false);
}

}  // namespace
}  // namespace hopscape
