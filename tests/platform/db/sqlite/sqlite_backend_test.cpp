// How SQLite's own statements read values back, by each column's declared
// type: a decimal or money column holds scaled integers and reads back as
// the decimal, a date column as a date, anything else as the engine holds
// it. The same rows are read on every route to the file: the embedded
// backend's three readers and the ODBC backend through the SQLite driver.

#include "platform/db/sqlite/sqlite_backend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/native.h"
#include "platform/db/odbc/sqlite_odbc.h"
#include "platform/error.h"
#include "support/case_name.h"

namespace scm::db::sqlite {
namespace {

// A value as "<kind> <text>", so that a scaled integer read as an integer
// never passes for the decimal it stands for.
std::string Typed(const Variant& v) {
  switch (v.GetType()) {
    case Variant::Type::Null:
      return "NULL";
    case Variant::Type::Int16:
    case Variant::Type::Int32:
    case Variant::Type::Int64:
      return "int " + v.AsText();
    case Variant::Type::Double:
      return "double " + v.AsText();
    case Variant::Type::Decimal:
      return "decimal " + v.AsText();
    case Variant::Type::Date:
      return "date " + v.AsDate().ToString();
    case Variant::Type::Text:
      return "text " + v.AsText();
    default:
      return "other " + v.AsText();
  }
}

using Reader = std::function<std::vector<std::vector<Variant>>(NativeSqlite&, const std::string&)>;

struct Route {
  const char* name;
  bool odbc;
  Reader read;
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }

const Route kRoutes[] = {
    {"QueryNative", false, [](NativeSqlite& n, const std::string& sql) { return n.QueryNative(sql, {}).rows; }},
    {"ExecuteNative", false,
     [](NativeSqlite& n, const std::string& sql) {
       ResultSet rs;
       n.ExecuteNative(sql, &rs);
       return rs.rows;
     }},
    {"EachRowNative", false,
     [](NativeSqlite& n, const std::string& sql) {
       std::vector<std::vector<Variant>> rows;
       n.EachRowNative(sql, {}, [&](const std::vector<Variant>& row) { rows.push_back(row); });
       return rows;
     }},
    {"OdbcQueryNative", true, [](NativeSqlite& n, const std::string& sql) { return n.QueryNative(sql, {}).rows; }},
    {"OdbcExecuteNative", true,
     [](NativeSqlite& n, const std::string& sql) {
       ResultSet rs;
       n.ExecuteNative(sql, &rs);
       return rs.rows;
     }},
};

class ColumnDecoding : public ::testing::TestWithParam<Route> {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("scm-decode-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    std::string company = (dir_ / "company.db").string();
    std::string system = (dir_ / "zephsystem.db").string();
    CreateDatabaseFiles(company, system);
    embedded_ = Connection::Create();
    embedded_->Open(SqliteConnectionString(company, system));
    // The file as it holds decimals: scaled integers (1.5 at scale 6 is
    // 1500000, money 12.3457 is 123457); row 3 holds a REAL in a decimal
    // column, as a file written before decimals were scaled does.
    BackendOf(*embedded_)
        ->ExecuteNative(
            "CREATE TABLE decoded (id int, q decimal(20,6), n NUMERIC(18), m money, sm smallmoney, f float, i int, "
            "d datetime, c nvarchar(10));"
            "INSERT INTO decoded VALUES (1, 1500000, 42, 123457, -10000, 1.5, 7, '2020-12-31', '0042');"
            "INSERT INTO decoded VALUES (2, -1, NULL, 0, NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO decoded VALUES (3, 2.25, NULL, NULL, NULL, NULL, NULL, NULL, NULL);");
    if (GetParam().odbc) {
      std::string why = test::EnsureSqliteOdbcDriver();
      ASSERT_TRUE(why.empty()) << why;
      odbc_ = Connection::Create();
      odbc_->Open("Driver=SQLite3;Database=" + company);
    }
  }
  void TearDown() override {
    odbc_.reset();
    embedded_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Every value the route reads for `sql`, row by row, "|" between values.
  std::vector<std::string> Read(const std::string& sql) {
    NativeSqlite* native = NativeSqliteOf(GetParam().odbc ? *odbc_ : *embedded_);
    std::vector<std::string> out;
    for (const auto& row : GetParam().read(*native, sql)) {
      std::string line;
      for (const Variant& v : row) line += (line.empty() ? "" : "|") + Typed(v);
      out.push_back(line);
    }
    return out;
  }

  std::filesystem::path dir_;
  ConnectionPtr embedded_;
  ConnectionPtr odbc_;

 private:
  static inline int counter_ = 0;
};

TEST_P(ColumnDecoding, ADecimalColumnReadsBackAsTheDecimalItsScaledIntegerStandsFor) {
  EXPECT_EQ(Read("SELECT q, n, m, sm FROM decoded ORDER BY id"),
            (std::vector<std::string>{"decimal 1.500000|decimal 42|decimal 12.3457|decimal -1.0000",
                                      "decimal -0.000001|NULL|decimal 0.0000|NULL",
                                      "double 2.25|NULL|NULL|NULL"}));
}

TEST_P(ColumnDecoding, OtherColumnsReadAsBefore) {
  EXPECT_EQ(Read("SELECT f, i, d, c FROM decoded WHERE id = 1"),
            (std::vector<std::string>{"double 1.5|int 7|date 2020-12-31|text 0042"}));
}

TEST_P(ColumnDecoding, AColumnOfASubqueryKeepsItsDeclaredType) {
  EXPECT_EQ(Read("SELECT x.q FROM (SELECT q, id FROM decoded) x WHERE x.id = 1"),
            (std::vector<std::string>{"decimal 1.500000"}));
}

TEST_P(ColumnDecoding, AnExpressionHasNoDeclaredTypeAndReadsAsTheEngineGivesIt) {
  EXPECT_EQ(Read("SELECT q + 0, dec_to_text(q, 6) FROM decoded WHERE id = 1"),
            (std::vector<std::string>{"int 1500000|text 1.500000"}));
}

INSTANTIATE_TEST_SUITE_P(Routes, ColumnDecoding, ::testing::ValuesIn(kRoutes), test::CaseName());

}  // namespace
}  // namespace scm::db::sqlite

namespace scm::db::sqlite {
namespace {

// A company file says its storage format; one without it that has decimal
// columns was written when decimals were floating-point numbers, and reading
// its 5 as 0.000005 would make every decision on it wrong: it is refused.
TEST(StorageFormat, AFileOfTheEarlierDecimalsIsRefusedNotMisread) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("scm_format_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string company = (dir / "company.db").string(), system = (dir / "zephsystem.db").string();
  CreateDatabaseFiles(company, system);
  {
    Connection c;
    EXPECT_NO_THROW(c.Open(SqliteConnectionString(company, system)));
    // The earlier files had no format number.
    NativeSqliteOf(c)->ExecuteNative("PRAGMA main.user_version = 0");
  }
  Connection old;
  try {
    old.Open(SqliteConnectionString(company, system));
    ADD_FAILURE() << "a file of the earlier format opened";
  } catch (const Error& e) {
    EXPECT_NE(e.Description().find("held decimals as floating-point numbers"), std::string::npos) << e.Description();
  }
  // A file without decimal columns has nothing to misread.
  std::string other = (dir / "other.db").string();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &raw), SQLITE_OK);
  sqlite3_exec(raw, "CREATE TABLE t (id int, name nvarchar(20))", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  Connection plain;
  EXPECT_NO_THROW(plain.Open(SqliteConnectionString(other, system)));
  plain.Close();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace scm::db::sqlite
