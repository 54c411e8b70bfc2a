#include "support/company_db.h"

#include <algorithm>
#include <stdexcept>

#include "platform/db/connection_string.h"
#include "platform/db/sqlite/sqlite_backend.h"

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

void CompanyDb::Insert(const std::string& table, const std::string& columns,
                       std::initializer_list<std::vector<Variant>> rows) const {
  size_t count = static_cast<size_t>(std::count(columns.begin(), columns.end(), ',')) + 1;
  std::string marks;
  for (size_t i = 0; i < count; ++i) marks += i ? ",?" : "?";
  std::string sql = "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")";
  for (const auto& row : rows) {
    if (row.size() != count) throw std::logic_error("row has " + std::to_string(row.size()) + " values for " + sql);
    scm::test::Native(conn_).QueryNative(sql, row);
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
