#pragma once

#include <string>

namespace scm::test {

// Makes "Driver=SQLite3" usable for the ODBC tests. When the driver manager
// does not know the driver (a machine where the package was installed without
// registering it), Debian's SQLite ODBC driver is registered in an
// odbcinst.ini of a directory of its own, which ODBCSYSINI then names.
// Returns an empty text, or why the driver cannot be had.
std::string EnsureSqliteOdbcDriver();

}  // namespace scm::test
