// The game's own backend: started when no address is set, pointed at for the run, reused on the
// same data, stopped cleanly; a server that cannot come up leaves the game offline.

#include "platform/backend/LocalServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/HttpBackendClient.h"
#include "platform/engine/AppInfo.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/OverriddenSettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// A file that cannot be opened gives an empty string rather than an error, so a missing log or
// settings file shows up as a failed search or as a JSON parse exception in the caller.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Points the game's data folder at a temporary one for the length of a test, so the server's
// settings and log land there. The folders in use before are read in the initialiser list, ahead
// of SetFolders, and put back by the destructor.
class LocalServerTest : public testing::WorldTest {
 protected:
  LocalServerTest() : previousData(AppInfo::DataFolder()), previousCache(AppInfo::CacheFolder()) {
    AppInfo::SetFolders(data.Path(), {});
    UseSettings({});
  }
  ~LocalServerTest() override {
    // Has to come before the folders are put back and before the member data is destroyed, which
    // happens after this body, so the server ends while its folder is still there.
    LocalServer::Stop();
    AppInfo::SetFolders(previousData, previousCache);
  }
  // Settings as the game opens them for its own backend: address and salt for this run only.
  void UseSettings(const std::string& backendUrl) {
    // A new store for each call, with nothing but memory beneath it: what an earlier start wrote
    // into the settings does not carry over to the next one.
    Settings::Install(std::make_unique<OverriddenSettingsStore>(
        std::make_unique<MemorySettingsStore>(),
        std::map<std::string, std::string>{{HttpBackendClient::URL_KEY, backendUrl}, {LocalServer::SALT_KEY, ""}}));
  }
  // Starts the server the way the game's start-up does and lets the outcome land.
  void Start(const std::filesystem::path& executable) {
    // The callback is registered between the start and the wait, so it is counted both when a
    // server is coming up and when none was wanted. The counter is raised at the latest while the
    // world drains.
    LocalServer::Configure({executable, {}});
    LocalServer::StartIfWanted();
    LocalServer::WhenReady([this] { ++readyCalls; });
    LocalServer::WaitUntilStarted();
    world.Drain();
  }
  static std::string Url() { return Settings::Store().GetString(HttpBackendClient::URL_KEY); }
  std::filesystem::path ServerFolder() const { return data.Path() / LocalServer::FOLDER; }
  // Reads the file afresh at each call. A missing file or key ends in an exception, which fails
  // the test.
  std::string StoredSalt() const {
    return nlohmann::json::parse(ReadAll(ServerFolder() / "server-settings.json"))[LocalServer::SALT_KEY];
  }

  testing::TempDir data;
  std::filesystem::path previousData, previousCache;
  int readyCalls = 0;
};

// No connection makes the result false before the status is looked at, so a stopped server is
// simply not healthy.
bool Healthy(const std::string& url) {
  httplib::Client client(url);
  client.set_connection_timeout(2);
  const auto answer = client.Get("/v1/health");
  return answer && answer->status == 200;
}

TEST_F(LocalServerTest, ComesUpForTheRunIsReusedAndStopsCleanly) {
  Start(HOPSCAPE_SERVER_BINARY);
  EXPECT_FALSE(LocalServer::Starting());
  EXPECT_EQ(readyCalls, 1) << "what waited for the start runs once it is up";
  const std::string url = Url();
  // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
  // check; the port after it is left open.
  ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
  EXPECT_TRUE(Healthy(url));
  const std::string salt = StoredSalt();
  EXPECT_EQ(Settings::Store().GetString(LocalServer::SALT_KEY), salt) << "both sides sign with one salt";

  LocalServer::Stop();
  EXPECT_FALSE(Healthy(url));
  // Read straight after Stop, so both lines must be in the file by the time Stop returns.
  const std::string log = ReadAll(ServerFolder() / "server.log");
  EXPECT_NE(log.find("stopping on SIGTERM"), std::string::npos) << log;
  EXPECT_NE(log.find("hopscape-server stopped"), std::string::npos) << log;

  // The next run of the game finds the same accounts and secrets.
  UseSettings("");
  Start(HOPSCAPE_SERVER_BINARY);
  EXPECT_TRUE(Healthy(Url()));
  EXPECT_EQ(StoredSalt(), salt);
  EXPECT_EQ(Settings::Store().GetString(LocalServer::SALT_KEY), salt);
}

TEST_F(LocalServerTest, ABackendAddressOfThePlayersOwnStartsNothing) {
  UseSettings("http://backend.example:8090");
  Start(HOPSCAPE_SERVER_BINARY);
  EXPECT_EQ(Url(), "http://backend.example:8090");
  EXPECT_FALSE(std::filesystem::exists(ServerFolder()));
  EXPECT_EQ(readyCalls, 1);
}

TEST_F(LocalServerTest, AServerThatDoesNotComeUpLeavesTheGameOffline) {
  const std::filesystem::path notThere = data.Path() / "no-such-server";
  const std::filesystem::path script = data.Path() / "talks-nonsense";
  // The temporary stream closes at the end of this statement, so the script is complete before it
  // is run. With exec, sleep takes over the shell's process, which stays alive: the case fails on
  // the first line printed, not on an exit.
  std::ofstream(script) << "#!/bin/sh\necho hello\nexec sleep 60\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  struct Case {
    const char* name;
    std::filesystem::path executable;
    const char* says;
  } const cases[] = {
      {"no such executable", notThere, "cannot run"},
      {"exits before it listens", "/bin/false", "exited before it listened"},
      {"prints something else first", script, "first line is not its port"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalServer::Stop();
    UseSettings("");
    readyCalls = 0;
    // A new capture for each case, so a message logged by an earlier case cannot satisfy the
    // checks below.
    testing::LogCapture log;
    Start(c.executable);
    EXPECT_FALSE(LocalServer::Starting());
    EXPECT_EQ(readyCalls, 1) << "the login still goes ahead, offline";
    EXPECT_EQ(Url(), "");
    EXPECT_TRUE(log.Contains(c.says)) << (log.Entries().empty() ? "" : log.Entries().back().Message);
    EXPECT_TRUE(log.Contains("playing offline"));
  }
}

}  // namespace
}  // namespace hopscape
