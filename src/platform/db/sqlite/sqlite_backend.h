#pragma once

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <string_view>

#include "platform/db/backend.h"
#include "platform/db/connection_string.h"
#include "platform/db/tsql/plan_runner.h"

namespace scm::db::sqlite {

// The embedded company database. The company file is the main database; the
// system database is attached as ZephSYSTEM and an in-memory database as
// tempdb, so that the three-part names of the T-SQL resolve.
class SqliteBackend : public Backend, public tsql::PlanEngine {
 public:
  // `create` makes missing database files (used by init-db only); otherwise a
  // missing file is an error.
  SqliteBackend(Connection& owner, const ConnectionString& cs, bool create = false);
  ~SqliteBackend() override;

  // T-SQL: each batch is translated (platform/db/tsql) and run statement by
  // statement; what the subset does not cover fails before anything runs.
  long Execute(std::string_view sql) override;
  void QueryAll(std::string_view sql, std::vector<BatchResult>& results) override;
  void Begin() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override { return inTransaction_; }
  int SessionId() const override { return sessionId_; }
  std::string Describe() const override { return description_; }

  // Runs SQLite SQL as it is (several statements allowed), untranslated.
  // `first` receives the first result set when given. Returns the rows changed.
  long ExecuteNative(std::string_view sql, ResultSet* first = nullptr) override;
  // Runs one SQLite statement with bound values; returns its rows (if any).
  ResultSet QueryNative(std::string_view sql, const std::vector<Variant>& values, long* changed = nullptr) override;
  // The same, row by row as SQLite steps, and prepared once for many runs.
  void EachRowNative(std::string_view sql, const std::vector<Variant>& values,
                     const std::function<void(const std::vector<Variant>&)>& row) override;
  std::unique_ptr<Prepared> PrepareNative(std::string_view sql) override;
  NativeSqlite* Native() override { return this; }

  // A lock on the company file (the resource name plays no part: one file is
  // one company database); an in-memory database is always granted.
  std::unique_ptr<Claim> ClaimExclusive(std::string_view resource) override;
  void CheckBatch(std::string_view sql) override;

  // What the plan of a translated batch needs of the engine.
  std::vector<tsql::SelectColumn> SelectColumns(std::string_view select) override;
  void BeginSavepoint(std::string_view name) override;
  void EndSavepoint(std::string_view name, bool keep) override;
  ProcedureCall ExecProcedure(std::string_view name, std::vector<ProcedureArgument> arguments) override;

  sqlite3* Handle() const { return db_; }
  Connection& Owner() const { return owner_; }

 private:
  bool RestartReadOnlyTransaction();
  void CheckStorageFormat();
  [[noreturn]] void Fail(std::string_view what, std::string_view sql) const;
  // SQLite's busy handler: waits up to the busy timeout, telling the host
  // once after a second that it waits.
  static int BusyWait(void* self, int count);
  // Why the engine failed, with what the user can do about it where the
  // engine's own text does not say (a full disk, an unwritable directory).
  std::string Why() const;

  Connection& owner_;
  sqlite3* db_ = nullptr;
  bool inTransaction_ = false;
  int sessionId_ = 51;
  tsql::PlanRunner runner_;
  int savepoints_ = 0;  // open savepoints of the plans
  std::string description_;
  std::string file_;
  int busyTimeoutMs_ = 0;
  std::chrono::steady_clock::time_point busySince_;
  bool busyNoticed_ = false;
};

// Binds a value to a statement's marker as the backend binds its values: a
// decimal or a date as its text, every digit kept.
void BindValue(sqlite3_stmt* stmt, int index, const Variant& v);

// The backend of an open connection on the embedded database, or nothing.
SqliteBackend* BackendOf(Connection& connection);

// Creates a company database file and its system database file from the
// compiled-in schema; refuses to touch an existing company file.
void CreateDatabaseFiles(const std::string& companyFile, const std::string& systemFile);

// Applies the compiled-in schema to an open embedded connection (used for
// in-memory test databases and by CreateDatabaseFiles).
void ApplySchema(Connection& connection);

}  // namespace scm::db::sqlite
