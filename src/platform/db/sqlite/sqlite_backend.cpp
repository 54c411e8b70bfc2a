// The embedded SQLite backend behind Connection: opens the company file with
// the system database and tempdb attached, binds and reads values (date and
// decimal columns by their declared type), and passes every T-SQL statement
// through the translator (Execute, QueryAll). Read sqlite_backend.h and
// connection.h first.

#include "platform/db/sqlite/sqlite_backend.h"

#include <strings.h>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <map>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/lock_wait.h"
#include "platform/db/probe.h"
#include "platform/db/procedures.h"
#include "platform/db/sqlite/decimal_functions.h"
#include "platform/db/sqlite/stored_value.h"
#include "platform/db/sqlite/tsql_functions.h"
#include "platform/error.h"

namespace scm::schema {
const std::map<std::string, std::string>& EmbeddedFiles();
}

namespace scm::db {
namespace sqlite {
namespace {

// The engine's helper threads for one large sort: the cores beside this
// one, at most four (more add memory for little speed).
int SortThreads() {
  unsigned cores = std::thread::hardware_concurrency();
  return cores <= 1 ? 0 : static_cast<int>(std::min(cores - 1, 4u));
}

constexpr const char* kSource = "SQLite";

bool DeclaresDate(const char* decl) {
  if (!decl) return false;
  std::string_view d(decl);
  for (size_t i = 0; i + 4 <= d.size(); ++i) {
    if (strncasecmp(d.data() + i, "date", 4) == 0 || strncasecmp(d.data() + i, "time", 4) == 0) return true;
  }
  return false;
}

// How the values of one result column read back, from the column's declared
// type: a date or time column as a date, a decimal or money column (which
// holds scaled integers) as the decimal.
struct ColumnDecoding {
  bool date = false;
  std::optional<DecimalType> decimal;
};

// Read once per statement, not once per value.
std::vector<ColumnDecoding> Decodings(sqlite3_stmt* stmt, int columns) {
  std::vector<ColumnDecoding> out(static_cast<size_t>(columns));
  for (int i = 0; i < columns; ++i) {
    const char* decl = sqlite3_column_decltype(stmt, i);
    ColumnDecoding& d = out[static_cast<size_t>(i)];
    d.decimal = decl ? StoredDecimal(decl) : std::nullopt;
    d.date = !d.decimal && DeclaresDate(decl);
  }
  return out;
}

Variant ColumnValue(sqlite3_stmt* stmt, int i, const ColumnDecoding& decoding) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
      return Variant::Null();
    case SQLITE_INTEGER: {
      auto v = static_cast<int64_t>(sqlite3_column_int64(stmt, i));
      // A decimal column holds value * 10^scale; any other integer of it
      // (an expression's, or a REAL of an older file) is left as it is.
      if (decoding.decimal) return FromStored(Variant(v), *decoding.decimal);
      return Variant(v);
    }
    case SQLITE_FLOAT:
      return Variant(sqlite3_column_double(stmt, i));
    default: {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      std::string value(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
      // Dates are stored as ISO text; a column declared as a date or time
      // reads back as a date, as it would from the server.
      if (decoding.date) {
        if (auto d = Date::Parse(value)) return Variant(*d);
      }
      return Variant(std::move(value));
    }
  }
}

void Bind(sqlite3_stmt* stmt, int index, const Variant& v) {
  switch (v.GetType()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
    case Variant::Type::Missing:
      sqlite3_bind_null(stmt, index);
      break;
    case Variant::Type::Boolean:
      sqlite3_bind_int(stmt, index, v.AsBool() ? 1 : 0);
      break;
    case Variant::Type::Int16:
    case Variant::Type::Int32:
    case Variant::Type::Int64:
      sqlite3_bind_int64(stmt, index, v.AsInteger());
      break;
    case Variant::Type::Double:
      sqlite3_bind_double(stmt, index, v.AsDouble());
      break;
    // A decimal goes as its text, every digit kept: the statement knows the
    // scale it is wanted at, the value alone does not.
    case Variant::Type::Decimal:
    case Variant::Type::Date:
    case Variant::Type::Text: {
      std::string text = v.AsText();
      sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case Variant::Type::Object:
      throw Error(errnum::kTypeMismatch, kSource, "An object cannot be bound as a statement value");
  }
}

void Report(std::string_view sql, const std::vector<Variant>& values) {
  Probe* probe = InstalledProbe();
  if (!probe) return;
  if (values.empty()) probe->NativeStatement(sql);
  else probe->BoundStatement(sql, values);
}

// A statement of the backend's, prepared once: each run resets it and binds
// the new values.
class PreparedStatement : public NativeSqlite::Prepared {
 public:
  PreparedStatement(SqliteBackend& backend, sqlite3_stmt* stmt, std::string_view sql)
      : backend_(backend), stmt_(stmt), sql_(sql) {}
  ~PreparedStatement() override { sqlite3_finalize(stmt_); }
  PreparedStatement(const PreparedStatement&) = delete;
  PreparedStatement& operator=(const PreparedStatement&) = delete;

  long Run(const std::vector<Variant>& values) override {
    sqlite3* db = backend_.Handle();
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    Report(sql_, values);
    for (size_t i = 0; i < values.size(); ++i) Bind(stmt_, static_cast<int>(i + 1), values[i]);
    int before = sqlite3_total_changes(db);
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
      std::string why = sqlite3_errmsg(db);
      sqlite3_reset(stmt_);
      throw Error(errnum::kDatabase, kSource, "Statement failed: " + why + " [statement: " + sql_ + "]");
    }
    sqlite3_reset(stmt_);
    return static_cast<long>(sqlite3_total_changes(db) - before);
  }

 private:
  SqliteBackend& backend_;
  sqlite3_stmt* stmt_;
  std::string sql_;
};

}  // namespace

void BindValue(sqlite3_stmt* stmt, int index, const Variant& v) { Bind(stmt, index, v); }

SqliteBackend::SqliteBackend(Connection& owner, const ConnectionString& cs, bool create) : owner_(owner) {
  const std::string& file = cs.DataSource();
  const std::string& systemFile = cs.SystemDatabase();
  bool memory = file == ":memory:";
  if (!memory && !create && !std::filesystem::exists(file)) {
    throw Error(errnum::kConnection, kSource, "Cannot open database: the company database " + file + " does not exist");
  }
  if (systemFile != ":memory:" && !create && !std::filesystem::exists(systemFile)) {
    throw Error(errnum::kConnection, kSource,
                "Cannot open database: the system database " + systemFile + " does not exist");
  }
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create || memory ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw Error(errnum::kConnection, kSource, "Cannot open database " + file + ": " + why);
  }
  sqlite3_extended_result_codes(db_, 1);
  // A double-quoted name that matches no column must fail, not turn into a
  // text literal: bracketed names of the T-SQL arrive double-quoted.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  RegisterTsqlFunctions(db_);
  RegisterDecimalFunctions(db_);
  file_ = file;
  busyTimeoutMs_ = cs.BusyTimeoutMs();
  sqlite3_busy_handler(db_, &SqliteBackend::BusyWait, this);
  sessionId_ = FileSessionId(file);
  description_ = cs.Describe();
  // The write-ahead log lives in files beside the database: a directory the
  // process cannot write refuses it, though the file itself is writable.
  auto wal = [&](const std::string& schema, const std::string& path) {
    try {
      ExecuteNative("PRAGMA " + schema + "journal_mode=WAL;");
    } catch (const Error& e) {
      std::filesystem::path dir = std::filesystem::absolute(path).parent_path();
      if (access(dir.c_str(), W_OK) != 0 && access(path.c_str(), W_OK) == 0) {
        throw Error(errnum::kConnection, kSource,
                    "Cannot open database " + path + ": the directory " + dir.string() +
                        " is not writable, and the database keeps its write-ahead log (-wal and -shm files) "
                        "beside the file: make the directory writable or move the database");
      }
      throw;
    }
  };
  try {
    if (!memory) wal("", file);
    QueryNative("ATTACH DATABASE ? AS ZephSYSTEM", {Variant(systemFile)});
    if (systemFile != ":memory:") wal("ZephSYSTEM.", systemFile);
    ExecuteNative("ATTACH DATABASE ':memory:' AS tempdb;");
    if (!create && !memory) CheckStorageFormat();
    // Large sorts (grouping, distinct, automatic indexes) on helper threads.
    ExecuteNative("PRAGMA threads = " + std::to_string(SortThreads()) + ";");
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteBackend::~SqliteBackend() {
  if (db_) {
    if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
  }
}

// A company file holds every decimal as its scaled integer (storage format
// 2, schema/company.sql). One written before, with decimals as
// floating-point numbers and no format number, would read 5 as 0.000005:
// it is refused rather than misread.
void SqliteBackend::CheckStorageFormat() {
  ResultSet version = QueryNative("PRAGMA main.user_version", {});
  if (!version.rows.empty() && version.rows[0][0].AsInteger() >= 2) return;
  ResultSet decimals = QueryNative(
      "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND (lower(sql) LIKE '%decimal(%' OR "
      "lower(sql) LIKE '%numeric(%' OR lower(sql) LIKE '%money%') LIMIT 1",
      {});
  if (decimals.rows.empty()) return;
  throw Error(errnum::kConnection, kSource,
              "Cannot open database " + file_ +
                  ": it was written by an earlier version, which held decimals as floating-point numbers; this "
                  "version holds them as exact scaled integers and cannot read that file. Write the database again "
                  "from its source");
}

int SqliteBackend::BusyWait(void* self, int count) {
  auto* backend = static_cast<SqliteBackend*>(self);
  auto now = std::chrono::steady_clock::now();
  if (count == 0) {
    backend->busySince_ = now;
    backend->busyNoticed_ = false;
  }
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - backend->busySince_).count();
  if (waited >= backend->busyTimeoutMs_) return 0;
  if (waited >= 1000 && !backend->busyNoticed_) {
    backend->busyNoticed_ = true;
    NoticeLockWait(backend->file_ + " (another connection holds it; waiting up to " +
                   std::to_string(backend->busyTimeoutMs_) + " ms)");
  }
  long pause = std::min<long>(count < 5 ? 1L << count : 50L, backend->busyTimeoutMs_ - waited);
  std::this_thread::sleep_for(std::chrono::milliseconds(std::max<long>(pause, 1)));
  return 1;
}

std::string SqliteBackend::Why() const {
  std::string why = sqlite3_errmsg(db_);
  // A write the disk has no room for reaches the engine as "full" or, from
  // the write-ahead log and its index, as a plain I/O error; the system's
  // error number tells.
  int system = sqlite3_system_errno(db_);
  int primary = sqlite3_extended_errcode(db_) & 0xff;
  if (primary == SQLITE_FULL || (primary == SQLITE_IOERR && (system == ENOSPC || system == EDQUOT))) {
    return why + " (the disk holding " + file_ + " or its system database is full: free space and run again; "
                 "nothing of the failed statement was kept)";
  }
  switch (primary) {
    case SQLITE_IOERR:
      why += std::string(" (") + (system ? std::strerror(system) + std::string(": ") : std::string()) +
             "reading or writing " + file_ + " or its -wal and -shm files failed)";
      break;
    case SQLITE_BUSY:
      why += " (another connection held a lock on " + file_ + " longer than the busy timeout)";
      break;
    default:
      break;
  }
  return why;
}

void SqliteBackend::Fail(std::string_view what, std::string_view sql) const {
  throw Error(errnum::kDatabase, kSource, std::string(what) + ": " + Why() + " [statement: " + std::string(sql) + "]");
}

long SqliteBackend::ExecuteNative(std::string_view sql, ResultSet* first) {
  const char* tail = sql.data();
  const char* end = sql.data() + sql.size();
  int before = sqlite3_total_changes(db_);
  bool haveFirst = false;
  while (tail < end) {
    sqlite3_stmt* stmt = nullptr;
    const char* next = nullptr;
    if (sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &stmt, &next) != SQLITE_OK) {
      Fail("Cannot prepare statement", std::string_view(tail, static_cast<size_t>(end - tail)));
    }
    std::string_view current(tail, static_cast<size_t>(next - tail));
    tail = next;
    if (!stmt) continue;  // blanks or a comment
    if (Probe* probe = InstalledProbe()) probe->NativeStatement(current);
    int columns = sqlite3_column_count(stmt);
    bool collect = first && !haveFirst && columns > 0;
    if (collect) {
      first->columns.clear();
      first->rows.clear();
      for (int i = 0; i < columns; ++i) first->columns.emplace_back(sqlite3_column_name(stmt, i));
    }
    std::vector<ColumnDecoding> decodings = collect ? Decodings(stmt, columns) : std::vector<ColumnDecoding>();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (!collect) continue;
      std::vector<Variant> row;
      row.reserve(static_cast<size_t>(columns));
      for (int i = 0; i < columns; ++i) row.push_back(ColumnValue(stmt, i, decodings[static_cast<size_t>(i)]));
      first->rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
      sqlite3_finalize(stmt);
      Fail("Statement failed", current);
    }
    sqlite3_finalize(stmt);
    if (collect) haveFirst = true;
  }
  return static_cast<long>(sqlite3_total_changes(db_) - before);
}

ResultSet SqliteBackend::QueryNative(std::string_view sql, const std::vector<Variant>& values, long* changed) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    Fail("Cannot prepare statement", sql);
  }
  ResultSet result;
  int before = sqlite3_total_changes(db_);
  try {
    if (!stmt) return result;
    Report(sql, values);
    for (size_t i = 0; i < values.size(); ++i) Bind(stmt, static_cast<int>(i + 1), values[i]);
    int columns = sqlite3_column_count(stmt);
    for (int i = 0; i < columns; ++i) result.columns.emplace_back(sqlite3_column_name(stmt, i));
    std::vector<ColumnDecoding> decodings = Decodings(stmt, columns);
    auto readAll = [&] {
      int rc;
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<Variant> row;
        row.reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i) row.push_back(ColumnValue(stmt, i, decodings[static_cast<size_t>(i)]));
        result.rows.push_back(std::move(row));
      }
      return rc;
    };
    int rc = readAll();
    if (rc == SQLITE_BUSY && result.rows.empty() && (sqlite3_reset(stmt), RestartReadOnlyTransaction())) {
      rc = readAll();
    }
    if (rc != SQLITE_DONE) Fail("Statement failed", sql);
  } catch (...) {
    sqlite3_finalize(stmt);
    throw;
  }
  sqlite3_finalize(stmt);
  if (changed) *changed = static_cast<long>(sqlite3_total_changes(db_) - before);
  return result;
}

void SqliteBackend::EachRowNative(std::string_view sql, const std::vector<Variant>& values,
                                  const std::function<void(const std::vector<Variant>&)>& row) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    Fail("Cannot prepare statement", sql);
  }
  if (!stmt) return;
  try {
    Report(sql, values);
    for (size_t i = 0; i < values.size(); ++i) Bind(stmt, static_cast<int>(i + 1), values[i]);
    int columns = sqlite3_column_count(stmt);
    std::vector<ColumnDecoding> decodings = Decodings(stmt, columns);
    std::vector<Variant> current(static_cast<size_t>(columns));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      for (int i = 0; i < columns; ++i) current[static_cast<size_t>(i)] = ColumnValue(stmt, i, decodings[static_cast<size_t>(i)]);
      row(current);
    }
    if (rc != SQLITE_DONE) Fail("Statement failed", sql);
  } catch (...) {
    sqlite3_finalize(stmt);
    throw;
  }
  sqlite3_finalize(stmt);
}

std::unique_ptr<NativeSqlite::Prepared> SqliteBackend::PrepareNative(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK || !stmt) {
    sqlite3_finalize(stmt);
    Fail("Cannot prepare statement", sql);
  }
  return std::make_unique<PreparedStatement>(*this, stmt, sql);
}

// The T-SQL seam: every statement from above the platform passes here.
long SqliteBackend::Execute(std::string_view sql) { return runner_.Run(sql, sessionId_, *this, nullptr); }

void SqliteBackend::QueryAll(std::string_view sql, std::vector<BatchResult>& results) {
  runner_.Run(sql, sessionId_, *this, &results);
}

std::vector<tsql::SelectColumn> SqliteBackend::SelectColumns(std::string_view select) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, select.data(), static_cast<int>(select.size()), &stmt, nullptr) != SQLITE_OK) {
    Fail("Cannot prepare statement", select);
  }
  std::vector<tsql::SelectColumn> columns;
  int count = sqlite3_column_count(stmt);
  for (int i = 0; i < count; ++i) {
    const char* decl = sqlite3_column_decltype(stmt, i);
    columns.push_back({sqlite3_column_name(stmt, i), decl ? decl : ""});
  }
  sqlite3_finalize(stmt);
  return columns;
}

void SqliteBackend::BeginSavepoint(std::string_view name) {
  ExecuteNative("SAVEPOINT " + std::string(name));
  ++savepoints_;
}

// A transaction that has only read so far (the translation reads the
// catalog before a statement's first write) cannot turn into a write while
// another connection writes: SQLite fails the write at once rather than
// wait, since the snapshot it read may be gone. Such a transaction has
// nothing to lose: it starts again, and the write waits for the lock as the
// first statement of a transaction does.
bool SqliteBackend::RestartReadOnlyTransaction() {
  if (!inTransaction_ || savepoints_ > 0 || sqlite3_get_autocommit(db_)) return false;
  if (sqlite3_txn_state(db_, nullptr) == SQLITE_TXN_WRITE) return false;
  return sqlite3_exec(db_, "ROLLBACK; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteBackend::EndSavepoint(std::string_view name, bool keep) {
  std::string n(name);
  if (savepoints_ > 0) --savepoints_;
  if (keep) {
    ExecuteNative("RELEASE " + n);
    return;
  }
  sqlite3_exec(db_, ("ROLLBACK TO " + n + "; RELEASE " + n).c_str(), nullptr, nullptr, nullptr);
}

ProcedureCall SqliteBackend::ExecProcedure(std::string_view name, std::vector<ProcedureArgument> arguments) {
  return ProcedureRegistry::Global().Call(owner_, name, std::move(arguments));
}

std::unique_ptr<Claim> SqliteBackend::ClaimExclusive(std::string_view /*resource*/) {
  if (file_ == ":memory:") return std::make_unique<Claim>();
  return ClaimFile(file_);
}

void SqliteBackend::CheckBatch(std::string_view sql) { runner_.Translate(sql, sessionId_, *this); }

void SqliteBackend::Begin() {
  ExecuteNative("BEGIN");
  inTransaction_ = true;
}

void SqliteBackend::Commit() {
  ExecuteNative("COMMIT");
  inTransaction_ = false;
}

void SqliteBackend::Rollback() {
  inTransaction_ = false;
  // A failed statement may already have ended the transaction.
  if (!sqlite3_get_autocommit(db_)) ExecuteNative("ROLLBACK");
}

SqliteBackend* BackendOf(Connection& connection) { return dynamic_cast<SqliteBackend*>(connection.GetBackend()); }

void ApplySchema(Connection& connection) {
  SqliteBackend* backend = BackendOf(connection);
  if (!backend) throw Error(errnum::kConnection, kSource, "The schema applies to an open embedded database only");
  const auto& files = schema::EmbeddedFiles();
  backend->ExecuteNative(files.at("company.sql"));
  backend->ExecuteNative(files.at("system.sql"));
}

void CreateDatabaseFiles(const std::string& companyFile, const std::string& systemFile) {
  if (std::filesystem::exists(companyFile)) {
    throw Error(errnum::kConnection, kSource, "Refusing to overwrite the existing database " + companyFile);
  }
  ConnectionString cs = ConnectionString::Parse(SqliteConnectionString(companyFile, systemFile));
  bool systemExists = std::filesystem::exists(cs.SystemDatabase());
  Connection connection;
  connection.OpenOn(std::make_unique<SqliteBackend>(connection, cs, /*create=*/true));
  SqliteBackend* backend = BackendOf(connection);
  const auto& files = schema::EmbeddedFiles();
  backend->ExecuteNative("BEGIN");
  backend->ExecuteNative(files.at("company.sql"));
  // Several companies share one system database: an existing one is kept.
  if (!systemExists) backend->ExecuteNative(files.at("system.sql"));
  backend->ExecuteNative("COMMIT");
}

}  // namespace sqlite
}  // namespace scm::db
