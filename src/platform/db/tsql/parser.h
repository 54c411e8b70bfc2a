#pragma once

#include <string_view>
#include <vector>

#include "platform/db/tsql/ast.h"
#include "platform/db/tsql/tokenizer.h"

namespace scm::db::tsql {

// How deep the parser recurses (parentheses, subqueries, case, nested if and
// begin ... end) and how tall a tree it builds (a + b + c ... is as tall as
// it is long). Beyond either the batch fails as the server fails it, with
// "Some part of your SQL statement is nested too deeply", so neither the
// parser nor a pass over its tree can exhaust the stack.
inline constexpr int kMaxNesting = 128;
inline constexpr int kMaxHeight = 512;
inline constexpr int kMaxSubqueries = 32;

// The server's message for a statement nested beyond those limits.
inline constexpr std::string_view kNestedTooDeeply =
    "Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller queries.";

// Parses a T-SQL batch into its statements. T-SQL needs no separators: a
// statement ends where its grammar does, and a ";" may end it too. Raises
// (errnum::kUnsupportedSql, "T-SQL") on what it does not understand, naming
// the construct and its line and column, before any statement is returned.
ast::Batch ParseBatch(std::string_view sql);
ast::Batch ParseBatch(std::string_view sql, const std::vector<Token>& tokens);

// Parses one expression that is the whole text: "a.iquantity * 2 + 1".
ast::ExprPtr ParseExpression(std::string_view sql);

}  // namespace scm::db::tsql
