/*
 * Keeps accounts, player data, rounds, leaderboards and analytics in PostgreSQL, with connections
 * leased from a pool. Writes that can collide run inside Retrying, which starts the whole
 * transaction again after a deadlock or serialization failure. Round starts and ends commit
 * without waiting for the disk, give their connection back, and only then wait on the shared log
 * flusher. Posting a score also moves the player between three tables of counts (spans, buckets,
 * exact scores) in the same transaction, and the leaderboard reads rely on those counts matching
 * the scores table.
 */
#include "store/postgres/PostgresStore.h"

#include <algorithm>
#include <utility>

#include "store/postgres/PostgresConnection.h"
#include "store/postgres/PostgresLogFlusher.h"
#include "store/postgres/PostgresSchema.h"

namespace hopscape::server {

// The rank statements below spell the range widths out, so that every value bound to them is a
// parameter of one type.
static_assert(PostgresStore::BUCKET_MS == 100 && PostgresStore::SPAN_MS == 10'000,
              "update the rank statements with the widths");

namespace {

// Deadlocks and serialization failures are rare and short: a few runs settle them.
constexpr int MAX_RUNS = 8;
// Of many first logins of one identity, all but one find it taken and look again; one more look
// always finds it.
constexpr int MAX_LOGIN_LOOKS = 3;
// Key of the lock under which one server at a time brings the schema up to date.
constexpr const char* SCHEMA_LOCK = "SELECT pg_advisory_xact_lock(7271531937744461)";

// Floor division, so the range of a score starts below it whatever its sign.
std::int64_t RangeOf(std::int64_t scoreMs, std::int64_t width) {
  // For width 100, 12345 gives 123, -1 and -100 give -1, and -101 gives -2; plain division would
  // put -1 into range 0. EntryOf computes the same ranges in SQL with FLOOR, so the two must agree
  // or ranks drift from the counts.
  return scoreMs >= 0 ? scoreMs / width : -((-scoreMs + width - 1) / width);
}

// The enumerator's number is what the identities table stores (CustomId 0, Device 1, Google 2,
// Social 3), so reordering the enum would change the meaning of existing rows.
std::int64_t KindOf(const Identity& identity) { return static_cast<std::int64_t>(identity.Kind); }

void MigrateSchema(PostgresConnection& db) {
  PgTransaction tx(db);
  // Held until the transaction ends. A second server waits here, and its read of the version below
  // then sees what the first one committed.
  db.Exec(SCHEMA_LOCK);
  db.Exec("CREATE TABLE IF NOT EXISTS schema_migrations(version INTEGER PRIMARY KEY, applied_ms BIGINT NOT NULL)");
  const std::int64_t applied = db.Run("SELECT COALESCE(MAX(version), 0) FROM schema_migrations").Int(0, 0);
  // Versions count from 1 and the array from 0: with version 2 applied, the loop starts at index
  // 2, the third migration, and records it as 3. An empty table reads as 0 and runs them all.
  for (std::size_t i = static_cast<std::size_t>(applied); i < POSTGRES_MIGRATIONS.size(); ++i) {
    // Exec is needed because a migration holds several statements, which a prepared statement
    // cannot. Tables and version rows share one transaction, so a failure leaves neither behind.
    db.Exec(POSTGRES_MIGRATIONS[i]);
    db.Run(
        "INSERT INTO schema_migrations(version, applied_ms) "
        "VALUES($1, (EXTRACT(EPOCH FROM clock_timestamp()) * 1000)::bigint)",
        {static_cast<std::int64_t>(i + 1)});
  }
  tx.Commit();
}

std::optional<std::string> FindOwner(PostgresConnection& db, const Identity& identity) {
  // Takes no lock, so the answer may be outdated by the time the caller acts on it; ClaimIdentity
  // is what settles who gets a free identity.
  auto found = db.Run("SELECT player_id FROM identities WHERE kind = $1 AND provider = $2 AND external_id = $3",
                      {KindOf(identity), identity.Provider, identity.ExternalId});
  if (found.Empty()) return std::nullopt;
  return found.Text(0, 0);
}

/// Inserts the identity unless some account holds it; whether it did.
bool ClaimIdentity(PostgresConnection& db, const Identity& identity, const std::string& playerId) {
  // The primary key decides. If another transaction has inserted the same identity but not
  // committed, this waits for it: a commit there gives zero rows here, a rollback lets this insert
  // through.
  return db.Run(
               "INSERT INTO identities(kind, provider, external_id, player_id) VALUES($1, $2, $3, $4) "
               "ON CONFLICT DO NOTHING",
               {KindOf(identity), identity.Provider, identity.ExternalId, playerId})
             .Affected() == 1;
}

// Runs two statements, so it needs a surrounding transaction with one snapshot if the account and
// its identities must match exactly.
std::optional<Account> ReadAccount(PostgresConnection& db, const std::string& playerId) {
  auto read = db.Run("SELECT created_ms, last_login_ms, display_name FROM accounts WHERE player_id = $1", {playerId});
  if (read.Empty()) return std::nullopt;
  Account account;
  account.PlayerId = playerId;
  account.CreatedMs = read.Int(0, 0);
  account.LastLoginMs = read.Int(0, 1);
  // A name never set stays nullopt, which is distinct from an empty name.
  if (!read.IsNull(0, 2)) account.DisplayName = read.Text(0, 2);
  auto links = db.Run("SELECT kind, provider, external_id FROM identities WHERE player_id = $1 ORDER BY kind, provider",
                      {playerId});
  for (int row = 0; row < links.Rows(); ++row) {
    const auto kind = static_cast<IdentityKind>(links.Int(row, 0));
    // The custom id has its own field and is kept out of Links; the other kinds keep the query's
    // order by kind and provider.
    if (kind == IdentityKind::CustomId) {
      account.CustomId = links.Text(row, 2);
    } else {
      account.Links.push_back({kind, links.Text(row, 1), links.Text(row, 2)});
    }
  }
  return account;
}

Progress ProgressOf(const PgResult& read) {
  Progress progress;
  // Without a row the defaults of Progress stand: level 1, no experience, no high score, the
  // classic skin.
  if (!read.Empty()) {
    progress.Level = static_cast<std::int32_t>(read.Int(0, 0));
    progress.Xp = static_cast<std::int32_t>(read.Int(0, 1));
    progress.HighScoreMs = static_cast<std::int32_t>(read.Int(0, 2));
    progress.EquippedSkin = read.Text(0, 3);
  }
  return progress;
}

Progress ReadProgress(PostgresConnection& db, const std::string& playerId) {
  return ProgressOf(
      db.Run("SELECT level, xp, high_score_ms, equipped_skin FROM progress WHERE player_id = $1", {playerId}));
}

void WriteProgress(PostgresConnection& db, const std::string& playerId, const Progress& progress) {
  // Replaces the whole row. A caller that computed the values from an earlier read must have
  // locked the row, as ProgressForUpdate does, or a change made in between is overwritten.
  db.Run(
      "INSERT INTO progress(player_id, level, xp, high_score_ms, equipped_skin) VALUES($1, $2, $3, $4, $5) "
      "ON CONFLICT(player_id) DO UPDATE SET level = excluded.level, xp = excluded.xp, "
      "high_score_ms = excluded.high_score_ms, equipped_skin = excluded.equipped_skin",
      {playerId, progress.Level, progress.Xp, progress.HighScoreMs, progress.EquippedSkin});
}

std::optional<RoundRecord> RoundOf(const std::string& roundId, const PgResult& read) {
  if (read.Empty()) return std::nullopt;
  // Fields are filled by position, so both SELECTs that feed this must keep the order player,
  // start, ended, end key, end answer.
  return RoundRecord{roundId, read.Text(0, 0), read.Int(0, 1), read.Bool(0, 2), read.Text(0, 3), read.Text(0, 4)};
}

std::optional<BoardScore> ScoreOf(const BoardKey& board, const std::string& playerId, const PgResult& read) {
  if (read.Empty()) return std::nullopt;
  return BoardScore{board, playerId, static_cast<std::int32_t>(read.Int(0, 0)), read.Int(0, 1)};
}

// Moves one player between the count rows of each width: out of the ranges of `from` (none for a
// new score) and into those of `to`. Rows are locked spans first, then buckets, then scores, each
// lowest first (a higher score never has a lower range), the same order in every transaction.
void MoveCounts(PostgresConnection& db, const BoardKey& board, std::optional<std::int32_t> from, std::int32_t to) {
  // Adds delta to one count row and creates the row if it is the first player there. A row that
  // falls to zero stays in the table, which is why Top filters on players > 0.
  const auto add = [&](const char* sql, std::int64_t key, std::int64_t delta) {
    db.Run(sql, {board.Statistic, board.Period, key, delta});
  };
  const auto move = [&](const char* sql, std::int64_t width) {
    const std::int64_t target = RangeOf(to, width);
    // Skips the widths whose range does not change. Going from 12345 to 12399 stays in span 1 and
    // bucket 123, so only the exact scores move; going to 12400 also moves a player from bucket
    // 123 to 124.
    if (from && RangeOf(*from, width) == target) return;
    // The old range is taken first because PostScore only ever raises a score, so this keeps the
    // lowest-first locking order. Swapping the two calls could make transactions deadlock.
    if (from) add(sql, RangeOf(*from, width), -1);
    add(sql, target, 1);
  };
  move(
      "INSERT INTO score_spans(board, period, span, players) VALUES($1, $2, $3, $4) "
      "ON CONFLICT(board, period, span) DO UPDATE SET players = score_spans.players + excluded.players",
      PostgresStore::SPAN_MS);
  move(
      "INSERT INTO score_buckets(board, period, bucket, players) VALUES($1, $2, $3, $4) "
      "ON CONFLICT(board, period, bucket) DO UPDATE SET players = score_buckets.players + excluded.players",
      PostgresStore::BUCKET_MS);
  // Width 1 makes each exact score its own range.
  move(
      "INSERT INTO score_counts(board, period, score, players) VALUES($1, $2, $3, $4) "
      "ON CONFLICT(board, period, score) DO UPDATE SET players = score_counts.players + excluded.players",
      1);
}

std::unique_ptr<PostgresConnection> OpenMigrated(const std::string& url) {
  // Migrates before the connection is handed on, so the tables exist by the time the pool is built
  // around it.
  auto first = std::make_unique<PostgresConnection>(url);
  MigrateSchema(*first);
  return first;
}

}  // namespace

// Only the first connection brings the schema up to date; the factory passed beside it just
// connects. It holds its own copy of the url because it outlives this call's argument.
PostgresStore::PostgresStore(const std::string& url, int connections)
    : _pool(connections, OpenMigrated(url), [url] { return std::make_unique<PostgresConnection>(url); }),
      _flusher(std::make_unique<PostgresLogFlusher>(url)) {}

// Defined here, where the flusher's type is complete, because deleting it through its unique_ptr
// needs that.
PostgresStore::~PostgresStore() = default;

ConnectionPool<PostgresConnection>::Lease PostgresStore::Acquire() { return _pool.Acquire(); }

template <typename Work>
auto PostgresStore::Retrying(Work&& work) {
  // Runs work from its beginning up to MAX_RUNS times, and the last failure goes to the caller.
  // The transaction inside work rolls back as the exception leaves it, and each run leases a
  // connection anew. Work must therefore keep its partial results in its own locals, or a second
  // run would add to those of the first.
  for (int run = 1;; ++run) {
    auto db = Acquire();
    try {
      return work(*db);
    } catch (const PostgresError& error) {
      if (!error.Retryable() || run >= MAX_RUNS) throw;
    }
  }
}

// ---- accounts ------------------------------------------------------------------------------------

std::optional<LoginOutcome> PostgresStore::Login(const Identity& identity, bool create, const std::string& newPlayerId,
                                                 const std::string& newCustomId, std::int64_t nowMs) {
  return Retrying([&](PostgresConnection& db) -> std::optional<LoginOutcome> {
    // A lost claim continues the loop, which destroys the transaction and so rolls it back. The
    // next look starts a new one and can see the winner's committed row.
    for (int look = 0; look < MAX_LOGIN_LOOKS; ++look) {
      PgTransaction tx(db);
      LoginOutcome outcome;
      std::optional<std::string> owner = FindOwner(db, identity);
      if (!owner) {
        // Leaving without a commit rolls back a transaction that has only read.
        if (!create) return std::nullopt;
        // The identity asked for is the contested row: of many first logins at once exactly one
        // inserts it, the others wait for that one to commit and then find it taken.
        if (!ClaimIdentity(db, identity, newPlayerId)) continue;
        // An account needs one custom id. A login by custom id has just claimed it; a login by
        // another kind, such as Device, gets the generated one here as a second identity. There is
        // no conflict clause, so a generated id already in use fails the whole login.
        if (identity.Kind != IdentityKind::CustomId) {
          db.Run("INSERT INTO identities(kind, provider, external_id, player_id) VALUES($1, '', $2, $3)",
                 {KindOf(Identity{}), newCustomId, newPlayerId});
        }
        db.Run("INSERT INTO accounts(player_id, created_ms, last_login_ms) VALUES($1, $2, $2)", {newPlayerId, nowMs});
        WriteProgress(db, newPlayerId, Progress{});
        owner = newPlayerId;
        outcome.Created = true;
      }
      // Read before the update below, so the answer carries the time of the previous login. A new
      // account shows nowMs, the value it was inserted with.
      auto account = ReadAccount(db, *owner);
      if (!account) throw StoreError("postgresql: identity without account");
      if (!outcome.Created) {
        db.Run("UPDATE accounts SET last_login_ms = $2 WHERE player_id = $1", {*owner, nowMs});
      }
      tx.Commit();
      outcome.Player = std::move(*account);
      return outcome;
    }
    throw StoreError("postgresql: a new identity was taken and then not found");
  });
}

std::optional<Account> PostgresStore::GetAccount(const std::string& playerId) {
  // Needs no Retrying: a read-only transaction on one snapshot has no write conflicts to lose.
  auto db = Acquire();
  // One snapshot for the account and its identities.
  PgTransaction tx(*db, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  auto account = ReadAccount(*db, playerId);
  tx.Commit();
  return account;
}

LinkOutcome PostgresStore::Link(const std::string& playerId, const Identity& identity, bool force) {
  return Retrying([&](PostgresConnection& db) {
    for (int look = 0; look < MAX_LOGIN_LOOKS; ++look) {
      PgTransaction tx(db);
      // The lock keeps an owned identity from being moved or removed until this transaction ends.
      // A free identity has no row to lock, so the claim further down can still lose.
      auto owner = db.Run(
          "SELECT player_id FROM identities WHERE kind = $1 AND provider = $2 AND external_id = $3 "
          "FOR UPDATE",
          {KindOf(identity), identity.Provider, identity.ExternalId});
      if (!owner.Empty()) {
        // Both returns come before anything is written, so the rollback on leaving undoes nothing.
        if (owner.Text(0, 0) == playerId) return LinkOutcome::Linked;
        if (!force) return LinkOutcome::ClaimedByOther;
        // Taking the identity by force removes it from the other account, whose remaining data
        // stays untouched.
        db.Run("DELETE FROM identities WHERE kind = $1 AND provider = $2 AND external_id = $3",
               {KindOf(identity), identity.Provider, identity.ExternalId});
      }
      // A player holds one identity per kind and provider, so linking a second device replaces the
      // first, while two social platforms can stand side by side. If the claim below fails, the
      // rollback restores what was deleted here.
      db.Run("DELETE FROM identities WHERE player_id = $1 AND kind = $2 AND provider = $3",
             {playerId, KindOf(identity), identity.Provider});
      // Another account may have taken the free identity since the look above: look again.
      if (!ClaimIdentity(db, identity, playerId)) continue;
      tx.Commit();
      return LinkOutcome::Linked;
    }
    throw StoreError("postgresql: an identity kept changing hands while linking it");
  });
}

void PostgresStore::SetDisplayName(const std::string& playerId, const std::string& name) {
  auto db = Acquire();
  // An unknown player matches no row, and the call returns without an error.
  db->Run("UPDATE accounts SET display_name = $2 WHERE player_id = $1", {playerId, name});
}

// ---- player data ---------------------------------------------------------------------------------

void PostgresStore::SetUserData(const std::string& playerId, const std::map<std::string, UserDataEntry>& entries) {
  Retrying([&](PostgresConnection& db) {
    PgTransaction tx(db);
    // The map yields its keys in sorted order, so two writers for one player lock shared rows in
    // the same order. All entries are stored together or none is.
    for (const auto& [key, entry] : entries) {
      db.Run(
          "INSERT INTO user_data(player_id, key, value, public, updated_ms) VALUES($1, $2, $3, $4, $5) "
          "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, public = excluded.public, "
          "updated_ms = excluded.updated_ms",
          {playerId, key, entry.Value, entry.Public, entry.UpdatedMs});
    }
    tx.Commit();
  });
}

std::map<std::string, UserDataEntry> PostgresStore::GetUserData(const std::string& playerId) {
  auto db = Acquire();
  auto read = db->Run("SELECT key, value, public, updated_ms FROM user_data WHERE player_id = $1", {playerId});
  std::map<std::string, UserDataEntry> entries;
  for (int row = 0; row < read.Rows(); ++row) {
    entries[read.Text(row, 0)] = {read.Text(row, 1), read.Bool(row, 2), read.Int(row, 3)};
  }
  return entries;
}

Progress PostgresStore::GetProgress(const std::string& playerId) {
  auto db = Acquire();
  return ReadProgress(*db, playerId);
}

void PostgresStore::SetEquippedSkin(const std::string& playerId, const std::string& skinItemId) {
  // These defaults count only when the player has no progress row yet; on an existing row the
  // conflict clause changes the skin and nothing else.
  const Progress fresh;
  auto db = Acquire();
  // One statement: a round end changing the same row at once cannot lose this write, nor this one its.
  db->Run(
      "INSERT INTO progress(player_id, level, xp, high_score_ms, equipped_skin) VALUES($1, $2, $3, $4, $5) "
      "ON CONFLICT(player_id) DO UPDATE SET equipped_skin = excluded.equipped_skin",
      {playerId, fresh.Level, fresh.Xp, fresh.HighScoreMs, skinItemId});
}

std::map<std::string, std::int32_t> PostgresStore::GetStatistics(const std::string& playerId, std::int64_t currentDay) {
  auto db = Acquire();
  // There is one row per player and name, so yesterday's daily value lingers until it is
  // overwritten. With currentDay 20000, rows of period 20000 and of period 0 (a season) are
  // returned, and one of 19999 is left out.
  auto read = db->Run("SELECT name, value FROM statistics WHERE player_id = $1 AND (period = 0 OR period = $2)",
                      {playerId, currentDay});
  std::map<std::string, std::int32_t> statistics;
  for (int row = 0; row < read.Rows(); ++row)
    statistics[read.Text(row, 0)] = static_cast<std::int32_t>(read.Int(row, 1));
  return statistics;
}

// ---- rounds --------------------------------------------------------------------------------------

void PostgresStore::InsertRound(const RoundRecord& round) {
  {
    // The block ends the lease before the wait below, so a caller waiting for the disk keeps no
    // connection from the others.
    auto db = Acquire();
    // As a round end: the answer waits for the shared log flush, not for a flush of its own, and
    // a crash of the database never forgets a round whose start was answered.
    PgTransaction tx(*db, "BEGIN; SET LOCAL synchronous_commit = off");
    // Without a conflict clause, a round id already in use throws and leaves the existing round as
    // it was.
    db->Run(
        "INSERT INTO rounds(round_id, player_id, started_ms, ended, end_key, end_answer) "
        "VALUES($1, $2, $3, false, '', '')",
        {round.RoundId, round.PlayerId, round.StartedMs});
    tx.Commit();
  }
  // Must follow the commit, as a flush covers only what was committed before the call. If it
  // throws, the round is already visible to others but may be lost in a database crash.
  _flusher->WaitUntilDurable();
}

std::optional<RoundRecord> PostgresStore::GetRound(const std::string& roundId) {
  auto db = Acquire();
  // Reads without a lock; a decision to end the round needs RoundForUpdate, since the state may
  // change right after this.
  return RoundOf(roundId, db->Run("SELECT player_id, started_ms, ended, end_key, end_answer FROM rounds "
                                  "WHERE round_id = $1",
                                  {roundId}));
}

// The steps a round end may take, all on the connection RunRoundEnd lends it. It neither begins
// nor commits: row locks taken here last until RunRoundEnd commits, and an exception undoes every
// step.
class PostgresStore::Transaction final : public RoundEndTransaction {
 public:
  explicit Transaction(PostgresConnection& db) : _db(db) {}

  std::optional<RoundRecord> RoundForUpdate(const std::string& roundId) override {
    // A second end of the same round waits here until the first finishes, then reads the ended
    // flag with the stored key and answer instead of granting everything twice.
    return RoundOf(roundId, _db.Run("SELECT player_id, started_ms, ended, end_key, end_answer FROM rounds "
                                    "WHERE round_id = $1 FOR UPDATE",
                                    {roundId}));
  }

  Progress ProgressForUpdate(const std::string& playerId) override {
    const char* lock = "SELECT level, xp, high_score_ms, equipped_skin FROM progress WHERE player_id = $1 FOR UPDATE";
    PgResult read = _db.Run(lock, {playerId});
    if (read.Empty()) {
      // A row to lock, so two round ends of a player without progress still take turns.
      const Progress fresh;
      _db.Run(
          "INSERT INTO progress(player_id, level, xp, high_score_ms, equipped_skin) VALUES($1, $2, $3, $4, $5) "
          "ON CONFLICT DO NOTHING",
          {playerId, fresh.Level, fresh.Xp, fresh.HighScoreMs, fresh.EquippedSkin});
      // Reads again rather than returning the defaults: if another transaction inserted the row
      // first, this locks that row and returns its values.
      read = _db.Run(lock, {playerId});
    }
    return ProgressOf(read);
  }

  bool ClaimAward(const std::string& playerId, std::int64_t day, const std::string& key) override {
    // True for one caller per player, day and key, as the primary key refuses the rest. The claim
    // vanishes if the transaction rolls back, so the award can be claimed again on the next run.
    return _db.Run("INSERT INTO awards(player_id, day, award) VALUES($1, $2, $3) ON CONFLICT DO NOTHING",
                   {playerId, day, key})
               .Affected() == 1;
  }

  bool HasAward(const std::string& playerId, std::int64_t day, const std::string& key) override {
    // Takes no lock and reserves nothing; another transaction may claim the award just after, so
    // granting must go through ClaimAward.
    return !_db.Run("SELECT 1 FROM awards WHERE player_id = $1 AND day = $2 AND award = $3", {playerId, day, key})
                .Empty();
  }

  std::optional<BoardScore> BestScore(const BoardKey& board, const std::string& playerId) override {
    return ScoreOf(board, playerId,
                   _db.Run("SELECT score, reached_us FROM scores WHERE board = $1 AND period = $2 AND player_id = $3",
                           {board.Statistic, board.Period, playerId}));
  }

  bool PostScore(const BoardScore& score) override {
    const BoardKey& board = score.Board;
    for (;;) {
      // Locks the standing score, so the value compared below is also the one whose count is taken
      // away.
      const auto standing = ScoreOf(
          board, score.PlayerId,
          _db.Run("SELECT score, reached_us FROM scores WHERE board = $1 AND period = $2 AND player_id = $3 FOR UPDATE",
                  {board.Statistic, board.Period, score.PlayerId}));
      if (!standing) {
        const bool inserted =
            _db.Run(
                   "INSERT INTO scores(board, period, player_id, score, reached_us) VALUES($1, $2, $3, $4, $5) "
                   "ON CONFLICT DO NOTHING",
                   {board.Statistic, board.Period, score.PlayerId, score.ScoreMs, score.ReachedUs})
                .Affected() == 1;
        // Taken meanwhile by another transaction of this player: compare with that one.
        if (!inserted) continue;
        // A new player has no old range to leave. The counts change in the score's own
        // transaction, so other sessions see both or neither.
        MoveCounts(_db, board, std::nullopt, score.ScoreMs);
        return true;
      }
      // An equal score is refused too, which keeps the earlier time: 5000 reached at 10 stays
      // ahead of another player's 5000 reached at 15, even if its owner scores 5000 again at 20.
      if (standing->ScoreMs >= score.ScoreMs) return false;
      _db.Run("UPDATE scores SET score = $4, reached_us = $5 WHERE board = $1 AND period = $2 AND player_id = $3",
              {board.Statistic, board.Period, score.PlayerId, score.ScoreMs, score.ReachedUs});
      MoveCounts(_db, board, standing->ScoreMs, score.ScoreMs);
      return true;
    }
  }

  void SetStatistic(const std::string& playerId, const std::string& name, std::int64_t period,
                    std::int32_t value) override {
    // Overwrites without comparing, so a new day's value replaces the old one even when it is
    // lower.
    _db.Run(
        "INSERT INTO statistics(player_id, name, period, value) VALUES($1, $2, $3, $4) "
        "ON CONFLICT(player_id, name) DO UPDATE SET period = excluded.period, value = excluded.value",
        {playerId, name, period, value});
  }

  void SetProgress(const std::string& playerId, const Progress& progress) override {
    WriteProgress(_db, playerId, progress);
  }

  void MarkRoundEnded(const std::string& roundId, const std::string& requestKey, const std::string& answer) override {
    // Key and answer are stored with the flag in one transaction, so a round seen as ended has the
    // answer to repeat.
    _db.Run("UPDATE rounds SET ended = true, end_key = $2, end_answer = $3 WHERE round_id = $1",
            {roundId, requestKey, answer});
  }

 private:
  PostgresConnection& _db;
};

void PostgresStore::RunRoundEnd(const std::function<void(RoundEndTransaction&)>& work) {
  // The commit does not wait for the disk, so the rows it locked (the crowded rank counts among
  // them) are free at once and the connection goes back to the pool; the answer waits for the
  // log flush that the round ends of this moment share.
  Retrying([&](PostgresConnection& db) {
    // SET LOCAL ends with the transaction, so the connection returns to the pool with its usual
    // commit behaviour. Retrying may call work several times, so work must not leave effects
    // outside the transaction.
    PgTransaction tx(db, "BEGIN; SET LOCAL synchronous_commit = off");
    Transaction transaction(db);
    work(transaction);
    tx.Commit();
  });
  // Reached only after a commit; if work throws, the exception passes this by. A failed flush
  // throws although the round end is already committed, and a repeated request then finds the
  // round ended.
  _flusher->WaitUntilDurable();
}

// ---- leaderboards --------------------------------------------------------------------------------

std::vector<BoardEntry> PostgresStore::Top(const BoardKey& board, std::int64_t start, int max) {
  // Take scores 25000, 12345, 12345, 12310, 9000 and start 2. Span 2 holds one player and span 1
  // reaches a running total of 4, the first above 2, so span 1 is chosen with 1 player above.
  // Bucket 123 and then score 12345 are chosen the same way, still with 1 above. The scan starts
  // at 12345 and skips 2 - 1 = 1 row, so the page opens with the second 12345.
  std::vector<BoardEntry> entries;
  // Refused before a connection is leased. A start at or past the end of the board gets the same
  // empty answer from the query, as no running total exceeds it.
  if (max <= 0 || start < 0) return entries;
  auto db = Acquire();
  // One statement, so one snapshot: the span that holds position `start` (the players above it
  // summed over the spans), the bucket inside it, the score inside that, then an index scan from
  // that score that skips only the players of that very score who stand before `start`.
  auto page = db->Run(
      "WITH spans AS ("
      "  SELECT span, players, (SUM(players) OVER (ORDER BY span DESC))::bigint AS through"
      "  FROM score_spans WHERE board = $1 AND period = $2 AND players > 0),"
      " span AS ("
      "  SELECT span, through - players AS above FROM spans WHERE through > $3 ORDER BY span DESC LIMIT 1),"
      " buckets AS ("
      "  SELECT b.bucket, b.players, s.above + (SUM(b.players) OVER (ORDER BY b.bucket DESC))::bigint AS through"
      "  FROM span s JOIN score_buckets b ON b.board = $1 AND b.period = $2"
      "   AND b.bucket >= s.span * 100 AND b.bucket < (s.span + 1) * 100 AND b.players > 0),"
      " bucket AS ("
      "  SELECT bucket, through - players AS above FROM buckets WHERE through > $3 ORDER BY bucket DESC LIMIT 1),"
      " counts AS ("
      "  SELECT c.score, c.players, b.above + (SUM(c.players) OVER (ORDER BY c.score DESC))::bigint AS through"
      "  FROM bucket b JOIN score_counts c ON c.board = $1 AND c.period = $2"
      "   AND c.score >= b.bucket * 100 AND c.score < (b.bucket + 1) * 100 AND c.players > 0),"
      " first AS ("
      "  SELECT score, through - players AS above FROM counts WHERE through > $3 ORDER BY score DESC LIMIT 1)"
      " SELECT s.player_id, s.score, s.reached_us, a.display_name FROM first f"
      " CROSS JOIN LATERAL ("
      "  SELECT player_id, score, reached_us FROM scores"
      "  WHERE board = $1 AND period = $2 AND score <= f.score"
      "  ORDER BY score DESC, reached_us, player_id LIMIT $4 OFFSET $3 - f.above) s"
      " LEFT JOIN accounts a ON a.player_id = s.player_id"
      " ORDER BY s.score DESC, s.reached_us, s.player_id",
      {board.Statistic, board.Period, start, static_cast<std::int64_t>(max)});
  entries.reserve(static_cast<std::size_t>(page.Rows()));
  for (int row = 0; row < page.Rows(); ++row) {
    // The rows come in rank order from position start on, so adding the row number gives the exact
    // rank.
    BoardEntry entry{start + row, page.Text(row, 0), static_cast<std::int32_t>(page.Int(row, 1)), page.Int(row, 2),
                     std::nullopt};
    // The join keeps a player who has no account row or no name; such an entry is listed without a
    // name.
    if (!page.IsNull(row, 3)) entry.DisplayName = page.Text(row, 3);
    entries.push_back(std::move(entry));
  }
  return entries;
}

// With scores 25000, 12345, 12345, 12310, 9000, the later 12345 counts 1 player in higher spans, 0
// in higher buckets of span 1, 0 with higher scores in bucket 123 and 1 who reached the same score
// earlier. Its position is 2, the place Top gives it.
std::optional<BoardEntry> PostgresStore::EntryOf(const BoardKey& board, const std::string& playerId) {
  auto db = Acquire();
  // The players of the spans above the player's, of the buckets above its own inside its span, of
  // the higher scores inside its bucket, then those of its very score who reached it earlier (the
  // player id settles a dead heat).
  auto read = db->Run(
      "WITH me AS ("
      "  SELECT score, reached_us, FLOOR(score / 100.0)::bigint AS bucket, FLOOR(score / 10000.0)::bigint AS span"
      "  FROM scores WHERE board = $1 AND period = $2 AND player_id = $3)"
      " SELECT me.score, me.reached_us,"
      "  (SELECT COALESCE(SUM(p.players), 0)::bigint FROM score_spans p"
      "    WHERE p.board = $1 AND p.period = $2 AND p.span > me.span)"
      "  + (SELECT COALESCE(SUM(b.players), 0)::bigint FROM score_buckets b"
      "    WHERE b.board = $1 AND b.period = $2 AND b.bucket > me.bucket AND b.bucket < (me.span + 1) * 100)"
      "  + (SELECT COALESCE(SUM(c.players), 0)::bigint FROM score_counts c"
      "    WHERE c.board = $1 AND c.period = $2 AND c.score > me.score AND c.score < (me.bucket + 1) * 100)"
      "  + (SELECT COUNT(*) FROM scores s WHERE s.board = $1 AND s.period = $2"
      "    AND s.score = me.score AND (s.reached_us, s.player_id) < (me.reached_us, $3)),"
      "  a.display_name"
      " FROM me LEFT JOIN accounts a ON a.player_id = $3",
      {board.Statistic, board.Period, playerId});
  // No score on this board in this period means no entry, rather than a last place.
  if (read.Empty()) return std::nullopt;
  BoardEntry entry{read.Int(0, 2), playerId, static_cast<std::int32_t>(read.Int(0, 0)), read.Int(0, 1), std::nullopt};
  if (!read.IsNull(0, 3)) entry.DisplayName = read.Text(0, 3);
  return entry;
}

std::int64_t PostgresStore::BoardSize(const BoardKey& board) {
  auto db = Acquire();
  // A player with a score on the board counts in exactly one bucket, so the sum equals the number
  // of scores without reading them. An empty board gives 0.
  return db
      ->Run("SELECT COALESCE(SUM(players), 0)::bigint FROM score_buckets WHERE board = $1 AND period = $2",
            {board.Statistic, board.Period})
      .Int(0, 0);
}

// ---- analytics -----------------------------------------------------------------------------------

int PostgresStore::AddAnalytics(const std::vector<AnalyticsRecord>& records) {
  return Retrying([&](PostgresConnection& db) {
    PgTransaction tx(db);
    // Declared inside the work, so a run repeated after a deadlock counts from zero again.
    int added = 0;
    for (const AnalyticsRecord& record : records) {
      // A known event id adds 0, also when it repeats within the batch: three records of which two
      // share an id add 2. A batch sent again is therefore stored once.
      added += static_cast<int>(
          db.Run("INSERT INTO analytics(event_id, player_id, type, name, client_ms, body) VALUES($1, $2, $3, $4, $5, "
                 "$6) "
                 "ON CONFLICT DO NOTHING",
                 {record.EventId, record.PlayerId, record.Type, record.Name, record.ClientTimeMs, record.Body})
              .Affected());
    }
    tx.Commit();
    return added;
  });
}

std::int64_t PostgresStore::AnalyticsCount() {
  auto db = Acquire();
  // Counts the rows themselves, as there is no kept total, so the cost grows with the table.
  return db->Run("SELECT COUNT(*) FROM analytics").Int(0, 0);
}

}  // namespace hopscape::server
