#pragma once
// LocalBackendServer: the real hopscape-server executable on 127.0.0.1 and a free port, with its
// data in a fresh folder, the test title data, a known salt and any extra settings. It reports its
// port on its first output line; its log goes to a file in the data folder. Stopped with SIGTERM.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace hopscape::testing {

class LocalBackendServer {
 public:
  static constexpr const char* SALT = "test-salt-abcdefghi";

  explicit LocalBackendServer(std::vector<std::string> settings = {}) {
    settings.insert(settings.begin(), std::string("RoundSignatureSalt=") + SALT);
    // Everything the child needs is made before the fork: only exec-safe calls run after it.
    std::vector<std::string> args{HOPSCAPE_SERVER_BINARY, "--data-dir", _data.Path().string(), "--listen",
                                  "127.0.0.1", "--port", "0", "--title-data", HOPSCAPE_SERVER_TITLE_DATA};
    for (const auto& s : settings) {
      args.push_back("--setting");
      args.push_back(s);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = (_data.Path() / "server.log").string();
    const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    int out[2];
    if (err < 0 || ::pipe(out) != 0) throw std::runtime_error("cannot start hopscape-server");
    _pid = ::fork();
    if (_pid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      ::close(out[0]);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(err);
    ::close(out[1]);
    FILE* stream = ::fdopen(out[0], "r");
    char line[128] = {};
    if (std::fgets(line, sizeof line, stream)) std::sscanf(line, "listening %d", &_port);
    std::fclose(stream);
  }
  ~LocalBackendServer() { Stop(); }
  LocalBackendServer(const LocalBackendServer&) = delete;
  LocalBackendServer& operator=(const LocalBackendServer&) = delete;

  /// 0 when the server did not come up.
  int Port() const { return _port; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
  void Stop() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGTERM);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = 0;
  }

 private:
  TempDir _data;
  pid_t _pid = 0;
  int _port = 0;
};

}  // namespace hopscape::testing
