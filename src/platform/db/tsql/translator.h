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
//
// The subset: batches of statements without separators; select (top n,
// "name = expr" columns, union [all], derived tables, group by/having),
// select ... into (permanent, #temp and tempdb.. targets, identity(int,1,1)),
// insert [into] ... select/values, update with or without a from clause
// (joins and left joins naming the target), delete [from] and the joined
// deletes, truncate table, create table (server types, identity(1,1)),
// create index, drop table, if [not] exists (...) / if <condition> governing
// one statement, exec/execute with literal arguments, set nocount on/off.
// Names: [x], "x", #x, db..x (the company database), zephsystem..x,
// tempdb..x, tempdb..#x, dbo.x, sysobjects and object_id(). Functions:
// isnull, left, right, substring, ltrim, rtrim, upper, lower, len,
// charindex, getdate, abs, sign, round, nullif, coalesce, cast, convert
// (with date styles) and the aggregates. @@spid is the session id.
std::vector<Step> TranslateBatch(std::string_view sql, const Context& context);

}  // namespace scm::db::tsql
