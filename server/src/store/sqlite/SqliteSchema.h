#pragma once
// The SQLite engine's tables, as numbered migrations (the file's user_version counts those
// applied). A new table or index is a new entry at the end, never an edit of one that has shipped.
// The first entry is idempotent: files made before the migrations were numbered hold its tables
// already at user_version 0.

#include <array>

namespace hopscape::server {

inline constexpr std::array<const char*, 2> SQLITE_MIGRATIONS = {
    R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  player_id TEXT PRIMARY KEY, created_ms INTEGER NOT NULL, last_login_ms INTEGER NOT NULL, display_name TEXT);
CREATE TABLE IF NOT EXISTS identities(
  kind INTEGER NOT NULL, provider TEXT NOT NULL, external_id TEXT NOT NULL, player_id TEXT NOT NULL,
  PRIMARY KEY(kind, provider, external_id));
CREATE INDEX IF NOT EXISTS identities_by_player ON identities(player_id, kind, provider);
CREATE TABLE IF NOT EXISTS progress(
  player_id TEXT PRIMARY KEY, level INTEGER NOT NULL, xp INTEGER NOT NULL, high_score_ms INTEGER NOT NULL,
  equipped_skin TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS user_data(
  player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, public INTEGER NOT NULL, updated_ms INTEGER NOT NULL,
  PRIMARY KEY(player_id, key));
CREATE TABLE IF NOT EXISTS statistics(
  player_id TEXT NOT NULL, name TEXT NOT NULL, period INTEGER NOT NULL, value INTEGER NOT NULL,
  PRIMARY KEY(player_id, name));
CREATE TABLE IF NOT EXISTS rounds(
  round_id TEXT PRIMARY KEY, player_id TEXT NOT NULL, started_ms INTEGER NOT NULL, ended INTEGER NOT NULL,
  end_key TEXT NOT NULL, end_answer TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS awards(
  player_id TEXT NOT NULL, day INTEGER NOT NULL, award TEXT NOT NULL, PRIMARY KEY(player_id, day, award));
CREATE TABLE IF NOT EXISTS scores(
  board TEXT NOT NULL, period INTEGER NOT NULL, player_id TEXT NOT NULL, score INTEGER NOT NULL,
  reached_us INTEGER NOT NULL, PRIMARY KEY(board, period, player_id));
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(board, period, score DESC, reached_us, player_id);
CREATE TABLE IF NOT EXISTS score_buckets(
  board TEXT NOT NULL, period INTEGER NOT NULL, bucket INTEGER NOT NULL, players INTEGER NOT NULL,
  PRIMARY KEY(board, period, bucket));
)sql",
    // Players per exact score and per 10 s span beside the per-bucket counts: a rank or a page
    // then sums a few dozen count rows at each width instead of thousands of buckets, or every
    // player of a crowded bucket. Scores are never negative, so integer division is the floor.
    R"sql(
CREATE TABLE score_counts(
  board TEXT NOT NULL, period INTEGER NOT NULL, score INTEGER NOT NULL, players INTEGER NOT NULL,
  PRIMARY KEY(board, period, score));
INSERT INTO score_counts(board, period, score, players)
  SELECT board, period, score, COUNT(*) FROM scores GROUP BY board, period, score;
CREATE TABLE score_spans(
  board TEXT NOT NULL, period INTEGER NOT NULL, span INTEGER NOT NULL, players INTEGER NOT NULL,
  PRIMARY KEY(board, period, span));
INSERT INTO score_spans(board, period, span, players)
  SELECT board, period, score / 10000, COUNT(*) FROM scores GROUP BY 1, 2, 3;
)sql",
};

inline constexpr std::array<const char*, 1> SQLITE_ANALYTICS_MIGRATIONS = {
    R"sql(
CREATE TABLE IF NOT EXISTS analytics(
  event_id TEXT PRIMARY KEY, player_id TEXT NOT NULL, type TEXT NOT NULL, name TEXT NOT NULL,
  client_ms INTEGER NOT NULL, body TEXT NOT NULL);
)sql",
};

}  // namespace hopscape::server
