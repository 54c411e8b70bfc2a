#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/db/tsql/tokenizer.h"

namespace scm::db::tsql {

// One statement of a batch: the tokens [begin, end).
struct StatementRange {
  size_t begin;
  size_t end;
};

// Cuts a tokenized batch into statements. T-SQL needs no separators: a
// keyword that can only start a statement ("insert", "exec", "set", ...)
// ends the one before, unless it belongs to it (the "select" of
// "insert ... select", the "set" of "update ... set", the statement governed
// by "if"). Semicolons also end statements.
std::vector<StatementRange> SplitStatements(std::string_view sql, const std::vector<Token>& tokens);

// True for the words that begin a statement.
bool StartsStatement(const Token& token);

}  // namespace scm::db::tsql
