// The high-score dialog's share button: the picture is taken with the caption in place of the
// buttons, then the dialog is put back with its close button reading "Done".

#include <gtest/gtest.h>

#include "content/RoundEndTemplates.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/social/FakeShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/DialogStage.h"
#include "ui/Dialogs.h"
#include "ui/HighScoreDialog.h"

namespace hopscape {
namespace {

class HighScoreShareTest : public testing::DialogStage {
 protected:
  // `sheet` is declared before `previousSheet`, so it is initialised first: the fake is created,
  // then its ownership passes to ShareSheet while the reference stays for the test to read.
  // Swapping the two members would hand over an unbound reference.
  HighScoreShareTest()
      : sheet(*new FakeShareSheet()), previousSheet(ShareSheet::Install(std::unique_ptr<IShareSheet>(&sheet))) {
    Settings::Install(std::make_unique<MemorySettingsStore>());
    content::RegisterRoundEndTemplates();
  }
  // Puts the earlier sheet back, so the fake does not stay installed for later tests.
  ~HighScoreShareTest() override { ShareSheet::Install(std::move(previousSheet)); }
  FakeShareSheet& sheet;
  std::unique_ptr<IShareSheet> previousSheet;
};

TEST_F(HighScoreShareTest, TheShareButtonSharesTheScoreAndPutsTheDialogBack) {
  Dialogs::ShowHighScoreDialog();
  world.Step();
  GameObject& root = Object::FindObjectsOfType<HighScoreDialog>().front()->GetGameObject();
  GameObject& caption = *FindIn(root, "ShareCaption");
  GameObject& close = *FindIn(root, "CloseButton");
  EXPECT_FALSE(caption.ActiveInHierarchy());

  FindIn(root, "ShareButton")->GetComponent<Button>()->Click();
  // The swap to the caption happens within the click itself, before any frame has run.
  EXPECT_TRUE(caption.ActiveInHierarchy());
  EXPECT_FALSE(close.ActiveInHierarchy());
  // This one step covers the picture, the share and the restoring of the dialog, so everything
  // below is checked after it.
  world.Step();
  ASSERT_EQ(sheet.Shares.size(), 1u);
  EXPECT_NE(sheet.Shares[0].Text.find("#hopscape"), std::string::npos);
  EXPECT_FALSE(caption.ActiveInHierarchy());
  EXPECT_TRUE(close.ActiveInHierarchy());
  EXPECT_EQ(close.GetComponentInChildren<Text>()->GetText(), "Done");
  EXPECT_EQ(AnalyticsNames().back(), "MenuUI_ShareScreenshotClick");
}

}  // namespace
}  // namespace hopscape
