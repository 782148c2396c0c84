/*
 * Sends SQL to PostgreSQL through libpq and turns the outcome into owned results or exceptions.
 * Run looks the SQL text up in this connection's cache, prepares it on a miss, binds the
 * parameters as text and hands the rows to a PgResult, which frees them. Exec takes unprepared
 * text, and PgTransaction uses it to begin, commit or roll back around the calls made in its
 * scope. The cache and the connection have no lock of their own, so one thread at a time may use
 * them.
 */
#include "store/postgres/PostgresConnection.h"

#include <charconv>
#include <vector>

namespace hopscape::server {

namespace {

// Turns a failed result into a PostgresError; the message is the server's, never the statement's
// values.
void Check(PGconn* conn, PGresult* result, const char* what) {
  const ExecStatusType status = PQresultStatus(result);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  std::string message =
      std::string("postgresql: ") + what + ": " + (result ? PQresultErrorMessage(result) : PQerrorMessage(conn));
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  PQclear(result);
  throw PostgresError(message, state ? state : "");
}

}  // namespace

std::int64_t PgResult::Affected() const {
  const char* text = PQcmdTuples(_result.get());
  // Statements that touch no rows report an empty count; parsing that fails and leaves the zero.
  std::int64_t value = 0;
  std::from_chars(text, text + std::char_traits<char>::length(text), value);
  return value;
}

std::string PgResult::Text(int row, int column) const {
  return std::string(PQgetvalue(_result.get(), row, column),
                     static_cast<std::size_t>(PQgetlength(_result.get(), row, column)));
}

std::int64_t PgResult::Int(int row, int column) const {
  const char* text = PQgetvalue(_result.get(), row, column);
  const char* end = text + PQgetlength(_result.get(), row, column);
  std::int64_t value = 0;
  const auto [stop, error] = std::from_chars(text, end, value);
  // Both tests are needed: "12x" parses as 12 without an error but stops before the end, and an
  // empty cell is refused too.
  if (error != std::errc() || stop != end) throw StoreError("postgresql: not an integer: " + std::string(text, end));
  return value;
}

PostgresConnection::PostgresConnection(const std::string& url) {
  _conn = PQconnectdb(url.c_str());
  if (PQstatus(_conn) != CONNECTION_OK) {
    std::string message =
        std::string("postgresql: cannot connect: ") + (_conn ? PQerrorMessage(_conn) : "out of memory");
    while (!message.empty() && message.back() == '\n') message.pop_back();
    // The message was copied first because it lives inside the connection. A failed connection
    // must still be freed here, since the destructor does not run when a constructor throws.
    PQfinish(_conn);
    _conn = nullptr;
    throw StoreError(message);
  }
  // Notices (an index that exists already, ...) are not the server's log lines.
  PQsetNoticeProcessor(
      _conn, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() { PQfinish(_conn); }

PgResult PostgresConnection::Run(const char* sql, std::initializer_list<PgValue> params) {
  auto found = _prepared.find(std::string_view(sql));
  if (found == _prepared.end()) {
    // Names count up with the cache: s0, s1, and so on. A refused prepare throws before the cache
    // grows, so its name is used again.
    std::string name = "s" + std::to_string(_prepared.size());
    PGresult* prepared = PQprepare(_conn, name.c_str(), sql, 0, nullptr);
    Check(_conn, prepared, "prepare");
    PQclear(prepared);
    found = _prepared.emplace(sql, std::move(name)).first;
  }
  std::vector<const char*> values;
  values.reserve(params.size());
  // These pointers look into the strings of params, which outlive the call below; a null pointer
  // binds SQL NULL.
  for (const PgValue& param : params) values.push_back(param.Data());
  PGresult* result =
      PQexecPrepared(_conn, found->second.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
  Check(_conn, result, "statement");
  return PgResult(result);
}

void PostgresConnection::Exec(const char* sql) {
  PGresult* result = PQexec(_conn, sql);
  Check(_conn, result, "exec");
  PQclear(result);
}

PgTransaction::PgTransaction(PostgresConnection& db, const char* begin) : _db(db) { _db.Exec(begin); }

PgTransaction::~PgTransaction() {
  if (_done) return;
  try {
    _db.Exec("ROLLBACK");
  } catch (const StoreError&) {
    // The connection is gone; the server rolled the transaction back itself.
  }
}

void PgTransaction::Commit() {
  // Set before the statement runs, so a COMMIT that throws is not followed by a ROLLBACK from the
  // destructor.
  _done = true;
  _db.Exec("COMMIT");
}

}  // namespace hopscape::server
