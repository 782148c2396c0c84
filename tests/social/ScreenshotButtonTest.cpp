/*
 * Tests sharing a screenshot, from the press of the button to the share sheet, and the help button
 * that opens a support page. ShareStage puts a fake share sheet, a fake analytics sink, in-memory
 * settings and temporary folders in place for both. A press only rearranges the screen and reports
 * the click; the capture, the share and the restoring follow in the next world.Step(), so the
 * tests look at the screen before and after it.
 */
#include "social/ScreenshotButton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "backend/AnalyticsEvent.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/FakeAnalyticsSink.h"
#include "platform/engine/AppInfo.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/social/FakeShareSheet.h"
#include "platform/ui/Text.h"
#include "progression/StatTracker.h"
#include "social/SocialShare.h"
#include "social/SocialUIController.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

TEST(ScreenshotButtonMessageTest, BoastsOfANewBestUnlessTheBestIsHigher) {
  struct Case {
    int score, best;
    const char* expected;
  };
  // A score equal to the best counts as a new best: 20 against 20 gives the high score text, while
  // 10 against 20 gives the latest score one. A negative score is printed as it is, hence "- -1
  // seconds".
  const Case cases[] = {
      {10, 20, "Check out my latest score in Hopscape - 10 seconds! Think you can do better? #hopscape"},
      {20, 20, "Check out my new high score in Hopscape - 20 seconds! Think you can do better? #hopscape"},
      {25, 20, "Check out my new high score in Hopscape - 25 seconds! Think you can do better? #hopscape"},
      {-1, 0, "Check out my latest score in Hopscape - -1 seconds! Think you can do better? #hopscape"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenshotButton::Message(c.score, c.best), c.expected);
}

class ShareStage : public testing::WorldTest {
 protected:
  // The unique_ptr handed to Install owns the fake sheet; the reference is kept only to script and
  // read it. Members are initialised in the order they are declared, so sheet must stay declared
  // before previousSheet, which wraps its address.
  ShareStage()
      : sheet(*new FakeShareSheet()),
        previousSheet(ShareSheet::Install(std::unique_ptr<IShareSheet>(&sheet))),
        analytics(static_cast<FakeAnalyticsSink&>(AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>()))) {
    Settings::Install(std::make_unique<MemorySettingsStore>());
    AppInfo::SetFolders(folder.Path() / "data", folder.Path() / "cache");
  }
  // Runs before the members are destroyed, so the app's folders are reset while the temporary ones
  // still exist. Putting the earlier sheet back also ends the fake's life, so sheet must not be
  // used after that.
  ~ShareStage() override {
    AppInfo::SetFolders({}, {});
    AnalyticsSinks::RemoveAll();
    ShareSheet::Install(std::move(previousSheet));
  }
  static std::string Read(const std::filesystem::path& file) {
    // Binary mode returns the bytes as they were written, without line-end conversion.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testing::TempDir folder;
  FakeShareSheet& sheet;
  std::unique_ptr<IShareSheet> previousSheet;
  FakeAnalyticsSink& analytics;
};

class ScreenshotButtonTest : public ShareStage {
 protected:
  ScreenshotButtonTest() {
    GameObject& root = GameObject::Create("HighScoreDialog");
    caption = &GameObject::Create("Caption");
    buttons = &GameObject::Create("Buttons");
    more = &GameObject::Create("Close");
    GameObject& labelObject = GameObject::Create("Label");
    label = &labelObject.AddComponent<Text>();
    label->SetText("Share");
    // Set up as a template is, then shown.
    root.SetActive(false);
    // The component joins an inactive root, so its references are filled in before it is first
    // activated.
    button = &root.AddComponent<ScreenshotButton>();
    button->TextToChangeAfterScreenshot = label;
    button->ShowDuringScreenshot = caption;
    button->HideDuringScreenshot = buttons;
    button->HideMoreDuringScreenshot = {Ref<GameObject>(more)};
    // The caption starts hidden, so a test can tell that the press showed it and that the shot hid
    // it again.
    caption->SetActive(false);
    root.SetActive(true);
    world.Step();
  }
  GameObject* caption = nullptr;
  GameObject* buttons = nullptr;
  GameObject* more = nullptr;
  Text* label = nullptr;
  ScreenshotButton* button = nullptr;
};

TEST_F(ScreenshotButtonTest, TheShotShowsTheCaptionWithoutTheButtonsThenPutsThemBack) {
  // The fixture wrote "Share", so the button has already replaced the text by the end of the
  // fixture's step.
  EXPECT_EQ(label->GetText(), "Next Time");
  // With a stored best of 30 and a score of -1, the message is the latest score one.
  StatTracker::SetInt(StatTracker::BEST_TIME_SECONDS, 30);
  button->ShareScreenshot();
  EXPECT_TRUE(caption->ActiveSelf());
  EXPECT_FALSE(buttons->ActiveSelf());
  EXPECT_FALSE(more->ActiveSelf());
  EXPECT_TRUE(sheet.Shares.empty());  // taken at the end of the frame, as it is drawn
  ASSERT_EQ(analytics.Events.size(), 1u);
  EXPECT_EQ(analytics.Events[0].Name, "MenuUI_ShareScreenshotClick");
  EXPECT_EQ(analytics.Events[0].Properties["window"], "HighScore");

  world.Step();
  ASSERT_EQ(sheet.Shares.size(), 1u);
  EXPECT_EQ(sheet.Shares[0].File, folder.Path() / "cache" / "HopscapeShare.png");
  EXPECT_EQ(sheet.Shares[0].Subject, "SUCH SCORE!");
  // No round was timed on this screen: the timer's -1.
  EXPECT_EQ(sheet.Shares[0].Text, ScreenshotButton::Message(-1, 30));
  EXPECT_EQ(label->GetText(), "Done");
  EXPECT_FALSE(caption->ActiveSelf());
  EXPECT_TRUE(buttons->ActiveSelf());
  EXPECT_TRUE(more->ActiveSelf());
}

TEST_F(ScreenshotButtonTest, TwoSharesOverwriteOneFile) {
  sheet.Picture = "first";
  button->ShareScreenshot();
  world.Step();
  sheet.Picture = "second";
  button->ShareScreenshot();
  world.Step();
  ASSERT_EQ(sheet.Shares.size(), 2u);
  EXPECT_EQ(sheet.Shares[0].File, sheet.Shares[1].File);
  // Both shares name one path, so its content must be the second picture alone, with nothing of
  // the first left.
  EXPECT_EQ(Read(sheet.Shares[1].File), "second");
}

// Putting the screen back must not depend on a successful capture, or the buttons would stay
// hidden after a failure.
TEST_F(ScreenshotButtonTest, AFailedCaptureSharesNothingButPutsTheScreenBack) {
  sheet.CaptureFails = true;
  button->ShareScreenshot();
  world.Step();
  EXPECT_TRUE(sheet.Shares.empty());
  EXPECT_TRUE(buttons->ActiveSelf());
  EXPECT_FALSE(caption->ActiveSelf());
}

using SocialUIControllerTest = ShareStage;

TEST_F(SocialUIControllerTest, TheHelpButtonOpensTheHelpPageOrIsHidden) {
  struct Case {
    const char* site;
    bool shown;
    const char* opened;
  };
  // A site with or without a trailing slash must lead to the same address with a single slash. An
  // empty site hides the button.
  const Case cases[] = {{"", false, nullptr},
                        {"https://hopscape.example", true, "https://hopscape.example/social-signin-help"},
                        {"https://hopscape.example/", true, "https://hopscape.example/social-signin-help"}};
  for (const Case& c : cases) {
    // One sheet serves all the rows, so without this the third row would count the second row's
    // page too.
    sheet.Opened.clear();
    Settings::Store().SetString(SocialUIController::PREF_SUPPORT_SITE, c.site);
    GameObject& panel = GameObject::Create("SignInHelp");
    GameObject& help = GameObject::Create("HelpButton");
    auto& controller = panel.AddComponent<SocialUIController>();
    controller.HelpButton = help;
    world.Step();
    EXPECT_EQ(help.ActiveSelf(), c.shown) << c.site;
    // The handler is called even where the button is hidden: it must then return false and open
    // nothing.
    EXPECT_EQ(controller.SocialSigninHelp(), c.opened != nullptr) << c.site;
    if (c.opened) {
      ASSERT_EQ(sheet.Opened.size(), 1u);
      EXPECT_EQ(sheet.Opened[0], c.opened);
    } else {
      EXPECT_TRUE(sheet.Opened.empty());
    }
  }
}

}  // namespace
}  // namespace hopscape
