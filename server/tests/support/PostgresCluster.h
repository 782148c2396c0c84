#pragma once
// PostgresCluster: a throw-away PostgreSQL server for tests. initdb makes a cluster in a fresh
// folder under /tmp and pg_ctl starts it listening on a unix socket in that folder only (no TCP
// port, so parallel test processes never collide), with durability off because nothing in it
// outlives the process. The destructor stops it and removes the folder.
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

 private:
  /// Runs a PostgreSQL program (as the cluster's owner), its output into the cluster's log;
  /// throws with the log's end when it fails.
  void RunProgram(const std::string& program, const std::vector<std::string>& arguments) const;

  std::filesystem::path _bin;
  std::filesystem::path _folder;
  bool _asNobody = false;
  bool _started = false;
  std::atomic<int> _databases{0};
};

}  // namespace hopscape::server::testing
