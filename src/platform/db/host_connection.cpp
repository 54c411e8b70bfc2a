/*
 * Turns the host's command-line choices into one connection string, throwing a usage error for
 * combinations that contradict each other. An ODBC string is returned unchanged after a trial
 * parse, while database files are composed into the embedded form.
 */
#include "platform/db/host_connection.h"

#include "platform/db/connection_string.h"
#include "platform/db/odbc/odbc_connection_string.h"
#include "platform/error.h"

namespace scm::db {
namespace {

[[noreturn]] void Usage(const std::string& why) { throw Error(errnum::kBadArgument, "scmunload", why); }

}  // namespace

std::string HostConnectionString(const std::string& companyFile, const std::string& systemFile,
                                 const std::string& connect) {
  if (!connect.empty()) {
    if (!companyFile.empty()) Usage("--db and --connect exclude each other: give one of them");
    if (!systemFile.empty()) Usage("--system goes with --db; with --connect the server has its own system database");
    if (!odbc::IsOdbcConnectionString(connect)) {
      Usage("--connect takes an ODBC connection string naming its driver or data source (Driver=... or DSN=...)");
    }
    // The result is dropped; the call is here for the error it throws on a malformed string.
    odbc::OdbcConnectionString::Parse(connect);
    return connect;
  }
  if (companyFile.empty()) Usage("--db FILE or --connect \"ODBC connection string\" is required");
  return SqliteConnectionString(companyFile, systemFile);
}

}  // namespace scm::db
