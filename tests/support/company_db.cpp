#include "support/company_db.h"

#include <algorithm>
#include <stdexcept>

#include "platform/db/connection_string.h"
#include "platform/db/sqlite/sqlite_backend.h"
#include "platform/db/sqlite/stored_value.h"

namespace scm::test {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

db::sqlite::SqliteBackend& Native(const db::ConnectionPtr& conn) {
  auto* b = db::sqlite::BackendOf(*conn);
  if (!b) throw std::logic_error("test database is not an embedded database");
  return *b;
}

}  // namespace

CompanyDb::CompanyDb() : conn_(db::Connection::Create()) {
  conn_->Open(db::SqliteConnectionString(":memory:", ":memory:"));
  db::sqlite::ApplySchema(*conn_);
}

CompanyDb::CompanyDb(const std::string& directory) : conn_(db::Connection::Create()) {
  std::string company = directory + "/company.db";
  std::string system = directory + "/zephsystem.db";
  db::sqlite::CreateDatabaseFiles(company, system);
  connectString_ = db::SqliteConnectionString(company, system);
  conn_->Open(connectString_);
}

CompanyDb::~CompanyDb() = default;

void CompanyDb::Native(const std::string& sql) const { scm::test::Native(conn_).ExecuteNative(sql); }

const std::map<std::string, std::string>& CompanyDb::ColumnTypes(const std::string& table) const {
  std::string key = Lower(table);
  auto cached = columnTypes_.find(key);
  if (cached != columnTypes_.end()) return cached->second;
  // "ZephSYSTEM.UA_period" names the table of an attached database.
  size_t dot = table.find('.');
  db::ResultSet rs =
      dot == std::string::npos
          ? scm::test::Native(conn_).QueryNative("SELECT name, type FROM pragma_table_info(?)", {Variant(table)})
          : scm::test::Native(conn_).QueryNative("SELECT name, type FROM pragma_table_info(?, ?)",
                                                 {Variant(table.substr(dot + 1)), Variant(table.substr(0, dot))});
  std::map<std::string, std::string> types;
  for (const auto& row : rs.rows) types[Lower(row[0].AsText())] = row[1].AsText();
  // A table not there yet (made by the test later) is looked up again.
  if (types.empty()) {
    static const std::map<std::string, std::string> kNone;
    return kNone;
  }
  return columnTypes_[key] = std::move(types);
}

void CompanyDb::Insert(const std::string& table, const std::string& columns,
                       std::initializer_list<std::vector<Variant>> rows) const {
  std::vector<std::string> names;
  for (size_t start = 0;;) {
    size_t comma = columns.find(',', start);
    std::string name = columns.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    name.erase(0, name.find_first_not_of(" \t\n"));
    name.erase(name.find_last_not_of(" \t\n") + 1);
    names.push_back(Lower(name));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  const std::map<std::string, std::string>& types = ColumnTypes(table);
  std::vector<std::string> declared;
  for (const std::string& name : names) {
    auto t = types.find(name);
    declared.push_back(t == types.end() ? std::string() : t->second);
  }
  std::string marks;
  for (size_t i = 0; i < names.size(); ++i) marks += i ? ",?" : "?";
  std::string sql = "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")";
  for (const auto& row : rows) {
    if (row.size() != names.size()) {
      throw std::logic_error("row has " + std::to_string(row.size()) + " values for " + sql);
    }
    std::vector<Variant> stored;
    stored.reserve(row.size());
    for (size_t i = 0; i < row.size(); ++i) stored.push_back(db::sqlite::ToStored(row[i], declared[i]));
    scm::test::Native(conn_).QueryNative(sql, stored);
  }
}

std::vector<std::vector<std::string>> CompanyDb::Select(const std::string& sql) const {
  db::ResultSet rs;
  scm::test::Native(conn_).ExecuteNative(sql, &rs);
  std::vector<std::vector<std::string>> out;
  for (const auto& row : rs.rows) {
    std::vector<std::string> r;
    for (const auto& v : row) r.push_back(v.IsNull() ? "NULL" : v.AsText());
    out.push_back(std::move(r));
  }
  return out;
}

Variant CompanyDb::Scalar(const std::string& sql) const {
  db::ResultSet rs;
  scm::test::Native(conn_).ExecuteNative(sql, &rs);
  if (rs.rows.empty() || rs.rows.front().empty()) return Variant::Null();
  return rs.rows.front().front();
}

KeptSet CompanyDb::TempJz() const {
  KeptSet out;
  for (const auto& row : Select("SELECT cmainname, coalesce(cast(cid AS text), cguid, ccode) FROM tempjz")) {
    out.emplace(Lower(row[0]), row[1]);
  }
  return out;
}

std::set<std::string> CompanyDb::Kept(const std::string& key) const {
  std::set<std::string> out;
  for (const auto& [k, id] : TempJz()) {
    if (k == Lower(key)) out.insert(id);
  }
  return out;
}

KeptSet Kept(std::initializer_list<KeptRow> rows) {
  KeptSet out;
  for (const auto& [k, id] : rows) out.emplace(Lower(k), id);
  return out;
}

}  // namespace scm::test
