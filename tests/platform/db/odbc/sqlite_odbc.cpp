#include "sqlite_odbc.h"

#include <sql.h>
#include <sqlext.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace scm::test {
namespace {

bool DriverKnown(const std::string& wanted) {
  SQLHENV env = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return false;
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  bool found = false;
  SQLCHAR name[256];
  SQLCHAR attributes[1024];
  SQLSMALLINT nameLength = 0, attributesLength = 0;
  SQLUSMALLINT direction = SQL_FETCH_FIRST;
  while (SQL_SUCCEEDED(SQLDrivers(env, direction, name, sizeof name, &nameLength, attributes, sizeof attributes,
                                  &attributesLength))) {
    direction = SQL_FETCH_NEXT;
    if (wanted == reinterpret_cast<char*>(name)) found = true;
  }
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return found;
}

std::string FindDriverLibrary() {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const fs::path root : {"/usr/lib", "/usr/local/lib", "/usr/lib64"}) {
    for (const fs::path& candidate : {root / "odbc" / "libsqlite3odbc.so", root / "libsqlite3odbc.so"}) {
      if (fs::exists(candidate, ec)) return candidate.string();
    }
    // Debian's multiarch directories: /usr/lib/<triplet>/odbc.
    for (const auto& entry : fs::directory_iterator(root, ec)) {
      fs::path candidate = entry.path() / "odbc" / "libsqlite3odbc.so";
      if (fs::exists(candidate, ec)) return candidate.string();
    }
  }
  return "";
}

// Asked in a process of its own: the driver manager keeps the place of its
// odbcinst.ini from its first look on, so this process must not look before
// ODBCSYSINI is settled.
bool RegisteredOnTheSystem() {
  return std::system("odbcinst -q -d -n SQLite3 >/dev/null 2>&1") == 0;
}

std::string Register() {
  if (RegisteredOnTheSystem()) return DriverKnown("SQLite3") ? "" : "the driver manager does not find SQLite3";
  std::string library = FindDriverLibrary();
  if (library.empty()) {
    return "the SQLite ODBC driver (libsqlite3odbc.so) is not installed: run scripts/install-deps.sh";
  }
  auto dir = std::filesystem::temp_directory_path() / ("scm-odbcinst-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Removed when the test process ends.
  static const struct Remover {
    std::filesystem::path path;
    ~Remover() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } remover{dir};
  std::ofstream ini(dir / "odbcinst.ini");
  ini << "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" << library << "\n";
  ini.close();
  std::ofstream(dir / "odbc.ini").close();
  ::setenv("ODBCSYSINI", dir.c_str(), 1);
  if (!DriverKnown("SQLite3")) return "the SQLite ODBC driver could not be registered in " + dir.string();
  return "";
}

}  // namespace

std::string EnsureSqliteOdbcDriver() {
  static const std::string why = Register();
  return why;
}

}  // namespace scm::test
