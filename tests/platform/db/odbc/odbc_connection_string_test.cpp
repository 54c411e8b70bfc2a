#include "platform/db/odbc/odbc_connection_string.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace scm::db::odbc {
namespace {

TEST(OdbcConnectionString, ParsesTheDriverForm) {
  auto cs = OdbcConnectionString::Parse(
      " Driver = FreeTDS ;Server=db1;Port=1433;Database=company;UID=unload;PWD={p;w}}d};TDS_Version=7.4;");
  EXPECT_EQ(cs.Get("driver"), "FreeTDS");
  EXPECT_EQ(cs.Get("SERVER"), "db1");
  EXPECT_EQ(cs.Get("tds_version"), "7.4");
  EXPECT_EQ(cs.Password(), "p;w}d");
  EXPECT_EQ(cs.Get("nothing"), std::nullopt);
  // The driver manager gets the text as it was given.
  EXPECT_EQ(cs.Text(), " Driver = FreeTDS ;Server=db1;Port=1433;Database=company;UID=unload;PWD={p;w}}d};TDS_Version=7.4;");
  EXPECT_EQ(cs.Describe(), "ODBC Driver=FreeTDS Server=db1 Port=1433 Database=company");
  EXPECT_EQ(OdbcConnectionString::Parse("DSN=company;Password=x").Password(), "x");
  EXPECT_EQ(OdbcConnectionString::Parse("DSN=company;PWD=").Describe(), "ODBC DSN=company");
}

TEST(OdbcConnectionString, DescribeNeverShowsThePassword) {
  auto cs = OdbcConnectionString::Parse("Driver=FreeTDS;Server=host-Secret9;UID=me;PWD=Secret9");
  EXPECT_EQ(cs.Describe(), "ODBC Driver=FreeTDS Server=host-***");
}

TEST(OdbcConnectionString, MalformedStringsFailNamingTheFault) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"", "empty entry"},
      {"Driver=x;;PWD=Secret9", "empty entry 2"},
      {"Driver=x;Secret9", "has no '='"},
      {"Driver=x;=Secret9", "has no key"},
      {"Driver=x;PWD=Secret9;pwd=Secret9", "key 'pwd' given twice"},
      {"Driver=x;PWD={Secret9", "no closing '}'"},
      {"Driver=x;PWD={Secret9}x", "text after the braced value"},
      {"Server=db1;PWD=Secret9", "neither 'Driver' nor 'DSN'"},
  };
  for (const auto& c : cases) {
    try {
      OdbcConnectionString::Parse(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Error& e) {
      EXPECT_NE(e.Description().find(c.fault), std::string::npos) << c.text << " -> " << e.Description();
      EXPECT_EQ(e.Description().find("Secret9"), std::string::npos) << e.Description();
    }
  }
}

TEST(OdbcConnectionString, TellsOdbcStringsFromTheEmbeddedForm) {
  EXPECT_TRUE(IsOdbcConnectionString("Driver=SQLite3;Database=/c.db"));
  EXPECT_TRUE(IsOdbcConnectionString("dsn=company"));
  EXPECT_TRUE(IsOdbcConnectionString("Driver={ODBC Driver};PWD=a;PWD=b"));  // broken, but meant for ODBC
  EXPECT_FALSE(IsOdbcConnectionString("Provider=SQLite;Data Source=/c.db"));
  EXPECT_FALSE(IsOdbcConnectionString("Data Source=:memory:"));
  EXPECT_FALSE(IsOdbcConnectionString(""));
  EXPECT_FALSE(IsOdbcConnectionString("Data Source"));
}

}  // namespace
}  // namespace scm::db::odbc
