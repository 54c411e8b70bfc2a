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
    SelectInto,  // create `target` from the columns of `sql`, then fill it from `sql`
    If,          // run `sql` (one value); run `body` when it is not 0
    Exec,        // call the registered procedure `procedure` with `arguments`
    NoCount,     // set nocount on (`noCount` true) or off
  };

  Kind kind = Kind::Sql;
  std::string sql;
  bool counts = false;
  std::string original;  // the T-SQL text of the statement, for messages

  // SelectInto: where the table goes ("main", "temp", "tempdb", "ZephSYSTEM")
  // and its name; the identity column, when the select list had one.
  std::string targetSchema;
  std::string targetName;
  std::string identityColumn;
  size_t identityPosition = 0;
  // The type a column of the select list is cast or converted to ("" when
  // the item is no cast): an expression has no declared type of its own, so
  // the new table would otherwise lose that it holds decimals.
  std::vector<std::string> columnTypes;

  // Sql that gives rows: the server's type of each result column, so the
  // reader of the rows turns a decimal's digits into the decimal and a
  // date's text into the date. Empty for the steps of the token rewriters.
  std::vector<SqlType> results;
  // SelectInto from the typed translation: `sql` creates the table with the
  // select's column types, `fill` inserts its rows; both under a savepoint.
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
