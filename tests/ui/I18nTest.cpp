/*
 * Checks the lookup of display names by namespace, name and plural flag, and the helpers that
 * build its keys and fill placeholders. Names go in through Learn and come out through Translate,
 * which gives back the plain name when nothing was learned for that exact combination.
 */
#include "ui/I18n.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestWorld.h"

namespace hopscape {
namespace {

using I18nTest = testing::WorldTest;

TEST_F(I18nTest, TranslateGivesWhatWasLearnedElseTheNameItself) {
  auto& names = Svc::Get<I18n>();
  names.Learn("", "Gems", false, "Coins");
  names.Learn("Screen", "Shop", true, "Shops");
  struct Case {
    const char* Ns;
    const char* Name;
    bool Plural;
    const char* Expected;
  };
  // Singular and plural are separate entries: "Gems" is learned in the singular only, so its
  // plural falls back to the name. The translated ItemClass rows are not taught here and rest on
  // names the service already holds.
  const std::vector<Case> cases = {
      {"ItemClass", "Music", true, "Tunes"},
      {"ItemClass", "Music", false, "Tune"},
      {"ItemClass", "PlayerTrail", true, "Dare Trails"},
      {"ItemClass", "EnemySkin", false, "Enemy Outfit"},
      {"ItemClass", "Background", true, "Worlds"},
      {"ItemClass", "GemSkin", false, "Gem Type"},
      {"ItemClass", "PlayerSkin", false, "PlayerSkin"},  // never taught
      {"", "Gems", false, "Coins"},
      {"", "Gems", true, "Gems"},
      {"Screen", "Shop", true, "Shops"},
      {"Screen", "Shop", false, "Shop"},
  };
  for (const auto& c : cases) EXPECT_EQ(names.Translate(c.Ns, c.Name, c.Plural), c.Expected) << c.Ns << "/" << c.Name;
}

TEST_F(I18nTest, KeysJoinNamespaceNameAndPlural) {
  EXPECT_EQ(I18n::Key("ItemClass", "Music", true), "ItemClass_Music_Plural");
  EXPECT_EQ(I18n::Key("ItemClass", "Music"), "ItemClass_Music");
  // An empty namespace takes its underscore with it.
  EXPECT_EQ(I18n::Key("", "Music", true), "Music_Plural");
}

TEST_F(I18nTest, ReplaceFillsPlaceholders) {
  EXPECT_EQ(I18n::Replace("{n} new {kind}", {"n", "3", "kind", "Tunes"}), "3 new Tunes");
}

}  // namespace
}  // namespace hopscape
