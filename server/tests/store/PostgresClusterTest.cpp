// The tests' throw-away PostgreSQL cluster never outlives its test process: killed outright, the
// process leaves a watchdog that stops the cluster and removes its folder; and a cluster left
// behind anyway (its watchdog gone too) is removed by the next one that starts.

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "support/PostgresCluster.h"
#include "support/StoreFactories.h"

extern char** environ;

namespace hopscape::server {
namespace {

namespace fs = std::filesystem;
using testing::PostgresCluster;

constexpr const char* HOLDER_TEST = "PostgresClusterTest.DISABLED_HoldsAClusterUntilKilled";

pid_t Spawn(std::vector<std::string> command, int output = -1, int input = -1) {
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

/// A handle on a process that is not our child, readable once it has ended.
class ProcessHandle {
 public:
  explicit ProcessHandle(pid_t pid) : _fd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}
  ~ProcessHandle() {
    if (_fd >= 0) ::close(_fd);
  }
  bool Opened() const { return _fd >= 0; }
  /// Waits up to a minute for the process to end; whether it did.
  bool Ended() const {
    pollfd watch{_fd, POLLIN, 0};
    return ::poll(&watch, 1, 60'000) == 1;
  }

 private:
  int _fd;
};

struct HeldCluster {
  pid_t Holder = -1;
  int HolderInput = -1;  // kept open: the holder waits on it
  fs::path Folder;
  pid_t Postmaster = -1;
  pid_t Watchdog = -1;
};

// Starts this test binary's holder: a process with a cluster of its own that reports it and waits.
HeldCluster StartHolder() {
  int output[2];
  int input[2];
  EXPECT_EQ(::pipe(output), 0);
  EXPECT_EQ(::pipe(input), 0);
  HeldCluster held;
  held.Holder = Spawn(
      {"/proc/self/exe", std::string("--gtest_filter=") + HOLDER_TEST, "--gtest_also_run_disabled_tests"}, output[1],
      input[0]);
  ::close(output[1]);
  ::close(input[0]);
  held.HolderInput = input[1];
  // Its report is one line, "held FOLDER POSTMASTER WATCHDOG"; it keeps its output open.
  std::string all;
  const auto reported = [&] {
    const std::size_t line = all.find("\nheld ");
    return line != std::string::npos && all.find('\n', line + 1) != std::string::npos;
  };
  char chunk[512];
  while (!reported()) {
    const ssize_t got = ::read(output[0], chunk, sizeof chunk);
    if (got <= 0) break;
    all.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(output[0]);
  const std::size_t line = all.find("\nheld ");
  EXPECT_NE(line, std::string::npos) << all;
  if (line == std::string::npos) return held;
  std::istringstream words(all.substr(line + 6));
  std::string folder;
  words >> folder >> held.Postmaster >> held.Watchdog;
  held.Folder = folder;
  return held;
}

void KillHolder(HeldCluster& held) {
  ::kill(held.Holder, SIGKILL);
  int status = 0;
  ::waitpid(held.Holder, &status, 0);
  ::close(held.HolderInput);
}

TEST(PostgresClusterTest, DISABLED_HoldsAClusterUntilKilled) {
  PostgresCluster cluster;
  std::ifstream pidFile(cluster.Folder() / "data" / "postmaster.pid");
  pid_t postmaster = -1;
  pidFile >> postmaster;
  std::cout << "\nheld " << cluster.Folder().string() << " " << postmaster << " " << cluster.WatchdogPid() << std::endl;
  char ignored;
  while (::read(STDIN_FILENO, &ignored, 1) > 0) {
  }
}

TEST(PostgresClusterTest, ATestProcessKilledOutrightLeavesNoClusterRunning) {
  HeldCluster held = StartHolder();
  ASSERT_GT(held.Postmaster, 0);
  const ProcessHandle postmaster(held.Postmaster);
  const ProcessHandle watchdog(held.Watchdog);
  ASSERT_TRUE(postmaster.Opened() && watchdog.Opened());
  KillHolder(held);
  EXPECT_TRUE(postmaster.Ended()) << "the cluster of a killed test process still runs";
  EXPECT_TRUE(watchdog.Ended());
  EXPECT_FALSE(fs::exists(held.Folder)) << held.Folder;
}

TEST(PostgresClusterTest, AClusterLeftBehindIsStoppedAndRemovedByTheNextStart) {
  HeldCluster held = StartHolder();
  ASSERT_GT(held.Postmaster, 0);
  const ProcessHandle postmaster(held.Postmaster);
  ASSERT_TRUE(postmaster.Opened());
  // Its watchdog goes first, as if the machine had taken both down but the cluster.
  ::kill(held.Watchdog, SIGKILL);
  KillHolder(held);
  ASSERT_TRUE(fs::exists(held.Folder));

  // (A cluster starting in a parallel test process may sweep it first.)
  PostgresCluster::RemoveStaleClusters("/tmp");
  EXPECT_TRUE(postmaster.Ended()) << "the cluster left behind still runs";
  EXPECT_FALSE(fs::exists(held.Folder)) << held.Folder;
}

// Which folders of a temp root the sweep takes: only clusters whose owner is gone.
TEST(PostgresClusterTest, TheSweepTakesOnlyClustersWhoseOwnerIsGone) {
  const testing::TempFolder root;
  const pid_t ended = Spawn({"/bin/true"});
  int status = 0;
  ::waitpid(ended, &status, 0);
  const std::string me = std::to_string(::getpid());
  struct Case {
    std::string Name;
    std::optional<std::string> StartTime;  // the owner file, when there is one
    bool Stays;
  };
  const std::vector<Case> cases = {
      {"hopscape-pg-" + std::to_string(ended) + "-aaaaaa", "12345", false},  // owner ended
      {"hopscape-pg-1-bbbbbb", "not-when-it-started", false},                // the id is another process's now
      {"hopscape-pg-1-cccccc", std::nullopt, true},                          // owner runs, still writing it
      {"hopscape-pg-" + me + "-dddddd", "not-when-it-started", true},       // this process's own
      {"hopscape-pg-notapid", "12345", true},
      {"hopscape-test-" + std::to_string(ended) + "-eeeeee", "12345", true},
  };
  for (const Case& c : cases) {
    fs::create_directories(root.Path() / c.Name / "data");
    if (c.StartTime) std::ofstream(root.Path() / c.Name / "owner") << *c.StartTime << "\n";
  }
  EXPECT_EQ(PostgresCluster::RemoveStaleClusters(root.Path()), 2);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(root.Path() / c.Name), c.Stays) << c.Name;
}

}  // namespace
}  // namespace hopscape::server
