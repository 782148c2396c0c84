/*
 * Opens the game's dialogs on a test stage and checks them as a player would meet them: panel on
 * screen, text inside its box, buttons reachable by a tap at their middle. The layout test takes
 * the dialogs one at a time, stepping the world before it measures and destroying each before it
 * opens the next. The two wording tests join a dialog's texts and search them for required
 * phrases.
 */
#include "content/DialogTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"
#include "support/LogCapture.h"
#include "support/DialogStage.h"
#include "ui/Dialogs.h"

namespace hopscape {
namespace {

class DialogTemplatesTest : public testing::DialogStage {
 protected:
  /// The rectangles of the active elements below `root`.
  static void CollectRects(GameObject& root, std::vector<RectTransform*>& out) {
    for (std::size_t i = 0; i < root.GetTransform().ChildCount(); ++i) {
      GameObject& child = root.GetTransform().GetChild(i)->GetGameObject();
      // Skipping an inactive child skips its whole subtree too. The root itself is never added, so
      // the panel is not compared with itself.
      if (!child.ActiveInHierarchy()) continue;
      out.push_back(RectTransform::Of(child));
      CollectRects(child, out);
    }
  }
  /// Every text shown in `dialog`, in order.
  static std::string AllText(GameObject& dialog) {
    std::vector<Text*> texts;
    dialog.GetComponentsInChildren<Text>(texts);
    std::string all;
    // The newline keeps neighbouring texts apart, so a searched phrase has to lie within a single
    // text.
    for (Text* t : texts) all += t->GetText() + "\n";
    return all;
  }
};

TEST_F(DialogTemplatesTest, EveryDialogIsReadableOnScreenAndItsButtonsTakeTaps) {
  const std::vector<std::string> paths = {std::string(Dialogs::PROMPT_PATH), Dialogs::ResourcePath("TutorialDialog"),
                                          Dialogs::ResourcePath("CreditsDialog"),
                                          std::string(content::OFFLINE_WARNING_DIALOG)};
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    // Created before the dialog opens, and anew for each path, so warnings from building the
    // dialog are caught and counted against the right one.
    testing::LogCapture log;
    GameObject* dialog = Dialogs::ShowDialog(path);
    ASSERT_NE(dialog, nullptr);
    world.Step();
    const Rect screen{0, 0, 1920, 1080};
    const Rect panel = RectTransform::Of(*FindIn(*dialog, "Panel"))->WorldBounds();
    // For upright rectangles, having the lowest and the highest corner inside is enough to have
    // the whole panel inside.
    EXPECT_TRUE(screen.Contains(panel.Position()) && screen.Contains(panel.Max()));

    std::vector<RectTransform*> inside;
    CollectRects(*FindIn(*dialog, "Panel"), inside);
    for (RectTransform* rect : inside) {
      SCOPED_TRACE(rect->GetGameObject().Name());
      const Rect box = rect->WorldBounds();
      EXPECT_TRUE(panel.Contains(box.Position()) && panel.Contains(box.Max())) << "inside the panel";
      if (const Text* text = rect->GetGameObject().GetComponent<Text>()) {
        // Half a unit of slack absorbs rounding: a box 40 high accepts a layout of up to 40.5.
        EXPECT_LE(text->Layout().Height, box.height + 0.5f) << "no line spills out of its box";
        EXPECT_LE(text->Layout().Width, box.width + 0.5f);
      }
    }
    std::vector<Button*> buttons;
    dialog->GetComponentsInChildren<Button>(buttons);
    EXPECT_FALSE(buttons.empty());
    for (Button* button : buttons) {
      const Vector2 middle = RectTransform::Of(button->GetGameObject())->WorldBounds().Center();
      const Text* label = button->GetGameObject().GetComponentInChildren<Text>();
      ASSERT_NE(label, nullptr);
      EXPECT_LT(Vector2::Distance(RectTransform::Of(label->GetGameObject())->WorldBounds().Center(), middle), 1.0f)
          << "the label sits in the middle of " << button->Name();
      // The hit may be the button's own graphic or one below it, such as the label, so the check
      // walks up to the nearest Button. Another element lying over the middle would lead to a
      // different button or to none.
      Graphic* hit = UIInput::Current().Raycast(middle);
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->GetGameObject().GetComponentInParent<Button>(), button) << button->Name();
    }
    EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
    // Gone before the next dialog opens, so its graphics cannot take that dialog's raycasts and a
    // search by name cannot find it.
    Object::DestroyImmediate(dialog);
  }
}

TEST_F(DialogTemplatesTest, TheTutorialExplainsTheControls) {
  Dialogs::ShowTutorialDialog();
  const std::string text = AllText(*GameObject::Find("TutorialDialog"));
  // The search is case-sensitive, so rewording the tutorial means updating these fragments as
  // well.
  for (const char* point : {"runs by itself", "Tap to jump", "again in the air", "double jump", "Hold", "higher hop",
                            "keep holding to keep hopping", "Land on a creep", "stomp", "touch you", "score is the time you survive"})
    EXPECT_NE(text.find(point), std::string::npos) << point;
}

TEST_F(DialogTemplatesTest, TheCreditsNameTheTeamAndWhatTheGameIsMadeWith) {
  Dialogs::ShowCreditsDialog();
  const std::string text = AllText(*GameObject::Find("CreditsDialog"));
  for (const char* name : {"Hopscape team", "SDL2", "SQLite", "nlohmann/json", "cpp-httplib", "CLI11", "DejaVu"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace hopscape
