// The stock class on quantities that cancel exactly: receipts and issues
// whose decimal quantities add up to nothing leave no receipt holding stock
// and no opening row after the unload, while a key left with the smallest
// quantity its column holds keeps the receipt that holds it. Codes that
// differ only in case and trailing blanks link a kept record to its
// transfer.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/diagnostics.h"
#include "core/run_context.h"
#include "stock/stock_fixture.h"
#include "support/case_name.h"

namespace scm::test {
namespace {

constexpr const char* kStock = "vornScmCleanPreData.clsSTPreData";

using Ids = std::set<std::string>;
using Rows = std::vector<std::vector<std::string>>;

struct CancelCase {
  const char* name;
  // type, id, date, rdflag, quantity (as the document shows it), all W2/I1.
  std::vector<std::tuple<std::string, int, std::string, int, std::string>> records;
  Rows listed;          // receipt lines the inventory age lists: autoid, quantity still held
  Ids keptReceipts;     // rdrecord01 ids the marking keeps
  std::string opening;  // W2/I1 opening row after the unload ("none": no row)
};

const CancelCase kCancelCases[] = {
    {"ReceiptsAndIssueCancel",
     {{"01", 1, "2020-12-30", 1, "0.1"}, {"01", 2, "2020-12-31", 1, "0.2"}, {"09", 3, "2020-12-31", 0, "0.3"}},
     {},
     {},
     "none"},
    {"ResidueStaysInTheNewestReceipt",
     {{"01", 1, "2020-12-30", 1, "0.1"}, {"01", 2, "2020-12-31", 1, "0.2"}, {"09", 3, "2020-12-31", 0, "0.299999"}},
     {{"21", "0.000001"}},
     {"2"},
     "-0.199999"},
};

class StockExact : public ::testing::TestWithParam<CancelCase> {};

// The whole unload of stock: the marking, the before-delete snapshot, the
// host's delete of every record the marking did not keep, the after-delete
// rebuild, each hook in its own transaction.
TEST_P(StockExact, CancellingMovementsLeaveNoOpeningRowAndNoKeptReceipt) {
  const CancelCase& c = GetParam();
  StockDb s;
  CompanyDb& db = s.db;
  for (const auto& [type, id, date, flag, qty] : c.records) {
    db.Insert("rdrecord" + type, "id,cvouchtype,ddate,dVeriDate,chandler,brdflag,cwhcode",
              {{id, type, date, date, "h", flag, "W2"}});
    db.Insert("rdrecords" + type, "autoid,id,cinvcode,iquantity", {{id * 10 + 1, id, "I1", qty}});
  }
  auto hook = [&](const char* method) {
    db.Conn()->BeginTrans();
    bool ok = RunFixture::Call(s.run.Create(kStock), method);
    db.Conn()->CommitTrans();
    return ok;
  };
  ASSERT_TRUE(hook("PreData")) << core::Ctx().gErrText;
  EXPECT_EQ(db.Select("SELECT autoid, iqtty FROM tempdb.STInvQC ORDER BY autoid"), c.listed);
  EXPECT_EQ(db.Kept("rdrecord01"), c.keptReceipts);
  EXPECT_EQ(db.Kept("rdrecord09"), Ids{});  // the issue used the stock and was handled in time
  ASSERT_TRUE(hook("DoBeforDelete")) << core::Ctx().gErrText;
  for (const auto& [type, id, date, flag, qty] : c.records) {
    if (db.Kept("rdrecord" + type).count(std::to_string(id))) continue;
    db.Native("DELETE FROM rdrecords" + type + " WHERE id=" + std::to_string(id));
    db.Native("DELETE FROM rdrecord" + type + " WHERE id=" + std::to_string(id));
  }
  ASSERT_TRUE(hook("DoAfterDelete")) << core::Ctx().gErrText;
  Rows rows = db.Select("SELECT iquantity FROM currentstockSTQC WHERE cwhcode='W2' AND cinvcode='I1'");
  std::string got = rows.empty() ? "none" : rows.size() > 1 ? "several" : rows[0][0];
  EXPECT_EQ(got, c.opening);
}

INSTANTIATE_TEST_SUITE_P(Cases, StockExact, ::testing::ValuesIn(kCancelCases), CaseName());

// A kept other receipt made by a transfer keeps the transfer whose code it
// names: codes compare without regard to the case of any letter and to
// trailing blanks, but accents count.
struct CodeCase {
  const char* name;
  const char* transferCode;
  const char* recordCode;
  bool kept;
};

const CodeCase kCodeCases[] = {
    {"CaseAndTrailingBlanks", "ABC ", "abc", true},
    {"AccentedCapitals", "ÉTÉ", "été  ", true},
    {"AnotherCode", "ABD", "abc", false},
    {"AccentsCount", "ete", "été", false},
};

class StockCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(StockCodes, KeptRecordKeepsTheTransferItNames) {
  const CodeCase& c = GetParam();
  StockDb s;
  CompanyDb& db = s.db;
  // Verified on the cut-off day: not open, so only the record keeps it.
  db.Insert("transvouch", "id,ctvcode,dtvdate,dVerifyDate", {{2, c.transferCode, "2020-12-31", "2020-12-31"}});
  db.Insert("tempjz", "cmainname,cid", {{"rdrecord08", 70}});
  db.Insert("rdrecord08", "id,cvouchtype,ddate,dVeriDate,chandler,brdflag,csource,cbuscode,cwhcode",
            {{70, "08", "2020-12-31", "2020-12-31", "h", 1, "调拨", c.recordCode, "W2"}});
  db.Insert("rdrecords08", "autoid,id,cinvcode,iquantity", {{701, 70, "I2", 1}});
  ASSERT_TRUE(RunFixture::Call(s.run.Create(kStock), "PreData")) << core::Ctx().gErrText;
  EXPECT_EQ(db.Kept("transvouch"), c.kept ? Ids{"2"} : Ids{});
}

INSTANTIATE_TEST_SUITE_P(Cases, StockCodes, ::testing::ValuesIn(kCodeCases), CaseName());

}  // namespace
}  // namespace scm::test
