// Plans a batch (parser.h, binder.h, bound_emitter.h) and runs it step by
// step on a SQLite-speaking engine (plan_runner.h): plain SQL, select into,
// if, exec and set nocount.
// Row counts follow the server's nocount rules, and a failing statement's
// error carries its original T-SQL text.

#include "platform/db/tsql/plan_runner.h"

#include <cctype>
#include <optional>

#include "platform/db/probe.h"
#include "platform/db/sqlite/engine_catalog.h"
#include "platform/db/sqlite/stored_value.h"
#include "platform/db/tsql/bound_emitter.h"
#include "platform/db/tsql/parser.h"
#include "platform/error.h"

namespace scm::db::tsql {

struct PlanRunner::Progress {
  std::vector<BatchResult>* results = nullptr;
  long rows = 0;
  bool counted = false;          // a counting statement ran with nocount off
  bool countedSilently = false;  // one ran with nocount on
};

namespace {

// A batch as its plan: parsed whole, every name and type bound against the
// engine's catalog (the tables `session` says earlier batches made
// included), every statement emitted, before any of it runs.
std::vector<Step> PlanOf(std::string_view sql, int sessionId, PlanEngine& engine, bound::Session& session,
                         sqlite::CatalogCache& cache) {
  ast::Batch parsed = ParseBatch(sql);
  sqlite::EngineCatalog catalog(engine, &cache);
  bound::Batch batch = bound::BindBatch(parsed, catalog, session);
  emit::EmitContext context;
  context.sessionId = sessionId;
  context.batch = sql;
  return emit::EmitPlan(batch, context);
}

// The rows of a select as the server types them: a decimal's digits (or
// the scaled integer of a column) as the decimal, a date's text as the date.
void ReadAsTyped(ResultSet& rs, const std::vector<SqlType>& types) {
  std::vector<std::optional<DecimalType>> decimals(types.size());
  std::vector<bool> dates(types.size());
  bool any = false;
  for (size_t i = 0; i < types.size(); ++i) {
    const SqlType& t = types[i];
    if (t.IsDecimal()) decimals[i] = DecimalType{t.precision, t.scale};
    if (t.kind == TypeKind::Money) decimals[i] = DecimalType{19, 4};
    if (t.kind == TypeKind::SmallMoney) decimals[i] = DecimalType{10, 4};
    dates[i] = t.IsDateTime();
    any = any || decimals[i] || dates[i];
  }
  if (!any) return;
  for (auto& row : rs.rows) {
    for (size_t i = 0; i < row.size() && i < types.size(); ++i) {
      Variant& v = row[i];
      if (decimals[i]) {
        v = sqlite::FromStored(v, *decimals[i]);
      } else if (dates[i] && v.IsText()) {
        if (auto d = Date::Parse(v.AsText())) v = Variant(*d);
      }
    }
  }
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

void PlanRunner::Translate(std::string_view sql, int sessionId, PlanEngine& engine) {
  PlanOf(sql, sessionId, engine, checked_, catalog_);
}

long PlanRunner::Run(std::string_view sql, int sessionId, PlanEngine& engine, std::vector<BatchResult>* results) {
  // The engine holds what earlier batches made; the session only carries
  // what this batch makes, so a batch that failed half-way leaves nothing
  // wrong behind it.
  bound::Session session;
  std::vector<Step> steps;
  try {
    steps = PlanOf(sql, sessionId, engine, session, catalog_);
  } catch (const Error& e) {
    // A name or a type the server refuses: its message, and the statement.
    if (e.Number() != errnum::kDatabase || e.Description().find("[T-SQL: ") != std::string::npos) throw;
    throw Error(e.Number(), e.Source(), e.Description() + " [T-SQL: " + std::string(Trimmed(sql)) + "]");
  }
  Progress progress;
  progress.results = results;
  for (const auto& step : steps) RunStep(step, engine, progress);
  if (!progress.counted && progress.countedSilently) return -1;
  return progress.rows;
}

void PlanRunner::RunStep(const Step& step, PlanEngine& engine, Progress& progress) {
  using Kind = Step::Kind;
  long changed = 0;
  try {
    // A probe installed by a test may fail the statement before it runs.
    if (step.kind != Kind::NoCount) {
      if (Probe* probe = InstalledProbe()) probe->BeforeStatement(step.original);
    }
    switch (step.kind) {
      case Kind::Sql: {
        ResultSet rs = engine.QueryNative(step.sql, {}, &changed);
        ReadAsTyped(rs, step.results);
        // A select: its rows, counted as the server counts them.
        if (progress.results && rs.HasColumns()) {
          long count = noCount_ ? -1 : static_cast<long>(rs.rows.size());
          progress.results->push_back(BatchResult{std::move(rs), count});
        }
        break;
      }
      case Kind::SelectInto:
        changed = RunSelectInto(step, engine);
        break;
      case Kind::If: {
        ResultSet rs = engine.QueryNative(step.sql, {});
        bool holds = !rs.rows.empty() && !rs.rows[0].empty() && !rs.rows[0][0].IsNull() &&
                     rs.rows[0][0].AsInteger() != 0;
        for (const Step& inner : holds ? step.body : step.otherwise) RunStep(inner, engine, progress);
        return;
      }
      case Kind::Exec: {
        std::vector<ProcedureArgument> args;
        for (const auto& a : step.arguments) {
          args.push_back(ProcedureArgument{a.name, a.value, ParameterDirection::Input, true});
        }
        ProcedureCall call = engine.ExecProcedure(step.procedure, std::move(args));
        if (progress.results && call.Result().HasColumns()) progress.results->push_back(BatchResult{call.Result()});
        changed = call.RowsAffected();
        break;
      }
      case Kind::NoCount:
        noCount_ = step.noCount;
        return;
    }
  } catch (const Error& e) {
    if (step.kind == Kind::Exec || e.Description().find("[T-SQL: ") != std::string::npos) throw;
    throw Error(e.Number(), e.Source(), e.Description() + " [T-SQL: " + step.original + "]");
  }
  if (!step.counts) return;
  if (noCount_) {
    progress.countedSilently = true;
  } else {
    progress.counted = true;
    progress.rows += changed;
    // On the server the counts of a procedure are those of the statements
    // inside it, under the procedure's own nocount; the registry's
    // procedures stand in for them without such statements, so an exec
    // gives its rows but no count of its own.
    if (progress.results && step.kind != Kind::Exec) progress.results->push_back(BatchResult{{}, changed});
  }
}

// Select into: the new table with the select's column types, then its rows
// by an insert, which gives the row count. Both run under a savepoint, so a
// failed fill leaves no table behind.
long PlanRunner::RunSelectInto(const Step& step, PlanEngine& engine) {
  constexpr std::string_view kSavepoint = "tsql_select_into";
  long changed = 0;
  engine.BeginSavepoint(kSavepoint);
  try {
    engine.QueryNative(step.sql, {});
    engine.QueryNative(step.fill, {}, &changed);
  } catch (...) {
    engine.EndSavepoint(kSavepoint, false);
    throw;
  }
  engine.EndSavepoint(kSavepoint, true);
  return changed;
}

}  // namespace scm::db::tsql
