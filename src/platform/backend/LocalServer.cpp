/*
 * Runs a backend server as a child process and points the settings at it once it answers.
 * StartIfWanted() launches it on the main thread, a waiter thread blocks until the port is known
 * and reads the salt, and the outcome is posted back so that Finish() changes settings and state
 * on the main thread. One process-wide Instance holds the configuration, the child and the
 * callbacks waiting for the start. Configure() has to come before StartIfWanted(), which does
 * nothing without a configuration.
 */
#include "platform/backend/LocalServer.h"

#include <signal.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/backend/HttpBackendClient.h"
#include "platform/backend/ServerProcess.h"
#include "platform/engine/AppInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {

namespace {

// The outcome carried from the waiter thread to Finish(). Url can be set together with Error, when
// the server came up but its salt could not be read.
struct Started {
  std::string Url;
  std::string Salt;
  std::string Error;
};

// The salt the server made on its first start and keeps in its settings file.
std::string ReadSalt(const std::filesystem::path& folder, std::string& error) {
  const auto path = folder / "server-settings.json";
  std::ifstream in(path);
  // With exceptions turned off, a missing or malformed file parses to a discarded value, which is
  // no object and so ends in the error below.
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_object()) {
    const auto salt = json.find(LocalServer::SALT_KEY);
    if (salt != json.end() && salt->is_string() && !salt->get<std::string>().empty()) return salt->get<std::string>();
  }
  error = "the server's settings file " + path.string() + " holds no round-signature salt";
  return {};
}

class Instance {
 public:
  ~Instance() { Stop(); }

  std::optional<LocalServer::Config> Config;
  bool Tried = false;  // one start per process
  bool Starting = false;
  // Callbacks held while Starting is true. Finish() runs them after success and failure alike;
  // Stop() drops them without a call.
  std::vector<std::function<void()>> Waiting;

  void Start(const std::filesystem::path& folder) {
    ServerProcessOptions options{Config->Executable, folder, {}, Config->Settings};
    _process = std::make_unique<ServerProcess>(options);
    if (!_process->Started()) {
      // A launch that fails at once is finished right here, without the waiter thread, and
      // Starting never becomes true.
      Finish({.Error = _process->Error()});
      return;
    }
    Log::Info("LocalServer: starting the game's own backend");
    Starting = true;
    // The fork happened on this (the main) thread, which the server's stop-on-death follows;
    // only the wait for its first line runs elsewhere.
    _waiter = std::thread([process = _process.get(), folder, poster = Scheduler::Main().MakePoster(), this] {
      Started started;
      if (const int port = process->WaitForPort(LocalServer::START_TIMEOUT_SECONDS); port > 0) {
        started.Url = "http://127.0.0.1:" + std::to_string(port);
        started.Salt = ReadSalt(folder, started.Error);
      } else {
        started.Error = process->Error();
      }
      poster.Post([this, started = std::move(started)] { Finish(started); });
    });
  }

  void WaitUntilStarted() {
    // The join returns once the outcome is posted, so Starting is still true until the main thread
    // drains its queue.
    if (_waiter.joinable()) _waiter.join();
  }

  void Stop() {
    // The order matters: the signal makes the child exit, which closes its pipe and lets the
    // waiter return early, and the waiter must be joined before the process object it points to is
    // destroyed.
    if (_process && _process->Pid() > 0) ::kill(_process->Pid(), SIGTERM);  // ends a wait for its port
    if (_waiter.joinable()) _waiter.join();
    if (_process) {
      if (!_process->Stop()) Log::Warning("LocalServer: the game's own backend did not stop in time and was killed");
      _process.reset();
    }
    Config.reset();
    Tried = false;
    Starting = false;
    Waiting.clear();
  }

 private:
  void Finish(const Started& started) {
    Starting = false;
    if (started.Error.empty() && !started.Salt.empty()) {
      Settings::Store().SetString(HttpBackendClient::URL_KEY, started.Url);
      Settings::Store().SetString(LocalServer::SALT_KEY, started.Salt);
      Log::Info("LocalServer: the game's own backend is up");
    } else {
      Log::Warning("LocalServer: " + started.Error + "; playing offline");
      if (_process) _process->Stop();
    }
    // The list is moved out first, so a callback that calls Stop() does not clear the vector being
    // walked.
    for (auto& then : std::exchange(Waiting, {})) then();
  }

  std::unique_ptr<ServerProcess> _process;
  std::thread _waiter;
};

Instance& The() {
  static Instance instance;
  return instance;
}

}  // namespace

void LocalServer::Configure(Config config) { The().Config = std::move(config); }

bool LocalServer::Configured() { return The().Config.has_value(); }

void LocalServer::StartIfWanted() {
  Instance& instance = The();
  if (instance.Tried || !instance.Config) return;
  // A backend already named in the settings wins. This does not use up the single try, unlike a
  // missing data folder below.
  if (!Settings::Store().GetString(HttpBackendClient::URL_KEY).empty()) return;
  instance.Tried = true;
  const auto& data = AppInfo::DataFolder();
  if (data.empty()) {
    Log::Warning("LocalServer: no data folder to keep the game's own backend in; playing offline");
    return;
  }
  instance.Start(data / FOLDER);
}

bool LocalServer::Starting() { return The().Starting; }

void LocalServer::WhenReady(std::function<void()> then) {
  if (The().Starting)
    The().Waiting.push_back(std::move(then));
  else
    Scheduler::Main().Post(std::move(then));
}

void LocalServer::WaitUntilStarted() { The().WaitUntilStarted(); }

void LocalServer::Stop() { The().Stop(); }

}  // namespace hopscape
