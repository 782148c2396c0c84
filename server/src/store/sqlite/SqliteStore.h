#pragma once
// SqliteStore: the embedded engine. One database file in WAL mode; a small pool of connections
// so request threads read at once, and one writer thread that commits the queued writes together
// (SqliteWriter).
//
// Leaderboard ranks are exact and cheap at a million players: the scores table has a covering
// index in rank order, and a per-board count of players per 100 ms score bucket, kept in the same
// transaction as the scores, tells how many stand above a bucket without walking them.
//
// Analytics records go to a database file of their own ("<name>.analytics.sqlite"), so an
// analytics batch never waits for, or holds up, the game's writes.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "store/Store.h"
#include "store/sqlite/SqlitePool.h"
#include "store/sqlite/SqliteCheckpointer.h"
#include "store/sqlite/SqliteWriter.h"

namespace hopscape::server {

class SqliteStore final : public Store {
 public:
  /// Widths of the rank counts, milliseconds of score: a bucket, and a span of 100 buckets.
  static constexpr std::int64_t BUCKET_MS = 100;
  static constexpr std::int64_t SPAN_MS = 10'000;

  /// Opens (or creates) the database at `path` with up to `connections` connections, and the
  /// analytics database beside it (AnalyticsPath).
  explicit SqliteStore(const std::string& path, int connections = 16);
  ~SqliteStore() override;

  std::string EngineName() const override { return "sqlite"; }
  /// The analytics file of the database at `path`: "x.sqlite" -> "x.analytics.sqlite".
  static std::string AnalyticsPath(const std::string& path);

  std::optional<LoginOutcome> Login(const Identity& identity, bool create, const std::string& newPlayerId,
                                    const std::string& newCustomId, std::int64_t nowMs) override;
  std::optional<Account> GetAccount(const std::string& playerId) override;
  LinkOutcome Link(const std::string& playerId, const Identity& identity, bool force) override;
  void SetDisplayName(const std::string& playerId, const std::string& name) override;

  void SetUserData(const std::string& playerId, const std::map<std::string, UserDataEntry>& entries) override;
  std::map<std::string, UserDataEntry> GetUserData(const std::string& playerId) override;
  Progress GetProgress(const std::string& playerId) override;
  void SetEquippedSkin(const std::string& playerId, const std::string& skinItemId) override;
  std::map<std::string, std::int32_t> GetStatistics(const std::string& playerId, std::int64_t currentDay) override;

  void InsertRound(const RoundRecord& round) override;
  std::optional<RoundRecord> GetRound(const std::string& roundId) override;
  void RunRoundEnd(const std::function<void(RoundEndTransaction&)>& work) override;

  std::vector<BoardEntry> Top(const BoardKey& board, std::int64_t start, int max) override;
  std::optional<BoardEntry> EntryOf(const BoardKey& board, const std::string& playerId) override;
  std::int64_t BoardSize(const BoardKey& board) override;

  int AddAnalytics(const std::vector<AnalyticsRecord>& records) override;
  std::int64_t AnalyticsCount() override;

 private:
  class Transaction;
  SqlitePool::Lease Acquire();

  std::unique_ptr<SqlitePool> _game;  // readers
  SqliteWriter _writer;
  SqliteCheckpointer _checkpointer;  // the game file's log, copied back beside the writer
  std::unique_ptr<SqlitePool> _analytics;
  std::mutex _analyticsTurn;  // one analytics writer at a time
};

}  // namespace hopscape::server
