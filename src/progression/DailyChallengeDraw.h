#pragma once
// DailyChallengeDraw: which three challenges a local calendar date gets. Each difficulty's list is
// shuffled once per week (Sunday to Saturday) by one generator seeded with the days from the
// epoch's week to this week's Sunday, and the weekday takes its place in each order; so every
// player with the same title data has the same three on the same local date, and no definition
// repeats within a week.

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "progression/DailyChallengeDefinitions.h"

namespace hopscape {

struct DailyChallengeDraw {
  /// The draw's epoch: 1 January 2020.
  static constexpr std::chrono::local_days EPOCH{std::chrono::year{2020} / std::chrono::January / 1};

  std::chrono::local_days Today;
  /// Sunday 0 ... Saturday 6.
  int DayOfWeek = 0;
  /// The Sunday that opens today's week.
  std::chrono::local_days WeekStart;
  /// Days from EPOCH to WeekStart (negative before it): the generator's start seed.
  std::int32_t Seed = 0;
  /// The generator's state after the Easy, Medium and Hard shuffles.
  std::int32_t Seed1 = 0;
  std::int32_t Seed2 = 0;
  std::int32_t Seed3 = 0;
  /// Each difficulty's order as positions in its title-data list.
  std::array<std::vector<int>, 3> Orders;
  /// The Easy, Medium and Hard picks.
  std::array<DailyChallengeDefinition, 3> Picks;

  /// The draw of `today`. The definitions must pass DrawProblems() (seven per difficulty);
  /// otherwise std::invalid_argument names the short difficulty.
  static DailyChallengeDraw For(std::chrono::local_days today, const DailyChallengeDefinitions& definitions);
};

/// The device's local calendar date at `now`.
std::chrono::local_days LocalDate(std::time_t now);
/// The day value of `date`: the Unix time of its local midnight (with the offset in force then),
/// kept to its low 32 bits.
std::int32_t DayEpochOf(std::chrono::local_days date);

/// `date` at midnight as "2024-03-13 00:00:00".
std::string DateText(std::chrono::local_days date);
/// A span of whole days as days, then hours:minutes:seconds ("1530.00:00:00").
std::string DaySpanText(std::chrono::days span);

}  // namespace hopscape
