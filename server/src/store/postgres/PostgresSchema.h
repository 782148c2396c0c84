#pragma once
// The PostgreSQL engine's tables, as numbered migrations. A server applies, at start, those the
// database has not seen yet; several servers starting at once take turns (an advisory lock), so
// each migration runs exactly once. A new table or index is a new entry at the end, never an
// edit of one that has shipped.

#include <array>

namespace hopscape::server {

inline constexpr std::array<const char*, 3> POSTGRES_MIGRATIONS = {
    R"sql(
CREATE TABLE accounts(
  player_id TEXT PRIMARY KEY, created_ms BIGINT NOT NULL, last_login_ms BIGINT NOT NULL, display_name TEXT);
CREATE TABLE identities(
  kind SMALLINT NOT NULL, provider TEXT NOT NULL, external_id TEXT NOT NULL, player_id TEXT NOT NULL,
  PRIMARY KEY(kind, provider, external_id));
CREATE INDEX identities_by_player ON identities(player_id, kind, provider);
CREATE TABLE progress(
  player_id TEXT PRIMARY KEY, level INTEGER NOT NULL, xp INTEGER NOT NULL, high_score_ms INTEGER NOT NULL,
  equipped_skin TEXT NOT NULL) WITH (fillfactor = 80);
CREATE TABLE user_data(
  player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, public BOOLEAN NOT NULL, updated_ms BIGINT NOT NULL,
  PRIMARY KEY(player_id, key));
CREATE TABLE statistics(
  player_id TEXT NOT NULL, name TEXT NOT NULL, period BIGINT NOT NULL, value INTEGER NOT NULL,
  PRIMARY KEY(player_id, name)) WITH (fillfactor = 80);
CREATE TABLE rounds(
  round_id TEXT PRIMARY KEY, player_id TEXT NOT NULL, started_ms BIGINT NOT NULL, ended BOOLEAN NOT NULL,
  end_key TEXT NOT NULL, end_answer TEXT NOT NULL);
CREATE TABLE awards(
  player_id TEXT NOT NULL, day BIGINT NOT NULL, award TEXT NOT NULL, PRIMARY KEY(player_id, day, award));
CREATE TABLE scores(
  board TEXT NOT NULL, period BIGINT NOT NULL, player_id TEXT NOT NULL, score INTEGER NOT NULL,
  reached_us BIGINT NOT NULL, PRIMARY KEY(board, period, player_id));
CREATE INDEX scores_by_rank ON scores(board, period, score DESC, reached_us, player_id);
CREATE TABLE score_buckets(
  board TEXT NOT NULL, period BIGINT NOT NULL, bucket BIGINT NOT NULL, players BIGINT NOT NULL,
  PRIMARY KEY(board, period, bucket)) WITH (fillfactor = 50);
CREATE TABLE analytics(
  event_id TEXT PRIMARY KEY, player_id TEXT NOT NULL, type TEXT NOT NULL, name TEXT NOT NULL,
  client_ms BIGINT NOT NULL, body TEXT NOT NULL);
)sql",
    // Players per exact score and per 10 s span beside the per-bucket counts: a rank or a page
    // then sums a few dozen count rows at each width instead of thousands of buckets, or every
    // player of a crowded bucket.
    R"sql(
CREATE TABLE score_counts(
  board TEXT NOT NULL, period BIGINT NOT NULL, score INTEGER NOT NULL, players BIGINT NOT NULL,
  PRIMARY KEY(board, period, score)) WITH (fillfactor = 50);
INSERT INTO score_counts(board, period, score, players)
  SELECT board, period, score, COUNT(*) FROM scores GROUP BY board, period, score;
CREATE TABLE score_spans(
  board TEXT NOT NULL, period BIGINT NOT NULL, span BIGINT NOT NULL, players BIGINT NOT NULL,
  PRIMARY KEY(board, period, span)) WITH (fillfactor = 50);
INSERT INTO score_spans(board, period, span, players)
  SELECT board, period, FLOOR(score / 10000.0)::bigint, COUNT(*) FROM scores GROUP BY 1, 2, 3;
)sql",
    // A row per running server that its log flusher (PostgresLogFlusher) changes: a commit that
    // wrote nothing would not wait for the disk.
    R"sql(
CREATE TABLE log_flushes(flusher BIGINT PRIMARY KEY, flushes BIGINT NOT NULL);
)sql",
};

}  // namespace hopscape::server
