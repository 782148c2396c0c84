#pragma once
// LocalServer: the game's own backend, for a player who has named none. Given the hopscape-server
// executable (`--local-server`), the game starts it on a free loopback port with its data in the
// "server" folder next to the game's, takes the round-signature salt that server keeps, and points
// the backend at it for this run only ("BackendUrl" and "RoundSignatureSalt" must be overridden
// for the run, so nothing of it is stored). The login waits for the start; a server that does not
// come up leaves the game offline, as with no backend at all. Quitting stops it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace hopscape {

class LocalServer {
 public:
  struct Config {
    std::filesystem::path Executable;
    std::vector<std::string> Settings;  ///< KEY=VALUE for the server, this run only
  };
  static constexpr const char* FOLDER = "server";
  static constexpr const char* SALT_KEY = "RoundSignatureSalt";
  static constexpr double START_TIMEOUT_SECONDS = 10;

  /// Start-up, before any world: what to run when the settings name no backend.
  static void Configure(Config config);
  static bool Configured();
  /// Main thread, with a world: starts the server once per process when configured, a data folder
  /// is set and the "BackendUrl" setting is empty.
  static void StartIfWanted();
  /// True from the start until the server has come up or failed to.
  static bool Starting();
  /// Main thread: runs `then` on the main thread once no start is under way (at the next drain
  /// when none is).
  static void WhenReady(std::function<void()> then);
  /// Blocks until the start under way has its outcome posted (tests; the game never waits). The
  /// outcome takes effect at the main thread's next drain.
  static void WaitUntilStarted();
  /// Stops the server and forgets the configuration and the start. Idempotent; also done at process exit.
  static void Stop();
};

}  // namespace hopscape
