#include "platform/db/host_connection.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace scm::db {
namespace {

TEST(HostConnectionString, DbOrConnectGivesTheConnectionString) {
  EXPECT_EQ(HostConnectionString("/d/c.db", "", ""), "Provider=SQLite;Data Source=/d/c.db");
  EXPECT_EQ(HostConnectionString("/d/c.db", "/d/s.db", ""), "Provider=SQLite;Data Source=/d/c.db;System Database=/d/s.db");
  const std::string odbc = "Driver=FreeTDS;Server=db1;Database=company;UID=u;PWD=Secret9";
  EXPECT_EQ(HostConnectionString("", "", odbc), odbc);
}

TEST(HostConnectionString, WrongCombinationsFailWithoutShowingTheString) {
  struct Case {
    const char* db;
    const char* system;
    const char* connect;
    const char* fault;
  };
  const Case cases[] = {
      {"", "", "", "is required"},
      {"", "/d/s.db", "", "is required"},
      {"/d/c.db", "", "Driver=x;PWD=Secret9", "exclude each other"},
      {"", "/d/s.db", "Driver=x;PWD=Secret9", "--system goes with --db"},
      {"", "", "Data Source=/d/c.db;PWD=Secret9", "naming its driver or data source"},
      {"", "", "Driver=x;PWD={Secret9", "no closing '}'"},
  };
  for (const auto& c : cases) {
    try {
      HostConnectionString(c.db, c.system, c.connect);
      ADD_FAILURE() << "accepted: " << c.connect;
    } catch (const Error& e) {
      EXPECT_NE(e.Description().find(c.fault), std::string::npos) << e.Description();
      EXPECT_EQ(e.Description().find("Secret9"), std::string::npos) << e.Description();
    }
  }
}

}  // namespace
}  // namespace scm::db
