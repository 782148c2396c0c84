// The sign-in reminder after a round and the pause menu's sign-in panels, on the real social
// service with a scripted platform and the in-memory backend.

#include <gtest/gtest.h>

#include <vector>

#include "backend/Round.h"
#include "backend/User.h"
#include "content/DialogTemplates.h"
#include "content/PauseMenuTemplate.h"
#include "cosmetics/CosmeticEquipEvent.h"
#include "cosmetics/Cosmetics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsStore.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "social/SocialStage.h"
#include "support/LogCapture.h"
#include "ui/DynamicText.h"
#include "ui/GoatAvatar.h"
#include "ui/MainUIController.h"
#include "ui/PauseMenu.h"
#include "ui/SignInReminderDialog.h"

namespace hopscape {
namespace {

// Fixture for the reminder and the pause menu. A test starts an operation, calls Settle() to let
// it run, then reads the panels, the task's result or the events recorded in sink. Accounts are
// changed directly on the backend's "custom-new" record.
class SignInScreensTest : public testing::SocialStage {
 protected:
  SignInScreensTest() {
    Screen::SetSize(1920, 1080);
    content::RegisterDialogTemplates();
  }
  /// Lets the backend's answers, the waits and the routines run out.
  void Settle() {
    // One answer can start the next request or wait, so steps and drains alternate. Ten rounds is
    // a fixed bound: work that needs more would still be pending when the test makes its checks.
    for (int i = 0; i < 10; ++i) {
      world.Step();
      world.Drain();
    }
  }
  // Writes the link straight into the backend record, with no sign-in involved. The account must
  // already exist, since the result is dereferenced at once. A user loaded earlier has to be
  // reloaded afterwards, as the first test does.
  void LinkThisAccount() { backend.FindAccount("custom-new")->Links["device"] = social.UserId; }
  // Null means that no reminder is open, which the tests use as their "not shown" check.
  static SignInReminderDialog* Reminder() {
    auto found = Object::FindObjectsOfType<SignInReminderDialog>();
    return found.empty() ? nullptr : found.front();
  }
  // Keeps the order in which the prompts were recorded and skips other events, so comparing the
  // whole vector also catches a duplicate or an extra action.
  std::vector<std::string> PromptActions() const {
    std::vector<std::string> actions;
    for (const auto& e : sink.Events)
      if (e.Name == "GameUI_SignInPrompt") actions.push_back(e.Properties["action"].get<std::string>());
    return actions;
  }
  // Each caller runs Settle() before it first reads the panels, so that the menu's account check
  // has finished.
  PauseMenu& MakeMenu() {
    GameObject& root = GameObject::Create("PauseMenu");
    content::BuildPauseMenu(root);
    return *root.GetComponent<PauseMenu>();
  }
  static bool Shown(const Ref<GameObject>& panel) { return panel->ActiveSelf(); }
};

TEST_F(SignInScreensTest, TheReminderFollowsALevelFiveRoundOnAnUnlinkedAccountOnce) {
  struct Case {
    int startLevel;
    bool linked;
    bool shown;
  };
  // The cases share one settings store, so their order matters. Level 4 is too low, a linked
  // account at 5 is not asked, an unlinked one at 5 is, and level 7 would qualify but finds the
  // reminder already seen.
  for (const Case& c : {Case{4, false, false}, Case{5, true, false}, Case{5, false, true}, Case{7, false, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.startLevel) + (c.linked ? ", linked" : ", unlinked"));
    if (c.linked) LinkThisAccount();
    else backend.FindAccount("custom-new")->Links.clear();
    // The record was edited behind the loaded user's back; without the reload the step could judge
    // the links of the case before.
    Svc::Get<User>().ForceReload();
    Settle();
    const Round round("round-" + std::to_string(c.startLevel), c.startLevel);
    // The step takes the round by address, so the round is declared first and outlives the task.
    const Task<bool> step = MainUIController::SignInReminderStep(&round);
    Settle();
    ASSERT_EQ(Reminder() != nullptr, c.shown);
    // The shown case completes only once the dialog is answered. Cancelling also removes it, so
    // the next case starts with no reminder on screen.
    if (Reminder()) Reminder()->Button_Cancel();
    Settle();
    ASSERT_TRUE(step.IsCompletedSuccessfully());
    EXPECT_FALSE(step.Result()) << "cancelled, or never asked";
  }
  EXPECT_EQ(Settings::Store().GetInt(MainUIController::SIGN_IN_REMINDER_KEY), 1);
  EXPECT_EQ(PromptActions(), std::vector<std::string>{"cancel"}) << "shown once, the last case finds it seen";
}

TEST_F(SignInScreensTest, SigningInFromTheReminderStartsTheSignInAndAnswersTrue) {
  // Level 6 is asked as well as level 5, so the condition is a minimum level and not an exact one.
  const Round round("round-1", 6);
  const Task<bool> step = MainUIController::SignInReminderStep(&round);
  Settle();
  ASSERT_NE(Reminder(), nullptr);
  social.AnswerSignIn = true;
  Reminder()->Button_SignIn();
  Reminder()->Button_SignIn();  // a second tap before it is gone changes nothing
  Settle();
  ASSERT_TRUE(step.IsCompletedSuccessfully());
  EXPECT_TRUE(step.Result());
  // A single entry shows that the second tap recorded nothing.
  EXPECT_EQ(PromptActions(), std::vector<std::string>{"sign_in"});
  const Task<bool> linked = Svc::Get<VodiVizavi>().HasLinkedSocialAccount();
  Settle();
  EXPECT_TRUE(linked.Result()) << "the sign-in ran on and linked the identity";
}

TEST_F(SignInScreensTest, SignedOutThePanelsOfferTheSignInAndARefusalReturnsThere) {
  // The capture has to exist before the menu is built, because the expected line is logged while
  // the menu settles.
  testing::LogCapture log;
  PauseMenu& menu = MakeMenu();
  Settle();
  EXPECT_TRUE(Shown(menu.SignedOutPanel));
  EXPECT_FALSE(Shown(menu.SignedInPanel));
  EXPECT_FALSE(Shown(menu.SigningInPanel));
  EXPECT_TRUE(log.Contains("PauseMenu::HandleSigninUI DOES NOT have linked social account"));

  social.AnswerSignIn = false;
  menu.Button_SignIn();
  // There is no Settle() between the click and these checks: the waiting panel must appear at
  // once, before the platform has answered.
  EXPECT_TRUE(Shown(menu.SigningInPanel));
  EXPECT_FALSE(Shown(menu.SignedOutPanel));
  Settle();
  EXPECT_TRUE(Shown(menu.SignedOutPanel));
  EXPECT_FALSE(Shown(menu.SigningInPanel));
  EXPECT_FALSE(Shown(menu.SignedInPanel));
  ASSERT_FALSE(sink.Events.empty());
  // The click is the first event of all, so building and settling the menu recorded none before
  // it.
  EXPECT_EQ(sink.Events.front().Name, "PauseMenu_SignInClick");
}

TEST_F(SignInScreensTest, ASignInThatLinksShowsTheNameAndTheGoat) {
  testing::LogCapture log;
  PauseMenu& menu = MakeMenu();
  Settle();
  ASSERT_TRUE(Shown(menu.SignedOutPanel));
  social.AnswerSignIn = true;
  menu.Button_SignIn();
  Settle();
  EXPECT_TRUE(log.Contains("PauseMenu_OnSocialAccountLinked"));
  ASSERT_TRUE(Shown(menu.SignedInPanel));
  EXPECT_FALSE(Shown(menu.SignedOutPanel));
  EXPECT_FALSE(Shown(menu.SigningInPanel));
  const std::string name = Svc::Get<User>().Profile()->DisplayName;
  // Guards the next comparison, which would prove little if the profile had no name.
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(menu.SignedInText->GetComponent<Text>()->GetText(), "Signed in as\n" + name);
  EXPECT_EQ(menu.Avatar->Skin(), "Classic");
  EXPECT_TRUE(menu.Avatar->Image->GetSprite());
}

TEST_F(SignInScreensTest, EquippingAPlayerSkinRefreshesTheGoatAndOtherKindsDoNot) {
  // Linking before the menu is built brings up the signed-in panel without a sign-in.
  LinkThisAccount();
  PauseMenu& menu = MakeMenu();
  Settle();
  ASSERT_TRUE(Shown(menu.SignedInPanel));
  for (const auto& [kind, refreshed] : {std::pair{"Music", false}, std::pair{"PlayerSkin", true}}) {
    SCOPED_TRACE(kind);
    // The sprite is cleared each time so that a refresh can be seen: after "Music" it stays empty,
    // after "PlayerSkin" it is set again, even though the skin is "Classic" as before.
    menu.Avatar->Image->SetSprite(nullptr);
    CosmeticEquipEvent e;
    e.ResourceKey = Cosmetics::ResourceKey(kind);
    e.ResourceName = "Classic";
    Svc::Get<Events>().Dispatch(e);
    Settle();
    EXPECT_EQ(static_cast<bool>(menu.Avatar->Image->GetSprite()), refreshed);
  }
}

}  // namespace
}  // namespace hopscape
