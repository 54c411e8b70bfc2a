#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/variant.h"

namespace scm::test {

// A kept document as the tests compare it: the key in lower case and the
// identity (cid, cguid or ccode, whichever the row fills) as text.
using KeptRow = std::pair<std::string, std::string>;
using KeptSet = std::set<KeptRow>;

// An in-memory company database (with its system database) created from the
// schema, for tests that run statements and check the rows left behind.
class CompanyDb {
 public:
  CompanyDb();
  // A company database and its system database as files in `directory`
  // (which must exist), for tests that open a second connection to them.
  explicit CompanyDb(const std::string& directory);
  ~CompanyDb();

  const db::ConnectionPtr& Conn() const { return conn_; }
  // The string that opens this database again (file databases only).
  const std::string& ConnectString() const { return connectString_; }

  // Runs SQLite SQL as it is, untranslated: fixture DDL beyond the schema.
  void Native(const std::string& sql) const;

  // Inserts rows compactly: Insert("pu_appvouch", "id,ddate,cbustype",
  //   {{1, "2020-12-31", "普通采购"}, {2, "2021-01-01", Variant::Null()}}).
  // A value for a decimal (or money) column is stored as the file holds
  // it, the scaled integer of its declared scale: give it as the number or
  // the text the document shows ({1.5} or {"1.5"}).
  void Insert(const std::string& table, const std::string& columns,
              std::initializer_list<std::vector<Variant>> rows) const;

  // Reads rows of a native query, each value as text ("NULL" for null).
  std::vector<std::vector<std::string>> Select(const std::string& sql) const;
  // The single value of a native query.
  Variant Scalar(const std::string& sql) const;

  // The rows of tempjz as a set.
  KeptSet TempJz() const;
  // The rows of tempjz under one key (compared without regard to case).
  std::set<std::string> Kept(const std::string& key) const;

 private:
  // The declared types of a table's columns by lower-case name (read once
  // per table).
  const std::map<std::string, std::string>& ColumnTypes(const std::string& table) const;

  db::ConnectionPtr conn_;
  std::string connectString_;
  mutable std::map<std::string, std::map<std::string, std::string>> columnTypes_;
};

// Builds a KeptSet literal: Kept({{"pu_appvouch", "1"}, {"po_pomain", "7"}}).
KeptSet Kept(std::initializer_list<KeptRow> rows);

}  // namespace scm::test
