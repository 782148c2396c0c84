/*
 * Checks the colour markup around a text, including an empty one, and the spelling of the named
 * colours.
 */
#include "core/Colors.h"

#include <gtest/gtest.h>

#include <string_view>

namespace hopscape {
namespace {

TEST(Colors, HtmlWrapsTheTextInColourMarkup) {
  EXPECT_EQ(Colors::Html(Colors::Blue, "Level up!"), "<color=\"#77c9ff\">Level up!</color>");
  EXPECT_EQ(Colors::Html("#000000", ""), "<color=\"#000000\"></color>");
}

TEST(Colors, NamedColoursAreAHashAndSixLowercaseHexDigits) {
  const std::string_view named[] = {Colors::Red, Colors::Orange, Colors::Yellow,
                                    Colors::Green, Colors::Blue, Colors::Pink};
  for (const std::string_view c : named) {
    // Stops here on a wrong length, because the next lines read the first character and the rest
    // after it.
    ASSERT_EQ(c.size(), 7u) << c;
    EXPECT_EQ(c[0], '#') << c;
    for (const char d : c.substr(1)) EXPECT_TRUE((d >= '0' && d <= '9') || (d >= 'a' && d <= 'f')) << c;
  }
}

}  // namespace
}  // namespace hopscape
