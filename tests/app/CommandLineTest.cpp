#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace hopscape {
namespace {

std::optional<int> Parse(std::vector<std::string> args, CommandLine& out) {
  args.insert(args.begin(), "hopscape");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(CommandLineTest, SettingsAreRepeatableAndBackendIsShortForBackendUrl) {
  CommandLine out;
  ASSERT_FALSE(Parse({"--setting", "RoundSignatureSalt=a=b", "--setting", "SupportEmail=help@example.org",
                      "--backend", "http://127.0.0.1:8090"},
                     out));
  EXPECT_EQ(out.Settings, (std::map<std::string, std::string>{{"BackendUrl", "http://127.0.0.1:8090"},
                                                              {"RoundSignatureSalt", "a=b"},
                                                              {"SupportEmail", "help@example.org"}}));
}

TEST(CommandLineTest, ASettingWithoutKeyOrValueSignIsRefused) {
  for (const char* bad : {"NoEquals", "=value"}) {
    CommandLine out;
    EXPECT_TRUE(Parse({"--setting", bad}, out)) << bad;
  }
}

}  // namespace
}  // namespace hopscape
