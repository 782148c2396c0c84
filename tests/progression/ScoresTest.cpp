/*
 * Checks conversion between milliseconds and whole seconds, where the integer and float overloads
 * round negative values differently.
 */
#include "progression/Scores.h"

#include <gtest/gtest.h>

namespace hopscape {
namespace {

TEST(Scores, MillisecondsToWholeSeconds) {
  struct Case {
    std::int32_t Ms;
    std::int32_t FromInt;    // toward zero
    std::int32_t FromFloat;  // down
  };
  // For -1500 ms the integer division truncates to -1, while the float overload floors -1.5 to -2.
  for (const Case c : {Case{59999, 59, 59}, Case{60000, 60, 60}, Case{0, 0, 0}, Case{999, 0, 0}, Case{-1500, -1, -2}}) {
    SCOPED_TRACE(c.Ms);
    EXPECT_EQ(Scores::MStoS(c.Ms), c.FromInt);
    EXPECT_EQ(Scores::MStoS(static_cast<float>(c.Ms)), c.FromFloat);
  }
  EXPECT_EQ(Scores::MStoS(59999.9f), 59);
}

TEST(Scores, SecondsToMilliseconds) {
  EXPECT_EQ(Scores::StoMS(59), 59000);
  EXPECT_EQ(Scores::StoMS(-2), -2000);
  struct Case {
    float Seconds;
    std::int32_t Ms;
  };
  // Rounding is downward here too: 7.9996 s is 7999.6 ms and gives 7999, and -0.1 ms gives -1.
  for (const Case c : {Case{1.5f, 1500}, Case{7.9996f, 7999}, Case{0.0009f, 0}, Case{-0.25f, -250}, Case{-0.0001f, -1}}) {
    SCOPED_TRACE(c.Seconds);
    EXPECT_EQ(Scores::StoMS(c.Seconds), c.Ms);
  }
}

}  // namespace
}  // namespace hopscape
