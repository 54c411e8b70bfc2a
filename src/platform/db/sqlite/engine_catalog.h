#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/db/native.h"
#include "platform/db/tsql/binder.h"

namespace scm::db::sqlite {

// The binder's catalog on a SQLite engine (the embedded database, or SQLite
// through ODBC): a name reads the table of the schema the translation
// writes it to (#x the connection's temp, tempdb..x tempdb, zephsystem..x
// and ZephSYSTEM.x the system database, every other database name the
// company database; an owner other than dbo is one it cannot tell),
// with the columns' declared types as server types.
//
// What it read it may keep in a cache that outlives it (one per
// connection): a schema's tables are read again once the schema has
// changed (its schema_version, which every create and drop of any
// connection moves), checked once per catalog, that is once per batch.
struct CatalogCache {
  struct Schema {
    int64_t version = -1;
    std::map<std::string, tsql::bound::TableInfo> tables;  // by the lower-case name
  };
  std::map<std::string, Schema> schemas;  // main, temp, tempdb, ZephSYSTEM
  std::set<std::string> attached;         // lower-case names of the attached databases
};

class EngineCatalog : public tsql::bound::Catalog {
 public:
  explicit EngineCatalog(NativeSqlite& engine, CatalogCache* cache = nullptr) : engine_(engine), cache_(cache) {}
  tsql::bound::TableInfo Table(const tsql::ast::ObjectName& name) override;

 private:
  tsql::bound::TableInfo Read(const std::string& schema, const std::string& table);
  bool Attached(const std::string& schema);

  NativeSqlite& engine_;
  CatalogCache* cache_;
  bool attachedRead_ = false;      // the attached databases were read for this catalog
  std::set<std::string> attached_;  // what they were, without a cache
  std::set<std::string> checked_;                  // schemas whose version this catalog checked
};

}  // namespace scm::db::sqlite
