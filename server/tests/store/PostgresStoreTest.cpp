// What only the PostgreSQL engine has: several servers starting on one database, a database that
// cannot be reached, and the test cluster's own start.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <thread>

#include "store/postgres/PostgresSchema.h"
#include "store/postgres/PostgresStore.h"
#include "support/PostgresCluster.h"

namespace hopscape::server {
namespace {

using testing::PostgresCluster;

std::int64_t CountOf(const std::string& url, const char* sql) {
  std::unique_ptr<PGconn, void (*)(PGconn*)> db(PQconnectdb(url.c_str()), &PQfinish);
  PGresult* result = PQexec(db.get(), sql);
  EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQerrorMessage(db.get());
  const std::int64_t count = PQntuples(result) == 1 ? std::stoll(PQgetvalue(result, 0, 0)) : -1;
  PQclear(result);
  return count;
}

TEST(PostgresStoreTest, ServersStartingAtOnceOnAFreshDatabaseApplyEachMigrationOnce) {
  std::string url;
  try {
    url = PostgresCluster::Shared().NewDatabase();
  } catch (const std::exception& error) {
    FAIL() << error.what();
  }
  constexpr int SERVERS = 6;
  std::atomic<int> failures{0};
  std::vector<std::unique_ptr<PostgresStore>> stores(SERVERS);
  std::vector<std::thread> threads;
  for (int i = 0; i < SERVERS; ++i) {
    threads.emplace_back([&, i] {
      try {
        stores[i] = std::make_unique<PostgresStore>(url, 2);
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
        ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  ASSERT_EQ(failures, 0);
  EXPECT_EQ(CountOf(url, "SELECT COUNT(*) FROM schema_migrations"),
            static_cast<std::int64_t>(POSTGRES_MIGRATIONS.size()));
  stores[0]->Login({IdentityKind::CustomId, "", "first"}, true, "A", "", 1);
  EXPECT_EQ(stores[SERVERS - 1]->GetAccount("A")->CustomId, "first");
}

TEST(PostgresStoreTest, ADatabaseOfAnOlderServerIsBroughtUpToDateWithItsBoards) {
  std::string url;
  try {
    url = PostgresCluster::Shared().NewDatabase();
  } catch (const std::exception& error) {
    FAIL() << error.what();
  }
  {
    // What a server of the first schema left behind: three players in two buckets.
    std::unique_ptr<PGconn, void (*)(PGconn*)> db(PQconnectdb(url.c_str()), &PQfinish);
    const std::string older =
        std::string("BEGIN;") +
        "CREATE TABLE schema_migrations(version INTEGER PRIMARY KEY, applied_ms BIGINT NOT NULL);" +
        POSTGRES_MIGRATIONS[0] +
        "INSERT INTO schema_migrations VALUES(1, 0);"
        "INSERT INTO scores VALUES('S', 0, 'a', 5050, 1), ('S', 0, 'b', 5050, 2), ('S', 0, 'c', 700, 3);"
        "INSERT INTO score_buckets VALUES('S', 0, 50, 2), ('S', 0, 7, 1);"
        "COMMIT;";
    PGresult* result = PQexec(db.get(), older.c_str());
    ASSERT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(db.get());
    PQclear(result);
  }
  PostgresStore store(url, 2);
  const BoardKey board{"S", 0};
  store.RunRoundEnd([&](RoundEndTransaction& tx) { tx.PostScore({board, "d", 5070, 4}); });
  const std::vector<std::pair<std::string, std::int64_t>> ranks = {{"d", 0}, {"a", 1}, {"b", 2}, {"c", 3}};
  for (const auto& [player, position] : ranks) EXPECT_EQ(store.EntryOf(board, player)->Position, position) << player;
  const auto page = store.Top(board, 2, 10);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].PlayerId, "b");
  EXPECT_EQ(page[1].PlayerId, "c");
}

TEST(PostgresStoreTest, AnUnreachableDatabaseIsAClearErrorWithoutThePassword) {
  try {
    PostgresStore store("postgresql://goat:hunter2@/hopscape?host=/nonexistent-socket-folder");
    FAIL() << "connected to nothing";
  } catch (const StoreError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("cannot connect"), std::string::npos) << message;
    EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
  }
}

TEST(PostgresClusterTest, AMissingInstallationIsNamedNotSkipped) {
  try {
    PostgresCluster cluster("/nonexistent-postgresql-root");
    FAIL() << "started a cluster from nothing";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("PostgreSQL is not installed"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace hopscape::server
