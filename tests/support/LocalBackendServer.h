#pragma once
// LocalBackendServer: the real hopscape-server executable on 127.0.0.1 and a free port, with its
// data in a fresh folder, the test title data, a known salt and any extra settings. Its log goes
// to a file in the data folder. Stopped with SIGTERM.

#include <string>
#include <vector>

#include "platform/backend/ServerProcess.h"
#include "support/TempDir.h"

namespace hopscape::testing {

class LocalBackendServer {
 public:
  static constexpr const char* SALT = "test-salt-abcdefghi";

  explicit LocalBackendServer(std::vector<std::string> settings = {})
      : _process(Options(_data.Path(), std::move(settings))), _port(_process.WaitForPort(30)) {}
  LocalBackendServer(const LocalBackendServer&) = delete;
  LocalBackendServer& operator=(const LocalBackendServer&) = delete;

  /// 0 when the server did not come up.
  int Port() const { return _port; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
  void Stop() { _process.Stop(); }

 private:
  static ServerProcessOptions Options(const std::filesystem::path& data, std::vector<std::string> settings) {
    settings.insert(settings.begin(), std::string("RoundSignatureSalt=") + SALT);
    return {HOPSCAPE_SERVER_BINARY, data, HOPSCAPE_SERVER_TITLE_DATA, std::move(settings)};
  }

  TempDir _data;
  ServerProcess _process;
  int _port = 0;
};

}  // namespace hopscape::testing
