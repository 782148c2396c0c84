/*
 * Exercises the support dialog: the info text it builds, the mail links, the copy button with its
 * tooltip, and the buttons that depend on configured addresses. The fixture replaces the settings
 * store, the URL opener and the clipboard before a dialog opens, so a tapped link ends up in a
 * vector instead of leaving the process. Open() then shows the dialog through Dialogs and fixes
 * its build number.
 */
#include "ui/SupportDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SupportAddresses.h"
#include "platform/engine/Clipboard.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/DialogStage.h"
#include "ui/Dialogs.h"
#include "ui/Tooltip.h"

namespace hopscape {
namespace {

// Records each URL in a vector owned by the caller, which must outlive the opener, and reports
// success every time.
class RecordingOpener final : public IUrlOpener {
 public:
  explicit RecordingOpener(std::vector<std::string>& opened) : _opened(opened) {}
  bool Open(std::string_view url) override {
    // Stores a copy, because the view may not stay valid after the call.
    _opened.emplace_back(url);
    return true;
  }

 private:
  std::vector<std::string>& _opened;
};

class SupportDialogTest : public testing::DialogStage {
 protected:
  SupportDialogTest() {
    Settings::Install(std::make_unique<MemorySettingsStore>());
    // The vector is declared further down, but members are constructed before this body runs, so
    // the reference is already valid.
    UrlOpener::Install(std::make_unique<RecordingOpener>(opened));
    Clipboard::Install(std::make_unique<ProcessClipboard>());
  }
  // The installed opener refers to this fixture's vector, so it is removed here, before the
  // members are destroyed.
  ~SupportDialogTest() override {
    UrlOpener::Install(nullptr);
    Clipboard::Install(nullptr);
  }
  // Expects exactly one dialog, so an earlier one must be closed and stepped away before this is
  // called again. The fixed build number makes the info text predictable.
  SupportDialog& Open() {
    Dialogs::ShowSupportDialog();
    world.Step();
    auto dialogs = Object::FindObjectsOfType<SupportDialog>();
    EXPECT_EQ(dialogs.size(), 1u);
    dialogs.front()->BuildSettings.BuildNumber = "34";
    return *dialogs.front();
  }
  static bool Shown(const Ref<Button>& button) { return button->GetGameObject().ActiveSelf(); }

  std::vector<std::string> opened;
};

TEST_F(SupportDialogTest, TheInfoTextIsThreeLinesJoinedByCrLf) {
  const SupportDialog& dialog = Open();
  world.Play(0.5, 1.0 / 60);  // the profile's load fails: there is no backend
  EXPECT_EQ(dialog.PlayerId(), "");
  // The label shows a placeholder, while PlayerId() stays empty and the info text leaves its first
  // line blank after the colon.
  EXPECT_EQ(dialog.PlayerIdText->GetText(), SupportDialog::NO_PLAYER_ID);
  const std::string info = dialog.InfoText();
  EXPECT_EQ(info, "Player ID: " + dialog.PlayerId() + "\r\nApp Version: " + AppInfo::Version() + "\r\nBuild Number: 34");
}

TEST_F(SupportDialogTest, MailLinksCarrySpacesAsPercent20AndNeverAPlus) {
  struct Case {
    const char* subject;
    const char* body;
    const char* link;
  };
  // A space becomes %20, a literal plus %2B, and a line break %0D%0A, while the hyphen stays as it
  // is. Empty parts still keep their "subject=" and "body=" keys.
  for (const Case& c : {Case{"Help!!! - ABC123", "Issue: ", "mailto:help@example.org?subject=Help%21%21%21%20-%20ABC123&body=Issue%3A%20"},
                        Case{"a+b", "line\r\nnext", "mailto:help@example.org?subject=a%2Bb&body=line%0D%0Anext"},
                        Case{"", "", "mailto:help@example.org?subject=&body="}}) {
    SCOPED_TRACE(c.subject);
    EXPECT_EQ(SupportDialog::MailLink("help@example.org", c.subject, c.body), c.link);
  }
}

TEST_F(SupportDialogTest, CopyPutsTheInfoOnTheClipboardAndFlipsUpTheTooltip) {
  SupportDialog& dialog = Open();
  ASSERT_FALSE(dialog.CopiedTooltip->GetGameObject().ActiveSelf());
  dialog.Button_CopyPlayerId();
  EXPECT_EQ(Clipboard::GetText(), dialog.InfoText());
  EXPECT_TRUE(dialog.CopiedTooltip->GetGameObject().ActiveSelf());
  // The second copy comes at 1 s. At 4 s the first copy's 3.5 s would be over, so a tooltip still
  // up proves that the wait was restarted; at 5 s it is gone.
  world.Play(1.0, 1.0 / 60);
  dialog.Button_CopyPlayerId();  // lingers anew
  world.Play(3.0, 1.0 / 60);
  EXPECT_TRUE(dialog.CopiedTooltip->GetGameObject().ActiveSelf()) << "3.5 s from the second copy";
  world.Play(1.0, 1.0 / 60);
  EXPECT_FALSE(dialog.CopiedTooltip->GetGameObject().ActiveSelf());
}

TEST_F(SupportDialogTest, EachAddressButtonShowsOnlyWithItsAddressAndOpensIt) {
  SupportDialog& bare = Open();
  EXPECT_FALSE(Shown(bare.EmailButton));
  EXPECT_FALSE(Shown(bare.FaqButton));
  // The handlers are called directly although their buttons are hidden, to show that they open
  // nothing without an address.
  bare.Button_Email();
  bare.Button_VisitFaq();
  EXPECT_TRUE(opened.empty());
  // The bare dialog has to be gone before the second Open(), which expects to find only one.
  bare.Button_Close();
  world.Step();

  // The surrounding spaces are deliberate: the link expected below has the address without them.
  Settings::Store().SetString(SupportAddresses::EMAIL_KEY, " help@example.org ");
  Settings::Store().SetString(SupportAddresses::FAQ_KEY, "https://example.org/faq");
  SupportDialog& dialog = Open();
  ASSERT_TRUE(Shown(dialog.EmailButton));
  ASSERT_TRUE(Shown(dialog.FaqButton));
  TapOn(dialog.EmailButton->GetGameObject());
  TapOn(dialog.FaqButton->GetGameObject());
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], SupportDialog::MailLink("help@example.org", "Help!!! - " + dialog.PlayerId(),
                                               dialog.InfoText() + "\r\n\r\nIssue: "));
  EXPECT_EQ(opened[1], "https://example.org/faq");
}

}  // namespace
}  // namespace hopscape
