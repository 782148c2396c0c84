/*
 * Keeps accounts, player data, rounds and leaderboards in one SQLite file and analytics events in
 * a second. Reads of the game file borrow a pooled connection, while changes to it are lambdas
 * handed to `_writer`, which passes them the connection to use. Posting a better score also moves
 * the player's count at three widths; Top and EntryOf find positions from those counts, so scores
 * and counts must change together and be read from one snapshot. Analytics batches are written
 * through WriteScope on a pool of their own and do not take the game file's write lock.
 */
#include "store/sqlite/SqliteStore.h"

#include <mutex>
#include <utility>

#include "store/sqlite/SqliteConnection.h"
#include "store/sqlite/SqlitePool.h"
#include "store/sqlite/SqliteWriter.h"
#include "store/sqlite/SqliteSchema.h"

namespace hopscape::server {

// ---- connections --------------------------------------------------------------------------------

namespace {

// An analytics write transaction that rolls back unless committed. IMMEDIATE takes the write lock
// at once; the writers of this process first queue on `turn` instead of sleeping and polling in
// SQLite's busy handler.
class WriteScope {
 public:
  // Should BEGIN fail, the destructor does not run and sends no ROLLBACK, but the lock member
  // still gives up the turn.
  WriteScope(SqliteConnection& db, std::mutex& turn) : _turn(turn), _db(db) { _db.Exec("BEGIN IMMEDIATE"); }
  ~WriteScope() {
    if (!_done) {
      try {
        _db.Exec("ROLLBACK");
      } catch (const StoreError&) {
        // The transaction is gone already (the engine rolled it back itself).
      }
    }
  }
  void Commit() {
    _db.Exec("COMMIT");
    // Set only after COMMIT has returned, so a commit that throws is still rolled back.
    _done = true;
  }

 private:
  // Held from before BEGIN until after the destructor's body, so the next writer in line starts
  // only when this transaction has ended.
  std::lock_guard<std::mutex> _turn;
  SqliteConnection& _db;
  bool _done = false;
};

// The migration that fills the span counts divides by these same widths.
static_assert(SqliteStore::BUCKET_MS == 100 && SqliteStore::SPAN_MS == 10'000,
              "the count widths are part of the schema");

// Scores are never negative, so integer division is the floor.
std::int64_t BucketOf(std::int64_t scoreMs) { return scoreMs / SqliteStore::BUCKET_MS; }
// A score of 123456 ms gives span 12 and bucket 1234; the buckets of span 12 are 1200 to 1299.
std::int64_t SpanOf(std::int64_t scoreMs) { return scoreMs / SqliteStore::SPAN_MS; }

// The three bound columns are the table's whole primary key, so at most one player can own an
// identity.
std::optional<std::string> FindOwner(SqliteConnection& db, const Identity& identity) {
  auto find = db.Prepare("SELECT player_id FROM identities WHERE kind = ?1 AND provider = ?2 AND external_id = ?3");
  find.Bind(1, static_cast<std::int64_t>(identity.Kind)).Bind(2, identity.Provider).Bind(3, identity.ExternalId);
  if (!find.Step()) return std::nullopt;
  return find.Text(0);
}

std::optional<Account> ReadAccount(SqliteConnection& db, const std::string& playerId) {
  auto read = db.Prepare("SELECT created_ms, last_login_ms, display_name FROM accounts WHERE player_id = ?1");
  read.Bind(1, playerId);
  if (!read.Step()) return std::nullopt;
  Account account;
  account.PlayerId = playerId;
  account.CreatedMs = read.Int(0);
  account.LastLoginMs = read.Int(1);
  // The column is NULL from the first login until SetDisplayName fills it; DisplayName then stays
  // unset, which differs from an empty name.
  if (!read.IsNull(2)) account.DisplayName = read.Text(2);
  auto links = db.Prepare("SELECT kind, provider, external_id FROM identities WHERE player_id = ?1 ORDER BY kind, provider");
  links.Bind(1, playerId);
  while (links.Step()) {
    const auto kind = static_cast<IdentityKind>(links.Int(0));
    if (kind == IdentityKind::CustomId) {
      account.CustomId = links.Text(2);
    } else {
      account.Links.push_back({kind, links.Text(1), links.Text(2)});
    }
  }
  return account;
}

// A player without a row gets a default Progress, so callers cannot tell a missing row from an
// untouched one.
Progress ReadProgress(SqliteConnection& db, const std::string& playerId) {
  auto read = db.Prepare("SELECT level, xp, high_score_ms, equipped_skin FROM progress WHERE player_id = ?1");
  read.Bind(1, playerId);
  Progress progress;
  if (read.Step()) {
    progress.Level = static_cast<std::int32_t>(read.Int(0));
    progress.Xp = static_cast<std::int32_t>(read.Int(1));
    progress.HighScoreMs = static_cast<std::int32_t>(read.Int(2));
    progress.EquippedSkin = read.Text(3);
  }
  return progress;
}

// Writes the whole row, inserting or overwriting each column. A caller that means to change one
// field must read the others first, within the same transaction, or it resets them.
void WriteProgress(SqliteConnection& db, const std::string& playerId, const Progress& progress) {
  db.Prepare(
        "INSERT INTO progress(player_id, level, xp, high_score_ms, equipped_skin) VALUES(?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT(player_id) DO UPDATE SET level = excluded.level, xp = excluded.xp, "
        "high_score_ms = excluded.high_score_ms, equipped_skin = excluded.equipped_skin")
      .Bind(1, playerId)
      .Bind(2, progress.Level)
      .Bind(3, progress.Xp)
      .Bind(4, progress.HighScoreMs)
      .Bind(5, progress.EquippedSkin)
      .Run();
}

std::optional<RoundRecord> ReadRound(SqliteConnection& db, const std::string& roundId) {
  auto read = db.Prepare("SELECT player_id, started_ms, ended, end_key, end_answer FROM rounds WHERE round_id = ?1");
  read.Bind(1, roundId);
  if (!read.Step()) return std::nullopt;
  return RoundRecord{roundId, read.Text(0), read.Int(1), read.Int(2) != 0, read.Text(3), read.Text(4)};
}

std::optional<BoardScore> ReadScore(SqliteConnection& db, const BoardKey& board, const std::string& playerId) {
  auto read = db.Prepare("SELECT score, reached_us FROM scores WHERE board = ?1 AND period = ?2 AND player_id = ?3");
  read.Bind(1, board.Statistic).Bind(2, board.Period).Bind(3, playerId);
  if (!read.Step()) return std::nullopt;
  return BoardScore{board, playerId, static_cast<std::int32_t>(read.Int(0)), read.Int(1)};
}

// `delta` is the count of a row made here, or is added to the row that exists. A count that falls
// to 0 keeps its row, which is why the searches in Top ask for players > 0.
void AddPlayers(SqliteConnection& db, const char* sql, const BoardKey& board, std::int64_t key, std::int64_t delta) {
  db.Prepare(sql).Bind(1, board.Statistic).Bind(2, board.Period).Bind(3, key).Bind(4, delta).Run();
}

// Moves one player's count, at each width, from the standing score (if any) to the new one.
void MoveCounts(SqliteConnection& db, const BoardKey& board, std::optional<std::int64_t> from, std::int64_t to) {
  // Handles one width and writes nothing when both scores fall in the same range. Going from 12340
  // to 12380 stays in span 1 and bucket 123, so only the exact-score counts change: 12340 loses a
  // player and 12380 gains one. A first score has no `from` and only adds.
  const auto move = [&](const char* sql, std::int64_t (*rangeOf)(std::int64_t)) {
    const std::int64_t target = rangeOf(to);
    if (from && rangeOf(*from) == target) return;
    if (from) AddPlayers(db, sql, board, rangeOf(*from), -1);
    AddPlayers(db, sql, board, target, 1);
  };
  move("INSERT INTO score_spans(board, period, span, players) VALUES(?1, ?2, ?3, ?4) "
       "ON CONFLICT(board, period, span) DO UPDATE SET players = players + excluded.players",
       &SpanOf);
  move("INSERT INTO score_buckets(board, period, bucket, players) VALUES(?1, ?2, ?3, ?4) "
       "ON CONFLICT(board, period, bucket) DO UPDATE SET players = players + excluded.players",
       &BucketOf);
  move("INSERT INTO score_counts(board, period, score, players) VALUES(?1, ?2, ?3, ?4) "
       "ON CONFLICT(board, period, score) DO UPDATE SET players = players + excluded.players",
       [](std::int64_t score) { return score; });
}

// The queries passed in take both bounds as exclusive. An aggregate without GROUP BY yields one
// row even when nothing matches, and COALESCE turns its NULL into 0, so the result of Step needs
// no check.
std::int64_t SumPlayers(SqliteConnection& db, const char* sql, const BoardKey& board, std::int64_t low,
                        std::int64_t high) {
  auto sum = db.Prepare(sql);
  sum.Bind(1, board.Statistic).Bind(2, board.Period).Bind(3, low).Bind(4, high);
  sum.Step();
  return sum.Int(0);
}

// Exact 0-based position of a standing score: the players of the higher spans, of the higher
// buckets of its span, of the higher scores of its bucket, then those of its very score who
// reached it earlier (the player id settles a dead heat).
std::int64_t PositionOf(SqliteConnection& db, const BoardScore& score) {
  // For a score of 123456 (bucket 1234, span 12) the sums cover spans from 13 up, buckets 1235 to
  // 1299 and scores 123457 to 123499. The ranges meet without overlapping, so each better player
  // is counted once.
  const std::int64_t bucket = BucketOf(score.ScoreMs);
  const std::int64_t span = SpanOf(score.ScoreMs);
  std::int64_t position = SumPlayers(
      db, "SELECT COALESCE(SUM(players), 0) FROM score_spans WHERE board = ?1 AND period = ?2 AND span > ?3 AND span < ?4",
      score.Board, span, INT64_MAX);
  position += SumPlayers(db,
                         "SELECT COALESCE(SUM(players), 0) FROM score_buckets "
                         "WHERE board = ?1 AND period = ?2 AND bucket > ?3 AND bucket < ?4",
                         score.Board, bucket, (span + 1) * (SqliteStore::SPAN_MS / SqliteStore::BUCKET_MS));
  position += SumPlayers(db,
                         "SELECT COALESCE(SUM(players), 0) FROM score_counts "
                         "WHERE board = ?1 AND period = ?2 AND score > ?3 AND score < ?4",
                         score.Board, score.ScoreMs, (bucket + 1) * SqliteStore::BUCKET_MS);
  // The pair compares by time first and by player id on equal times, the same order as the page
  // query in Top; the two must stay alike or an entry's position would differ from its place on
  // the page. The strict comparison leaves out the player's own row.
  auto earlier = db.Prepare(
      "SELECT COUNT(*) FROM scores WHERE board = ?1 AND period = ?2 AND score = ?3 AND (reached_us, player_id) < (?4, ?5)");
  earlier.Bind(1, score.Board.Statistic).Bind(2, score.Board.Period).Bind(3, score.ScoreMs).Bind(4, score.ReachedUs)
      .Bind(5, score.PlayerId);
  earlier.Step();
  return position + earlier.Int(0);
}

// Where position `start` falls among count rows listed from the highest key down (rows of
// key, players): the key of the row that holds it and the players above that row. `above` is
// the players above the first row listed.
struct Landing {
  std::int64_t Key = 0;
  std::int64_t Above = 0;
};

// Adds up players until the total passes `start`. With rows (30, 2) and (20, 3) and `above` 0,
// start 4 passes over key 30 and lands on key 20 with Above 2; start 5 lies behind all five
// players and gives nullopt. Rows must come highest key first.
std::optional<Landing> Land(Statement& rows, std::int64_t start, std::int64_t above) {
  while (rows.Step()) {
    const std::int64_t players = rows.Int(1);
    if (start < above + players) return Landing{rows.Int(0), above};
    above += players;
  }
  return std::nullopt;
}

}  // namespace

// Each pool opens its first connection and applies its own list of migrations at once, so a file
// that cannot be used throws here.
SqliteStore::SqliteStore(const std::string& path, int connections)
    : _game(OpenSqlitePool(path, connections, SQLITE_MIGRATIONS)),
      _writer(path),
      _checkpointer(path),
      _analytics(OpenSqlitePool(AnalyticsPath(path), 2, SQLITE_ANALYTICS_MIGRATIONS)) {}

SqliteStore::~SqliteStore() = default;

// "game.sqlite" gives "game.analytics.sqlite", and "data.db" gives "data.db.analytics.sqlite". A
// path that is nothing but the suffix is kept whole, since cutting it would leave no name.
std::string SqliteStore::AnalyticsPath(const std::string& path) {
  const std::string suffix = ".sqlite";
  const bool hasSuffix = path.size() > suffix.size() && path.ends_with(suffix);
  return (hasSuffix ? path.substr(0, path.size() - suffix.size()) : path) + ".analytics.sqlite";
}

SqlitePool::Lease SqliteStore::Acquire() { return _game->Acquire(); }

// ---- accounts ------------------------------------------------------------------------------------

std::optional<LoginOutcome> SqliteStore::Login(const Identity& identity, bool create, const std::string& newPlayerId,
                                               const std::string& newCustomId, std::int64_t nowMs) {
  // Stays empty when the identity is unknown and `create` is false; the lambda then returns before
  // it writes anything.
  std::optional<LoginOutcome> result;
  _writer.Run([&](SqliteConnection& db) {
    LoginOutcome outcome;
    // Looked up in the same piece of writer work as the inserts, since an answer from outside
    // could be stale by the time they run.
    std::optional<std::string> owner = FindOwner(db, identity);
    if (!owner) {
      if (!create) return;
      // ?2 fills both times, so the login that creates the account needs no UPDATE below.
      db.Prepare("INSERT INTO accounts(player_id, created_ms, last_login_ms) VALUES(?1, ?2, ?2)")
          .Bind(1, newPlayerId).Bind(2, nowMs).Run();
      const auto insertIdentity =
          "INSERT INTO identities(kind, provider, external_id, player_id) VALUES(?1, ?2, ?3, ?4)";
      // Each new account gets a custom id: the one used to log in, or `newCustomId` when the login
      // is of another kind. In that case the identity itself follows as a second row.
      db.Prepare(insertIdentity)
          .Bind(1, static_cast<std::int64_t>(IdentityKind::CustomId)).Bind(2, "")
          .Bind(3, identity.Kind == IdentityKind::CustomId ? identity.ExternalId : newCustomId).Bind(4, newPlayerId)
          .Run();
      if (identity.Kind != IdentityKind::CustomId) {
        db.Prepare(insertIdentity)
            .Bind(1, static_cast<std::int64_t>(identity.Kind)).Bind(2, identity.Provider).Bind(3, identity.ExternalId)
            .Bind(4, newPlayerId).Run();
      }
      WriteProgress(db, newPlayerId, Progress{});
      owner = newPlayerId;
      outcome.Created = true;
    }
    auto account = ReadAccount(db, *owner);
    if (!account) throw StoreError("sqlite: identity without account");
    if (!outcome.Created) {
      // The account was read before this UPDATE, so a returning player's outcome carries the time
      // of the previous login, while a new account's carries `nowMs`.
      db.Prepare("UPDATE accounts SET last_login_ms = ?2 WHERE player_id = ?1").Bind(1, *owner).Bind(2, nowMs).Run();
    }
    outcome.Player = std::move(*account);
    result = std::move(outcome);
  });
  return result;
}

std::optional<Account> SqliteStore::GetAccount(const std::string& playerId) {
  auto db = Acquire();
  return ReadAccount(*db, playerId);
}

LinkOutcome SqliteStore::Link(const std::string& playerId, const Identity& identity, bool force) {
  LinkOutcome outcome = LinkOutcome::Linked;
  _writer.Run([&](SqliteConnection& db) {
    const std::optional<std::string> owner = FindOwner(db, identity);
    // Linking what the player already owns counts as success and writes nothing.
    if (owner && *owner == playerId) return;
    if (owner && !force) {
      outcome = LinkOutcome::ClaimedByOther;
      return;
    }
    // Takes the identity from its present owner, which is reached only with `force`; for an
    // unowned identity it deletes nothing. The INSERT below would otherwise break the primary key.
    db.Prepare("DELETE FROM identities WHERE kind = ?1 AND provider = ?2 AND external_id = ?3")
        .Bind(1, static_cast<std::int64_t>(identity.Kind)).Bind(2, identity.Provider).Bind(3, identity.ExternalId).Run();
    // A player keeps one identity per kind and provider, so a new one replaces the old. The
    // primary key does not enforce this, because it includes the external id.
    db.Prepare("DELETE FROM identities WHERE player_id = ?1 AND kind = ?2 AND provider = ?3")
        .Bind(1, playerId).Bind(2, static_cast<std::int64_t>(identity.Kind)).Bind(3, identity.Provider).Run();
    db.Prepare("INSERT INTO identities(kind, provider, external_id, player_id) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, static_cast<std::int64_t>(identity.Kind)).Bind(2, identity.Provider).Bind(3, identity.ExternalId)
        .Bind(4, playerId).Run();
  });
  return outcome;
}

void SqliteStore::SetDisplayName(const std::string& playerId, const std::string& name) {
  _writer.Run([&](SqliteConnection& db) {
    // An unknown player id matches no row and raises no error.
    db.Prepare("UPDATE accounts SET display_name = ?2 WHERE player_id = ?1").Bind(1, playerId).Bind(2, name).Run();
  });
}

// ---- player data ---------------------------------------------------------------------------------

void SqliteStore::SetUserData(const std::string& playerId, const std::map<std::string, UserDataEntry>& entries) {
  // The whole map is one piece of writer work. Keys the player has stored but that are not in
  // `entries` keep their values.
  _writer.Run([&](SqliteConnection& db) {
    for (const auto& [key, entry] : entries) {
      db.Prepare(
            "INSERT INTO user_data(player_id, key, value, public, updated_ms) VALUES(?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, public = excluded.public, "
            "updated_ms = excluded.updated_ms")
          .Bind(1, playerId).Bind(2, key).Bind(3, entry.Value).Bind(4, entry.Public ? 1 : 0).Bind(5, entry.UpdatedMs)
          .Run();
    }
  });
}

std::map<std::string, UserDataEntry> SqliteStore::GetUserData(const std::string& playerId) {
  auto db = Acquire();
  // Declared after `db` and so destroyed before it: the statement is reset while this call still
  // holds the connection. The other pooled reads depend on the same order.
  auto read = db->Prepare("SELECT key, value, public, updated_ms FROM user_data WHERE player_id = ?1");
  read.Bind(1, playerId);
  // Private entries are returned as well, marked by their flag; a caller that shows them to other
  // players has to filter.
  std::map<std::string, UserDataEntry> entries;
  while (read.Step()) entries[read.Text(0)] = {read.Text(1), read.Int(2) != 0, read.Int(3)};
  return entries;
}

Progress SqliteStore::GetProgress(const std::string& playerId) {
  auto db = Acquire();
  return ReadProgress(*db, playerId);
}

void SqliteStore::SetEquippedSkin(const std::string& playerId, const std::string& skinItemId) {
  _writer.Run([&](SqliteConnection& db) {
    // Read and write belong to one piece of writer work because WriteProgress overwrites every
    // column. A round end slipping in between would lose its level and XP.
    Progress progress = ReadProgress(db, playerId);
    progress.EquippedSkin = skinItemId;
    WriteProgress(db, playerId, progress);
  });
}

std::map<std::string, std::int32_t> SqliteStore::GetStatistics(const std::string& playerId, std::int64_t currentDay) {
  auto db = Acquire();
  // Rows of period 0 match on every day, others only when their period equals `currentDay`. A
  // value left from an earlier day is thus passed over, though its row remains until SetStatistic
  // replaces it.
  auto read = db->Prepare("SELECT name, value FROM statistics WHERE player_id = ?1 AND (period = 0 OR period = ?2)");
  read.Bind(1, playerId).Bind(2, currentDay);
  std::map<std::string, std::int32_t> statistics;
  while (read.Step()) statistics[read.Text(0)] = static_cast<std::int32_t>(read.Int(1));
  return statistics;
}

// ---- rounds --------------------------------------------------------------------------------------

void SqliteStore::InsertRound(const RoundRecord& round) {
  // A round starts out open with an empty key and answer, whatever `round` holds for these fields.
  // A round id that exists already breaks the primary key and throws.
  _writer.Run([&](SqliteConnection& db) {
    db.Prepare(
          "INSERT INTO rounds(round_id, player_id, started_ms, ended, end_key, end_answer) VALUES(?1, ?2, ?3, 0, '', '')")
        .Bind(1, round.RoundId).Bind(2, round.PlayerId).Bind(3, round.StartedMs).Run();
  });
}

std::optional<RoundRecord> SqliteStore::GetRound(const std::string& roundId) {
  auto db = Acquire();
  return ReadRound(*db, roundId);
}

// What round-end work gets to see of the store. It borrows the connection the writer passes in and
// neither begins nor commits anything itself.
class SqliteStore::Transaction final : public RoundEndTransaction {
 public:
  explicit Transaction(SqliteConnection& db) : _db(db) {}

  // The writer holds the database's one write lock: reads need no row locks.
  std::optional<RoundRecord> RoundForUpdate(const std::string& roundId) override { return ReadRound(_db, roundId); }
  Progress ProgressForUpdate(const std::string& playerId) override { return ReadProgress(_db, playerId); }

  bool ClaimAward(const std::string& playerId, std::int64_t day, const std::string& key) override {
    // The primary key decides: the first claim of an award for a player and day inserts a row, and
    // a repeat is ignored and changes none.
    _db.Prepare("INSERT OR IGNORE INTO awards(player_id, day, award) VALUES(?1, ?2, ?3)")
        .Bind(1, playerId).Bind(2, day).Bind(3, key).Run();
    // SQLite reports the latest INSERT, UPDATE or DELETE of this connection, so no other write may
    // come between the two lines.
    return _db.Changes() == 1;
  }

  bool HasAward(const std::string& playerId, std::int64_t day, const std::string& key) override {
    auto read = _db.Prepare("SELECT 1 FROM awards WHERE player_id = ?1 AND day = ?2 AND award = ?3");
    read.Bind(1, playerId).Bind(2, day).Bind(3, key);
    return read.Step();
  }

  std::optional<BoardScore> BestScore(const BoardKey& board, const std::string& playerId) override {
    return ReadScore(_db, board, playerId);
  }

  bool PostScore(const BoardScore& score) override {
    const std::optional<BoardScore> standing = ReadScore(_db, score.Board, score.PlayerId);
    // A tie keeps the standing score too, and with it the earlier time that ranks it above later
    // players of the same score.
    if (standing && standing->ScoreMs >= score.ScoreMs) return false;
    _db.Prepare(
           "INSERT INTO scores(board, period, player_id, score, reached_us) VALUES(?1, ?2, ?3, ?4, ?5) "
           "ON CONFLICT(board, period, player_id) DO UPDATE SET score = excluded.score, reached_us = excluded.reached_us")
        .Bind(1, score.Board.Statistic).Bind(2, score.Board.Period).Bind(3, score.PlayerId).Bind(4, score.ScoreMs)
        .Bind(5, score.ReachedUs).Run();
    // The old score comes from `standing`, read before the upsert replaced it; without it the
    // counts could not be moved off the old ranges.
    MoveCounts(_db, score.Board, standing ? std::optional<std::int64_t>(standing->ScoreMs) : std::nullopt,
               score.ScoreMs);
    return true;
  }

  void SetStatistic(const std::string& playerId, const std::string& name, std::int64_t period,
                    std::int32_t value) override {
    // The key is player and name without the period, so a value for a new period replaces the old
    // period's row instead of adding one.
    _db.Prepare(
           "INSERT INTO statistics(player_id, name, period, value) VALUES(?1, ?2, ?3, ?4) "
           "ON CONFLICT(player_id, name) DO UPDATE SET period = excluded.period, value = excluded.value")
        .Bind(1, playerId).Bind(2, name).Bind(3, period).Bind(4, value).Run();
  }

  void SetProgress(const std::string& playerId, const Progress& progress) override {
    WriteProgress(_db, playerId, progress);
  }

  void MarkRoundEnded(const std::string& roundId, const std::string& requestKey, const std::string& answer) override {
    // The key and answer are stored along with the flag, so a later read of the round returns all
    // three. An unknown round id changes nothing and is not reported.
    _db.Prepare("UPDATE rounds SET ended = 1, end_key = ?2, end_answer = ?3 WHERE round_id = ?1")
        .Bind(1, roundId).Bind(2, requestKey).Bind(3, answer).Run();
  }

 private:
  SqliteConnection& _db;
};

void SqliteStore::RunRoundEnd(const std::function<void(RoundEndTransaction&)>& work) {
  _writer.Run([&](SqliteConnection& db) {
    // Lives only as long as this call, so `work` must not keep the reference it is given.
    Transaction transaction(db);
    work(transaction);
  });
}

// ---- leaderboards --------------------------------------------------------------------------------

std::vector<BoardEntry> SqliteStore::Top(const BoardKey& board, std::int64_t start, int max) {
  std::vector<BoardEntry> entries;
  // Without this check a negative `max` would reach LIMIT, where SQLite takes it to mean no limit.
  if (max <= 0 || start < 0) return entries;
  auto db = Acquire();
  // A read transaction: the buckets and the scores are read from one snapshot.
  db->Exec("BEGIN");
  try {
    // Narrow position `start` down to its span, the bucket inside that, then its exact score;
    // the index scan then starts at that score and skips only the players of that very score who
    // stand before `start`.
    std::int64_t above = 0;
    std::int64_t upper = INT32_MAX;  // the highest score the page may hold
    // Position 0 needs no search: the index scan begins at the best score anyway, with an offset
    // of 0.
    if (start > 0) {
      auto spans = db->Prepare(
          "SELECT span, players FROM score_spans WHERE board = ?1 AND period = ?2 AND players > 0 ORDER BY span DESC");
      spans.Bind(1, board.Statistic).Bind(2, board.Period);
      // Say `start` is 1000, span 12 holds 700 players and span 11 holds 500: the landing is span
      // 11 with 700 above, and only buckets 1100 to 1199 are searched next.
      const auto span = Land(spans, start, 0);
      // `start` lies behind the last player, so the page is empty. The transaction still has to
      // end before the connection goes back.
      if (!span) {
        db->Exec("COMMIT");
        return entries;
      }
      constexpr std::int64_t BUCKETS_PER_SPAN = SPAN_MS / BUCKET_MS;
      auto buckets = db->Prepare(
          "SELECT bucket, players FROM score_buckets WHERE board = ?1 AND period = ?2 AND bucket >= ?3 AND bucket < ?4 "
          "AND players > 0 ORDER BY bucket DESC");
      buckets.Bind(1, board.Statistic).Bind(2, board.Period).Bind(3, span->Key * BUCKETS_PER_SPAN)
          .Bind(4, (span->Key + 1) * BUCKETS_PER_SPAN);
      // Counting carries on from the players above the span, so Above stays a position on the
      // whole board and not one inside the span.
      const auto bucket = Land(buckets, start, span->Above);
      auto scores = db->Prepare(
          "SELECT score, players FROM score_counts WHERE board = ?1 AND period = ?2 AND score >= ?3 AND score < ?4 "
          "AND players > 0 ORDER BY score DESC");
      // A missing bucket is passed on as a missing score, so both failures reach the one check
      // below.
      const auto exact = bucket ? Land(scores.Bind(1, board.Statistic).Bind(2, board.Period)
                                          .Bind(3, bucket->Key * BUCKET_MS).Bind(4, (bucket->Key + 1) * BUCKET_MS),
                                      start, bucket->Above)
                                : std::nullopt;
      // The span counts promised a player at `start`. If the narrower counts hold too few, the
      // widths contradict each other and no page could be trusted; the throw passes through the
      // ROLLBACK below.
      if (!exact) throw StoreError("sqlite: the rank counts of board " + board.Statistic + " disagree");
      upper = exact->Key;
      above = exact->Above;
    }
    // The offset is skipped in the index alone; only the page's own rows look up their names.
    auto page = db->Prepare(
        "SELECT s.player_id, s.score, s.reached_us, a.display_name FROM ("
        "  SELECT player_id, score, reached_us FROM scores WHERE board = ?1 AND period = ?2 AND score <= ?3"
        "  ORDER BY score DESC, reached_us, player_id LIMIT ?4 OFFSET ?5) s "
        "LEFT JOIN accounts a ON a.player_id = s.player_id "
        "ORDER BY s.score DESC, s.reached_us, s.player_id");
    // The scan opens with the first player of score `upper`, who stands at position `above`, so
    // only the rest is skipped. If the 1000 from before lands on score 115050 with 700 above, the
    // offset is 300.
    page.Bind(1, board.Statistic).Bind(2, board.Period).Bind(3, upper).Bind(4, max).Bind(5, start - above);
    std::int64_t position = start;
    while (page.Step()) {
      BoardEntry entry{position++, page.Text(0), static_cast<std::int32_t>(page.Int(1)), page.Int(2), std::nullopt};
      // Stays unset for an account without a name and, through the LEFT JOIN, for a score that has
      // no account row.
      if (!page.IsNull(3)) entry.DisplayName = page.Text(3);
      entries.push_back(std::move(entry));
    }
    db->Exec("COMMIT");
  } catch (...) {
    // Otherwise the connection would go back with its transaction open, and the next BEGIN on it
    // would fail.
    db->Exec("ROLLBACK");
    throw;
  }
  return entries;
}

std::optional<BoardEntry> SqliteStore::EntryOf(const BoardKey& board, const std::string& playerId) {
  auto db = Acquire();
  // One snapshot for the score and the counts: a score posted between the reads could otherwise
  // yield a position that does not belong to the score shown.
  db->Exec("BEGIN");
  std::optional<BoardEntry> entry;
  try {
    // A player without a score on this board leaves `entry` empty.
    if (const auto score = ReadScore(*db, board, playerId)) {
      entry = BoardEntry{PositionOf(*db, *score), playerId, score->ScoreMs, score->ReachedUs, std::nullopt};
      if (auto account = ReadAccount(*db, playerId)) entry->DisplayName = account->DisplayName;
    }
    db->Exec("COMMIT");
  } catch (...) {
    db->Exec("ROLLBACK");
    throw;
  }
  return entry;
}

std::int64_t SqliteStore::BoardSize(const BoardKey& board) {
  auto db = Acquire();
  // Each player with a score is counted in exactly one bucket, so the sum is the number of players
  // on the board.
  auto count = db->Prepare("SELECT COALESCE(SUM(players), 0) FROM score_buckets WHERE board = ?1 AND period = ?2");
  count.Bind(1, board.Statistic).Bind(2, board.Period);
  count.Step();
  return count.Int(0);
}

// ---- analytics -----------------------------------------------------------------------------------

int SqliteStore::AddAnalytics(const std::vector<AnalyticsRecord>& records) {
  auto db = _analytics->Acquire();
  // Declared after `db`, so a rollback runs and the turn is given up while the connection is still
  // held.
  WriteScope tx(*db, _analyticsTurn);
  int added = 0;
  for (const AnalyticsRecord& record : records) {
    db->Prepare(
          "INSERT OR IGNORE INTO analytics(event_id, player_id, type, name, client_ms, body) VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, record.EventId).Bind(2, record.PlayerId).Bind(3, record.Type).Bind(4, record.Name)
        .Bind(5, record.ClientTimeMs).Bind(6, record.Body).Run();
    // Adds 0 for an event id that is stored already, so sending a batch again adds nothing and the
    // result counts new events only.
    added += db->Changes();
  }
  // An exception in the loop skips this line, and the destructor of `tx` then takes back the whole
  // batch.
  tx.Commit();
  return added;
}

std::int64_t SqliteStore::AnalyticsCount() {
  auto db = _analytics->Acquire();
  auto count = db->Prepare("SELECT COUNT(*) FROM analytics");
  count.Step();
  return count.Int(0);
}

}  // namespace hopscape::server
