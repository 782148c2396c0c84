/*
 * Checks which command lines are accepted, what they store and which scene they start in. Parse
 * calls the real parser with captured output and returns exit code, error text and options
 * together. Refused arguments are table-driven, each row giving the flag and the range the message
 * must name; the remaining tests cover values at the limits, repeated settings and the first
 * scene.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hopscape {
namespace {

// ExitCode is empty when parsing succeeded and the program should go on; only then are the Options
// worth reading.
struct Parsed {
  std::optional<int> ExitCode;
  std::string Errors;
  CommandLine Options;
};

Parsed Parse(std::vector<std::string> args) {
  // Inserted before the pointers are collected, since growing the vector would move the strings
  // they point into.
  args.insert(args.begin(), "hopscape");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Parsed out;
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  // Both streams are captured around this call: the error text is kept for the checks, while
  // standard output is dropped to keep the test log short.
  out.ExitCode = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out.Options);
  ::testing::internal::GetCapturedStdout();
  out.Errors = ::testing::internal::GetCapturedStderr();
  return out;
}

// One refused command line and the two pieces of text its message must contain.
struct Refused {
  std::vector<std::string> Args;
  std::string Flag;   ///< named in the message
  std::string Range;  ///< and what it takes
};

class RefusedArguments : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedArguments, StopWithAMessageNamingTheFlagAndItsRange) {
  const auto& c = GetParam();
  const Parsed p = Parse(c.Args);
  ASSERT_TRUE(p.ExitCode.has_value());
  // Zero would tell the caller's shell that the run went well.
  EXPECT_NE(*p.ExitCode, 0);
  EXPECT_NE(p.Errors.find(c.Flag), std::string::npos) << p.Errors;
  EXPECT_NE(p.Errors.find(c.Range), std::string::npos) << p.Errors;
}

// The upper end is 2^64 - 1, the largest unsigned 64-bit value.
constexpr const char* SEEDS = "from 0 to 18446744073709551615";

// The rows aim at values a lenient number parser lets through. A nan compares false with both
// limits, so a plain range test can miss it; -1 read as unsigned wraps to the largest seed;
// 18446744073709551616 is 2^64, one too many; 3s has trailing text. Forms such as +7, 0x10, 1e3
// and 2.5 are refused where a plain whole number is wanted.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedArguments,
    ::testing::Values(Refused{{"--screenshot", "a.png", "--at", "nan"}, "--at", "from 0 to 86400"},
                      Refused{{"--screenshot", "a.png", "--at", "inf"}, "--at", "from 0 to 86400"},
                      Refused{{"--screenshot", "a.png", "--at", "-0.5"}, "--at", "from 0 to 86400"},
                      Refused{{"--screenshot", "a.png", "--at", "3s"}, "--at", "from 0 to 86400"},
                      Refused{{"--screenshot", ""}, "--screenshot", "file name"},
                      Refused{{"--seed", "-1"}, "--seed", SEEDS},
                      Refused{{"--seed=-1"}, "--seed", SEEDS},
                      Refused{{"--seed", "18446744073709551616"}, "--seed", SEEDS},
                      Refused{{"--seed", "123456789012345678901234567890"}, "--seed", SEEDS},
                      Refused{{"--seed", "+7"}, "--seed", SEEDS},
                      Refused{{"--seed", "0x10"}, "--seed", SEEDS},
                      Refused{{"--headless", "--frames", "0"}, "--frames", "from 1 to 100000000"},
                      Refused{{"--headless", "--frames", "1e3"}, "--frames", "from 1 to 100000000"},
                      Refused{{"--bot", "--rounds", "-3"}, "--rounds", "from 1 to 100000"},
                      Refused{{"--headless", "--bot", "--bot-hands-off", "nan"}, "--bot-hands-off", "from 0 to 86400"},
                      Refused{{"--wheel", "2.5"}, "--wheel", "from -10000 to 10000"},
                      Refused{{"--wheel", "10001"}, "--wheel", "from -10000 to 10000"}));

// The limits themselves are allowed: the largest seed must survive without passing through a
// signed or floating type, which could not hold it exactly.
TEST(CommandLine, TakesEachNumbersOwnLimits) {
  const Parsed p = Parse({"--seed", "18446744073709551615", "--screenshot", "a.png", "--at", "86400", "--rounds",
                          "100000", "--size", "16x16384"});
  ASSERT_FALSE(p.ExitCode) << p.Errors;
  EXPECT_EQ(p.Options.Seed, 18446744073709551615ull);
  EXPECT_EQ(p.Options.ScreenshotAt, 86400.0);
  EXPECT_EQ(p.Options.Rounds, 100000);
  EXPECT_EQ(p.Options.Width, 16);
  EXPECT_EQ(p.Options.Height, 16384);

  // The lower end of the seed, and a fraction of a second; 0.25 is exact in binary, so plain
  // equality works.
  const Parsed zero = Parse({"--seed", "0", "--screenshot", "a.png", "--at", "0.25"});
  ASSERT_FALSE(zero.ExitCode) << zero.Errors;
  EXPECT_EQ(zero.Options.Seed, 0u);
  EXPECT_EQ(zero.Options.ScreenshotAt, 0.25);
}

TEST(CommandLineTest, SettingsAreRepeatableAndBackendIsShortForBackendUrl) {
  // Only the first equals sign separates key from value, so "RoundSignatureSalt=a=b" stores "a=b".
  // The --backend address lands in the same map under BackendUrl.
  const Parsed p = Parse({"--setting", "RoundSignatureSalt=a=b", "--setting", "SupportEmail=help@example.org",
                          "--backend", "http://127.0.0.1:8090"});
  ASSERT_FALSE(p.ExitCode) << p.Errors;
  EXPECT_EQ(p.Options.Settings, (std::map<std::string, std::string>{{"BackendUrl", "http://127.0.0.1:8090"},
                                                                    {"RoundSignatureSalt", "a=b"},
                                                                    {"SupportEmail", "help@example.org"}}));
}

TEST(CommandLineTest, ASettingWithoutKeyOrValueSignIsRefused) {
  // The first has no equals sign at all; the second has one but an empty key.
  for (const char* bad : {"NoEquals", "=value"}) {
    EXPECT_TRUE(Parse({"--setting", bad}).ExitCode) << bad;
  }
}

}  // namespace
}  // namespace hopscape

namespace hopscape {
namespace {

TEST(CommandLineFirstSceneTest, APlayerStartsOnTheMenuAndRunsThatPlayByThemselvesOnTheStage) {
  // Running headless, with the bot or for a screenshot picks Main, while a window size alone
  // changes nothing. The last row shows that --scene wins over the Main a screenshot would
  // otherwise get.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, ""},
      {{"--size", "1920x1080"}, ""},
      {{"--headless"}, "Main"},
      {{"--headless", "--bot"}, "Main"},
      {{"--bot", "--rounds", "1"}, "Main"},
      {{"--screenshot", "shot.png", "--at", "3"}, "Main"},
      {{"--scene", "Stats"}, "Stats"},
      {{"--screenshot", "menu.png", "--scene", "Menu"}, "Menu"},
  };
  for (const auto& [args, scene] : cases) {
    const Parsed p = Parse(args);
    // Stops here on a refused line, since FirstScene would then judge half-filled options.
    ASSERT_FALSE(p.ExitCode) << p.Errors;
    EXPECT_EQ(FirstScene(p.Options), scene) << ::testing::PrintToString(args);
  }
}

}  // namespace
}  // namespace hopscape
