/*
 * Creates the company and system database files for init-db. The options pass through a connection
 * string that is parsed back, and both the creation and the printed message use the paths it
 * yields.
 */
#include <iostream>

#include "cli/commands.h"
#include "platform/db/connection_string.h"
#include "platform/db/sqlite/sqlite_backend.h"

namespace scm::cli {

int InitDb(const std::vector<std::string>& args) {
  auto options = ParseOptions(args, {"db", "system"});
  if (!options.count("db")) throw UsageError("--db FILE is required");
  db::ConnectionString cs =
      db::ConnectionString::Parse(db::SqliteConnectionString(options["db"], options["system"]));
  db::sqlite::CreateDatabaseFiles(cs.DataSource(), cs.SystemDatabase());
  std::cout << "created company database " << cs.DataSource() << " (system database " << cs.SystemDatabase()
            << ")\n";
  return 0;
}

}  // namespace scm::cli
