#include "ui/PlayerNames.h"

#include <gtest/gtest.h>

namespace hopscape {
namespace {

TEST(PlayerNamesTest, BlankNamesGetTheStandInAndLongOnesAreCutWithAnEllipsis) {
  struct Case {
    std::string Name;
    std::size_t Max;
    std::string Shown;
  };
  const Case cases[] = {
      {"", 24, "Nobody"},
      {" \t ", 24, "Nobody"},
      {"Billy", 24, "Billy"},
      {"abcdef", 6, "abcdef"},
      {"abcdefg", 6, "abcde\u2026"},
      {"abcd efgh", 6, "abcd\u2026"},               // no space before the ellipsis
      {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 4, "\u00e9\u00e9\u00e9\u2026"},  // cut at code points, not bytes
      {"\xff\xfe\xfd\xfc", 3, "\xff\xfe\u2026"},   // stray bytes count one each
      {"<color=red>x</color>", 24, "<color=red>x</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerNames::ForDisplay(c.Name, "Nobody", c.Max), c.Shown) << c.Name;
}

}  // namespace
}  // namespace hopscape
