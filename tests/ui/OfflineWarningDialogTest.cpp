/*
 * Brings up the offline warning and checks its two outward effects: the error line, which shows
 * only for a non-empty code, and the dialog's task, which gives true after the Okay button and
 * false when a scene change takes the dialog away.
 */
#include "ui/OfflineWarningDialog.h"

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "support/DialogStage.h"
#include "ui/Dialogs.h"
#include "ui/DynamicText.h"

namespace hopscape {
namespace {

class OfflineWarningDialogTest : public testing::DialogStage {
 protected:
  OfflineWarningDialog& Show() { return *Dialogs::ShowDialog<OfflineWarningDialog>(content::OFFLINE_WARNING_DIALOG); }
};

TEST_F(OfflineWarningDialogTest, TheErrorCodeShowsOnlyOnceSetAndExitAnswersTrue) {
  OfflineWarningDialog& dialog = Show();
  GameObject& code = dialog.ErrorCode->GetGameObject();
  EXPECT_FALSE(code.ActiveInHierarchy());
  dialog.SetError("StartRound_503");
  EXPECT_TRUE(code.ActiveInHierarchy());
  EXPECT_EQ(code.GetComponent<Text>()->GetText(), "Error code: StartRound_503");

  Task<bool> exit = dialog.Task();
  TapOn(*FindIn(dialog.GetGameObject(), "OkayButton"));
  ASSERT_TRUE(exit.IsCompleted());
  EXPECT_TRUE(exit.Result());
}

TEST_F(OfflineWarningDialogTest, AnEmptyCodeLeavesTheCodeLineHidden) {
  OfflineWarningDialog& dialog = Show();
  dialog.SetError("");
  EXPECT_FALSE(dialog.ErrorCode->GetGameObject().ActiveInHierarchy()) << "never \"Error code: \" with nothing after it";
}

TEST_F(OfflineWarningDialogTest, ADialogGoneWithTheSceneAnswersFalse) {
  // The task is taken before the scene change, because the dialog goes with its scene and can't be
  // asked for it afterwards.
  Task<bool> exit = Show().Task();
  ChangeScene();
  ASSERT_TRUE(exit.IsCompleted());
  EXPECT_FALSE(exit.Result());
}

}  // namespace
}  // namespace hopscape
