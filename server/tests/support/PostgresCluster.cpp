#include "support/PostgresCluster.h"

#include <fcntl.h>
#include <signal.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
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

constexpr const char* FOLDER_PREFIX = "hopscape-pg-";
constexpr const char* OWNER_FILE = "owner";

// When `pid` started, in clock ticks since boot (the 22nd field of /proc/<pid>/stat, after the
// command name, which may hold spaces); empty when the process is not there.
std::string StartTimeOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const std::size_t name = stat.rfind(')');
  if (name == std::string::npos) return "";
  std::istringstream fields(stat.substr(name + 1));
  std::string field;
  for (int index = 3; index <= 22 && fields >> field; ++index) {
    if (index == 22) return field;
  }
  return "";
}

// The owner's process id in a cluster folder's name ("hopscape-pg-<pid>-XXXXXX", mkdtemp's six
// letters and digits); none for any other name.
std::optional<pid_t> OwnerInName(const std::string& name) {
  if (!name.starts_with(FOLDER_PREFIX)) return std::nullopt;
  const char* digits = name.c_str() + std::strlen(FOLDER_PREFIX);
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  if (end == digits || *end != '-' || pid <= 0) return std::nullopt;
  const std::string_view letters(end + 1);
  if (letters.size() != 6 || !std::all_of(letters.begin(), letters.end(), [](char c) { return std::isalnum(c); }))
    return std::nullopt;
  return static_cast<pid_t>(pid);
}

// Whether the process that made `folder` still runs: its id is in use by a process that started
// when the folder says its owner started (an id taken again by another process is not the owner).
bool OwnerRuns(const fs::path& folder, pid_t pid) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
  std::ifstream in(folder / OWNER_FILE);
  std::string recorded;
  if (!(in >> recorded)) return true;  // not written yet: its owner is starting it right now
  const std::string running = StartTimeOf(pid);
  return running.empty() || running == recorded;
}

// Starts `command` with its standard input from `input` (or /dev/null when -1) and its output
// appended to `output`; none of this process's other files stays open in it. `ownSession` puts
// it in a session of its own, out of reach of a signal to this process's group.
pid_t Spawn(const std::vector<std::string>& command, int input, const fs::path& output, bool ownSession) {
  std::vector<std::string> words = command;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) {
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (ownSession) posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot run " + command.front() + ": " + std::strerror(spawned));
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The command line of a PostgreSQL program, run as the cluster's owner.
std::vector<std::string> AsOwner(bool asNobody, const fs::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> command;
  if (asNobody) command = {FindRunuser().string(), "-u", OWNER_WHEN_ROOT, "--"};
  command.push_back(program.string());
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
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
  RemoveStaleClusters("/tmp");
  // Short: a socket path has at most 107 characters.
  std::string pattern = "/tmp/" + std::string(FOLDER_PREFIX) + std::to_string(::getpid()) + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    throw std::runtime_error(std::string("cannot make a folder for the PostgreSQL cluster: ") + std::strerror(errno));
  }
  _folder = pattern;
  _asNobody = ::geteuid() == 0;
  try {
    std::ofstream(_folder / OWNER_FILE) << StartTimeOf(::getpid()) << "\n";
    if (_asNobody) {
      const passwd* owner = ::getpwnam(OWNER_WHEN_ROOT);
      if (!owner)
        throw std::runtime_error("running as root, and there is no user 'nobody' to own the PostgreSQL cluster");
      if (::chown(_folder.c_str(), owner->pw_uid, owner->pw_gid) != 0) {
        throw std::runtime_error("cannot give " + _folder.string() + " to nobody: " + std::strerror(errno));
      }
    }
    StartWatchdog();
    const std::string data = (_folder / "data").string();
    RunProgram("initdb", {"-D", data, "-U", SUPERUSER, "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"});
    // pg_ctl hands -o to a shell: '' is an empty listen_addresses (unix socket only).
    const std::string options = "-c listen_addresses='' -k " + _folder.string() + " -p " + PORT +
                                " -c fsync=off -c full_page_writes=off -c synchronous_commit=off"
                                " -c max_connections=200";
    RunProgram("pg_ctl",
               {"-D", data, "-l", (_folder / "server.log").string(), "-o", options, "-w", "-t", "60", "-s", "start"});
  } catch (...) {
    TearDown();
    throw;
  }
}

PostgresCluster::~PostgresCluster() { TearDown(); }

void PostgresCluster::TearDown() {
  if (_watchdogPid > 0) {
    // The watchdog stops the cluster and removes the folder once its pipe closes.
    ::close(_watchdogPipe);
    WaitFor(_watchdogPid);
    _watchdogPid = -1;
  }
  std::error_code ec;
  fs::remove_all(_folder, ec);
}

void PostgresCluster::StartWatchdog() {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  std::vector<std::string> command = {"/bin/sh", "-c",
                                      "folder=$1; shift; while read -r _; do :; done; \"$@\"; rm -rf \"$folder\"",
                                      "watchdog", _folder.string()};
  const std::string data = (_folder / "data").string();
  for (std::string& word : CommandOf("pg_ctl", {"-D", data, "-m", "immediate", "-w", "-s", "stop"})) {
    command.push_back(std::move(word));
  }
  try {
    _watchdogPid = Spawn(command, pipe[0], "/dev/null", true);
  } catch (...) {
    ::close(pipe[0]);
    ::close(pipe[1]);
    throw;
  }
  ::close(pipe[0]);
  _watchdogPipe = pipe[1];
}

int PostgresCluster::RemoveStaleClusters(const fs::path& root) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    const std::optional<pid_t> owner = OwnerInName(entry.path().filename().string());
    if (!owner || *owner == ::getpid() || !entry.is_directory(ec) || entry.is_symlink(ec)) continue;
    if (OwnerRuns(entry.path(), *owner)) continue;
    // Claimed first by a rename out of the pattern: of several sweeps at once, one takes it.
    const fs::path claimed = entry.path().string() + ".removing";
    fs::rename(entry.path(), claimed, ec);
    if (ec) continue;
    const fs::path data = claimed / "data";
    if (fs::exists(data / "postmaster.pid", ec)) {
      try {
        const fs::path pgCtl = FindBin(DEBIAN_INSTALL_ROOT) / "pg_ctl";
        WaitFor(Spawn(AsOwner(::geteuid() == 0, pgCtl, {"-D", data.string(), "-m", "immediate", "-w", "-s", "stop"}),
                      -1, "/dev/null", false));
      } catch (const std::exception&) {
        // Without PostgreSQL's programs nothing of it can run any more either.
      }
    }
    fs::remove_all(claimed, ec);
    ++removed;
  }
  return removed;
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

std::vector<std::string> PostgresCluster::CommandOf(const std::string& program,
                                                    const std::vector<std::string>& arguments) const {
  return AsOwner(_asNobody, _bin / program, arguments);
}

void PostgresCluster::RunProgram(const std::string& program, const std::vector<std::string>& arguments) const {
  const std::vector<std::string> command = CommandOf(program, arguments);
  const fs::path log = _folder / "programs.log";
  const int status = WaitFor(Spawn(command, -1, log, false));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string message = program + " failed";
    if (program == "pg_ctl") message += "; server log: " + Tail(_folder / "server.log", 1500);
    throw std::runtime_error(message + "; output: " + Tail(log, 1500));
  }
}

}  // namespace hopscape::server::testing
