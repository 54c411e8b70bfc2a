#include "platform/db/sqlite/engine_catalog.h"

#include "platform/db/types.h"

namespace scm::db::sqlite {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

tsql::bound::TableInfo EngineCatalog::Table(const tsql::ast::ObjectName& name) {
  using tsql::bound::TableInfo;
  TableInfo info;
  std::string database = Lower(name.database);
  std::string owner = Lower(name.schema);
  std::string schema = "main";
  // ZephSYSTEM.t names the system database's table, as the translation
  // writes it; besides, only dbo owns tables in these databases.
  if (database.empty() && owner == "zephsystem") {
    database = owner;
  } else if (!owner.empty() && owner != "dbo") {
    return info;
  }
  if (!name.name.empty() && name.name[0] == '#') {
    if (!database.empty() && database != "tempdb") return info;
    schema = "temp";
  } else if (database == "tempdb") {
    schema = "tempdb";
  } else if (database == "zephsystem") {
    schema = "ZephSYSTEM";
  }
  // A schema that is not attached is a database this connection cannot see.
  if (!Attached(Lower(schema))) return info;
  if (!cache_) return Read(schema, name.name);
  CatalogCache::Schema& cached = cache_->schemas[schema];
  if (checked_.insert(schema).second) {
    // The schema is one of the four names above, never the statement's text.
    ResultSet version = engine_.QueryNative("PRAGMA \"" + schema + "\".schema_version", {});
    int64_t now = version.rows.empty() ? -1 : version.rows[0][0].AsInteger();
    if (now != cached.version) {
      cached.tables.clear();
      cached.version = now;
    }
  }
  std::string key = Lower(name.name);
  auto found = cached.tables.find(key);
  if (found != cached.tables.end()) return found->second;
  return cached.tables[key] = Read(schema, name.name);
}

bool EngineCatalog::Attached(const std::string& schema) {
  // The databases a connection has attached stay while it is open: read
  // once, and again (once per catalog) when a schema is not among them.
  std::set<std::string>& known = cache_ ? cache_->attached : attached_;
  if (known.count(schema)) return true;
  if (attachedRead_) return false;
  attachedRead_ = true;
  for (const auto& row : engine_.QueryNative("SELECT name FROM pragma_database_list", {}).rows) {
    known.insert(Lower(row[0].AsText()));
  }
  return known.count(schema) > 0;
}

tsql::bound::TableInfo EngineCatalog::Read(const std::string& schema, const std::string& table) {
  using tsql::bound::TableInfo;
  TableInfo info;
  // An identity column is the table's INTEGER PRIMARY KEY AUTOINCREMENT
  // (the schema's and the translation's form of identity(1,1)). The schema
  // is one of the four names above, never the statement's text.
  ResultSet columns = engine_.QueryNative(
      "SELECT name, type, pk, (SELECT instr(lower(sql), 'autoincrement') > 0 FROM \"" + schema +
          "\".sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE) FROM pragma_table_info(?1, ?2) "
          "ORDER BY cid",
      {Variant(table), Variant(schema)});
  if (columns.rows.empty()) {
    info.status = TableInfo::Status::Missing;
    return info;
  }
  bool autoIncrement = !columns.rows[0][3].IsNull() && columns.rows[0][3].AsInteger() != 0;
  info.status = TableInfo::Status::Found;
  for (const auto& row : columns.rows) {
    tsql::bound::Column c;
    c.name = row[0].AsText();
    std::optional<tsql::SqlType> type =
        tsql::ParseSqlType(row[1].IsNull() ? "" : row[1].AsText(), tsql::TypeSyntax::Catalog);
    c.typed = type.has_value();
    c.identity = autoIncrement && row[2].AsInteger() == 1 && Lower(row[1].AsText()) == "integer";
    if (type) c.type = *type;
    info.columns.push_back(std::move(c));
  }
  return info;
}

}  // namespace scm::db::sqlite
