// The shared log flush that answers PostgreSQL round ends: after it, a commit made without
// waiting for the disk is on disk; a database it cannot reach is an error, never a silent pass.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "store/postgres/PostgresConnection.h"
#include "store/postgres/PostgresLogFlusher.h"
#include "store/postgres/PostgresStore.h"
#include "support/PostgresCluster.h"

namespace hopscape::server {
namespace {

using testing::PostgresCluster;

std::string NewDatabase() {
  try {
    return PostgresCluster::Shared().NewDatabase();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
    return "";
  }
}

// Commits a row without waiting for the disk; answers where the log ends after that commit.
std::string CommitWithoutWaiting(PostgresConnection& db) {
  PgTransaction tx(db, "BEGIN; SET LOCAL synchronous_commit = off");
  db.Run("INSERT INTO marks(at) VALUES(clock_timestamp())");
  tx.Commit();
  return db.Run("SELECT pg_current_wal_insert_lsn()::text").Text(0, 0);
}

bool FlushedUpTo(PostgresConnection& db, const std::string& lsn) {
  return db.Run("SELECT pg_current_wal_flush_lsn() >= $1::pg_lsn", {lsn}).Bool(0, 0);
}

TEST(PostgresLogFlusherTest, AfterTheWaitEveryEarlierCommitOfEverySessionIsFlushed) {
  const std::string url = NewDatabase();
  ASSERT_FALSE(url.empty());
  const PostgresStore tables(url, 1);
  PostgresConnection setup(url);
  setup.Exec("CREATE TABLE marks(at TIMESTAMPTZ NOT NULL)");
  PostgresLogFlusher flusher(url);

  constexpr int SESSIONS = 8;
  std::vector<std::unique_ptr<PostgresConnection>> sessions;
  for (int i = 0; i < SESSIONS; ++i) sessions.push_back(std::make_unique<PostgresConnection>(url));
  for (int round = 0; round < 3; ++round) {
    std::vector<std::string> ends(SESSIONS);
    std::vector<std::thread> callers;
    for (int i = 0; i < SESSIONS; ++i) {
      callers.emplace_back([&, i] {
        ends[i] = CommitWithoutWaiting(*sessions[i]);
        flusher.WaitUntilDurable();
        // Read at once: the database's own background flush comes a fifth of a second later.
        EXPECT_TRUE(FlushedUpTo(*sessions[i], ends[i])) << "session " << i << ", round " << round;
      });
    }
    for (std::thread& caller : callers) caller.join();
  }
}

TEST(PostgresLogFlusherTest, ADatabaseItCannotReachFailsTheWait) {
  const std::string url = NewDatabase();
  ASSERT_FALSE(url.empty());
  PostgresLogFlusher flusher(url.substr(0, url.find('?')) + "?host=/nonexistent-socket-folder");
  EXPECT_THROW(flusher.WaitUntilDurable(), StoreError);
}

}  // namespace
}  // namespace hopscape::server
