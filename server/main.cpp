// hopscape-server: the game backend.
//   hopscape-server --data-dir D --listen 127.0.0.1 --port P [--database URL] [--setting KEY=VALUE]...
//                   [--title-data DIR]

#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <pthread.h>
#include <thread>
#include <unistd.h>

#include "game/ServerClock.h"
#include "http/HttpServer.h"
#include "log/ServerLog.h"
#include "store/OpenStore.h"

using namespace hopscape::server;

int main(int argc, char** argv) {
  CLI::App app{"hopscape-server: the game backend"};
  std::string dataDir = ".hop-server";
  std::string listen = "127.0.0.1";
  int port = 8090;
  std::string database;
  std::string titleDataDir = HOPSCAPE_TITLE_DATA_DIR;
  std::vector<std::string> overrides;
  app.add_option("--data-dir", dataDir, "folder of the settings file and the embedded database")->capture_default_str();
  app.add_option("--listen", listen, "address to listen on (0.0.0.0 for a LAN)")->capture_default_str();
  app.add_option("--port", port, "port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535))->capture_default_str();
  app.add_option("--database", database, "database address (default: SQLite in the data folder)");
  app.add_option("--title-data", titleDataDir, "folder of the title-data *.json files")->capture_default_str();
  app.add_option("--setting", overrides, "KEY=VALUE overriding one server setting for this run");
  CLI11_PARSE(app, argc, argv);

  // SIGTERM and SIGINT are taken by one thread that stops the server; every other thread has
  // them blocked, so a signal never lands inside a request.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    std::filesystem::create_directories(dataDir);
    ServerSettings settings = ServerSettings::Open(dataDir, overrides);
    ServerLog::Info("settings: " + settings.Describe());
    TitleData titleData = TitleData::Load(titleDataDir, TitleDataChecks::Default());
    ServerLog::Info("title data: " + std::to_string(titleData.Values.size()) + " keys from " + titleDataDir +
                    ", season \"" + titleData.SeasonName + "\"");
    auto store = OpenStore(database, dataDir, settings.StoreConnections);
    ServerClock clock;
    HttpServer server(*store, std::move(settings), std::move(titleData), clock);
    const int bound = server.Bind(listen, port);
    ServerLog::Info("hopscape-server listening on " + listen + ":" + std::to_string(bound) + " with " +
                    store->EngineName() + (database.empty() ? "" : " at " + RedactedDatabase(database)));
    // Tests and scripts read the port from this line when they asked for port 0.
    std::cout << "listening " << bound << std::endl;

    std::atomic<bool> signalled{false};
    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      signalled = true;
      ServerLog::Info(std::string("stopping on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT") +
                      ": finishing requests in flight");
      server.Stop();
    });
    server.Serve();
    // Serve() also returns when listening fails; then the stopper is woken to be joined.
    if (!signalled) kill(getpid(), SIGTERM);
    stopper.join();
    ServerLog::Info("hopscape-server stopped");
  } catch (const std::exception& error) {
    ServerLog::Error(error.what());
    return 1;
  }
  return 0;
}
