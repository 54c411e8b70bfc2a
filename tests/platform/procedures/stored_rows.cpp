#include "stored_rows.h"

#include <sstream>
#include <stdexcept>

#include "platform/db/sqlite/sqlite_backend.h"
#include "platform/db/sqlite/stored_value.h"

namespace scm::test {

void InsertStored(const CompanyDb& db, const std::string& table, const std::string& columns,
                  std::initializer_list<std::vector<Variant>> rows) {
  db::sqlite::SqliteBackend* backend = db::sqlite::BackendOf(*db.Conn());
  if (!backend) throw std::logic_error("test database is not an embedded database");
  std::vector<std::string> types;
  std::string marks;
  std::istringstream names(columns);
  for (std::string column; std::getline(names, column, ',');) {
    types.push_back(backend->ColumnType("", table, column));
    marks += marks.empty() ? "?" : ",?";
  }
  std::string sql = "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")";
  for (const auto& row : rows) {
    if (row.size() != types.size()) throw std::logic_error("row has the wrong number of values for " + sql);
    std::vector<Variant> stored;
    for (size_t i = 0; i < row.size(); ++i) stored.push_back(db::sqlite::ToStored(row[i], types[i]));
    backend->QueryNative(sql, stored);
  }
}

}  // namespace scm::test
