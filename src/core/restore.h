#pragma once

#include <string>
#include <string_view>

namespace scm::core {

// Marks tempjz again, table by table as VornCleanConfig lists them, with the
// rows that carry the unload version gCleanVer, and hands the work to the
// unload mover, all in one transaction.
bool RestoreCleanData();

// The login's connection string with the history database's name replaced by
// the live one, only where it is the value of the database key ("Initial
// Catalog" or "Database"; for the embedded database "Data Source", whose
// value is a file: the name matches the whole value or the file name without
// its extension). Anything else in the string, a credential included, is left
// as it is, and so is the whole string when `historyName` is empty.
std::string ReplaceDatabaseName(std::string_view connectionString, std::string_view historyName,
                                std::string_view liveName);

}  // namespace scm::core
