#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/tsql/plan.h"

namespace scm::db::tsql {

// What the translation needs to know of the connection.
struct Context {
  int sessionId = 0;  // what @@spid gives
  // The declared type of a column ("decimal(20,6)"), empty when unknown;
  // schema is "" when the name is unqualified.
  std::function<std::string(const std::string& schema, const std::string& table, const std::string& column)>
      columnType;
};

// Translates a T-SQL batch into the steps that run it on SQLite, one step per
// statement. Everything outside the supported subset raises an error that
// names the construct and its position; nothing unknown is passed on.
std::vector<Step> TranslateBatch(std::string_view sql, const Context& context);

}  // namespace scm::db::tsql
