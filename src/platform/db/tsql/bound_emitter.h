#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/tsql/binder.h"
#include "platform/db/tsql/plan.h"

// The emitter: the third pass of the translation. It writes SQLite from the
// bound tree, where every type is known and every conversion explicit, so
// each node has one emission:
//
// - a decimal(p,s) value is its scaled integer (value * 10^s): an INTEGER as
//   the column holds it, a BLOB in flight when wider than 64 bits. Its
//   arithmetic, comparisons, aggregates and conversions go through the
//   dec_* functions (sqlite/decimal_functions.h) with the scales the binder
//   gave, and a value assigned to a decimal column goes through dec_store,
//   so a value the column cannot hold fails instead of being kept as a BLOB;
//   money is decimal(19,4) and smallmoney decimal(10,4), with the server's
//   money rounding of * and /;
// - a text comparison (=, <, in, between, case, group by, order by,
//   distinct, union, min/max) compares by the company database's collation,
//   CI_AS;
// - conversions between integers, floats, texts and dates are CASTs or the
//   tsql_* helpers (sqlite/tsql_functions.h); a constant converts here, by
//   the server's rules (convert.h);
// - a value stored into a column meets the server's checks: a text longer
//   than the column, an integer beyond its type, a decimal beyond the text
//   it becomes fail the statement with the server's message.
//
// What it does not handle yet it refuses (errnum::kUnsupportedSql), naming
// the construct and its place, before any statement of the batch runs.
namespace scm::db::tsql::emit {

// What the plan of a batch needs of the connection.
struct EmitContext {
  int sessionId = 0;        // what @@spid gives
  std::string_view batch;   // the batch's T-SQL text, which each step's `original` is cut from
};

// A bound batch as the steps that run it on SQLite (plan.h), one step per
// statement (a drop of several tables one per table, a begin ... end block
// its statements), every statement emitted before any runs. A select that
// gives its rows to the caller gives each decimal column as its exact
// digits (dec_to_text), and `results` says each column's type.
std::vector<Step> EmitPlan(const bound::Batch& batch, const EmitContext& context);

// One expression, as the statements embed it: "dec_add(\"t\".\"qty\", 1000000)".
std::string EmitExpression(const bound::Expr& expr);

}  // namespace scm::db::tsql::emit
