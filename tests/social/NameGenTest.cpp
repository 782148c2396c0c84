/*
 * Draws 20000 names from one seeded generator and checks the shape of each, then that the draws
 * together reach every base name and every number from 1 to 999.
 */
#include "social/NameGen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/Rndm.h"

namespace hopscape {
namespace {

TEST(NameGenTest, ABaseNameThenThreeDigitsFromOneTo999) {
  // The fixed seed repeats the same draws on each run, so the coverage checks at the end don't
  // depend on luck.
  Rndm random(12345);
  std::set<std::string_view> bases;
  std::set<int> numbers;
  for (int i = 0; i < 20000; ++i) {
    const std::string name = NameGen::GenerateName(random);
    const auto hash = name.rfind(" #");
    ASSERT_NE(hash, std::string::npos) << name;
    const std::string_view base(name.data(), hash);
    const std::string digits = name.substr(hash + 2);
    ASSERT_EQ(digits.size(), 3u) << name;
    ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) << name;
    const int number = std::stoi(digits);
    ASSERT_GE(number, 1) << name;
    ASSERT_LE(number, 999) << name;
    const auto found = std::find(NameGen::A.begin(), NameGen::A.end(), base);
    ASSERT_NE(found, NameGen::A.end()) << name;
    // The set outlives name, so it keeps the table's entry and not base, whose characters go away
    // with name.
    bases.insert(*found);
    numbers.insert(number);
  }
  EXPECT_EQ(bases.size(), NameGen::A.size());
  EXPECT_EQ(numbers.size(), 999u);
  EXPECT_TRUE(numbers.count(1) && numbers.count(42) && numbers.count(999));
}

}  // namespace
}  // namespace hopscape
