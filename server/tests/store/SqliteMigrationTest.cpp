// A SQLite file written before the rank counts had more than one width: opening it adds the
// missing counts from its scores, so its board keeps every rank and page, and keeps them right
// while players go on posting.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "store/sqlite/SqliteSchema.h"
#include "store/sqlite/SqliteStore.h"
#include "support/StoreFactories.h"

namespace hopscape::server::testing {
namespace {

struct Standing {
  std::int32_t ScoreMs;
  std::int64_t ReachedUs;
  std::string PlayerId;
};

void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

void ExpectBoard(Store& store, const BoardKey& board, std::vector<Standing> standings) {
  std::sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) {
    if (a.ScoreMs != b.ScoreMs) return a.ScoreMs > b.ScoreMs;
    return std::tie(a.ReachedUs, a.PlayerId) < std::tie(b.ReachedUs, b.PlayerId);
  });
  ASSERT_EQ(store.BoardSize(board), static_cast<std::int64_t>(standings.size()));
  for (std::size_t i = 0; i < standings.size(); ++i) {
    const auto entry = store.EntryOf(board, standings[i].PlayerId);
    ASSERT_TRUE(entry) << standings[i].PlayerId;
    EXPECT_EQ(entry->Position, static_cast<std::int64_t>(i)) << standings[i].PlayerId;
  }
  for (std::size_t start = 0; start < standings.size(); start += 3) {
    const auto page = store.Top(board, static_cast<std::int64_t>(start), 4);
    ASSERT_EQ(page.size(), std::min<std::size_t>(4, standings.size() - start)) << "start " << start;
    for (std::size_t k = 0; k < page.size(); ++k) EXPECT_EQ(page[k].PlayerId, standings[start + k].PlayerId);
  }
}

TEST(SqliteMigrationTest, AnOlderFileKeepsItsBoardAndGoesOnRankingRight) {
  TempFolder folder;
  const std::string path = (folder.Path() / "game.sqlite").string();
  const BoardKey board{"Season 1", 0};
  // Scores across span and bucket edges, ties on score and on reach time; the older file counted
  // players per 100 ms bucket only, and did not number its schema.
  std::vector<Standing> standings;
  const std::vector<std::int32_t> scores = {9999, 10000, 10000, 10099, 10100, 19999, 25000, 25000, 25000, 99, 0};
  std::string sql = std::string(SQLITE_MIGRATIONS[0]) + "BEGIN;";
  for (std::size_t i = 0; i < scores.size(); ++i) {
    standings.push_back({scores[i], static_cast<std::int64_t>(i % 3), "p" + std::to_string(i)});
    sql += "INSERT INTO scores VALUES('Season 1', 0, 'p" + std::to_string(i) + "', " + std::to_string(scores[i]) + ", " +
           std::to_string(i % 3) + ");";
  }
  sql += "INSERT INTO score_buckets SELECT board, period, score / 100, COUNT(*) FROM scores GROUP BY 1, 2, 3; COMMIT;";
  RunSql(path, sql);

  {
    SqliteStore store(path, 2);
    ExpectBoard(store, board, standings);
    // Climbs within a bucket, across buckets and across spans, and a newcomer.
    const std::vector<std::pair<std::size_t, std::int32_t>> climbs = {{10, 50}, {9, 10050}, {0, 25000}, {3, 19999}};
    store.RunRoundEnd([&](RoundEndTransaction& tx) {
      for (const auto& [who, score] : climbs) {
        ASSERT_TRUE(tx.PostScore({board, standings[who].PlayerId, score, 100}));
        standings[who].ScoreMs = score;
        standings[who].ReachedUs = 100;
      }
      ASSERT_TRUE(tx.PostScore({board, "newcomer", 10000, 5}));
    });
    standings.push_back({10000, 5, "newcomer"});
    ExpectBoard(store, board, standings);
  }
  // Opened again, the file is not migrated twice.
  SqliteStore reopened(path, 2);
  ExpectBoard(reopened, board, standings);
}

TEST(SqliteMigrationTest, AFileFromANewerServerIsRefused) {
  TempFolder folder;
  const std::string path = (folder.Path() / "game.sqlite").string();
  RunSql(path, "PRAGMA user_version = " + std::to_string(SQLITE_MIGRATIONS.size() + 1));
  EXPECT_THROW(SqliteStore(path, 1), StoreError);
}

}  // namespace
}  // namespace hopscape::server::testing
