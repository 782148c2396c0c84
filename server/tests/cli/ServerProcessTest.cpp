// The hopscape-server executable: start on port 0, settings made once, sessions across a restart,
// graceful SIGTERM, a bad title-data folder stopping the start, and no secret in the log.

#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/StoreFactories.h"

namespace hopscape::server::testing {
namespace {

// One server process; its standard error goes to a file, its port comes from its first stdout line.
class ServerProcess {
 public:
  // Starts the server and returns once it has printed its port or closed its output. Port stays 0
  // when the start failed, so tests check it before they connect.
  ServerProcess(const std::filesystem::path& dataDir, const std::filesystem::path& log,
                std::vector<std::string> extra = {}) {
    // Everything the child needs is made before the fork: only exec-safe calls run after it.
    std::vector<std::string> args{HOPSCAPE_SERVER_BINARY, "--data-dir", dataDir.string(), "--port", "0"};
    // A test that brings its own title data keeps it; the others get the basic set.
    if (std::find(extra.begin(), extra.end(), "--title-data") == extra.end()) {
      extra.push_back("--title-data");
      extra.push_back(std::string(HOPSCAPE_SERVER_TEST_DATA) + "/title-basic");
    }
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers lead into the strings of args, so args must not change from here on. execv
    // needs the closing null.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Appending lets two runs in one test share a log, so the second doesn't erase what the first
    // wrote.
    const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    int out[2];
    if (err < 0 || pipe(out) != 0) throw std::runtime_error("cannot start the server");
    _pid = fork();
    if (_pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      close(out[0]);
      execv(argv[0], argv.data());
      // Reached only when execv fails. _exit leaves without running the exit handlers and stream
      // buffers copied from the test process.
      _exit(127);
    }
    close(err);
    // The parent must drop its write end: otherwise fgets would wait forever on a child that ended
    // without printing, as the pipe would never report its end.
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    char line[128] = {};
    if (fgets(line, sizeof line, stream)) std::sscanf(line, "listening %d", &Port);
    fclose(stream);
  }
  /// Sends SIGTERM and returns the exit status.
  int Stop() {
    if (_pid <= 0) return -1;
    kill(_pid, SIGTERM);
    return Wait();
  }
  // Blocks until the process ends and collects its status, or gives -1 if a signal killed it.
  // Clearing _pid keeps the destructor from signalling a process id that is already collected and
  // may have been reused.
  int Wait() {
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Covers tests that leave early on a failed assertion, so no server process outlives its test.
  ~ServerProcess() {
    if (_pid > 0) Stop();
  }
  int Port = 0;

 private:
  pid_t _pid = 0;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs two processes one after the other on the same data folder. The first creates the settings
// file and a session; the second has to work with both.
TEST(ServerProcessTest, SettingsAndSessionsSurviveARestartAndNoSecretIsLogged) {
  TempFolder folder;
  const auto log = folder.Path() / "server.log";
  std::string token;
  {
    ServerProcess server(folder.Path(), log);
    ASSERT_GT(server.Port, 0) << ReadFile(log);
    httplib::Client client("127.0.0.1", server.Port);
    const auto login = client.Post("/v1/login/custom-id", R"({"CustomId": "secret-custom-id", "CreateAccount": true})",
                                   "application/json");
    ASSERT_TRUE(login);
    token = nlohmann::json::parse(login->body)["data"]["SessionToken"];
    // Status 0 means the process handled SIGTERM and exited by itself; a death by the signal would
    // give -1.
    EXPECT_EQ(server.Stop(), 0);
  }
  const nlohmann::json settings = nlohmann::json::parse(ReadFile(folder.Path() / "server-settings.json"));
  const std::string salt = settings["RoundSignatureSalt"];
  const std::string key = settings["SessionKey"];
  EXPECT_EQ(salt.size(), 19u);
  {
    ServerProcess server(folder.Path(), log, {"--setting", "RoundWallClockCheck=off"});
    ASSERT_GT(server.Port, 0);
    httplib::Client client("127.0.0.1", server.Port);
    // The token came from the first process. It is accepted only if the second one uses the stored
    // session key again.
    const auto info = client.Post("/v1/player/info", {{"X-Session-Token", token}}, "{}", "application/json");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, 200) << info->body;
    EXPECT_EQ(server.Stop(), 0);
  }
  const nlohmann::json again = nlohmann::json::parse(ReadFile(folder.Path() / "server-settings.json"));
  EXPECT_EQ(again["RoundSignatureSalt"], salt);
  EXPECT_EQ(again["RoundWallClockCheck"], "on");  // an override is not written back

  const std::string logged = ReadFile(log);
  EXPECT_NE(logged.find("POST /v1/login/custom-id 200"), std::string::npos);
  EXPECT_NE(logged.find("stopping on SIGTERM"), std::string::npos);
  // The log now holds both runs, so this also covers the login request and the start that created
  // the secrets.
  for (const std::string& secret : {salt, key, token, std::string("secret-custom-id")}) {
    EXPECT_EQ(logged.find(secret), std::string::npos) << "logged a secret";
  }
}

TEST(ServerProcessTest, BadTitleDataStopsTheStartNamingFileAndKey) {
  TempFolder folder;
  const auto titles = folder.Path() / "titles";
  std::filesystem::copy(std::filesystem::path(HOPSCAPE_SERVER_TEST_DATA) / "title-basic", titles);
  // Replaces the copied file with one that has only the key "1". The temporary stream closes at
  // the end of this statement, so the text is on disk before the server starts.
  std::ofstream(titles / "DailyChallengeRewards.json") << R"({"1": 1})";
  const auto log = folder.Path() / "server.log";
  ServerProcess server(folder.Path(), log, {"--title-data", titles.string()});
  EXPECT_EQ(server.Port, 0);
  // Waits without sending SIGTERM, because the process has to end by itself, with status 1.
  EXPECT_EQ(server.Wait(), 1);
  const std::string logged = ReadFile(log);
  // The log must lead to the mistake: the file's path, the setting's name and the first missing
  // key.
  EXPECT_NE(logged.find((titles / "DailyChallengeRewards.json").string()), std::string::npos) << logged;
  EXPECT_NE(logged.find("\"DailyChallengeRewards\""), std::string::npos) << logged;
  EXPECT_NE(logged.find("missing \"2\""), std::string::npos) << logged;
}

}  // namespace
}  // namespace hopscape::server::testing
