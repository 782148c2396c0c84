/*
 * Checks how FillTemplate swaps {name} placeholders for values from a flat list that alternates
 * names and values. A table covers lists of whole pairs, and a separate test covers a list ending
 * on a name.
 */
#include "ui/TextTemplate.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "support/LogCapture.h"

namespace hopscape {
namespace {

struct FillCase {
  const char* Name;
  const char* Template;
  std::vector<std::string_view> Tokens;
  const char* Expected;
};

TEST(FillTemplateTest, EachPairReplacesEveryOccurrenceOfItsPlaceholderInOrder) {
  // Pairs apply in turn to the text so far: {a} becomes {b}, which the next pair turns into done.
  // A value holding its own placeholder is not expanded again.
  const std::vector<FillCase> cases = {
      {"version line", "v{version} ({build})", {"version", "1.2", "build", "34"}, "v1.2 (34)"},
      {"no tokens", "Hello {DisplayName}", {}, "Hello {DisplayName}"},
      {"unknown token", "Error code: {code}", {"version", "1.2"}, "Error code: {code}"},
      {"every occurrence", "{a}-{a}-{a}", {"a", "x"}, "x-x-x"},
      {"pairs in order", "{a}", {"a", "{b}", "b", "done"}, "done"},
      {"a value holding its placeholder", "{a}{a}", {"a", "{a}"}, "{a}{a}"},
      {"braces alone stay", "{ code }", {"code", "7"}, "{ code }"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillTemplate(c.Template, c.Tokens), c.Expected) << c.Name;
}

TEST(FillTemplateTest, ANameWithoutValueIsLeftOutWithAWarning) {
  testing::LogCapture log;
  const std::vector<std::string_view> tokens = {"code", "42", "build"};
  // Three tokens make one pair, code and 42, plus a leftover name whose placeholder must survive.
  EXPECT_EQ(FillTemplate("{code} {build}", tokens), "42 {build}");
  EXPECT_TRUE(log.Contains("\"build\" has no value"));
}

}  // namespace
}  // namespace hopscape
