#pragma once
// PostgresConnection: one libpq connection with its cache of prepared statements. Every statement
// that carries a value goes through Run, which prepares it on first use and then only binds;
// Exec is for the fixed statements (schema, transaction control).

#include <libpq-fe.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/Store.h"

namespace hopscape::server {

/// A failure reported by the database, with its SQLSTATE code ("40001", "40P01", ...).
class PostgresError : public StoreError {
 public:
  PostgresError(const std::string& message, std::string sqlState)
      : StoreError(message), _sqlState(std::move(sqlState)) {}
  const std::string& SqlState() const { return _sqlState; }
  /// A serialization failure or a deadlock: the transaction may simply run again.
  bool Retryable() const { return _sqlState == "40001" || _sqlState == "40P01"; }

 private:
  std::string _sqlState;
};

/// One statement parameter in text form, or SQL NULL.
class PgValue {
 public:
  PgValue(std::int64_t value) : _text(std::to_string(value)) {}
  PgValue(std::int32_t value) : _text(std::to_string(value)) {}
  PgValue(bool value) : _text(value ? "true" : "false") {}
  PgValue(std::string_view value) : _text(value) {}
  PgValue(const std::string& value) : _text(value) {}
  PgValue(const char* value) : _text(value) {}
  static PgValue Null() { return PgValue(); }

  const char* Data() const { return _null ? nullptr : _text.c_str(); }

 private:
  PgValue() : _null(true) {}
  std::string _text;
  bool _null = false;
};

/// The rows of one statement; cells are read as text and converted.
class PgResult {
 public:
  explicit PgResult(PGresult* result) : _result(result, &PQclear) {}

  int Rows() const { return PQntuples(_result.get()); }
  bool Empty() const { return Rows() == 0; }
  /// Rows the statement inserted, updated or deleted.
  std::int64_t Affected() const;
  bool IsNull(int row, int column) const { return PQgetisnull(_result.get(), row, column) != 0; }
  std::string Text(int row, int column) const;
  std::int64_t Int(int row, int column) const;
  bool Bool(int row, int column) const { return Text(row, column) == "t"; }

 private:
  std::unique_ptr<PGresult, void (*)(PGresult*)> _result;
};

class PostgresConnection {
 public:
  /// Connects to `url` (postgresql://...); throws StoreError when it cannot.
  explicit PostgresConnection(const std::string& url);
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  /// Runs the prepared statement of `sql` (prepared on first use, then kept) with `params` as
  /// $1, $2, ...; throws PostgresError when the database refuses it.
  PgResult Run(const char* sql, std::initializer_list<PgValue> params = {});
  /// Runs a statement without parameters (schema, transaction control).
  void Exec(const char* sql);
  /// Whether the link to the server is lost (the pool drops such a connection).
  bool Broken() const { return PQstatus(_conn) != CONNECTION_OK; }

 private:
  PGconn* _conn = nullptr;
  std::map<std::string, std::string, std::less<>> _prepared;  // sql -> statement name
};

/// A transaction on one connection that rolls back unless committed.
class PgTransaction {
 public:
  explicit PgTransaction(PostgresConnection& db, const char* begin = "BEGIN");
  ~PgTransaction();
  PgTransaction(const PgTransaction&) = delete;
  PgTransaction& operator=(const PgTransaction&) = delete;
  void Commit();

 private:
  PostgresConnection& _db;
  bool _done = false;
};

}  // namespace hopscape::server
