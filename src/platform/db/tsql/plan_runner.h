#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/native.h"
#include "platform/db/procedures.h"
#include "platform/db/sqlite/engine_catalog.h"
#include "platform/db/tsql/binder.h"
#include "platform/db/tsql/plan.h"

namespace scm::db::tsql {

// A column of a select, as the engine declares it.
struct SelectColumn {
  std::string name;
  std::string declaredType;  // "" for an expression without a declared type
};

// What running a translated plan needs of an engine that speaks SQLite's
// SQL: the embedded database, or SQLite reached through ODBC.
class PlanEngine : public NativeSqlite {
 public:
  // The columns a select gives, without running it.
  virtual std::vector<SelectColumn> SelectColumns(std::string_view select) = 0;
  virtual void BeginSavepoint(std::string_view name) = 0;
  // Releases the savepoint, keeping its work (`keep`) or rolling it back
  // first; rolling back never raises, since it runs while an error is
  // already on its way.
  virtual void EndSavepoint(std::string_view name, bool keep) = 0;
  // Calls a stored procedure of the registry (exec).
  virtual ProcedureCall ExecProcedure(std::string_view name, std::vector<ProcedureArgument> arguments) = 0;
};

// Runs T-SQL batches on one connection: each batch is translated whole
// before any statement runs, so a construct outside the subset leaves the
// database untouched, and its plan runs step by step on the engine. Keeps
// the connection's "set nocount" between batches.
class PlanRunner {
 public:
  // Returns the rows affected by the statements that ran with nocount off;
  // -1 when all ran with it on. `results`, when given, receives every result
  // of the batch in order as its statements run (what ran before a failing
  // statement stays in it).
  long Run(std::string_view sql, int sessionId, PlanEngine& engine, std::vector<BatchResult>* results);
  // Translates a batch as Run does, running nothing. The tables the batches
  // checked so far would make count as made, so a script's batches can be
  // checked in order before the first runs.
  void Translate(std::string_view sql, int sessionId, PlanEngine& engine);

 private:
  struct Progress;
  void RunStep(const Step& step, PlanEngine& engine, Progress& progress);
  static long RunSelectInto(const Step& step, PlanEngine& engine);

  bool noCount_ = false;
  // What the batches checked by Translate would have made.
  bound::Session checked_;
  // The tables the catalog read, while their schema stays as it was.
  sqlite::CatalogCache catalog_;
};

}  // namespace scm::db::tsql
