/*
 * Checks which data and cache folders are chosen from the command line option, the XDG variables
 * and HOME. Each PathCase carries its own small environment, which the fixture passes to the
 * resolver as a lookup function, so these cases don't depend on the machine. One separate test
 * covers the lookup that reads the real process environment.
 */
#include "platform/engine/AppPaths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

namespace hopscape {
namespace {

namespace fs = std::filesystem;

// An empty dataDirOption stands for no option given, and nullopt in data or cache means that no
// folder can be named.
struct PathCase {
  const char* name;
  std::string dataDirOption;
  std::map<std::string, std::string> env;
  std::optional<fs::path> data;
  std::optional<fs::path> cache;
};

class AppPaths : public ::testing::TestWithParam<PathCase> {
 protected:
  // A missing variable gives nullptr and one set to nothing gives "", so the two can be told
  // apart. The returned pointer belongs to the string in the test parameter, which outlives the
  // call.
  EnvLookup Env() const {
    return [this](const char* name) -> const char* {
      const auto it = GetParam().env.find(name);
      return it == GetParam().env.end() ? nullptr : it->second.c_str();
    };
  }
};

TEST_P(AppPaths, ResolvesTheDataAndCacheFolders) {
  // The fixture has the same name as the class under test and hides it here, so the namespace must
  // be written out.
  EXPECT_EQ(hopscape::AppPaths::DataFolder(GetParam().dataDirOption, Env()), GetParam().data);
  EXPECT_EQ(hopscape::AppPaths::CacheFolder(Env()), GetParam().cache);
}

const std::map<std::string, std::string> Everything = {
    {"XDG_DATA_HOME", "/xdg/data"}, {"XDG_CACHE_HOME", "/xdg/cache"}, {"HOME", "/home/pat"}};

// The option affects only the data folder; in the first case the cache still comes from
// XDG_CACHE_HOME. The last argument names each test after its case, so names must be unique and
// valid in an identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppPaths,
    ::testing::Values(
        PathCase{"OptionWinsOverTheEnvironment", "/games/hop", Everything, fs::path("/games/hop"),
                 fs::path("/xdg/cache/hopscape")},
        PathCase{"RelativeOptionIsKeptAsGiven", "saves", {}, fs::path("saves"), std::nullopt},
        PathCase{"XdgFoldersComeBeforeHome", "", Everything, fs::path("/xdg/data/hopscape"),
                 fs::path("/xdg/cache/hopscape")},
        PathCase{"HomeAlone", "", {{"HOME", "/home/pat"}}, fs::path("/home/pat/.local/share/hopscape"),
                 fs::path("/home/pat/.cache/hopscape")},
        PathCase{"EmptyXdgFallsBackToHome", "", {{"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", ""}, {"HOME", "/home/pat"}},
                 fs::path("/home/pat/.local/share/hopscape"), fs::path("/home/pat/.cache/hopscape")},
        PathCase{"RelativeXdgIsIgnored", "",
                 {{"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "./cache"}, {"HOME", "/home/pat"}},
                 fs::path("/home/pat/.local/share/hopscape"), fs::path("/home/pat/.cache/hopscape")},
        PathCase{"XdgWithoutHome", "", {{"XDG_DATA_HOME", "/xdg/data"}}, fs::path("/xdg/data/hopscape"),
                 std::nullopt},
        PathCase{"NothingToGoOn", "", {}, std::nullopt, std::nullopt},
        PathCase{"RelativeHomeIsIgnored", "", {{"HOME", "home/pat"}}, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets a variable that only this test uses, then removes it, so that both a found and an absent
// name go through the real lookup.
TEST(AppPathsSystemEnvironment, ReadsTheProcessEnvironment) {
  const char* name = "HOPSCAPE_APP_PATHS_TEST";
  ::setenv(name, "/from/the/process", 1);
  EXPECT_STREQ(hopscape::AppPaths::SystemEnvironment()(name), "/from/the/process");
  ::unsetenv(name);
  EXPECT_EQ(hopscape::AppPaths::SystemEnvironment()(name), nullptr);
}

}  // namespace
}  // namespace hopscape
