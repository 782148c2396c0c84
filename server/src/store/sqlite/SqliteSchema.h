#pragma once
// The SQLite engine's tables. Created when missing; every statement is idempotent.

namespace hopscape::server {

inline constexpr const char* SQLITE_TABLES = R"sql(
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
)sql";

inline constexpr const char* SQLITE_ANALYTICS_TABLES = R"sql(
CREATE TABLE IF NOT EXISTS analytics(
  event_id TEXT PRIMARY KEY, player_id TEXT NOT NULL, type TEXT NOT NULL, name TEXT NOT NULL,
  client_ms INTEGER NOT NULL, body TEXT NOT NULL);
)sql";

}  // namespace hopscape::server
