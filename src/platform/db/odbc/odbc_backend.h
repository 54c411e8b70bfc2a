#pragma once

// The ODBC backend: T-SQL passed through to SQL Server, or translated and
// run by the plan runner (tsql/plan_runner.h) on another engine such as
// SQLite. Read platform/db/backend.h first for the interface it implements.

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/odbc/odbc_connection_string.h"
#include "platform/db/odbc/translation.h"
#include "platform/db/tsql/plan_runner.h"

namespace scm::db::odbc {

// A database reached through the ODBC driver manager. On SQL Server the
// T-SQL goes to the server unchanged and stored procedures are the server's;
// on another engine the T-SQL translation applies and stored procedures come
// from the registry. A SQLite target is laid out as the embedded database is:
// the system database ("zephsystem.db" beside the company file) attached as
// ZephSYSTEM and an in-memory tempdb, with the T-SQL helper functions loaded
// from the library's SQLite extension.
class OdbcBackend : public Backend, public tsql::PlanEngine {
 public:
  OdbcBackend(Connection& owner, const OdbcConnectionString& cs);
  ~OdbcBackend() override;
  OdbcBackend(const OdbcBackend&) = delete;
  OdbcBackend& operator=(const OdbcBackend&) = delete;

  long Execute(std::string_view sql) override;
  void QueryAll(std::string_view sql, std::vector<BatchResult>& results) override;
  void Begin() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override { return inTransaction_; }
  int SessionId() const override { return sessionId_; }
  std::string Describe() const override { return description_; }
  ProcedureCall CallProcedure(Connection& connection, std::string_view name,
                              std::vector<ProcedureArgument> arguments) override;

  // SQLite: a lock on the company file. SQL Server: the application lock
  // `resource` of the company database, owned by this session, so the
  // server gives it up when the session ends however it ends.
  std::unique_ptr<Claim> ClaimExclusive(std::string_view resource) override;
  // SQL Server compiles the batch with NOEXEC on; other targets translate it.
  void CheckBatch(std::string_view sql) override;

  Target GetTarget() const { return target_; }
  // The engine's name as the driver gives it.
  const std::string& DbmsName() const { return dbmsName_; }

  // Runs the target's own SQL as it is, untranslated (several statements
  // allowed). `first` receives the first result set when given. Returns the
  // rows the statements changed.
  long ExecuteNative(std::string_view sql, ResultSet* first = nullptr) override;
  // Runs one native statement with values bound to its "?" markers; returns
  // its first result set.
  ResultSet QueryNative(std::string_view sql, const std::vector<Variant>& values, long* changed = nullptr) override;
  // SQLite's own SQL, on a SQLite target only.
  NativeSqlite* Native() override { return target_ == Target::Sqlite ? this : nullptr; }

  // What the plan of a translated batch needs of the engine.
  std::vector<tsql::SelectColumn> SelectColumns(std::string_view select) override;
  void BeginSavepoint(std::string_view name) override;
  void EndSavepoint(std::string_view name, bool keep) override;
  ProcedureCall ExecProcedure(std::string_view name, std::vector<ProcedureArgument> arguments) override;

 private:
  class Statement;
  struct Bound;

  long RunStatement(std::string_view sql, std::vector<Bound>* bound, std::vector<BatchResult>* results);
  ResultSet ReadResult(Statement& stmt, short columns, std::string_view sql);
  void Connect(const std::string& text);
  void Disconnect();
  void PrepareSqliteTarget(const OdbcConnectionString& cs);
  void SetAutocommit(bool on);
  [[noreturn]] void Fail(std::string_view what, short handleType, void* handle, std::string_view sql) const;
  std::string Scrub(std::string text) const;

  Connection& owner_;
  tsql::PlanRunner runner_;
  void* env_ = nullptr;
  void* dbc_ = nullptr;
  bool inTransaction_ = false;
  int sessionId_ = 51;
  Target target_ = Target::Other;
  std::string dbmsName_;
  std::string description_;
  std::string password_;  // only to keep it out of error texts
  std::string file_;      // the company file of a SQLite target
  // Lives as long as the backend: an application lock outliving its
  // session has nothing left to release.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The call of a stored procedure on the server, with its return value and
// `arguments` parameter markers: "{? = call name(?, ?)}". A name that is not
// a (qualified, bracketed) identifier raises.
std::string ProcedureCallEscape(std::string_view name, size_t arguments);

// Where the library's SQLite extension of T-SQL helper functions lies: beside
// the library.
std::string TsqlExtensionPath();

// The ODBC backend of an open connection, or nothing.
OdbcBackend* OdbcBackendOf(Connection& connection);

}  // namespace scm::db::odbc
