#pragma once

#include <string>
#include <vector>

#include "platform/db/tsql/sqltype.h"
#include "platform/variant.h"

namespace scm::db::tsql {

// How the backend runs one translated statement. Most statements become one
// SQLite statement; those SQLite cannot express in one run as a small plan.
struct Step {
  enum class Kind {
    Sql,         // run `sql`; `counts` says whether its changed rows are reported
    SelectInto,  // run `sql` (create table), then `fill` (its rows), counting those
    If,          // run `sql` (one value); run `body` when it is not 0, else `otherwise`
    Exec,        // call the registered procedure `procedure` with `arguments`
    NoCount,     // set nocount on (`noCount` true) or off
  };

  Kind kind = Kind::Sql;
  std::string sql;
  bool counts = false;
  std::string original;  // the T-SQL text of the statement, for messages

  // Sql that gives rows: the server's type of each result column, so the
  // reader of the rows turns a decimal's digits into the decimal and a
  // date's text into the date.
  std::vector<SqlType> results;
  // SelectInto: `sql` creates the table with the select's column types,
  // `fill` inserts its rows; both under a savepoint.
  std::string fill;

  std::vector<Step> body;       // If: the statements run when the condition holds
  std::vector<Step> otherwise;  // If: those run when it does not (else)

  std::string procedure;  // Exec
  struct Argument {
    std::string name;  // "@name" for a named argument, empty when positional
    Variant value;
  };
  std::vector<Argument> arguments;

  bool noCount = false;  // NoCount
};

}  // namespace scm::db::tsql
