#pragma once
// PostgresStore: the engine for more than one machine. Any number of server processes share one
// database; each keeps only a pool of connections, so nothing lives in a process that the others
// would have to know.
//
// Concurrency is the database's: round ends run in READ COMMITTED transactions that lock the rows
// they change (the round, the player's progress, the standing score), so two ends of one round
// take turns; round starts and ends commit without waiting for the disk and are answered once a
// log flush shared by those of that moment has made them durable (PostgresLogFlusher); logins
// insert the contested identity with ON CONFLICT, so many first logins of one id make one account.
// A transaction the database aborts as a deadlock or a serialization failure runs again.
//
// Leaderboard ranks are exact and cheap at a million players: a covering index in rank order and,
// per board, counts of players per 10 s score span, per 100 ms bucket and per exact score, all
// kept in the same transaction as the scores. A rank is the sum of the spans above, of the
// buckets above inside its span, of the higher scores inside its bucket, plus the players who
// reached its very score earlier: at most about 30 + 100 + 100 count rows and one short index
// range, wherever the player stands. A page finds the score that holds its first position the
// same way and starts its index scan there. Nothing walks a crowded range player by player, so
// the bottom of the board, where most short rounds end, is as quick as the top.

#include <memory>
#include <string>
#include <vector>

#include "store/ConnectionPool.h"
#include "store/Store.h"

namespace hopscape::server {

class PostgresConnection;
class PostgresLogFlusher;

class PostgresStore final : public Store {
 public:
  /// Widths of the rank counts' score ranges, milliseconds of score: a span holds 100 buckets.
  static constexpr std::int64_t BUCKET_MS = 100;
  static constexpr std::int64_t SPAN_MS = 10'000;

  /// Connects to `url` (postgresql://... or postgres://...), brings the schema up to date and
  /// keeps up to `connections` connections. Throws StoreError when the database is unreachable.
  explicit PostgresStore(const std::string& url, int connections = 16);
  ~PostgresStore() override;

  std::string EngineName() const override { return "postgresql"; }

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
  ConnectionPool<PostgresConnection>::Lease Acquire();
  /// Runs `work` on a pooled connection, again (a few times) when the database aborted it as a
  /// deadlock or serialization failure.
  template <typename Work>
  auto Retrying(Work&& work);

  ConnectionPool<PostgresConnection> _pool;
  std::unique_ptr<PostgresLogFlusher> _flusher;
};

}  // namespace hopscape::server
