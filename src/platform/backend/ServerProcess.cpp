/*
 * Launches the server with fork and exec, learns its port from the first line it prints, and ends
 * it again. The constructor connects the child's stdout to a pipe and its stderr to the log file,
 * WaitForPort() reads that pipe up to a deadline, and Stop() signals and reaps the child. A
 * positive _pid means there is a child still to reap, and a non-negative _stdout means the pipe is
 * still open; each is reset when it is given up.
 */
#include "platform/backend/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace hopscape {

namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsLeft(SteadyClock::time_point deadline) {
  return std::chrono::duration<double>(deadline - SteadyClock::now()).count();
}

// Reaps the child if it has exited; true when it is gone.
bool Reaped(pid_t pid) {
  // WNOHANG makes waitpid return 0 at once while the child still runs.
  int status = 0;
  return ::waitpid(pid, &status, WNOHANG) == pid;
}

}  // namespace

ServerProcess::ServerProcess(const ServerProcessOptions& options) {
  // Checked up front because a failed exec happens in the child, where it can only show as an
  // early exit without a reason.
  if (::access(options.Executable.c_str(), X_OK) != 0) {
    _error = "cannot run " + options.Executable.string() + ": " + std::strerror(errno);
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.DataFolder, ec);
  if (ec) {
    _error = "cannot make the server's folder " + options.DataFolder.string() + ": " + ec.message();
    return;
  }
  // Everything the child needs is made before the fork: only exec-safe calls run after it.
  std::vector<std::string> args{options.Executable.string(), "--data-dir", options.DataFolder.string(),
                                "--listen", "127.0.0.1", "--port", "0"};
  if (!options.TitleData.empty()) {
    args.push_back("--title-data");
    args.push_back(options.TitleData.string());
  }
  for (const auto& setting : options.Settings) {
    args.push_back("--setting");
    args.push_back(setting);
  }
  // These pointers lead into the strings of args, which must not change from here until the exec.
  // The null entry ends the list.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const std::string log = (options.DataFolder / "server.log").string();
  const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (err < 0) {
    _error = "cannot open " + log + ": " + std::strerror(errno);
    return;
  }
  int out[2];
  // Close-on-exec drops the original descriptors in the child, while the copies dup2 makes on
  // stdout and stderr stay open.
  if (::pipe2(out, O_CLOEXEC) != 0) {
    _error = std::string("cannot make a pipe: ") + std::strerror(errno);
    ::close(err);
    return;
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The server stops (SIGTERM, a clean shutdown) when the game goes, crash or not.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal covers only a parent that dies after prctl. If it died between the fork and
    // that call, the parent id has already changed and the child leaves by itself.
    if (::getppid() != parent) ::_exit(0);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(err);
  ::close(out[1]);
  if (pid < 0) {
    _error = std::string("cannot start the server: ") + std::strerror(errno);
    ::close(out[0]);
    return;
  }
  _pid = pid;
  _stdout = out[0];
}

ServerProcess::~ServerProcess() { Stop(); }

int ServerProcess::WaitForPort(double timeoutSeconds) {
  // Also reached after a failed constructor, whose more exact error is then kept.
  if (_stdout < 0) {
    if (_error.empty()) _error = "the server was not started";
    return 0;
  }
  const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                 std::chrono::duration<double>(timeoutSeconds));
  std::string line;
  int port = 0;
  while (true) {
    const double left = SecondsLeft(deadline);
    if (left <= 0) {
      _error = "the server did not report its port within " + std::to_string(static_cast<int>(timeoutSeconds)) + " s";
      break;
    }
    pollfd ready{_stdout, POLLIN, 0};
    // The cast cuts off fractions, so 0.0004 s left would become 0 ms and spin; the added 1 makes
    // it wait at least a millisecond.
    const int polled = ::poll(&ready, 1, static_cast<int>(left * 1000) + 1);
    if (polled < 0 && errno == EINTR) continue;
    // A timeout goes back to the top, where the deadline check ends the loop.
    if (polled <= 0) continue;
    char chunk[128];
    const ssize_t got = ::read(_stdout, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    // A read of 0 means every write end is closed. That can happen only because the parent closed
    // its own copy after the fork.
    if (got <= 0) {
      _error = "the server exited before it listened (its log: server.log in its folder)";
      break;
    }
    // A pipe may deliver the line in pieces, such as "listen" and then "ing 40123", so they are
    // collected until the newline.
    line.append(chunk, static_cast<std::size_t>(got));
    const auto end = line.find('\n');
    if (end == std::string::npos) {
      if (line.size() > 256) {
        _error = "the server's first line is not its port";
        break;
      }
      continue;
    }
    // "listening 70000" parses but lies outside the port range, so the port is set back to 0, the
    // value for failure.
    if (std::sscanf(line.c_str(), "listening %d", &port) != 1 || port <= 0 || port > 65535) {
      port = 0;
      _error = "the server's first line is not its port";
    }
    break;
  }
  ::close(_stdout);
  _stdout = -1;
  return port;
}

bool ServerProcess::Stop(double graceSeconds) {
  if (_stdout >= 0) {
    ::close(_stdout);
    _stdout = -1;
  }
  if (_pid <= 0) return true;
  // Cleared before any signal is sent, so a second Stop() returns early and cannot signal a
  // process id the system has since reused.
  const pid_t pid = std::exchange(_pid, 0);
  if (Reaped(pid)) return true;
  ::kill(pid, SIGTERM);
  const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                 std::chrono::duration<double>(graceSeconds));
  // A child's exit cannot be polled for without a signal handler; a short sleep between
  // checks is what a bounded wait for another process costs here.
  while (SecondsLeft(deadline) > 0) {
    if (Reaped(pid)) return true;
    ::usleep(5000);
  }
  ::kill(pid, SIGKILL);
  // This wait blocks, but SIGKILL cannot be ignored; it reaps the child so that no zombie remains.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return false;
}

}  // namespace hopscape
