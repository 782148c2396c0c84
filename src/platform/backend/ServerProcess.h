#pragma once
// ServerProcess: a hopscape-server child process on 127.0.0.1 and a port it picks itself. The
// server prints "listening PORT" as its first line once it accepts connections; its log goes to
// "server.log" in its data folder. The child is told to stop when this process dies (a crash
// leaves no orphan behind; the signal follows the thread that started it, so start it on one that
// lives as long as the game, the main thread); Stop() ends it with SIGTERM, as a clean shutdown.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hopscape {

struct ServerProcessOptions {
  std::filesystem::path Executable;
  std::filesystem::path DataFolder;       ///< made when missing
  std::filesystem::path TitleData;        ///< empty: the server's own
  std::vector<std::string> Settings;      ///< KEY=VALUE, each passed as --setting for this run
};

class ServerProcess {
 public:
  /// Starts the child. Check Started() (and Error()) for the outcome; it never throws.
  explicit ServerProcess(const ServerProcessOptions& options);
  /// Stop().
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool Started() const { return _pid > 0; }
  /// Why the child could not be started or did not come up; empty while all is well.
  const std::string& Error() const { return _error; }

  /// Blocks until the server reports its port (any thread; called once). 0 when it did not come
  /// up within `timeoutSeconds` or exited first: Error() then says which.
  int WaitForPort(double timeoutSeconds);

  /// SIGTERM, then up to `graceSeconds` for the requests in flight, then SIGKILL. Idempotent.
  /// Returns true when the server stopped by itself within the grace time.
  bool Stop(double graceSeconds = 3);

  pid_t Pid() const { return _pid; }

 private:
  pid_t _pid = 0;
  int _stdout = -1;
  std::string _error;
};

}  // namespace hopscape
