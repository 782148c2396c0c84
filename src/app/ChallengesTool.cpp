/*
 * Prints the daily challenge draw for consecutive dates as JSON lines on out, with warnings and
 * errors on err. RunChallengesTool reads the arguments, turns the date text into a calendar day,
 * loads the definitions from the title data and checks that they can be drawn from. Drawing starts
 * after all of these steps have passed, so bad input ends the run with a nonzero status before the
 * first draw line is written.
 */
#include "app/ChallengesTool.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "progression/DailyChallengeDefinitions.h"
#include "progression/DailyChallengeDraw.h"
#include "progression/DailyChallengeModels.h"

namespace hopscape {

namespace {

// The largest --days value; CLI::Range accepts both of its ends.
constexpr int MostDays = 3660;

// "YYYY-MM-DD" as a calendar date; none for anything else.
std::optional<std::chrono::local_days> ParseDate(const std::string& text) {
  int y = 0;
  unsigned m = 0, d = 0;
  // The fixed length and dash positions keep the three slices below inside the text; 2024-1-05 has
  // nine characters and is refused.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto part = [&](std::size_t at, std::size_t length, auto& out) {
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + length, out);
    // from_chars stops without an error at the first character it cannot use, so the end must
    // match too: for "1x" it reads 1 and stops one short.
    return error == std::errc() && end == first + length;
  };
  if (!part(0, 4, y) || !part(5, 2, m) || !part(8, 2, d)) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  // Three good numbers need not make a date: 2023-02-29 gets this far as 2023, 2 and 29 and is
  // turned down here.
  if (!date.ok()) return std::nullopt;
  return std::chrono::local_days{date};
}

std::string DateOnly(std::chrono::local_days date) { return DateText(date).substr(0, 10); }

// The "DailyChallenges" value of the file: an object holding it (as JSON or as the text of
// JSON, the way the backend serves title data), or the array itself, as the server's folder keeps it.
nlohmann::json ReadDefinitions(const std::string& path, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot be read";
    return nullptr;
  }
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // With exceptions switched off, a syntax error gives a discarded value instead of a throw.
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) {
    error = path + ": is not JSON";
    return nullptr;
  }
  if (value.is_object()) {
    const auto it = value.find("DailyChallenges");
    if (it == value.end()) {
      error = path + ": has no \"DailyChallenges\" value";
      return nullptr;
    }
    // The assignment takes its argument by value, so the member is copied before the object
    // holding it is replaced.
    value = *it;
    if (value.is_string()) {
      value = nlohmann::json::parse(value.get<std::string>(), nullptr, false);
      if (value.is_discarded()) {
        error = path + ": its \"DailyChallenges\" text is not JSON";
        return nullptr;
      }
    }
  }
  return value;
}

}  // namespace

bool IsChallengesToolCall(int argc, char** argv) { return argc > 1 && std::strcmp(argv[1], "challenges") == 0; }

int RunChallengesTool(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"The daily challenges drawn for a run of dates, one JSON object per line."};
  app.name(std::string(argv[0]) + " challenges");
  std::string dateText;
  int days = 1;
  std::string titleData = std::string(HOPSCAPE_TITLE_DATA_DIR) + "/DailyChallenges.json";
  app.add_option("--date", dateText, "The first date, YYYY-MM-DD (a local calendar date)")->required();
  app.add_option("--days", days, "How many dates from it (default 1)")->check(CLI::Range(1, MostDays));
  app.add_option("--title-data", titleData,
                 "A title-data JSON file with a \"DailyChallenges\" value (default: the server's title data)");
  try {
    // Dropping argv[0] puts "challenges" where CLI11 expects the program name, which it skips;
    // otherwise the word would be parsed as a stray argument.
    app.parse(argc - 1, argv + 1);
  } catch (const CLI::ParseError& e) {
    return app.exit(e, out, err);
  }
  const auto first = ParseDate(dateText);
  if (!first) {
    err << "--date: '" << dateText << "' is not a date of the form YYYY-MM-DD\n";
    return 2;
  }
  std::string error;
  const nlohmann::json value = ReadDefinitions(titleData, error);
  // The message, not the value, marks failure: a file holding a plain JSON null also gives a null
  // value.
  if (!error.empty()) {
    err << error << "\n";
    return 1;
  }
  // The game's own log lines would only clutter the lines a designer reads.
  Log::SetConsoleLevel(LogLevel::Error);
  const DailyChallengeDefinitions definitions = DailyChallengeDefinitions::FromJson(value);
  for (const std::string& problem : definitions.Problems()) err << titleData << ": warning: " << problem << "\n";
  // What Problems() lists only warns, while anything listed here ends the run once all of it is
  // printed. The lambda answers whether a model has the given name.
  const auto problems = definitions.DrawProblems([](const std::string& name) {
    for (const auto& model : DailyChallengeModels::AllModels())
      if (model.Name == name) return true;
    return false;
  });
  if (!problems.empty()) {
    for (const std::string& problem : problems) err << titleData << ": " << problem << "\n";
    return 1;
  }
  for (int i = 0; i < days; ++i) {
    // Calendar arithmetic carries over month ends: three days from 2024-02-28 are 02-28, 02-29 and
    // 03-01.
    const std::chrono::local_days date = *first + std::chrono::days{i};
    const DailyChallengeDraw draw = DailyChallengeDraw::For(date, definitions);
    // ordered_json keeps the keys in the order they are set below; plain json would sort them by
    // name.
    nlohmann::ordered_json line;
    line["date"] = DateOnly(date);
    line["day_epoch"] = DayEpochOf(date);
    line["seed"] = draw.Seed;
    line["day_of_week"] = draw.DayOfWeek;
    line["seed1"] = draw.Seed1;
    line["seed2"] = draw.Seed2;
    line["seed3"] = draw.Seed3;
    line["selection1"] = draw.Picks[0].Id;
    line["selection2"] = draw.Picks[1].Id;
    line["selection3"] = draw.Picks[2].Id;
    out << line.dump() << "\n";
  }
  return 0;
}

}  // namespace hopscape
