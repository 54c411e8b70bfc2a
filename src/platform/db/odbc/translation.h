#pragma once

#include <string_view>

namespace scm::db::odbc {

// The engines an ODBC connection may reach, told by the name the driver
// gives (SQL_DBMS_NAME). The T-SQL goes to SQL Server unchanged; elsewhere
// it goes through the translation of the embedded database
// (tsql::PlanRunner), whose statements are SQLite's SQL.
enum class Target { SqlServer, Sqlite, Other };

Target TargetOf(std::string_view dbmsName);

}  // namespace scm::db::odbc
