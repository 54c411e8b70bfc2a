// SQLite's own statements on a connection: stepped row by row, and prepared
// once for many runs.
#include "platform/db/native.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/probe.h"
#include "platform/db/sqlite/stored_value.h"
#include "platform/error.h"
#include "support/company_db.h"

namespace scm::db {
namespace {

using test::CompanyDb;

// The pointer from NativeSqliteOf is followed as it comes, so the connection has to be one with a
// native SQLite side. The reference gives PrepareNative, EachRowNative and QueryNative, which take
// SQLite's own SQL.
NativeSqlite& Native(const CompanyDb& db) { return *NativeSqliteOf(*db.Conn()); }

TEST(NativeStatements, APreparedInsertWritesTheValuesOfEachRun) {
  CompanyDb db;
  db.Native("CREATE TABLE tempdb.w (id bigint NOT NULL, name text, qty decimal(38,6))");
  // One statement serves all three runs. The values given to Run have to follow the markers'
  // order: id, name, qty.
  auto insert = Native(db).PrepareNative("INSERT INTO tempdb.w (id, name, qty) VALUES (?, ?, ?)");
  struct Case {
    Variant id, name, qty;
    const char* row;
  };
  const Case cases[] = {{Variant(int64_t{1}), Variant(std::string("a")), Variant(2.5), "1|a|2.500000"},
                        {Variant(int64_t{2}), Variant::Null(), Variant(-1.5), "2|NULL|-1.500000"},
                        {Variant(int64_t{3}), Variant(std::string("c")), Variant::Null(), "3|c|NULL"}};
  // The decimal goes in as the column holds it, its scaled integer.
  for (const Case& c : cases) {
    // The expected 1 is the number of rows the run wrote. With scale 6, 2.5 is stored as 2500000,
    // and dec_to_text(qty, 6) turns that back into "2.500000". A Null quantity stays Null.
    EXPECT_EQ(insert->Run({c.id, c.name, sqlite::ToStored(c.qty, DecimalType{38, 6})}), 1);
  }
  auto rows = db.Select("SELECT id, name, dec_to_text(qty, 6) FROM tempdb.w ORDER BY id");
  // Has to stop the test on a mismatch, because the loop below uses the row index on cases as
  // well.
  ASSERT_EQ(rows.size(), std::size(cases));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][0] + "|" + rows[i][1] + "|" + rows[i][2], cases[i].row);
  }
}

TEST(NativeStatements, AFailedRunRaisesKeepsNothingOfItAndTheNextRunsStillWrite) {
  CompanyDb db;
  db.Native("CREATE TABLE tempdb.w (id bigint NOT NULL)");
  auto insert = Native(db).PrepareNative("INSERT INTO tempdb.w (id) VALUES (?)");
  insert->Run({Variant(int64_t{1})});
  try {
    insert->Run({Variant::Null()});
    FAIL() << "a null id was written";
  } catch (const Error& e) {
    EXPECT_NE(e.Description().find("NOT NULL"), std::string::npos) << e.Description();
  }
  // The same statement object again, straight after its failure. SQLite refuses new values on a
  // statement that was stepped and not reset, so this run works only if the failed one left it
  // reset.
  insert->Run({Variant(int64_t{2})});
  // The inner ORDER BY fixes the order in which group_concat meets the ids. "1,2" shows that the
  // failure cost neither the run before it nor the one after.
  EXPECT_EQ(db.Select("SELECT group_concat(id) FROM (SELECT id FROM tempdb.w ORDER BY id)")[0][0], "1,2");
}

TEST(NativeStatements, EachRowGivesEveryRowInOrderWithDatesAsDates) {
  CompanyDb db;
  db.Insert("pu_appvouch", "id,ddate", {{1, "2020-12-31"}, {2, "2021-01-01"}, {3, Variant::Null()}});
  std::vector<std::string> seen;
  Native(db).EachRowNative("SELECT id, ddate FROM pu_appvouch WHERE id >= ? ORDER BY id", {Variant(int64_t{2})},
                           [&](const std::vector<Variant>& row) {
                             // The label comes from the value's type, so a date arriving as plain
                             // text would give "2 text" and fail. Row 1 is kept out by the bound
                             // 2.
                             seen.push_back(row[0].AsText() + (row[1].IsDate() ? " date" : row[1].IsNull() ? " null" : " text"));
                           });
  EXPECT_EQ(seen, (std::vector<std::string>{"2 date", "3 null"}));
}

TEST(NativeStatements, EachRowRaisesForAFailingStatementAndWhatTheCallerThrows) {
  CompanyDb db;
  EXPECT_THROW(Native(db).EachRowNative("SELECT * FROM no_such_table", {}, [](const std::vector<Variant>&) {}), Error);
  db.Insert("pu_appvouch", "id", {{1}, {2}});
  int rows = 0;
  EXPECT_THROW(Native(db).EachRowNative("SELECT id FROM pu_appvouch", {},
                                        [&](const std::vector<Variant>&) {
                                          ++rows;
                                          // Thrown from inside the callback, it has to pass out
                                          // through EachRowNative. Two rows match but the count
                                          // ends at 1, so no further row is stepped.
                                          throw Error(errnum::kDatabase, "test", "stop");
                                        }),
               Error);
  EXPECT_EQ(rows, 1);
  // The statement was let go: the connection writes on.
  db.Insert("pu_appvouch", "id", {{3}});
}

// A probe sees a bound statement with its values, each time it runs.
class Bound : public Probe {
 public:
  void BoundStatement(std::string_view sql, const std::vector<Variant>& values) override {
    std::string line(sql);
    for (const Variant& v : values) line += " " + (v.IsNull() ? std::string("NULL") : v.AsText());
    seen.push_back(line);
  }
  std::vector<std::string> seen;
};

TEST(NativeStatements, AProbeSeesTheValuesBoundToEachRun) {
  CompanyDb db;
  db.Native("CREATE TABLE tempdb.w (id bigint, name text)");
  Bound probe;
  {
    // The probe is declared outside this block, so it outlives its registration and can be read
    // afterwards. The CREATE TABLE ran before the block and is not recorded.
    ScopedProbe scoped(probe);
    auto insert = Native(db).PrepareNative("INSERT INTO tempdb.w VALUES (?, ?)");
    insert->Run({Variant(int64_t{1}), Variant(std::string("a"))});
    insert->Run({Variant(int64_t{2}), Variant::Null()});
    Native(db).QueryNative("SELECT * FROM tempdb.w WHERE id = ?", {Variant(int64_t{1})});
  }
  // One entry for each run, in order, and none for PrepareNative itself. The markers stay in the
  // SQL text, with the values following it.
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"INSERT INTO tempdb.w VALUES (?, ?) 1 a",
                                                  "INSERT INTO tempdb.w VALUES (?, ?) 2 NULL",
                                                  "SELECT * FROM tempdb.w WHERE id = ? 1"}));
}

}  // namespace
}  // namespace scm::db
