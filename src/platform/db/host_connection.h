#pragma once

#include <string>

namespace scm::db {

// The connection string the host opens from its command line: `connect`
// (--connect) is an ODBC connection string, taken as it is; `companyFile`
// (--db) with `systemFile` (--system) names the embedded database files.
// Exactly one of --db and --connect is given, and --system only with --db;
// a malformed --connect string fails here, naming its fault, never its text.
std::string HostConnectionString(const std::string& companyFile, const std::string& systemFile,
                                 const std::string& connect);

}  // namespace scm::db
