// What a settings change costs the frame that makes it: the file-backed store with the file to
// itself, with another connection in a read transaction (a backup tool), and with another holding
// the write lock (a second writer). The writer thread waits on the file; the frame must not. The
// counters give the worst single change of the run next to the mean.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/engine/SqliteSettingsStore.h"
#include "support/TempDir.h"

namespace hopscape {
namespace {

enum class Other { None, Reading, HoldingTheWriteLock };

void BM_SettingsChange(benchmark::State& state) {
  const auto other = static_cast<Other>(state.range(0));
  testing::TempDir dir;
  SqliteSettingsStore store(dir.Path());
  store.SetInt("stomps", 0);
  store.Save();

  sqlite3* db = nullptr;
  sqlite3_open_v2((dir.Path() / SqliteSettingsStore::FILE_NAME).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (other == Other::Reading) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "SELECT count(*) FROM settings", nullptr, nullptr, nullptr);
  } else if (other == Other::HoldingTheWriteLock) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }

  double worstMicros = 0;
  long long n = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    store.AddInt("stomps", 1);
    store.SetString("last", std::to_string(++n));
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    worstMicros = std::max(worstMicros, took.count());
  }
  state.counters["worst_us"] = worstMicros;
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
  store.Save();  // outside the timing: the changes land once the other connection lets go
  state.SetLabel(other == Other::None ? "file to itself" : other == Other::Reading ? "another reads" : "another holds the write lock");
}
BENCHMARK(BM_SettingsChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Round end: Save() waits for the writer to commit what the round changed (a few changes).
void BM_SettingsSaveAfterARound(benchmark::State& state) {
  testing::TempDir dir;
  SqliteSettingsStore store(dir.Path());
  int n = 0;
  for (auto _ : state) {
    for (int i = 0; i < 15; ++i) store.AddInt("stat" + std::to_string(i % 5), 1);
    store.SetInt("rounds", ++n);
    store.Save();
  }
}
BENCHMARK(BM_SettingsSaveAfterARound)->Unit(benchmark::kMicrosecond);

// Round end while another connection holds the write lock: Save() waits one busy time-out for
// the writer's attempt, then reports the changes as kept for later.
void BM_SettingsSaveWhileAnotherHoldsTheWriteLock(benchmark::State& state) {
  testing::TempDir dir;
  SqliteSettingsStore store(dir.Path());
  store.SetInt("rounds", 0);
  store.Save();
  sqlite3* db = nullptr;
  sqlite3_open_v2((dir.Path() / SqliteSettingsStore::FILE_NAME).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  int n = 0;
  for (auto _ : state) {
    store.SetInt("rounds", ++n);
    store.Save();
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
  store.Save();
}
BENCHMARK(BM_SettingsSaveWhileAnotherHoldsTheWriteLock)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hopscape
