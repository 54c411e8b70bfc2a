// The stock part of the sample database through a whole run of scmunload.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "support/temp_dir.h"

namespace scm::test {
namespace {

int Cli(const std::string& dir, const std::string& arguments) {
  std::string command = "cd '" + dir + "' && '" SCM_CLI_PATH "' " + arguments + " >out.txt 2>err.txt";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Column(const db::ConnectionPtr& conn, const std::string& sql) {
  std::vector<std::string> out;
  for (const auto& row : conn->Query(sql).rows) {
    std::string line;
    for (const auto& v : row) line += (line.empty() ? "" : "|") + (v.IsNull() ? std::string("NULL") : v.AsText());
    out.push_back(line);
  }
  return out;
}

TEST(SampleStock, RunKeepsTheOpenStockAndRebuildsWhatWent) {
  TempDir dir;
  ASSERT_EQ(Cli(dir.Path(), "sample --db company.db"), 0);
  ASSERT_EQ(Cli(dir.Path(), "run --db company.db --cutoff 2020-12-31 --delete-script company-delete.sql"), 0);
  auto conn = db::Connection::Create();
  conn->Open(db::SqliteConnectionString(dir.Path() + "/company.db"));
  // The receipts holding stock stay; the issues go. (The other parts of the
  // sample keep their records in warehouses of their own.)
  EXPECT_EQ(Column(conn, "select id from rdrecord01 where cwhcode in ('W01','W02') order by id"),
            (std::vector<std::string>{"1", "3", "7"}));
  EXPECT_TRUE(Column(conn, "select id from rdrecord09 where cwhcode in ('W01','W02')").empty());
  // 5 - 4 in W02; -2 in W01, whose location P01 carries the removed issue.
  // The quantities are decimal(38,6) columns, shown with all six places.
  EXPECT_EQ(Column(conn, "select cwhcode, cinvcode, iquantity from currentstockSTQC where cwhcode in ('W01','W02') "
                         "order by cwhcode, cinvcode"),
            (std::vector<std::string>{"W01|I001|-2.000000", "W02|I001|1.000000"}));
  EXPECT_EQ(Column(conn, "select cposcode, iQuantity, rdsid, ddate from Invposition where rdsid = 0"),
            (std::vector<std::string>{"P01|-2.000000|0|2020-12-31"}));
  // The removed reject voucher comes back as an opening one, dated before
  // the stock start period.
  EXPECT_EQ(Column(conn, "select cVouchType, dDate, cInWhcode from scrapvouch"),
            (std::vector<std::string>{"55|2018-12-31|W02"}));
  EXPECT_EQ(Column(conn, "select cValue from AccInformation where cSysID = 'ST' and cName = 'ArchiveDate'"),
            (std::vector<std::string>{"2020-12-31"}));
}

}  // namespace
}  // namespace scm::test
