/*
 * Exercises the dialog functions end to end on a stage world: stacking order, pointer blocking,
 * awaiting a result, destruction from outside, failed opens and the trigger component. A small
 * coroutine awaits a dialog's task and writes the outcome to a trace, so a test can tell "still
 * waiting" (empty) from "answered" (one entry). Tests then step frames, tap or destroy objects,
 * and check the trace together with the log, the analytics names or the surviving objects.
 */
#include "ui/Dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIInput.h"
#include "support/LogCapture.h"
#include "ui/AsyncDialog.h"
#include "ui/CreditsDialog.h"
#include "support/DialogStage.h"
#include "ui/DialogTrigger.h"
#include "ui/TutorialDialog.h"

namespace hopscape {
namespace {

/// Waits for `dialog` the way the round manager does, writing what it got.
Task<void> AwaitDialog(Task<bool> dialog, std::vector<std::string>* trace) {
  // Nothing reaches the trace until the dialog's task completes, and the caller's vector must
  // outlive that moment because only a pointer to it is kept.
  const bool result = co_await dialog;
  trace->push_back(result ? "true" : "false");
}

class DialogsTest : public testing::DialogStage {
 protected:
  // Runs once, before the first test of the suite. The name appears twice in the path because
  // dialog lookup by short name expects that shape, so "Plain" alone finds this template.
  static void SetUpTestSuite() {
    // A dialog-shaped template with nothing to wait for.
    Templates::Register("Dialogs/Plain/Plain", [](GameObject& root) { root.ReplaceTransform<RectTransform>(); });
  }
  template <class T>
  static T& Only() {
    auto found = Object::FindObjectsOfType<T>();
    EXPECT_EQ(found.size(), 1u);
    return *found.front();
  }
};

TEST_F(DialogsTest, ADialogOpensInTheActiveSceneAboveEveryCanvas) {
  auto& menu = *RectTransform::Of(CreateUIObject("PauseMenu"));
  menu.GetGameObject().AddComponent<Canvas>().SetSortingOrder(Dialogs::BASE_SORTING_ORDER + 20);

  GameObject* first = Dialogs::ShowDialog(Dialogs::ResourcePath("CreditsDialog"));
  GameObject* second = Dialogs::ShowDialog("Dialogs/Plain/Plain");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetScene(), world.Scenes().GetActiveScene());
  EXPECT_EQ(first->GetTransform().Parent(), nullptr);
  ASSERT_NE(second->GetComponent<Canvas>(), nullptr) << "a UI template without a canvas gets one";
  // Each dialog goes one above the highest canvas present when it opens: PauseMenu holds base +
  // 20, so the first gets 21, and the second, stacking on the first, gets 22.
  EXPECT_EQ(first->GetComponent<Canvas>()->SortingOrder(), Dialogs::BASE_SORTING_ORDER + 21);
  EXPECT_EQ(second->GetComponent<Canvas>()->SortingOrder(), Dialogs::BASE_SORTING_ORDER + 22);

  // Over a screen that sits below dialogs, the first dialog takes the base order.
  ChangeScene();
  GameObject* alone = Dialogs::ShowDialog(Dialogs::ResourcePath("CreditsDialog"));
  EXPECT_EQ(alone->GetComponent<Canvas>()->SortingOrder(), Dialogs::BASE_SORTING_ORDER);
}

TEST_F(DialogsTest, TheDialogTakesThePointerFromTheScreenUnderIt) {
  // The button fills the whole 1920 x 1080 screen, so a tap at (40, 40) would press it if the
  // dialog let the pointer through.
  auto& play = Element("Play", {0, 0}, {1920, 1080}).GetGameObject();
  play.AddComponent<Image>();
  int plays = 0;
  play.AddComponent<Button>().OnClick().AddListener([&] { ++plays; });
  Dialogs::ShowCreditsDialog();
  world.Step();
  UIInput::Current().Tap({40, 40});  // the backdrop, far from the panel
  world.Step();
  EXPECT_EQ(plays, 0);
}

TEST_F(DialogsTest, TheTutorialIsAwaitedUntilItsButtonIsPressed) {
  std::vector<std::string> trace;
  Task<void> flow = AwaitDialog(Dialogs::ShowTutorialDialog(), &trace);
  TutorialDialog& tutorial = Only<TutorialDialog>();
  // The plain reference dangles once the dialog is destroyed; this handle can still be asked
  // whether it lives.
  Ref<TutorialDialog> alive(tutorial);
  world.Frames(3);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"GameUI_FUEShow"}));

  // A double tap: both land before the dialog is gone.
  const Vector2 okay = RectTransform::Of(*FindIn(tutorial.GetGameObject(), "OkayButton"))->WorldBounds().Center();
  UIInput::Current().Tap(okay);
  UIInput::Current().Tap(okay);
  world.Step();
  // One trace entry and one completion event after two taps: the second press must neither answer
  // again nor report again.
  EXPECT_EQ(trace, (std::vector<std::string>{"true"}));
  EXPECT_TRUE(flow.IsCompletedSuccessfully());
  EXPECT_FALSE(alive.Alive());
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"GameUI_FUEShow", "GameUI_FUEComplete"}));
}

TEST_F(DialogsTest, CreditsCloseWithTrue) {
  Task<bool> credits = Dialogs::ShowCreditsDialog();
  TapOn(*FindIn(Only<CreditsDialog>().GetGameObject(), "CloseButton"));
  ASSERT_TRUE(credits.IsCompleted());
  EXPECT_TRUE(credits.Result());
}

TEST_F(DialogsTest, ADialogDestroyedFromOutsideLetsItsWaiterGoOnWithFalse) {
  enum class End { DestroyObject, DestroyComponent, ChangeScene };
  struct Case {
    const char* Name;
    // A function pointer, not a task, so each dialog opens inside its own pass of the loop rather
    // than all at once when the table is built.
    Task<bool> (*Show)();
    End How;
  };
  const std::vector<Case> cases = {
      {"tutorial, object destroyed", &Dialogs::ShowTutorialDialog, End::DestroyObject},
      {"tutorial, component destroyed", &Dialogs::ShowTutorialDialog, End::DestroyComponent},
      {"credits, scene change", &Dialogs::ShowCreditsDialog, End::ChangeScene},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> trace;
    Task<void> flow = AwaitDialog(c.Show(), &trace);
    world.Step();
    // Searching by the shared AsyncDialog type serves both tutorial and credits. Taking the front
    // relies on earlier passes having left no such component behind.
    auto* async = Object::FindObjectsOfType<AsyncDialog>().front();
    if (c.How == End::DestroyObject) Object::Destroy(&async->GetGameObject());
    if (c.How == End::DestroyComponent) Object::DestroyImmediate(async);
    if (c.How == End::ChangeScene) ChangeScene();
    world.Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"false"}));
    EXPECT_TRUE(flow.IsCompletedSuccessfully()) << "the waiter goes on; it is not cancelled";
  }
}

TEST_F(DialogsTest, ADialogThatCannotBeShownFailsClearlyAndAtOnce) {
  testing::LogCapture log;
  // No frame is stepped before the checks, which pins that a failed open returns an already
  // completed task holding false.
  Task<bool> missing = Dialogs::ShowAsyncDialog("NoSuchDialog");
  ASSERT_TRUE(missing.IsCompleted());
  EXPECT_FALSE(missing.Result());
  EXPECT_TRUE(log.Contains("Dialogs: no dialog template at \"Dialogs/NoSuchDialog/NoSuchDialog\""));

  Task<bool> plain = Dialogs::ShowAsyncDialog("Plain");
  ASSERT_TRUE(plain.IsCompleted());
  EXPECT_FALSE(plain.Result());
  EXPECT_TRUE(log.Contains("Dialogs: the dialog Plain has no dialog to wait for"));
  // The tutorial template exists but carries no CreditsDialog, so the typed call yields null, and
  // its object must be gone after the next step.
  EXPECT_EQ(Dialogs::ShowDialog<CreditsDialog>(Dialogs::ResourcePath("TutorialDialog")), nullptr);
  EXPECT_EQ(Dialogs::ShowDialog(static_cast<const Template*>(nullptr)), nullptr);
  world.Step();
  EXPECT_EQ(GameObject::Find("Plain"), nullptr) << "a dialog nobody can wait for is closed";
  EXPECT_EQ(GameObject::Find("TutorialDialog"), nullptr);
  // Four calls fail above: unknown name, nothing to wait for, wrong type and null template. The
  // log must hold four errors in total.
  EXPECT_EQ(log.AtLeast(LogLevel::Error).size(), 4u);
}

TEST_F(DialogsTest, ATriggerOpensItsDialog) {
  testing::LogCapture log;
  auto& trigger = GameObject::Create("CreditsEntry").AddComponent<DialogTrigger>();
  // With no template set, the call only logs, and the same trigger works once it has one; the
  // final count of one shows this first call opened nothing.
  trigger.TriggerDialog();
  EXPECT_TRUE(log.Contains("Dialogs: no dialog template given"));
  trigger.DialogResource = Templates::Find(Dialogs::ResourcePath("CreditsDialog"));
  trigger.TriggerDialog();
  EXPECT_EQ(Object::FindObjectsOfType<CreditsDialog>().size(), 1u);
}

}  // namespace
}  // namespace hopscape
