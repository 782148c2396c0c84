#pragma once
// PostgresCluster: a throw-away PostgreSQL server for tests. initdb makes a cluster in a fresh
// folder under /tmp and pg_ctl starts it listening on a unix socket in that folder only (no TCP
// port, so parallel test processes never collide), with durability off because nothing in it
// outlives the process.
//
// The folder is named after the process that owns it (/tmp/hopscape-pg-<pid>-XXXXXX) and records
// when that process started. A watchdog process, in a session of its own, waits on a pipe that
// only the owner holds open: when the owner ends, however it ends (kill -9 included), the pipe
// closes and the watchdog stops the cluster and removes the folder. The destructor closes the pipe
// and waits for it to finish. A cluster whose watchdog did not get to run (the machine went down,
// say) is removed by the next cluster that starts.
//
// PostgreSQL refuses to run as root; under root the cluster belongs to `nobody` and its programs
// run through runuser.

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace hopscape::server::testing {

class PostgresCluster {
 public:
  /// Debian's home of the PostgreSQL programs, one folder per major version.
  static constexpr const char* DEBIAN_INSTALL_ROOT = "/usr/lib/postgresql";

  /// Starts a cluster with the newest version under `installRoot`. Throws std::runtime_error
  /// saying what is missing or what the programs answered.
  explicit PostgresCluster(const std::filesystem::path& installRoot = DEBIAN_INSTALL_ROOT);
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  /// The test process's cluster, started on first use and stopped when the process exits.
  /// Throws (on every call) when it could not start.
  static PostgresCluster& Shared();

  /// Makes a new, empty database and answers its connection URL.
  std::string NewDatabase();
  /// The connection URL of `database` on this cluster.
  std::string UrlOf(const std::string& database) const;
  const std::filesystem::path& Folder() const { return _folder; }
  /// The watchdog's process id.
  int WatchdogPid() const { return _watchdogPid; }

  /// Stops and removes the clusters in `root` whose owner process is gone; answers how many.
  static int RemoveStaleClusters(const std::filesystem::path& root);

 private:
  /// Runs a PostgreSQL program (as the cluster's owner), its output into the cluster's log;
  /// throws with the log's end when it fails.
  void RunProgram(const std::string& program, const std::vector<std::string>& arguments) const;
  /// The command line that runs a PostgreSQL program as the cluster's owner.
  std::vector<std::string> CommandOf(const std::string& program, const std::vector<std::string>& arguments) const;
  void StartWatchdog();
  /// Closes the watchdog's pipe and waits while it stops the cluster and removes the folder.
  void TearDown();

  std::filesystem::path _bin;
  std::filesystem::path _folder;
  bool _asNobody = false;
  int _watchdogPipe = -1;  // the write end; the watchdog acts when it closes
  int _watchdogPid = -1;
  std::atomic<int> _databases{0};
};

}  // namespace hopscape::server::testing
