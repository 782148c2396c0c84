// hopscape-load: simulated players against a running hopscape-server, then an audit of its store.
//
//   hopscape-load run --port P --data-dir D [--database URL] [--players 200] [--seconds 10] [--journal F]
//   hopscape-load audit --data-dir D [--database URL] --journal F
//
// The data folder is the server's: the salt comes from its settings file, and the embedded
// database lives there. The server must run with RoundWallClockCheck=off and rate limits above
// the load (README.md beside this file).

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>
#include <vector>

#include "LatencySummary.h"
#include "RoundJournal.h"
#include "SimulatedPlayer.h"
#include "StoreAudit.h"
#include "settings/ServerSettings.h"
#include "store/OpenStore.h"

using namespace hopscape::server;
using namespace hopscape::server::load;

namespace {

struct StoreAddress {
  std::filesystem::path DataDir;
  std::string Database;
};

// Works from the journal file, not from the tallies in memory, so the audit after a run and a
// later `audit` command make the same check.
bool RunAudit(const StoreAddress& address, const std::filesystem::path& journalPath) {
  const auto store = OpenStore(address.Database, address.DataDir, 4);
  const AuditResult audit = AuditStore(*store, ReadJournal(journalPath));
  for (const std::string& problem : audit.Problems) std::cout << "audit problem: " << problem << "\n";
  std::cout << "audit (" << store->EngineName() << "): accepted round ends answered " << audit.Answered
            << ", in the store exactly once with the answered award " << audit.Found
            << ", ended but never answered " << audit.CommittedUnanswered << ", players whose XP is the sum of their awards "
            << audit.PlayersXpMatching << "/" << audit.Players << ": " << (audit.Passed() ? "PASS" : "FAIL") << std::endl;
  return audit.Passed();
}

// The players sign their round ends with this salt, so it has to be the one the running server
// uses.
std::string ReadSalt(const std::filesystem::path& dataDir) {
  // Opening the settings of a folder without them would make new secrets the server never saw.
  if (!std::filesystem::exists(dataDir / ServerSettings::FILE_NAME)) {
    throw SettingsError("no " + std::string(ServerSettings::FILE_NAME) + " in " + dataDir.string() +
                        ": give the running server's data folder");
  }
  return ServerSettings::Open(dataDir, {}).RoundSignatureSalt;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("hopscape-load: simulated players against a running hopscape-server");
  // One subcommand must be given, so the code below treats everything other than `audit` as `run`.
  app.require_subcommand(1);
  StoreAddress address;
  // A relative default, so it lands in the working directory. Runs that share the file append to
  // it, and the audit then covers all of them.
  std::filesystem::path journalPath = "hopscape-load.journal";
  std::string host = "127.0.0.1";
  int port = 0;
  int players = 200;
  double seconds = 10;
  bool skipAudit = false;
  bool allowErrors = false;

  CLI::App* run = app.add_subcommand("run", "play rounds, report throughput and latency, then audit the store");
  run->add_option("--host", host)->capture_default_str();
  run->add_option("--port", port, "the server's port")->required()->check(CLI::Range(1, 65535));
  run->add_option("--players", players)->capture_default_str()->check(CLI::Range(1, 5000));
  run->add_option("--seconds", seconds, "how long the players play")->capture_default_str()->check(CLI::Range(0.1, 86400.0));
  run->add_flag("--no-audit", skipAudit, "leave the store audit to a later `audit`");
  run->add_flag("--allow-errors", allowErrors, "exit 0 despite failed calls (a server killed on purpose)");
  CLI::App* audit = app.add_subcommand("audit", "check a journal against the store");
  // Both subcommands write to the same variables, which works because just one of them runs.
  for (CLI::App* command : {run, audit}) {
    command->add_option("--data-dir", address.DataDir, "the server's data folder")->required();
    command->add_option("--database", address.Database, "the server's --database, if any");
    command->add_option("--journal", journalPath, "file of the answered rounds")->capture_default_str();
  }
  // Returns from main by itself on bad arguments or a request for help.
  CLI11_PARSE(app, argc, argv);

  try {
    // Exit codes are 0 for a pass, 1 for a failed audit or failed calls, and 2 for an exception,
    // such as an unreadable journal.
    if (audit->parsed()) return RunAudit(address, journalPath) ? 0 : 1;

    // The clock's tick count gives each run its own custom ids, and so new accounts. AuditStore
    // needs that: a reused account would bring XP from rounds that this journal may not hold.
    const std::string tag = std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    const PlayerTarget target{host, port, ReadSalt(address.DataDir), "load-" + tag + "-"};
    // Still open when RunAudit reads the file below, which works because each line is flushed as
    // it is written.
    RoundJournal journal(journalPath);
    std::vector<SimulatedPlayer> crowd;
    crowd.reserve(static_cast<std::size_t>(players));
    // The crowd is complete before a thread starts, as the threads hold references to its
    // elements, which a growing vector would move.
    for (int i = 0; i < players; ++i) crowd.emplace_back(target, i, journal);

    const auto began = std::chrono::steady_clock::now();
    // The option is a fractional number of seconds, so it is converted to the clock's own ticks:
    // 0.1 becomes 100 ms.
    const auto deadline = began + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    // Each thread runs one player and touches only that player's tally, so tallies need no lock;
    // the journal they share has its own.
    for (SimulatedPlayer& player : crowd) threads.emplace_back([&player, deadline] { player.Play(deadline); });
    // The tallies may be read only after the joins, when no thread writes to them any more.
    for (std::thread& thread : threads) thread.join();
    // Measured after the last player has finished, so calls still under way at the deadline count
    // in both the rounds and the time. If the last answer comes 0.5 s late in a 10 s run, the rate
    // is taken over 10.5 s.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::int64_t accepted = 0;
    std::int64_t errors = 0;
    std::vector<double> latencies;
    std::map<std::string, std::int64_t> errorKinds;
    for (const SimulatedPlayer& player : crowd) {
      accepted += player.Tally().Accepted;
      latencies.insert(latencies.end(), player.Tally().EndLatencyMs.begin(), player.Tally().EndLatencyMs.end());
      for (const auto& [kind, count] : player.Tally().Errors) {
        errorKinds[kind] += count;
        errors += count;
      }
    }
    // Percentiles come from the pooled samples of all players; averaging each player's own
    // percentiles would give a different figure.
    const LatencySummary latency = Summarize(latencies);
    std::printf("players %d, %.1f s: accepted round ends %lld (%.0f/s), round end p50 %.2f ms p99 %.2f ms max %.1f ms, "
                "errors %lld\n",
                players, elapsed, static_cast<long long>(accepted), static_cast<double>(accepted) / elapsed, latency.P50,
                latency.P99, latency.Max, static_cast<long long>(errors));
    for (const auto& [kind, count] : errorKinds) std::printf("  error %s: %lld\n", kind.c_str(), static_cast<long long>(count));
    // Gets the load report out before the audit starts, so it is not held back if the audit is
    // slow or throws.
    std::fflush(stdout);
    // Failed calls fail the run unless they were expected; --allow-errors does not relax the
    // audit.
    bool passed = allowErrors || errors == 0;
    // RunAudit stands first so that it runs and prints its findings even when failed calls have
    // already decided the result.
    if (!skipAudit) passed = RunAudit(address, journalPath) && passed;
    return passed ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "hopscape-load: " << error.what() << std::endl;
    return 2;
  }
}
