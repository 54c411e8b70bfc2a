#pragma once

#include <sqlite3.h>

namespace scm::db::sqlite {

// Registers on a connection the functions that translated T-SQL calls:
// tsql_add (the server's "+"), tsql_left, tsql_right, tsql_substring, len,
// charindex, getdate, tsql_bit, tsql_text, tsql_datetime, tsql_date,
// tsql_to_int and tsql_to_float; the server's checks of a stored value,
// tsql_text_fit (a text longer than its column) and tsql_int_range (an
// integer beyond its type); and the text comparison of the company database, the collation CI_AS and
// like (ci_as.h).
void RegisterTsqlFunctions(sqlite3* db);

}  // namespace scm::db::sqlite
