#pragma once

#include <string_view>
#include <vector>

#include "platform/db/tsql/plan.h"

namespace scm::db::tsql {

// What the translation needs to know of the connection.
struct Context {
  int sessionId = 0;  // what @@spid gives
};

// Translates a T-SQL batch into the steps that run it on SQLite, one step per
// statement. Everything outside the supported subset raises an error that
// names the construct and its position; nothing unknown is passed on.
std::vector<Step> TranslateBatch(std::string_view sql, const Context& context);

}  // namespace scm::db::tsql
