// Leaderboard reads with a million players on the board, on each storage engine: a page at the
// top, in the middle and at the bottom of the board, and around-the-player (the player's exact
// rank, then the page around it). The board is filled once per run, in bulk, into the same rows
// the engine writes, and checked through the engine before anything is timed.

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "store/postgres/PostgresStore.h"
#include "store/sqlite/SqliteStore.h"
#include "support/PostgresCluster.h"
#include "support/TempDir.h"

namespace hopscape::server {
namespace {

constexpr std::int64_t PLAYERS = 1'000'000;
const BoardKey BOARD{"Season 1", 0};

// Scores of one to five minutes, most of them short (the square of an even spread): the bottom
// buckets hold the most players, the worst case for a page that starts inside a bucket.
constexpr const char* POSTGRES_FILL = R"sql(
INSERT INTO accounts(player_id, created_ms, last_login_ms, display_name)
  SELECT 'b' || g, 0, 0, 'Goat ' || g FROM generate_series(1, 1000000) g;
INSERT INTO scores(board, period, player_id, score, reached_us)
  SELECT 'Season 1', 0, 'b' || g,
         10000 + floor(power(((g::bigint * 2654435761) % 4294967296) / 4294967296.0, 2) * 290000)::int, g
  FROM generate_series(1, 1000000) g;
INSERT INTO score_buckets(board, period, bucket, players)
  SELECT board, period, FLOOR(score / 100.0)::bigint, COUNT(*) FROM scores GROUP BY 1, 2, 3;
INSERT INTO score_counts(board, period, score, players)
  SELECT board, period, score, COUNT(*) FROM scores GROUP BY 1, 2, 3;
INSERT INTO score_spans(board, period, span, players)
  SELECT board, period, FLOOR(score / 10000.0)::bigint, COUNT(*) FROM scores GROUP BY 1, 2, 3;
)sql";

constexpr const char* SQLITE_FILL = R"sql(
BEGIN;
WITH RECURSIVE n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n WHERE g < 1000000)
INSERT INTO accounts(player_id, created_ms, last_login_ms, display_name) SELECT 'b' || g, 0, 0, 'Goat ' || g FROM n;
WITH RECURSIVE n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n WHERE g < 1000000)
INSERT INTO scores(board, period, player_id, score, reached_us)
  SELECT 'Season 1', 0, 'b' || g, 10000 + CAST(u * u * 290000 AS INTEGER), g
  FROM (SELECT g, ((g * 2654435761) % 4294967296) / 4294967296.0 AS u FROM n);
INSERT INTO score_buckets(board, period, bucket, players)
  SELECT board, period, score / 100, COUNT(*) FROM scores GROUP BY 1, 2, 3;
INSERT INTO score_counts(board, period, score, players)
  SELECT board, period, score, COUNT(*) FROM scores GROUP BY 1, 2, 3;
INSERT INTO score_spans(board, period, span, players)
  SELECT board, period, score / 10000, COUNT(*) FROM scores GROUP BY 1, 2, 3;
COMMIT;
ANALYZE;
)sql";

void RunPostgres(const std::string& url, const char* sql) {
  std::unique_ptr<PGconn, void (*)(PGconn*)> db(PQconnectdb(url.c_str()), &PQfinish);
  PGresult* result = PQexec(db.get(), sql);
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  PQclear(result);
  if (!ok) throw std::runtime_error(std::string("filling the board: ") + PQerrorMessage(db.get()));
}

void RunSqlite(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("filling the board: " + message);
}

struct Board {
  std::unique_ptr<hopscape::testing::TempDir> Folder;
  std::unique_ptr<Store> Engine;
  std::string Problem;  // why the board could not be made
};

Board MakeBoard(int engine) {
  Board board;
  try {
    if (engine == 0) {
      board.Folder = std::make_unique<hopscape::testing::TempDir>();
      const std::string path = (board.Folder->Path() / "board.db").string();
      board.Engine = std::make_unique<SqliteStore>(path);
      RunSqlite(path, SQLITE_FILL);
    } else {
      const std::string url = testing::PostgresCluster::Shared().NewDatabase();
      board.Engine = std::make_unique<PostgresStore>(url);
      RunPostgres(url, POSTGRES_FILL);
      RunPostgres(url, "VACUUM ANALYZE");  // the visibility map lets rank counts read the index alone
    }
    // The bulk rows must be what the engine itself would have written.
    if (board.Engine->BoardSize(BOARD) != PLAYERS) throw std::runtime_error("bucket counts do not add up");
    const auto last = board.Engine->Top(BOARD, PLAYERS - 1, 5);
    if (last.size() != 1 || board.Engine->EntryOf(BOARD, last[0].PlayerId)->Position != PLAYERS - 1) {
      throw std::runtime_error("the last page and the last rank disagree");
    }
  } catch (const std::exception& error) {
    board.Problem = error.what();
  }
  return board;
}

Board& BoardOf(int engine) {
  static Board boards[2] = {};
  static bool made[2] = {false, false};
  if (!made[engine]) {
    boards[engine] = MakeBoard(engine);
    made[engine] = true;
  }
  return boards[engine];
}

const char* EngineLabel(int engine) { return engine == 0 ? "sqlite" : "postgresql"; }

void BM_LeaderboardPage(benchmark::State& state) {
  const int engine = static_cast<int>(state.range(0));
  Board& board = BoardOf(engine);
  if (!board.Engine) return state.SkipWithError(board.Problem.c_str());
  const std::int64_t start = state.range(1);
  for (auto _ : state) {
    auto page = board.Engine->Top(BOARD, start, 100);
    benchmark::DoNotOptimize(page);
  }
  state.SetLabel(EngineLabel(engine));
}
BENCHMARK(BM_LeaderboardPage)
    ->ArgsProduct({{0, 1}, {0, PLAYERS / 2, PLAYERS - 100}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LeaderboardAroundPlayer(benchmark::State& state) {
  const int engine = static_cast<int>(state.range(0));
  Board& board = BoardOf(engine);
  if (!board.Engine) return state.SkipWithError(board.Problem.c_str());
  std::uint64_t next = 1;
  for (auto _ : state) {
    // Players from all over the board, the same sequence on both engines.
    next = (next * 48271) % 2147483647;
    const std::string player = "b" + std::to_string(next % PLAYERS + 1);
    const auto entry = board.Engine->EntryOf(BOARD, player);
    auto page = board.Engine->Top(BOARD, std::max<std::int64_t>(0, entry->Position - 5), 11);
    benchmark::DoNotOptimize(page);
  }
  state.SetLabel(EngineLabel(engine));
}
BENCHMARK(BM_LeaderboardAroundPlayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hopscape::server
