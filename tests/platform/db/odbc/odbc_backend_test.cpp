// The ODBC backend against Debian's SQLite ODBC driver: which backend a
// connection string opens, the layout of a SQLite target (system database
// beside the company file, in-memory tempdb), transactions, procedures and
// the translated T-SQL giving the embedded backend's results.

#include "platform/db/odbc/odbc_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/db/command.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/procedures.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite/sqlite_backend.h"
#include "platform/error.h"
#include "sqlite_odbc.h"

namespace scm::db::odbc {
namespace {

constexpr const char* kPassword = "Pw4Odbc-Secret";

// A company database made by the embedded backend in a directory of its own,
// opened again through the SQLite ODBC driver.
class OdbcSqlite : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why = test::EnsureSqliteOdbcDriver();
    ASSERT_TRUE(why.empty()) << why;
    dir_ = std::filesystem::temp_directory_path() /
           ("scm-odbc-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    company_ = (dir_ / "company.db").string();
    sqlite::CreateDatabaseFiles(company_, (dir_ / "zephsystem.db").string());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string OdbcString() const { return "Driver=SQLite3;Database=" + company_ + ";UID=odbcuser;PWD=" + kPassword; }

  ConnectionPtr Open() const {
    auto conn = Connection::Create();
    conn->Open(OdbcString());
    return conn;
  }
  ConnectionPtr OpenEmbedded() const {
    auto conn = Connection::Create();
    conn->Open(SqliteConnectionString(company_));
    return conn;
  }
  // The single value of a statement in SQLite's own SQL, run untranslated.
  static Variant NativeScalar(const ConnectionPtr& conn, const std::string& sql) {
    ResultSet rs;
    OdbcBackendOf(*conn)->ExecuteNative(sql, &rs);
    if (rs.rows.empty()) return Variant::Null();
    return rs.rows[0][0];
  }
  static Variant Scalar(const ConnectionPtr& conn, const std::string& sql) {
    ResultSet rs = conn->Query(sql);
    if (rs.rows.empty()) return Variant::Null();
    return rs.rows[0][0];
  }
  // The description of the error `run` raises.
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

  std::filesystem::path dir_;
  std::string company_;

 private:
  static inline int counter_ = 0;
};

TEST_F(OdbcSqlite, ConnectionStringChoosesTheBackend) {
  auto conn = Open();
  OdbcBackend* backend = OdbcBackendOf(*conn);
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->GetTarget(), Target::Sqlite);
  EXPECT_EQ(sqlite::BackendOf(*conn), nullptr);
  EXPECT_NE(conn->Describe().find("Driver=SQLite3"), std::string::npos) << conn->Describe();
  EXPECT_NE(conn->Describe().find("Database=" + company_), std::string::npos) << conn->Describe();

  auto embedded = OpenEmbedded();
  EXPECT_NE(sqlite::BackendOf(*embedded), nullptr);
  EXPECT_EQ(OdbcBackendOf(*embedded), nullptr);
}

TEST_F(OdbcSqlite, TheSqliteTargetIsLaidOutAsTheEmbeddedDatabase) {
  auto conn = Open();
  auto embedded = OpenEmbedded();
  // Same per-database session id, so phases run on either backend name the
  // same session-stamped work tables.
  EXPECT_EQ(conn->SessionId(), embedded->SessionId());
  EXPECT_EQ(Open()->SessionId(), conn->SessionId());
  // The system database and tempdb are attached under their T-SQL names.
  EXPECT_GT(NativeScalar(conn, "select count(*) from ZephSYSTEM.sqlite_master").AsInteger(), 0);
  OdbcBackendOf(*conn)->ExecuteNative("create table tempdb.scratch (id int)");
  EXPECT_EQ(NativeScalar(conn, "select count(*) from tempdb.sqlite_master where name='scratch'").AsInteger(), 1);
}

TEST_F(OdbcSqlite, MissingSystemDatabaseFailsToOpen) {
  std::filesystem::remove(dir_ / "zephsystem.db");
  std::string why = ErrorOf([&] { Open(); });
  EXPECT_NE(why.find("zephsystem.db does not exist"), std::string::npos) << why;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "zephsystem.db"));
}

TEST_F(OdbcSqlite, RolledBackTransactionLeavesNothing) {
  auto conn = Open();
  conn->BeginTrans();
  conn->Execute("insert into tempjz(cmainname,cid) values ('pu_appvouch', 1)");
  conn->Execute("create table work_table (id int)");
  EXPECT_TRUE(conn->InTransaction());
  conn->RollbackTrans();
  EXPECT_FALSE(conn->InTransaction());
  EXPECT_EQ(Scalar(conn, "select count(*) from tempjz").AsInteger(), 0);
  EXPECT_EQ(NativeScalar(conn, "select count(*) from sqlite_master where name='work_table'").AsInteger(), 0);
  // Back in autocommit: a later statement stays without a commit.
  conn->Execute("insert into tempjz(cmainname,cid) values ('after', 2)");
  EXPECT_EQ(Scalar(OpenEmbedded(), "select count(*) from tempjz").AsInteger(), 1);
}

TEST_F(OdbcSqlite, CommittedTransactionIsSeenByAnotherConnection) {
  auto conn = Open();
  conn->BeginTrans();
  conn->Execute("insert into tempjz(cmainname,cid) values ('po_pomain', 7)");
  conn->CommitTrans();
  EXPECT_FALSE(conn->InTransaction());
  EXPECT_EQ(Scalar(OpenEmbedded(), "select cid from tempjz where cmainname='po_pomain'"), Variant(int64_t{7}));
}

TEST_F(OdbcSqlite, NestedBeginFailsAndKeepsTheOuterTransaction) {
  auto conn = Open();
  conn->BeginTrans();
  conn->Execute("insert into tempjz(cmainname,cid) values ('a', 1)");
  std::string why = ErrorOf([&] { conn->BeginTrans(); });
  EXPECT_NE(why.find("already open"), std::string::npos) << why;
  // The backend refuses on its own too, for callers below the connection.
  why = ErrorOf([&] { OdbcBackendOf(*conn)->Begin(); });
  EXPECT_NE(why.find("already open"), std::string::npos) << why;
  EXPECT_TRUE(conn->InTransaction());
  conn->RollbackTrans();
  EXPECT_EQ(Scalar(conn, "select count(*) from tempjz").AsInteger(), 0);
  EXPECT_THROW(conn->CommitTrans(), Error);
}

TEST_F(OdbcSqlite, ClosingRollsBackAnOpenTransaction) {
  auto conn = Open();
  conn->BeginTrans();
  conn->Execute("insert into tempjz(cmainname,cid) values ('a', 1)");
  conn->Close();
  EXPECT_EQ(Scalar(Open(), "select count(*) from tempjz").AsInteger(), 0);
}

// The native batch is the driver's side of every statement: the T-SQL
// translation hands its statements over as one.
TEST_F(OdbcSqlite, ANativeBatchCountsTheRowsOfEveryStatement) {
  auto conn = Open();
  OdbcBackend& native = *OdbcBackendOf(*conn);
  native.ExecuteNative("create table t (id int, note varchar(20))");
  EXPECT_EQ(native.ExecuteNative("insert into t values (1, 'a;b'); insert into t values (2, 'c');\n"
                                 "insert into t select id + 10, note from t"),
            4);
  EXPECT_EQ(native.ExecuteNative("update t set note = 'x' where id > 10"), 2);
  EXPECT_EQ(native.ExecuteNative("update t set note = 'x' where id > 100"), 0);
  EXPECT_EQ(native.ExecuteNative("select * from t"), 0);
  // A ";" inside a trigger body does not end the statement.
  native.ExecuteNative("create table log (id int); create trigger t_ins after insert on t begin "
                       "insert into log values (new.id); insert into log values (-new.id); end;");
  native.ExecuteNative("insert into t values (3, 'd')");
  EXPECT_EQ(NativeScalar(conn, "select count(*) from log").AsInteger(), 2);
  // Through the connection, the count of a statement.
  EXPECT_EQ(conn->Execute("update t set note = 'y' where id < 3"), 2);
}

TEST_F(OdbcSqlite, ANativeBatchGivesItsFirstResultSetAndRunsWhole) {
  auto conn = Open();
  ResultSet rs;
  OdbcBackendOf(*conn)->ExecuteNative("create table t (id int); insert into t values (5); select id from t; "
                                      "select 99; insert into t values (6)",
                                      &rs);
  ASSERT_EQ(rs.columns, std::vector<std::string>{"id"});
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.rows[0][0], Variant(int64_t{5}));
  EXPECT_EQ(Scalar(conn, "select count(*) from t").AsInteger(), 2);
  EXPECT_FALSE(conn->Query("update t set id = id").HasColumns());
}

TEST_F(OdbcSqlite, RecordSetValuesMapToTheVariantAsTheEmbeddedBackendGivesThem) {
  auto embedded = OpenEmbedded();
  embedded->Execute(
      "create table v (id int, qty decimal(26,9), price float, ddate datetime, cname nvarchar(40), memo text, "
      "code varchar(10), flag bit)");
  embedded->Execute("insert into v values (1, 5, 2.5, '2020-12-31', '普通采购', null, '0042', 1)");
  embedded->Execute("insert into v values (2, 2.25, -0.1, '2021-01-02 10:11:12', 'Ünïcode ✓', 'x', 'abc', 0)");
  embedded->Execute("insert into v values (null, null, null, null, null, null, null, null)");
  const std::string select = "select id, qty, price, ddate, cname, memo, code, flag, id * 2 as twice from v order by id";
  ResultSet expected = embedded->Query(select);

  auto conn = Open();
  ResultSet got = conn->Query(select);
  ASSERT_EQ(got.columns, expected.columns);
  ASSERT_EQ(got.rows.size(), expected.rows.size());
  for (size_t r = 0; r < got.rows.size(); ++r) {
    for (size_t c = 0; c < got.columns.size(); ++c) {
      EXPECT_EQ(got.rows[r][c], expected.rows[r][c])
          << "row " << r << " column " << got.columns[c] << ": " << NullToStr(got.rows[r][c]) << " vs "
          << NullToStr(expected.rows[r][c]);
    }
  }
  // Spelled out for the record set's own reading: Null first (order by id),
  // then the typed values, fields found without regard to case.
  Recordset rs;
  rs.Open(select, conn, CursorType::Static);
  ASSERT_EQ(rs.RecordCount(), 3);
  EXPECT_TRUE(rs.Field("ID").IsNull());
  EXPECT_TRUE(rs.Field("CName").IsNull());
  rs.MoveNext();
  EXPECT_EQ(rs.Field("Id"), Variant(int64_t{1}));
  EXPECT_EQ(rs.Field("CNAME"), Variant("普通采购"));
  EXPECT_EQ(rs.Field("price"), Variant(2.5));
  EXPECT_EQ(rs.Field("code"), Variant("0042"));
  ASSERT_NE(rs.Field("dDate").Get<Date>(), nullptr);
  EXPECT_EQ(rs.Field("dDate").AsDate().ToString(), "2020-12-31");
  rs.MoveNext();
  // A decimal(26,9) column reads as a decimal with all nine places.
  ASSERT_EQ(rs.Field("qty").GetType(), Variant::Type::Decimal);
  EXPECT_EQ(rs.Field("qty").AsText(), "2.250000000");
  EXPECT_EQ(rs.Field("ddate").AsDate().ToString(), "2021-01-02 10:11:12");
}

TEST_F(OdbcSqlite, LongTextIsReadWhole) {
  auto conn = Open();
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "结转" + std::to_string(i % 10);  // about 21 000 bytes
  conn->Execute("create table t (memo text)");
  OdbcBackendOf(*conn)->QueryNative("insert into t values (?)", {Variant(text)});
  EXPECT_EQ(Scalar(conn, "select memo from t"), Variant(text));
}

TEST_F(OdbcSqlite, BoundValuesArriveAsTheEmbeddedBackendStoresThem) {
  auto conn = Open();
  conn->Execute("create table p (n int, d float, t nvarchar(20), dt datetime, z int)");
  long changed = 0;
  Date day{2021, 3, 4};
  OdbcBackendOf(*conn)->QueryNative("insert into p values (?, ?, ?, ?, ?)",
                                    {Variant(int64_t{42}), Variant(0.5), Variant("中文 'quoted'"), Variant(day),
                                     Variant::Null()},
                                    &changed);
  EXPECT_EQ(changed, 1);
  ResultSet rs = OdbcBackendOf(*conn)->QueryNative("select n, d, t, dt, z from p where n = ? and t = ?",
                                                    {Variant(int32_t{42}), Variant("中文 'quoted'")});
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.rows[0][0], Variant(int64_t{42}));
  EXPECT_EQ(rs.rows[0][1], Variant(0.5));
  EXPECT_EQ(rs.rows[0][2], Variant("中文 'quoted'"));
  EXPECT_EQ(rs.rows[0][3], Variant(day));
  EXPECT_TRUE(rs.rows[0][4].IsNull());
  // A date is kept as ISO text, which compares as the dates do.
  auto embedded = OpenEmbedded();
  ResultSet stored = sqlite::BackendOf(*embedded)->QueryNative("select typeof(dt) || ' ' || dt from p", {});
  ASSERT_EQ(stored.rows.size(), 1u);
  EXPECT_EQ(stored.rows[0][0], Variant("text 2021-03-04"));
}

void TwiceProcedure(ProcedureCall& call) {
  int64_t n = call.Arg("@n").AsInteger();
  call.Conn().Execute("insert into tempjz(cmainname,cid) values ('proc', " + std::to_string(n) + ")");
  call.SetOutput("@twice", Variant(n * 2));
  call.SetReturn(int32_t{7});
  call.AddRowsAffected(1);
}
const ProcedureRegistrar kTwice{{"odbc_test_twice", {"@n", "@twice"}, &TwiceProcedure}};

TEST_F(OdbcSqlite, StoredProceduresOffTheServerComeFromTheRegistry) {
  auto conn = Open();
  Command cmd;
  cmd.ActiveConnection = conn;
  cmd.CommandText = "odbc_test_twice";
  cmd.Type = CommandType::StoredProc;
  cmd.GetParameters().Append(cmd.CreateParameter("@RETURN_VALUE", DataType::Integer, ParameterDirection::ReturnValue));
  cmd.GetParameters().Append(cmd.CreateParameter("@n", DataType::Integer, ParameterDirection::Input, 0, int32_t{21}));
  cmd.GetParameters().Append(cmd.CreateParameter("@twice", DataType::Integer, ParameterDirection::Output));
  long affected = 0;
  cmd.Execute(&affected);
  EXPECT_EQ(cmd.GetParameters().Item("twice").Value(), Variant(int64_t{42}));
  EXPECT_EQ(cmd.GetParameters().Item("@RETURN_VALUE").Value(), Variant(int32_t{7}));
  EXPECT_EQ(affected, 1);
  // The body ran on the ODBC connection.
  EXPECT_EQ(Scalar(OpenEmbedded(), "select cid from tempjz where cmainname='proc'"), Variant(int64_t{21}));
}

TEST_F(OdbcSqlite, ErrorsCarryTheDriverDiagnosticAndTheStatement) {
  auto conn = Open();
  OdbcBackend& native = *OdbcBackendOf(*conn);
  struct Case {
    std::string sql;
    const char* diagnostic;
    const char* statement;
  };
  const Case cases[] = {
      {"select * from no_such_table", "no such table", "[statement: select * from no_such_table]"},
      {"selec 1", "syntax error", "[statement: selec 1]"},
      // The failing statement of a batch is the one named.
      {"insert into tempjz(cmainname,cid) values ('a', 1); insert into missing_one values (2)", "missing_one",
       "[statement: insert into missing_one values (2)]"},
  };
  for (const auto& c : cases) {
    try {
      native.ExecuteNative(c.sql);
      ADD_FAILURE() << "accepted: " << c.sql;
    } catch (const Error& e) {
      EXPECT_EQ(e.Source(), "ODBC");
      EXPECT_EQ(e.Number(), errnum::kDatabase);
      EXPECT_NE(e.Description().find(c.diagnostic), std::string::npos) << e.Description();
      EXPECT_NE(e.Description().find("[HY000]"), std::string::npos) << e.Description();
      EXPECT_NE(e.Description().find(c.statement), std::string::npos) << e.Description();
      EXPECT_EQ(e.Description().find(kPassword), std::string::npos) << e.Description();
    }
  }
  // Through the connection and a record set alike: the translation refuses
  // the unknown name with the server's message, naming the batch.
  std::string why = ErrorOf([&] { conn->Execute("delete from no_such_table"); });
  EXPECT_NE(why.find("Invalid object name 'no_such_table'."), std::string::npos) << why;
  EXPECT_NE(why.find("[T-SQL: delete from no_such_table]"), std::string::npos) << why;
  why = ErrorOf([&] { Recordset().Open("select cid from no_such_table", conn); });
  EXPECT_NE(why.find("no_such_table"), std::string::npos) << why;
}

TEST_F(OdbcSqlite, ThePasswordIsNeverShown) {
  auto conn = Open();
  EXPECT_EQ(conn->Describe().find(kPassword), std::string::npos) << conn->Describe();
  EXPECT_EQ(conn->Describe().find("odbcuser"), std::string::npos) << conn->Describe();

  // Failures of the connection itself: no driver, no system database, and a
  // diagnostic that echoes the password back.
  const std::string failing[] = {
      std::string("Driver=NoSuchDriver;Server=db1;Database=c;UID=sa;PWD=") + kPassword,
      "Driver=SQLite3;Database=" + (dir_ / "other" / "c.db").string() + ";PWD=" + kPassword,
      std::string("DSN=") + kPassword + "-dsn;PWD=" + kPassword,
      std::string("Driver=SQLite3;PWD={") + kPassword + ";x}};Database",
  };
  for (const auto& text : failing) {
    std::string why = ErrorOf([&] { Connection().Open(text); });
    EXPECT_FALSE(why.empty()) << text;
    EXPECT_EQ(why.find(kPassword), std::string::npos) << why;
  }
}

TEST(OdbcProcedureCall, BindsTheReturnValueAndEveryArgument) {
  EXPECT_EQ(ProcedureCallEscape("sp_GetId", 6), "{? = call sp_GetId(?, ?, ?, ?, ?, ?)}");
  EXPECT_EQ(ProcedureCallEscape("company..[IA_GetBillCost]", 1), "{? = call company..[IA_GetBillCost](?)}");
  EXPECT_EQ(ProcedureCallEscape("dbo.ST_Refresh", 0), "{? = call dbo.ST_Refresh}");
  for (const char* name : {"", "p}; drop table tempjz; --", "p(1)", "a b"}) {
    EXPECT_THROW(ProcedureCallEscape(name, 1), Error) << name;
  }
}

TEST(OdbcTarget, IsToldByTheEnginesName) {
  EXPECT_EQ(TargetOf("Microsoft SQL Server"), Target::SqlServer);
  EXPECT_EQ(TargetOf("SQL Server"), Target::SqlServer);
  EXPECT_EQ(TargetOf("SQLite"), Target::Sqlite);
  EXPECT_EQ(TargetOf("PostgreSQL"), Target::Other);
  EXPECT_EQ(TargetOf(""), Target::Other);
}

}  // namespace
}  // namespace scm::db::odbc

namespace scm::db::odbc {
namespace {

// The registry's procedures number their markers as SQLite does ("?1" twice);
// the driver binds plain markers only.
TEST_F(OdbcSqlite, NumberedMarkersBindAsSQLiteNumbersThem) {
  auto conn = Open();
  OdbcBackend& native = *OdbcBackendOf(*conn);
  native.ExecuteNative("create table t (a int, b varchar(20))");
  native.QueryNative("insert into t values (?2, ?1)", {Variant("x"), Variant(int64_t{1})});
  native.QueryNative("insert into t values (?, ?)", {Variant(int64_t{2}), Variant("y?")});
  ResultSet rs = native.QueryNative(
      "select a, b, '?1 stays' as lit, ?1 + 0 as again /* ?2 */ from t -- ?3\n where a >= ?1 or b = ?2 order by a",
      {Variant(int64_t{1}), Variant("y?")});
  ASSERT_EQ(rs.rows.size(), 2u);
  EXPECT_EQ(rs.rows[0][0], Variant(int64_t{1}));
  EXPECT_EQ(rs.rows[0][1], Variant("x"));
  EXPECT_EQ(rs.rows[0][2], Variant("?1 stays"));
  EXPECT_EQ(rs.rows[0][3], Variant(int64_t{1}));
  EXPECT_EQ(rs.rows[1][1], Variant("y?"));
  // A plain marker after a numbered one takes the next number.
  rs = native.QueryNative("select ?2, ?", {Variant("first"), Variant("second"), Variant("third")});
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.rows[0][0], Variant("second"));
  EXPECT_EQ(rs.rows[0][1], Variant("third"));
  std::string why = ErrorOf([&] { native.QueryNative("select ?3", {Variant("only")}); });
  EXPECT_NE(why.find("?3 has no value"), std::string::npos) << why;
}

}  // namespace
}  // namespace scm::db::odbc
