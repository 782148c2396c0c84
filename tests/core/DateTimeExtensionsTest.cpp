/*
 * Checks the week arithmetic and the round-trip text form of points in time. StartOfWeek is tried
 * on system and local time at several resolutions, and the two string functions are tried against
 * fixed texts, against each other and on text that must be refused. Times before 1970 appear in
 * both halves because their negative counts need rounding down, not towards zero.
 */
#include "core/DateTimeExtensions.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hopscape {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

struct WeekCase {
  sys_seconds t;
  sys_seconds sunday;
};

TEST(DateTimeExtensions, StartOfWeekIsTheSundayAtTheSameTimeOfDay) {
  const auto at = [](sys_days d, seconds s) { return sys_seconds{d} + s; };
  const WeekCase cases[] = {
      {at(2024y / May / 15, 13h + 45min + 30s), at(2024y / May / 12, 13h + 45min + 30s)},  // Wednesday
      {at(2024y / May / 12, 0s), at(2024y / May / 12, 0s)},                                // Sunday itself
      {at(2024y / May / 18, 23h + 59min + 59s), at(2024y / May / 12, 23h + 59min + 59s)},  // Saturday
      {at(2019y / January / 1, 8h), at(2018y / December / 30, 8h)},                        // across a year
      // before 1970, where truncating towards zero would pick the wrong day
      {at(1969y / December / 31, 23h + 59min + 59s), at(1969y / December / 28, 23h + 59min + 59s)},
  };
  // One second before 1970 is a count of -1. Rounded down it falls on Wednesday, three days after
  // the 28th; truncated it would count as Thursday, and going back four days would give the 27th.
  for (const auto& c : cases) EXPECT_EQ(StartOfWeek(c.t), c.sunday) << "seconds since 1970: " << c.t.time_since_epoch().count();
}

TEST(DateTimeExtensions, StartOfWeekKeepsFinerResolutionAndLocalTime) {
  const sys_time<milliseconds> precise = sys_days{2024y / May / 15} + 10h + 250ms;
  EXPECT_EQ(StartOfWeek(precise), sys_days{2024y / May / 12} + 10h + 250ms);

  // Local time has its own clock type in chrono, so the result stays local and no time zone is
  // applied.
  const local_seconds local = local_days{2024y / May / 16} + 6h;  // Thursday
  EXPECT_EQ(StartOfWeek(local), local_days{2024y / May / 12} + 6h);
}

}  // namespace
}  // namespace hopscape

namespace hopscape {
namespace {

// Seven digits are steps of 100 ns, and the rest is cut: 123456789 ns becomes .1234567. The last
// case would spill over into 1970 if it were rounded up.
TEST(ToRoundTripStringTest, WritesUtcWithSevenFractionalDigitsAndZ) {
  using namespace std::chrono;
  struct Case {
    sys_time<nanoseconds> t;
    const char* text;
  };
  const sys_days day = 2026y / December / 22;
  for (const Case c : {Case{day + 21h + 59min + 28s + 123456789ns, "2026-12-22T21:59:28.1234567Z"},
                       Case{sys_days{1970y / January / 1}, "1970-01-01T00:00:00.0000000Z"},
                       Case{sys_days{1969y / December / 31} + 23h + 59min + 59s + 999999999ns, "1969-12-31T23:59:59.9999999Z"}}) {
    EXPECT_EQ(ToRoundTripString(time_point_cast<system_clock::duration>(c.t)), c.text);
  }
}

TEST(FromRoundTripStringTest, ReadsBackWhatToRoundTripStringWritesAndOffsets) {
  using namespace std::chrono;
  // 1234567 times 100 ns is a whole number of 100 ns steps, so the seven digits hold it all and
  // the times can be compared exactly.
  const auto t = time_point_cast<system_clock::duration>(sys_days{2026y / December / 22} + 21h + 59min + 28s + 1234567ns * 100);
  EXPECT_EQ(FromRoundTripString(ToRoundTripString(t)), t);
  struct Case {
    const char* text;
    sys_seconds expected;
  };
  const sys_days day = 2024y / March / 13;
  // The offset is subtracted to reach UTC: 10:00 at +01:30 is 08:30, and at -05:00 it is 15:00.
  // Text without an offset is read as UTC.
  for (const Case c : {Case{"2024-03-13T10:00:00+01:30", day + 8h + 30min}, Case{"2024-03-13T10:00:00-05:00", day + 15h},
                       Case{"2024-03-13T10:00:00", day + 10h}, Case{"2024-03-13T10:00:00.5Z", day + 10h}}) {
    SCOPED_TRACE(c.text);
    const auto read = FromRoundTripString(c.text);
    ASSERT_TRUE(read.has_value());
    // The floor drops the half second of the last case, as the expected times are whole seconds.
    EXPECT_EQ(floor<seconds>(*read), c.expected);
  }
}

// Refuses days and hours that do not exist, a space in place of the T, a point without digits,
// trailing text and an offset hour of one digit.
TEST(FromRoundTripStringTest, RefusesOtherText) {
  for (const char* text : {"", "yesterday", "2024-02-30T10:00:00Z", "2024-03-13T24:00:00Z", "2024-03-13 10:00:00Z",
                           "2024-03-13T10:00:00.Z", "2024-03-13T10:00:00Zjunk", "2024-03-13T10:00:00+1:00"}) {
    EXPECT_FALSE(FromRoundTripString(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace hopscape
