#include "support/PostgresCluster.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace hopscape::server::testing {

namespace {

namespace fs = std::filesystem;

constexpr const char* SUPERUSER = "hopscape";
// The socket's file name carries the port; with no TCP listener any number serves.
constexpr const char* PORT = "5432";
constexpr const char* OWNER_WHEN_ROOT = "nobody";

// The bin folder of the newest major version under `root` that has initdb and pg_ctl.
fs::path FindBin(const fs::path& root) {
  fs::path best;
  long bestVersion = -1;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    const std::string name = entry.path().filename().string();
    char* end = nullptr;
    const long version = std::strtol(name.c_str(), &end, 10);
    if (name.empty() || *end != '\0') continue;
    const fs::path bin = entry.path() / "bin";
    if (::access((bin / "initdb").c_str(), X_OK) != 0 || ::access((bin / "pg_ctl").c_str(), X_OK) != 0) continue;
    if (version > bestVersion) {
      bestVersion = version;
      best = bin;
    }
  }
  if (best.empty()) {
    throw std::runtime_error("PostgreSQL is not installed: no " + (root / "<version>/bin/initdb").string() +
                             " (the PostgreSQL tests need the postgresql package; ./hop deps installs it)");
  }
  return best;
}

fs::path FindRunuser() {
  for (const char* candidate : {"/usr/sbin/runuser", "/sbin/runuser", "/usr/bin/runuser"}) {
    if (::access(candidate, X_OK) == 0) return candidate;
  }
  throw std::runtime_error("running as root, and runuser (util-linux) is missing: PostgreSQL cannot run as root");
}

std::string Tail(const fs::path& file, std::size_t chars) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  return all.size() > chars ? "..." + all.substr(all.size() - chars) : all;
}

}  // namespace

PostgresCluster::PostgresCluster(const fs::path& installRoot) : _bin(FindBin(installRoot)) {
  std::string pattern = "/tmp/hopscape-pg-XXXXXX";  // short: a socket path has at most 107 characters
  if (!::mkdtemp(pattern.data())) {
    throw std::runtime_error(std::string("cannot make a folder for the PostgreSQL cluster: ") + std::strerror(errno));
  }
  _folder = pattern;
  _asNobody = ::geteuid() == 0;
  if (_asNobody) {
    const passwd* owner = ::getpwnam(OWNER_WHEN_ROOT);
    if (!owner)
      throw std::runtime_error("running as root, and there is no user 'nobody' to own the PostgreSQL cluster");
    if (::chown(_folder.c_str(), owner->pw_uid, owner->pw_gid) != 0) {
      throw std::runtime_error("cannot give " + _folder.string() + " to nobody: " + std::strerror(errno));
    }
  }
  try {
    const std::string data = (_folder / "data").string();
    RunProgram("initdb", {"-D", data, "-U", SUPERUSER, "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"});
    // pg_ctl hands -o to a shell: '' is an empty listen_addresses (unix socket only).
    const std::string options = "-c listen_addresses='' -k " + _folder.string() + " -p " + PORT +
                                " -c fsync=off -c full_page_writes=off -c synchronous_commit=off"
                                " -c max_connections=200";
    RunProgram("pg_ctl",
               {"-D", data, "-l", (_folder / "server.log").string(), "-o", options, "-w", "-t", "60", "-s", "start"});
    _started = true;
  } catch (...) {
    std::error_code ec;
    fs::remove_all(_folder, ec);
    throw;
  }
}

PostgresCluster::~PostgresCluster() {
  if (_started) {
    try {
      RunProgram("pg_ctl", {"-D", (_folder / "data").string(), "-m", "immediate", "-w", "-s", "stop"});
    } catch (const std::exception&) {
      // The folder goes anyway; a server that did not stop dies with its files.
    }
  }
  std::error_code ec;
  fs::remove_all(_folder, ec);
}

PostgresCluster& PostgresCluster::Shared() {
  static std::unique_ptr<PostgresCluster> cluster;
  static std::string failure;
  static std::once_flag once;
  std::call_once(once, [] {
    try {
      cluster = std::make_unique<PostgresCluster>();
    } catch (const std::exception& error) {
      failure = error.what();
    }
  });
  if (!cluster) throw std::runtime_error(failure);
  return *cluster;
}

std::string PostgresCluster::UrlOf(const std::string& database) const {
  return std::string("postgresql://") + SUPERUSER + "@/" + database + "?host=" + _folder.string() + "&port=" + PORT;
}

std::string PostgresCluster::NewDatabase() {
  const std::string name = "hopscape_test_" + std::to_string(++_databases);
  std::unique_ptr<PGconn, void (*)(PGconn*)> admin(PQconnectdb(UrlOf("postgres").c_str()), &PQfinish);
  if (PQstatus(admin.get()) != CONNECTION_OK) {
    throw std::runtime_error(std::string("cannot reach the test cluster: ") + PQerrorMessage(admin.get()));
  }
  // The name is ours, never input: the one statement here that is not prepared (CREATE DATABASE
  // takes no parameters).
  PGresult* made = PQexec(admin.get(), ("CREATE DATABASE " + name).c_str());
  const bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
  PQclear(made);
  if (!ok) throw std::runtime_error("cannot make database " + name + ": " + PQerrorMessage(admin.get()));
  return UrlOf(name);
}

void PostgresCluster::RunProgram(const std::string& program, const std::vector<std::string>& arguments) const {
  std::vector<std::string> command;
  if (_asNobody) command = {FindRunuser().string(), "-u", OWNER_WHEN_ROOT, "--"};
  command.push_back((_bin / program).string());
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  const fs::path log = _folder / "programs.log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot run " + command.front() + ": " + std::strerror(spawned));
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string message = program + " failed";
    if (program == "pg_ctl") message += "; server log: " + Tail(_folder / "server.log", 1500);
    throw std::runtime_error(message + "; output: " + Tail(log, 1500));
  }
}

}  // namespace hopscape::server::testing
