/*
 * Works out the day's three challenges from nothing but the date and the definitions, and converts
 * dates for storage and display. The date gives a weekday and the Sunday before it; that Sunday
 * seeds one generator, which shuffles the three difficulty lists in turn. The weekday then selects
 * one entry from each order. Since the seed stays the same from Sunday to Saturday, the orders do
 * too, as long as the definitions do not change.
 */
#include "progression/DailyChallengeDraw.h"

#include <numeric>
#include <stdexcept>

#include "core/Rndm.h"

namespace hopscape {

namespace {
// Shuffles the positions of `list` as CloneAndShuffle shuffles the list itself.
std::vector<int> ShuffledPositions(Rndm& random, std::size_t size) {
  std::vector<int> positions(size);
  std::iota(positions.begin(), positions.end(), 0);
  return random.CloneAndShuffle(positions);
}
}  // namespace

DailyChallengeDraw DailyChallengeDraw::For(std::chrono::local_days today, const DailyChallengeDefinitions& definitions) {
  // At least seven entries per list keep the weekday index, 0 to 6, within every order used below.
  for (int difficulty = 1; difficulty <= 3; ++difficulty)
    if (definitions.ForDifficulty(difficulty)->size() < DailyChallengeDefinitions::MIN_PER_DIFFICULTY)
      throw std::invalid_argument("only " + std::to_string(definitions.ForDifficulty(difficulty)->size()) + " " +
                                  DifficultyName(difficulty) + " challenge definitions; the draw needs at least 7");
  DailyChallengeDraw draw;
  draw.Today = today;
  draw.DayOfWeek = static_cast<int>(std::chrono::weekday{today}.c_encoding());
  draw.WeekStart = today - std::chrono::days{draw.DayOfWeek};
  // For Wednesday 13 March 2024 the weekday is 3, the week starts on 10 March and the seed is
  // 1530.
  draw.Seed = static_cast<std::int32_t>((draw.WeekStart - EPOCH).count());
  Rndm random(draw.Seed);
  std::int32_t* seeds[] = {&draw.Seed1, &draw.Seed2, &draw.Seed3};
  // Each shuffle goes on from the state the one before it left, so the order Easy, Medium, Hard is
  // part of the result and must not change.
  for (int i = 0; i < 3; ++i) {
    const auto& list = *definitions.ForDifficulty(i + 1);
    draw.Orders[i] = ShuffledPositions(random, list.size());
    *seeds[i] = random.CurrentSeed();
    // The order holds positions, not definitions: if Orders[i] starts 4, 0, 6, 2, a Wednesday
    // takes list[2]. Positions are distinct, so another weekday takes another entry.
    draw.Picks[i] = list[static_cast<std::size_t>(draw.Orders[i][static_cast<std::size_t>(draw.DayOfWeek)])];
  }
  return draw;
}

std::chrono::local_days LocalDate(std::time_t now) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so 124 and 2 become March 2024 below.
  localtime_r(&now, &local);
  return std::chrono::local_days{std::chrono::year{local.tm_year + 1900} /
                                 std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
                                 std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

std::int32_t DayEpochOf(std::chrono::local_days date) {
  const std::chrono::year_month_day ymd{date};
  std::tm midnight{};
  midnight.tm_year = static_cast<int>(ymd.year()) - 1900;
  midnight.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  midnight.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  midnight.tm_isdst = -1;  // whatever is in force at that midnight
  const std::time_t unix = std::mktime(&midnight);
  // Going through the unsigned type keeps the low 32 bits, so a midnight past 2147483647 seconds,
  // in 2038, comes out negative.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(unix)));
}

std::string DateText(std::chrono::local_days date) {
  const std::chrono::year_month_day ymd{date};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u 00:00:00", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

std::string DaySpanText(std::chrono::days span) { return std::to_string(span.count()) + ".00:00:00"; }

}  // namespace hopscape
