#pragma once

#include <string_view>

#include "platform/db/types.h"

namespace scm::db::odbc {

// The engines an ODBC connection may reach, told by the name the driver
// gives (SQL_DBMS_NAME).
enum class Target { SqlServer, Sqlite, Other };

Target TargetOf(std::string_view dbmsName);

// Runs statements in the target's own SQL, untranslated, on one connection.
class NativeRunner {
 public:
  virtual ~NativeRunner() = default;
  // Runs a native batch; `first` receives its first result set when given.
  // Returns the rows the statements changed.
  virtual long ExecuteNative(std::string_view sql, ResultSet* first) = 0;
};

// Runs a T-SQL batch on a target that is not SQL Server: the batch goes
// through the T-SQL translation of the embedded database and the statements
// it becomes run on `runner`. `sessionId` is the connection's @@spid, which
// names the session's work tables. Returns the rows affected.
//
// Until the translation is wired in here, the batch runs as it is given.
long RunTranslated(std::string_view tsql, int sessionId, NativeRunner& runner, ResultSet* first);

}  // namespace scm::db::odbc
