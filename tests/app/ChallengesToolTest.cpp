/*
 * Runs the challenges command in-process and checks its exit status, its JSON lines and its error
 * text. The fixture writes definition files into a temporary directory, and Run feeds the
 * arguments in and collects both streams. Since a day's epoch depends on the local time zone,
 * tests that check it set TZ first, and the fixture puts the old zone back afterwards.
 */
#include "app/ChallengesTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChallengeTitleData.h"
#include "support/TempDir.h"

namespace hopscape {
namespace {

using nlohmann::json;

class ChallengesToolTest : public ::testing::Test {
 protected:
  ChallengesToolTest() { Write("ten.json", json{{"DailyChallenges", testing::ChallengeDefinitions(10)}}.dump()); }
  // TZ belongs to the whole process, so a zone left behind would reach the tests that run next. A
  // variable that was unset is unset again rather than left empty.
  ~ChallengesToolTest() override {
    if (_zone) setenv("TZ", _zone->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (dir.Path() / name).string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool reads it.
    std::ofstream(path) << text;
    return path;
  }
  std::string File(const std::string& name) const { return (dir.Path() / name).string(); }

  int Run(std::vector<std::string> args) {
    // The program and command names go in before any pointer is taken: inserting moves the
    // strings, which would leave earlier pointers in argv dangling.
    args.insert(args.begin(), {"hopscape", "challenges"});
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    // Emptied on each run, so a test that calls Run several times sees only the last run's output.
    out.str({});
    err.str({});
    return RunChallengesTool(static_cast<int>(argv.size()), argv.data(), out, err);
  }
  std::vector<json> Lines() const {
    std::vector<json> lines;
    std::istringstream text(out.str());
    // A line that is not JSON makes parse throw, which fails the test.
    for (std::string line; std::getline(text, line);) lines.push_back(json::parse(line));
    return lines;
  }
  void InZone(const char* tz) {
    setenv("TZ", tz, 1);
    // Makes the C library read the changed TZ.
    tzset();
  }

  testing::TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  // Read while the fixture is being built, before a test body can call InZone.
  std::optional<std::string> _zone = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

TEST_F(ChallengesToolTest, PrintsTheWorkedExampleOf13March2024) {
  InZone("UTC0");
  ASSERT_EQ(Run({"--date", "2024-03-13", "--title-data", File("ten.json")}), 0) << err.str();
  EXPECT_EQ(out.str(),
            R"({"date":"2024-03-13","day_epoch":1710288000,"seed":1530,"day_of_week":3,"seed1":-358590745,)"
            R"("seed2":-1844915972,"seed3":-517706263,"selection1":"e6","selection2":"m3","selection3":"h9"})"
            "\n");
}

TEST_F(ChallengesToolTest, PrintsOneLinePerDayInTheLocalTimeZone) {
  // Five hours behind UTC with no daylight saving rule, so local midnight is 05:00 UTC and days
  // are exactly 86400 seconds apart, even in March.
  InZone("EST5");
  ASSERT_EQ(Run({"--date", "2024-03-16", "--days", "3", "--title-data", File("ten.json")}), 0) << err.str();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["date"], "2024-03-16");
  EXPECT_EQ(lines[0]["day_epoch"], 1710547200 + 5 * 3600);
  EXPECT_EQ(lines[0]["day_of_week"], 6);
  EXPECT_EQ(lines[0]["seed"], 1530);
  EXPECT_EQ(lines[1]["date"], "2024-03-17");
  EXPECT_EQ(lines[1]["day_of_week"], 0);
  // The seed is shared by the days of a week: Saturday still has the 1530 of Wednesday the 13th,
  // and Sunday moves it on by 7.
  EXPECT_EQ(lines[1]["seed"], 1537);
  EXPECT_EQ(lines[2]["day_epoch"].get<std::int64_t>() - lines[1]["day_epoch"].get<std::int64_t>(), 86400);
}

TEST_F(ChallengesToolTest, ReadsTheServersTitleDataByDefault) {
  // No zone is set here, so day_epoch, which shifts with the zone, is left unchecked.
  ASSERT_EQ(Run({"--date", "2020-01-01"}), 0) << err.str();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // An early date gives a negative seed, which must still lead to a full selection.
  EXPECT_EQ(lines[0]["seed"], -3);
  EXPECT_TRUE(lines[0]["selection3"].is_string());
}

TEST_F(ChallengesToolTest, BadInputIsRefusedWithAReason) {
  json sixHard = testing::ChallengeDefinitions(7);
  // The expected "only 6 Hard" relies on the last definition being a Hard one.
  sixHard.erase(sixHard.end() - 1);
  json unknown = testing::ChallengeDefinitions(7);
  unknown[0]["Model"] = "KillXPeas";
  Write("six-hard.json", json{{"DailyChallenges", sixHard}}.dump());
  Write("unknown.json", json{{"DailyChallenges", unknown.dump()}}.dump());  // as text, the way the backend serves it
  Write("broken.json", "{\"DailyChallenges\": [");
  Write("other.json", "{\"LevelProgression\": {}}");
  // Status 1 goes with title data that cannot be used and 2 with a bad date. The 30th of February
  // has the right form, so it gets a different message from 13/03/2024.
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"--date", "2024-03-13", "--title-data", File("six-hard.json")}, 1, "only 6 Hard (difficulty 3)"},
      {{"--date", "2024-03-13", "--title-data", File("unknown.json")}, 1, "Failed to load challenge model KillXPeas"},
      {{"--date", "2024-03-13", "--title-data", File("broken.json")}, 1, "broken.json: is not JSON"},
      {{"--date", "2024-03-13", "--title-data", File("other.json")}, 1, "has no \"DailyChallenges\" value"},
      {{"--date", "2024-03-13", "--title-data", File("missing.json")}, 1, "missing.json: cannot be read"},
      {{"--date", "2024-02-30", "--title-data", File("ten.json")}, 2, "'2024-02-30' is not a date"},
      {{"--date", "13/03/2024", "--title-data", File("ten.json")}, 2, "is not a date of the form YYYY-MM-DD"},
      // CLI11's own statuses: a value out of range, an option missing.
      {{"--date", "2024-03-13", "--days", "0", "--title-data", File("ten.json")}, 105, "--days"},
      {{"--title-data", File("ten.json")}, 106, "--date is required"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    const int status = Run(c.args);
    EXPECT_EQ(status, c.status);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    // A refused run prints nothing to standard output, so a script reading the lines never gets a
    // partial result.
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace hopscape
