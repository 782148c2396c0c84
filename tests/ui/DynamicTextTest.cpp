/*
 * Checks how a text with {name} placeholders is filled from a flat list of names and values. The
 * fixture builds the object inactive, so the template and defaults are in place before the
 * component wakes, and the tests read the result back from the Text beside it. The last test
 * renders before waking, to settle which of the two fills wins.
 */
#include "ui/DynamicText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class DynamicTextTest : public testing::UIStage {
 protected:
  /// A text showing `content`, with a DynamicText set up by `configure` before it wakes.
  template <class F>
  DynamicText& Make(const std::string& content, F configure) {
    // Components added to an inactive object wake only at SetActive(true), so the content and
    // `configure` both come first.
    GameObject& object = Element("Line").GetGameObject();
    object.SetActive(false);
    object.AddComponent<Text>().SetText(content);
    configure(object.AddComponent<DynamicText>());
    object.SetActive(true);
    return *object.GetComponent<DynamicText>();
  }
  static std::string Shown(const DynamicText& d) { return d.GetComponent<Text>()->GetText(); }
};

TEST_F(DynamicTextTest, TheTextIsTheTemplateUnlessOneIsGivenAndRendersStartFromIt) {
  DynamicText& adopted = Make("Signed in as {DisplayName}", [](DynamicText&) {});
  adopted.Render({"DisplayName", "Billy"});
  EXPECT_EQ(Shown(adopted), "Signed in as Billy");
  adopted.Render({"DisplayName", "Goat"});  // from the template, not from the last text
  EXPECT_EQ(Shown(adopted), "Signed in as Goat");

  DynamicText& given = Make("placeholder", [](DynamicText& d) {
    d.TemplateText = "Season {season}";
    d.DefaultTokens = {"season", "3"};
  });
  EXPECT_EQ(Shown(given), "Season 3") << "the defaults are rendered when it wakes";
}

TEST_F(DynamicTextTest, ARenderBeforeItWakesIsNotOverwrittenByTheDefaults) {
  GameObject& object = Element("ErrorCode").GetGameObject();
  object.SetActive(false);
  object.AddComponent<Text>();
  auto& code = object.AddComponent<DynamicText>();
  code.TemplateText = "Error code: {code}";
  // Rendered while the object is still inactive; the wake at SetActive(true) must keep this text.
  code.Render({"code", "E7"});
  object.SetActive(true);
  EXPECT_EQ(Shown(code), "Error code: E7");
}

}  // namespace
}  // namespace hopscape
