// The T-SQL translation through ODBC: a SQLite database reached through the
// SQLite ODBC driver must answer the T-SQL of the library as the embedded
// backend does.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/native.h"
#include "platform/db/odbc/odbc_backend.h"
#include "platform/db/procedures.h"
#include "platform/db/sqlite/engine_catalog.h"
#include "platform/db/sqlite/sqlite_backend.h"
#include "platform/error.h"
#include "sqlite_odbc.h"

namespace scm::db::odbc {
namespace {

// The SQLite ODBC driver hands a floating-point value over as text of 15
// significant digits; everything else arrives exactly.
bool Same(const Variant& got, const Variant& expected) {
  if (got.GetType() == Variant::Type::Double && expected.GetType() == Variant::Type::Double) {
    double a = got.AsDouble(), b = expected.AsDouble();
    return std::fabs(a - b) <= 1e-14 * std::max(std::fabs(a), std::fabs(b));
  }
  return got == expected;
}

// Two company databases made alike, one opened by the embedded backend and
// one through the ODBC driver.
class OdbcTranslation : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why = test::EnsureSqliteOdbcDriver();
    ASSERT_TRUE(why.empty()) << why;
    root_ = std::filesystem::temp_directory_path() /
            ("scm-odbc-tsql-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    for (const char* side : {"embedded", "odbc"}) {
      std::filesystem::create_directories(root_ / side);
      sqlite::CreateDatabaseFiles((root_ / side / "company.db").string(), (root_ / side / "zephsystem.db").string());
    }
    embedded_ = Connection::Create();
    embedded_->Open(SqliteConnectionString((root_ / "embedded" / "company.db").string()));
    odbc_ = Connection::Create();
    odbc_->Open("Driver=SQLite3;Database=" + (root_ / "odbc" / "company.db").string());
  }
  void TearDown() override {
    embedded_.reset();
    odbc_.reset();
    std::filesystem::remove_all(root_);
  }

  // Runs a batch on both; the row counts must agree.
  void ExecuteBoth(const std::string& tsql) {
    long expected = embedded_->Execute(tsql);
    long got = 0;
    try {
      got = odbc_->Execute(tsql);
    } catch (const Error& e) {
      ADD_FAILURE() << "through ODBC: " << e.Description();
      return;
    }
    EXPECT_EQ(got, expected) << tsql;
  }
  // Queries both; the results must agree. Returns the embedded one.
  ResultSet QueryBoth(const std::string& tsql) {
    ResultSet expected = embedded_->Query(tsql);
    ResultSet got;
    try {
      got = odbc_->Query(tsql);
    } catch (const Error& e) {
      ADD_FAILURE() << "through ODBC: " << e.Description();
      return expected;
    }
    EXPECT_EQ(got.columns, expected.columns) << tsql;
    EXPECT_EQ(got.rows.size(), expected.rows.size()) << tsql;
    for (size_t r = 0; r < std::min(got.rows.size(), expected.rows.size()); ++r) {
      for (size_t c = 0; c < std::min(got.rows[r].size(), expected.rows[r].size()); ++c) {
        EXPECT_TRUE(Same(got.rows[r][c], expected.rows[r][c]))
            << tsql << "\n row " << r << " column " << c << ": " << NullToStr(got.rows[r][c]) << " vs "
            << NullToStr(expected.rows[r][c]);
      }
    }
    return expected;
  }
  template <class F>
  static std::string ErrorOf(F run) {
    try {
      run();
    } catch (const Error& e) {
      return e.Description();
    }
    ADD_FAILURE() << "expected an error";
    return "";
  }

  std::filesystem::path root_;
  ConnectionPtr embedded_;
  ConnectionPtr odbc_;

 private:
  static inline int counter_ = 0;
};

TEST_F(OdbcTranslation, TheLibrarysTsqlGivesTheRowsOfTheEmbeddedBackend) {
  ExecuteBoth(
      "create table goods (id int identity(1,1), code nvarchar(20), name nvarchar(40), qty decimal(20,6), "
      "price decimal(20,6), ddate datetime, closed bit)");
  ExecuteBoth(
      "insert into goods (code, name, qty, price, ddate, closed) values (N'A1', N'螺丝', 10, 2.5, '2020-01-05', 0)\n"
      "insert into goods (code, name, qty, price, ddate, closed) values (N'b2', null, 7, 1, '2020-03-01', 1)\n"
      "insert into goods (code, name, qty, price, ddate, closed) values (N'C3', N'Nut', null, 4, '2021-02-02', 0)");
  // Names and texts compare without regard to case, as on the server.
  ResultSet top = QueryBoth("select top 2 [code], isnull(name, N'无') as name from dbo.goods where code >= 'a' "
                            "order by code");
  ASSERT_EQ(top.rows.size(), 2u);
  EXPECT_EQ(top.rows[1][1], Variant("无"));

  // A #temp work table made by select into, then an update from a join.
  ExecuteBoth("select code, isnull(qty, 0) as qty, cast(price as decimal(20,6)) as price, id into #work "
              "from goods where ddate <= '2020-12-31'");
  ExecuteBoth("update g set g.qty = g.qty + w.qty, g.name = isnull(g.name, '') + N'+' from goods g "
              "inner join #work w on w.id = g.id where w.qty > 8");
  QueryBoth("select code, name, qty, qty / 3 as third, price / 3 as unit from goods order by id");
  QueryBoth("select w.code, w.qty, w.price, w.qty / 4 as quarter from #work w order by w.code");
  // The select-into copy took the declared types: the decimal keeps dividing as a decimal.
  ExecuteBoth("select * into tempdb..copied from #work");
  QueryBoth("select code, price / 2 as half, qty from tempdb..copied order by code desc");

  // Conditions, counts hidden by nocount, a left join and grouping.
  ExecuteBoth("if exists (select 1 from #work where code = 'A1') delete from #work where code = 'a1'");
  QueryBoth("select count(*) as n, sum(qty) as total from #work");
  ExecuteBoth("set nocount on\nupdate goods set closed = 1 where closed = 0\nset nocount off");
  ExecuteBoth("update goods set price = price * 2 where closed = 1");
  QueryBoth("select g.code, count(w.code) as n, max(convert(varchar(10), g.ddate, 120)) as day from goods g "
            "left join #work w on w.code = g.code group by g.code having count(*) > 0 order by g.code");
  QueryBoth("select code, len(code) as l, left(code, 1) as f, charindex('1', code) as at, "
            "substring(isnull(name, ''), 1, 2) as part from goods order by code");
  ExecuteBoth("drop table #work");
  ExecuteBoth("delete from goods where ddate > '2020-12-31'");
  QueryBoth("select count(*) from goods");
}

// An engine-level view of select into: the new table's columns are exactly
// those the embedded backend gives, an expression staying without a type.
TEST_F(OdbcTranslation, ColumnsAndTypesAreTheEmbeddedEngines) {
  const std::string ddl = "create table t (id integer, qty decimal(26,9), untyped, name nvarchar(20))";
  sqlite::BackendOf(*embedded_)->ExecuteNative(ddl);
  OdbcBackend* odbc = OdbcBackendOf(*odbc_);
  odbc->ExecuteNative(ddl);
  sqlite::SqliteBackend* native = sqlite::BackendOf(*embedded_);
  for (const char* select : {"select * from t", "select qty * 2 as q, untyped, name || 'x' as n from t",
                             "select s.qty, s.id as \"a:b\" from (select qty, id from t) s",
                             "select 1, 'text', null"}) {
    std::vector<tsql::SelectColumn> expected = native->SelectColumns(select);
    std::vector<tsql::SelectColumn> got = odbc->SelectColumns(select);
    ASSERT_EQ(got.size(), expected.size()) << select;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, expected[i].name) << select;
      EXPECT_EQ(got[i].declaredType, expected[i].declaredType) << select << " column " << i;
    }
  }
  // The catalog the translation binds against reads the same tables through
  // the driver.
  sqlite::EngineCatalog viaDriver(*odbc), direct(*native);
  auto describe = [](const tsql::bound::TableInfo& info) {
    std::string out = std::to_string(static_cast<int>(info.status));
    for (const auto& c : info.columns) out += " " + c.name + ":" + (c.typed ? tsql::ToString(c.type) : "?");
    return out;
  };
  for (const auto& [database, table] : std::vector<std::pair<std::string, std::string>>{
           {"", "t"}, {"", "T"}, {"", "nothing"}, {"zephsystem", "t"}}) {
    tsql::ast::ObjectName name;
    name.database = database;
    name.name = table;
    EXPECT_EQ(describe(viaDriver.Table(name)), describe(direct.Table(name))) << database << ".." << table;
  }
  tsql::ast::ObjectName t;
  t.name = "t";
  EXPECT_NE(describe(viaDriver.Table(t)).find("qty:decimal(26,9)"), std::string::npos) << describe(viaDriver.Table(t));
}

TEST_F(OdbcTranslation, FailuresAreTheEmbeddedBackends) {
  odbc_->Execute("create table t (id int, name nvarchar(20))");
  odbc_->Execute("insert into t values (1, 'a')");
  // A double-quoted name that matches no column fails rather than reading
  // as a text.
  std::string why = ErrorOf([&] { odbc_->Query("select \"nosuch\" from t"); });
  EXPECT_NE(why.find("nosuch"), std::string::npos) << why;
  // A construct outside the subset fails before any statement of the batch runs.
  why = ErrorOf([&] { odbc_->Execute("delete from t\nwaitfor delay '00:00:01'"); });
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(odbc_->Query("select count(*) from t").rows.at(0).at(0).AsInteger(), 1);
  // An unknown name fails with the server's message, naming the batch,
  // before any statement of it runs.
  why = ErrorOf([&] { odbc_->Execute("update t set id = 2\ninsert into missing (id) values (1)"); });
  EXPECT_NE(why.find("Invalid object name 'missing'."), std::string::npos) << why;
  EXPECT_NE(why.find("[T-SQL: update t set id = 2\ninsert into missing (id) values (1)]"), std::string::npos) << why;
  EXPECT_EQ(odbc_->Query("select max(id) from t").rows.at(0).at(0).AsInteger(), 1);
  // A failed fill of a select into leaves no table behind.
  why = ErrorOf([&] { odbc_->Execute("select id, abs(id - id - 9223372036854775807 - 1) as x into #bad from t"); });
  EXPECT_NE(why.find("overflow"), std::string::npos) << why;
  ResultSet temp;
  NativeSqliteOf(*odbc_)->ExecuteNative("select count(*) from temp.sqlite_master", &temp);
  EXPECT_EQ(temp.rows.at(0).at(0).AsInteger(), 0);
  why = ErrorOf([&] { odbc_->Execute("select id, id as ID into #dup from t"); });
  EXPECT_NE(why.find("more than once"), std::string::npos) << why;
  NativeSqliteOf(*odbc_)->ExecuteNative("select count(*) from temp.sqlite_master", &temp);
  EXPECT_EQ(temp.rows.at(0).at(0).AsInteger(), 0);
}

// The extension brings the company database's collation and like: the
// driver's connection compares texts as the embedded backend does.
TEST_F(OdbcTranslation, TextsCompareByTheCompanyCollation) {
  ExecuteBoth("create table codes (id int, ccode nvarchar(20))");
  ExecuteBoth("create table refs (rid int, ccode nvarchar(20))");
  ExecuteBoth("insert into codes values (1, N'ÉCOLE '), (2, N'ecole'), (3, N'ＡＢＣ'), (4, N'жук')");
  ExecuteBoth("insert into refs values (10, N'école'), (11, N'abc  '), (12, N'ЖУК')");
  auto ids = [&](const std::string& tsql) {
    std::vector<std::string> out;
    for (const auto& row : QueryBoth(tsql).rows) out.push_back(row.at(0).AsText());
    return out;
  };
  using Ids = std::vector<std::string>;
  EXPECT_EQ(ids("select id from codes where ccode = N'école' order by id"), (Ids{"1"}));
  EXPECT_EQ(ids("select c.id from codes c inner join refs r on r.ccode = c.ccode order by c.id"),
            (Ids{"1", "3", "4"}));
  EXPECT_EQ(ids("select id from codes where ccode like N'%УК' or ccode like N'éc%' order by id"), (Ids{"1", "4"}));
  EXPECT_EQ(ids("select count(distinct ccode) from codes"), (Ids{"4"}));
  EXPECT_EQ(ids("select len(ccode) from codes where id = 1"), (Ids{"5"}));
}

void CountProcedure(ProcedureCall& call) {
  long n = call.Conn().Execute("update t set id = id + " + std::to_string(call.Arg("@step").AsInteger()));
  call.AddRowsAffected(n);
}
const ProcedureRegistrar kCount{{"odbc_tsql_count", {"@step"}, &CountProcedure}};

TEST_F(OdbcTranslation, ExecRunsTheRegistrysProcedureOnTheOdbcConnection) {
  ExecuteBoth("create table t (id int)");
  ExecuteBoth("insert into t values (1)\ninsert into t values (2)");
  ExecuteBoth("exec odbc_tsql_count @step = 10");
  QueryBoth("select id from t order by id");
  // The registry's procedures write SQLite's own SQL on either backend.
  ASSERT_NE(NativeSqliteOf(*odbc_), nullptr);
  EXPECT_EQ(NativeSqliteOf(*odbc_)->QueryNative("select max(id) from t where id > ?", {Variant(int64_t{5})})
                .rows.at(0)
                .at(0),
            Variant(int64_t{12}));
}

}  // namespace
}  // namespace scm::db::odbc
