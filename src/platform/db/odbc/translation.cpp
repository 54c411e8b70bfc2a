#include "platform/db/odbc/translation.h"

#include <strings.h>

namespace scm::db::odbc {
namespace {

bool Contains(std::string_view text, std::string_view part) {
  for (size_t i = 0; i + part.size() <= text.size(); ++i) {
    if (strncasecmp(text.data() + i, part.data(), part.size()) == 0) return true;
  }
  return false;
}

}  // namespace

Target TargetOf(std::string_view dbmsName) {
  if (Contains(dbmsName, "SQL Server")) return Target::SqlServer;
  if (Contains(dbmsName, "SQLite")) return Target::Sqlite;
  return Target::Other;
}

}  // namespace scm::db::odbc
