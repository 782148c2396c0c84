#pragma once
// Store: everything the server keeps, behind one interface so that engines on different databases
// are interchangeable. The API layer holds no state of its own between requests: whatever several
// server processes must agree on lives here.
//
// Every method is safe to call from any request thread at the same time. Engines use prepared
// statements only. A method that finds the database unusable throws StoreError; the API answers
// that as an internal error and nothing half-done stays behind.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/StoreTypes.h"

namespace hopscape::server {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The writes of one round end, made inside one transaction (Store::RunRoundEnd). Reads see the
/// transaction's own writes; rows read "for update" stay locked until it ends, so two ends of the
/// same round, or of two rounds of one player, run one after the other.
class RoundEndTransaction {
 public:
  virtual ~RoundEndTransaction() = default;

  /// The round, locked; none when no round has this id.
  virtual std::optional<RoundRecord> RoundForUpdate(const std::string& roundId) = 0;
  /// The player's progress, locked (defaults for a player without any).
  virtual Progress ProgressForUpdate(const std::string& playerId) = 0;
  /// Claims the award `key` of `day` for the player: true when this claim is the first, false
  /// when it was claimed before (so it is not paid twice).
  virtual bool ClaimAward(const std::string& playerId, std::int64_t day, const std::string& key) = 0;
  /// Whether the award `key` of `day` was claimed before (by this transaction or an earlier one).
  virtual bool HasAward(const std::string& playerId, std::int64_t day, const std::string& key) = 0;
  /// The player's standing score on the board's period; none before the first.
  virtual std::optional<BoardScore> BestScore(const BoardKey& board, const std::string& playerId) = 0;
  /// Posts a score: it replaces the player's standing score of that period only when it is
  /// higher. Returns whether it did. Keeps the engine's rank index in step.
  virtual bool PostScore(const BoardScore& score) = 0;
  /// Sets a statistic of the player. `period` is the board period the value belongs to ("Daily"
  /// values are read back only on their own day); 0 for values that do not expire.
  virtual void SetStatistic(const std::string& playerId, const std::string& name, std::int64_t period,
                            std::int32_t value) = 0;
  virtual void SetProgress(const std::string& playerId, const Progress& progress) = 0;
  /// Marks the round ended with what the accepted end carried and the answer given to it.
  virtual void MarkRoundEnded(const std::string& roundId, const std::string& requestKey,
                              const std::string& answer) = 0;
};

class Store {
 public:
  virtual ~Store() = default;

  /// Short name of the engine for logs ("sqlite").
  virtual std::string EngineName() const = 0;

  // ---- accounts -------------------------------------------------------------------------------

  /// Logs in by identity. When no account holds it and `create` is set, makes an account with id
  /// `newPlayerId` (a custom id login takes the identity as its custom id; any other kind gets
  /// `newCustomId`). Many logins with one new identity at once make exactly one account. None when
  /// no account holds the identity and `create` is false. Records the login time.
  virtual std::optional<LoginOutcome> Login(const Identity& identity, bool create, const std::string& newPlayerId,
                                            const std::string& newCustomId, std::int64_t nowMs) = 0;
  /// The account, or none.
  virtual std::optional<Account> GetAccount(const std::string& playerId) = 0;
  /// Links `identity` to the account. When another account holds it: moves it with `force`,
  /// otherwise answers ClaimedByOther and changes nothing. An identity of the same kind (and
  /// provider) that the account held before is released. Custom ids move the same way; the
  /// account that loses its custom id can then only be reached through its other identities.
  virtual LinkOutcome Link(const std::string& playerId, const Identity& identity, bool force) = 0;
  virtual void SetDisplayName(const std::string& playerId, const std::string& name) = 0;

  // ---- player data ----------------------------------------------------------------------------

  /// Sets the given user-data entries (others stay as they were).
  virtual void SetUserData(const std::string& playerId, const std::map<std::string, UserDataEntry>& entries) = 0;
  virtual std::map<std::string, UserDataEntry> GetUserData(const std::string& playerId) = 0;
  virtual Progress GetProgress(const std::string& playerId) = 0;
  virtual void SetEquippedSkin(const std::string& playerId, const std::string& skinItemId) = 0;
  /// The player's statistics: those that do not expire and those of `currentDay`.
  virtual std::map<std::string, std::int32_t> GetStatistics(const std::string& playerId, std::int64_t currentDay) = 0;

  // ---- rounds ---------------------------------------------------------------------------------

  virtual void InsertRound(const RoundRecord& round) = 0;
  /// The round, or none (read only; for tests and checks).
  virtual std::optional<RoundRecord> GetRound(const std::string& roundId) = 0;
  /// Runs `work` in one transaction and commits it when `work` returns; an exception rolls it
  /// back and propagates. The engine may run `work` again after a conflict with a concurrent
  /// transaction, so `work` must only act through the transaction.
  virtual void RunRoundEnd(const std::function<void(RoundEndTransaction&)>& work) = 0;

  // ---- leaderboards ---------------------------------------------------------------------------

  /// Entries from 0-based position `start`, at most `max`, best first; ties by who reached the
  /// score first. Positions are exact.
  virtual std::vector<BoardEntry> Top(const BoardKey& board, std::int64_t start, int max) = 0;
  /// The player's entry with its exact position; none when the player has no score there.
  virtual std::optional<BoardEntry> EntryOf(const BoardKey& board, const std::string& playerId) = 0;
  /// Players on the board's period.
  virtual std::int64_t BoardSize(const BoardKey& board) = 0;

  // ---- analytics ------------------------------------------------------------------------------

  /// Stores the records whose event id is new; returns how many were new.
  virtual int AddAnalytics(const std::vector<AnalyticsRecord>& records) = 0;
  virtual std::int64_t AnalyticsCount() = 0;
};

}  // namespace hopscape::server
