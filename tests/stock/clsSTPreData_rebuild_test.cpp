// The stock rebuild around the delete, run as the dispatchers run it (marking,
// before-delete, the host's delete, after-delete, each in a transaction): the
// opening stock, locations, reject vouchers, month accounts and vendor totals
// afterwards hold what the removed records moved.

#include <gtest/gtest.h>

#include "core/diagnostics.h"
#include "core/dispatchers.h"
#include "platform/error.h"
#include "stock/stock_fixture.h"

namespace scm::test {
namespace {

constexpr const char* kStock = "vornScmCleanPreData.clsSTPreData";

using Rows = std::vector<std::vector<std::string>>;

// One unload of stock around a delete: the marking (which leaves the
// inventory-age tables), the before-delete snapshot, the host's delete of
// the records named in `removed`, and the after-delete rebuild, each hook in
// its own transaction as the dispatchers run them.
class StockRebuild : public ::testing::Test {
 protected:
  // A hook that throws is rolled back before the error goes on to the test, so no transaction
  // stays open on the connection.
  void Hook(const char* method) {
    auto& conn = *db.Conn();
    conn.BeginTrans();
    try {
      RunFixture::Call(s.run.Create(kStock), method);
    } catch (...) {
      conn.RollbackTrans();
      throw;
    }
    conn.CommitTrans();
  }
  // Adds a handled stock record of the opening window with one line.
  void Record(const std::string& type, int id, const std::string& date, int rdflag, const std::string& wh,
              const std::string& inv, double qty) {
    // The date serves as document and verify date and a handler is set, so the record counts as
    // handled on that day.
    db.Insert("rdrecord" + type, "id,cvouchtype,ddate,dVeriDate,chandler,brdflag,cwhcode",
              {{id, type, date, date, "h", rdflag, wh}});
    db.Insert("rdrecords" + type, "autoid,id,cinvcode,iquantity", {{id * 10 + 1, id, inv, qty}});
  }
  // Takes the lines away before their head, and works only for the rdrecord tables, whose names it
  // builds from the type.
  void Delete(const std::string& type, int id) {
    db.Native("DELETE FROM rdrecords" + type + " WHERE id=" + std::to_string(id));
    db.Native("DELETE FROM rdrecord" + type + " WHERE id=" + std::to_string(id));
  }
  // An empty list still runs all three hooks, which shows what the rebuild does when no record
  // goes.
  void Unload(const std::vector<std::pair<std::string, int>>& removed) {
    Hook("PreData");
    Hook("DoBeforDelete");
    for (const auto& [type, id] : removed) Delete(type, id);
    Hook("DoAfterDelete");
  }
  std::string Opening(const std::string& wh, const std::string& inv) {
    Rows rows = db.Select("SELECT iquantity FROM currentstockSTQC WHERE cwhcode='" + wh + "' AND cinvcode='" + inv + "'");
    if (rows.empty()) return "none";
    if (rows.size() > 1) return "several";
    return rows[0][0];
  }

  StockDb s;
  CompanyDb& db = s.db;
};

// One row of the opening stock table. In expected, "none" means that no row may be left, which is
// not the same as a row with quantity 0.
struct OpeningCase {
  const char* name;
  double opening;                                                    // W2/I1 before the unload
  std::vector<std::tuple<std::string, int, int, double>> records;    // type, id, rdflag, quantity
  std::vector<std::pair<std::string, int>> removed;
  std::string expected;                                              // W2/I1 after it
};

TEST_F(StockRebuild, OpeningStockGainsWhatTheRemovedRecordsMoved) {
  const OpeningCase cases[] = {
      {"removed receipt", 5, {{"01", 1, 1, 10}}, {{"01", 1}}, "15.000000"},
      {"kept receipt", 5, {{"01", 1, 1, 10}}, {}, "5.000000"},
      {"receipt and issue cancel", 0, {{"01", 1, 1, 10}, {"09", 2, 0, 10}}, {{"01", 1}, {"09", 2}}, "none"},
      {"issue empties the opening", 5, {{"09", 2, 0, 5}}, {{"09", 2}}, "none"},
  };
  for (const OpeningCase& c : cases) {
    StockDb fresh;
    CompanyDb& d = fresh.db;
    // The opening row holds null where the records' lines hold ''.
    if (c.opening != 0) d.Insert("currentstockSTQC", "cwhcode,cinvcode,iquantity,inum,cbatch", {{"W2", "I1", c.opening, 0, Variant::Null()}});
    for (const auto& [type, id, flag, qty] : c.records) {
      d.Insert("rdrecord" + type, "id,cvouchtype,ddate,dVeriDate,chandler,brdflag,cwhcode", {{id, type, "2020-12-31", "2020-12-31", "h", flag, "W2"}});
      d.Insert("rdrecords" + type, "autoid,id,cinvcode,iquantity", {{id * 10 + 1, id, "I1", qty}});
    }
    auto hook = [&](const char* method) {
      d.Conn()->BeginTrans();
      bool ok = RunFixture::Call(fresh.run.Create(kStock), method);
      d.Conn()->CommitTrans();
      return ok;
    };
    ASSERT_TRUE(hook("PreData")) << c.name;
    ASSERT_TRUE(hook("DoBeforDelete")) << c.name;
    for (const auto& [type, id] : c.removed) {
      d.Native("DELETE FROM rdrecords" + type + " WHERE id=" + std::to_string(id));
      d.Native("DELETE FROM rdrecord" + type + " WHERE id=" + std::to_string(id));
    }
    ASSERT_TRUE(hook("DoAfterDelete")) << c.name << ": " << core::Ctx().gErrText;
    Rows rows = d.Select("SELECT iquantity FROM currentstockSTQC WHERE cwhcode='W2' AND cinvcode='I1'");
    std::string got = rows.empty() ? "none" : rows.size() > 1 ? "several" : rows[0][0];
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_EQ(d.Scalar("SELECT cValue FROM AccInformation WHERE cSysID='ST' AND cName='ArchiveDate'").AsText(), "2020-12-31")
        << c.name;
  }
}

TEST_F(StockRebuild, OrphanLocationRowsFoldIntoOneCarryForwardRowPerLocation) {
  Record("01", 1, "2020-06-01", 1, "W1", "I1", 10);
  Record("09", 2, "2020-07-01", 0, "W1", "I1", 3);
  Record("01", 3, "2020-08-01", 1, "W1", "I2", 4);
  db.Insert("Invposition", "cwhcode,cposcode,cinvcode,iQuantity,bRdFlag,cvouchtype,rdsid,rdid,ddate",
            {{"W1", "P1", "I1", 10, 1, "01", 11, 1, "2020-06-01"},
             {"W1", "P1", "I1", 3, 0, "09", 21, 2, "2020-07-01"},
             {"W1", "P2", "I1", 4, 1, "01", 11, 1, "2020-06-01"},
             {"W1", "P2", "I1", 4, 0, "01", 11, 1, "2020-06-01"},
             {"W1", "P1", "I2", 4, 1, "01", 31, 3, "2020-08-01"}});
  // The receipt 1 and the issue 2 go; the receipt 3 stays.
  Unload({{"01", 1}, {"09", 2}});
  Rows rows = db.Select(
      "SELECT cposcode, cinvcode, cvouchtype, iQuantity, bRdFlag, rdsid, rdid, ddate, chandler FROM Invposition "
      "ORDER BY cinvcode, cposcode, cvouchtype");
  Rows expected{{"P1", "I1", "01", "10.000000", "1", "0", "0", "2020-12-31", "demo"},
                {"P1", "I1", "09", "-3.000000", "1", "0", "0", "2020-12-31", "demo"},
                {"P1", "I2", "01", "4.000000", "1", "31", "3", "2020-08-01", "NULL"}};
  EXPECT_EQ(rows, expected);
}

TEST_F(StockRebuild, RemovedRejectLinesBecomeOneOpeningVoucherPerWarehouse) {
  db.Insert("ZephSYSTEM.ua_identity", "cAcc_Id,cVouchType,iFatherId,iChildId", {{"001", "sc", 100, 1000}});
  db.Insert("VoucherTemplates", "VT_ID,VT_CardNumber,VT_TemplateMode", {{7, "0322", 0}});
  db.Insert("AccInformation", "cSysID,cName,cValue", {{"ST", "cQCVouchVerifyer", "O'Brien"}});
  db.Insert("scrapvouch", "Id,cVouchType,dDate,dVerifyDate,cVerifyPerson,cInWhcode",
            {{1, "48", "2020-12-31", "2020-12-31", "v", "W1"}, {2, "48", "2020-12-31", "2020-12-31", "v", "W2"},
             {3, "48", "2020-12-31", "2020-12-31", "v", "W1"}});
  db.Insert("scrapvouchs", "AutoId,ID,cInvCode,iQuantity,iNum", {{11, 1, "I1", 6, 0}, {21, 2, "I1", 2, 0}, {31, 3, "I1", 3, 0}});
  Hook("PreData");
  Hook("DoBeforDelete");
  db.Native("DELETE FROM scrapvouchs WHERE ID IN (1, 2); DELETE FROM scrapvouch WHERE Id IN (1, 2)");
  Hook("DoAfterDelete");
  Rows heads = db.Select(
      "SELECT Id, VT_ID, cSpCode, cVouchType, dDate, dVerifyDate, cInWhcode, cMaker, cVerifyPerson, cSource FROM "
      "scrapvouch WHERE cVouchType='55' ORDER BY Id");
  // The start date 2020-01-15 lies in the period from 2020-01-01: the
  // vouchers are dated the day before.
  Rows expectedHeads{{"101", "7", "-101", "55", "2019-12-31", "2019-12-31", "W1", "demo", "O'Brien", "库存"},
                     {"102", "7", "-102", "55", "2019-12-31", "2019-12-31", "W2", "demo", "O'Brien", "库存"}};
  EXPECT_EQ(heads, expectedHeads);
  Rows lines = db.Select("SELECT AutoId, ID, cInvCode, iQuantity FROM scrapvouchs WHERE ID > 100 ORDER BY AutoId");
  Rows expectedLines{{"1001", "101", "I1", "6.000000"}, {"1002", "102", "I1", "2.000000"}};
  EXPECT_EQ(lines, expectedLines);
  EXPECT_EQ(db.Select("SELECT iFatherId, iChildId FROM ZephSYSTEM.ua_identity"), (Rows{{"102", "1002"}}));
}

// The year of the cut-off's period decides; a cut-off on the period's first
// day finds it as one on its last day does.
TEST_F(StockRebuild, MonthAccountsKeepTheYearEndAndWhatFollows) {
  for (const char* cutoff : {"2020-12-31", "2020-12-01"}) {
    SCOPED_TRACE(cutoff);
    core::Ctx().gCutoff = cutoff;
    db.Native("DELETE FROM ST_MonthAccount; DELETE FROM ST_MonthAccountCheck");
    db.Insert("ST_MonthAccount", "iYear,iMonth,cWhCode,cInvCode,iQuantity",
              {{2019, 12, "W1", "I1", 1}, {2020, 11, "W1", "I1", 2}, {2020, 12, "W1", "I1", 3}, {2021, 1, "W1", "I1", 4}});
    db.Insert("ST_MonthAccountCheck", "iYear,iMonth,cWhCode,cInvCode,iQuantity", {{2020, 1, "W1", "I1", 1}, {2021, 3, "W1", "I1", 2}});
    Unload({});
    EXPECT_EQ(db.Select("SELECT iYear, iMonth FROM ST_MonthAccount ORDER BY iYear, iMonth"), (Rows{{"2020", "12"}, {"2021", "1"}}));
    EXPECT_EQ(db.Select("SELECT iYear, iMonth FROM ST_MonthAccountCheck"), (Rows{{"2021", "3"}}));
  }
}

TEST_F(StockRebuild, SerialDetailOfRemovedLinesGoes) {
  Record("01", 1, "2020-06-01", 1, "W2", "I1", 1);
  Record("01", 2, "2020-06-01", 1, "W2", "I1", 1);
  db.Insert("ST_SNDetail_PUIN", "ivouchsid,cinvsn", {{11, "SN1"}, {21, "SN2"}});
  // Handled qualified serials and serial adjustments go up to the cut-off
  // day; those of the day after stay.
  db.Insert("St_QCQualifiedSNdetail", "autoid,cvouchtype,ddate,chandler", {{1, "QC", "2020-12-31", "h"}, {2, "QC", "2020-06-01", ""}, {3, "QC", "2021-01-01", "h"}});
  db.Insert("ST_SNAdjustVouch", "id,ddate", {{1, "2020-12-31"}, {2, "2021-01-01"}});
  db.Insert("ST_SNAdjustVouchs", "autoid,id", {{11, 1}, {21, 2}});
  Unload({{"01", 1}});
  EXPECT_EQ(db.Select("SELECT cinvsn FROM ST_SNDetail_PUIN"), (Rows{{"SN2"}}));
  EXPECT_EQ(db.Select("SELECT autoid FROM St_QCQualifiedSNdetail ORDER BY autoid"), (Rows{{"2"}, {"3"}}));
  EXPECT_EQ(db.Select("SELECT id FROM ST_SNAdjustVouch"), (Rows{{"2"}}));
  EXPECT_EQ(db.Select("SELECT autoid FROM ST_SNAdjustVouchs"), (Rows{{"21"}}));
}

TEST_F(StockRebuild, AFailureMidwayLeavesTheRebuiltTablesAsTheyWere) {
  db.Insert("currentstockSTQC", "cwhcode,cinvcode,iquantity", {{"W2", "I1", 5}});
  db.Insert("ST_TotalVenSum", "cWhCode,cInvCode,iQuantity,brdflag", {{"W2", "I1", 5, 1}});
  db.Insert("ST_MonthAccount", "iYear,iMonth,cWhCode,cInvCode,iQuantity", {{2019, 12, "W1", "I1", 1}, {2020, 12, "W1", "I1", 3}});
  Record("01", 1, "2020-06-01", 1, "W1", "I1", 10);
  db.Insert("Invposition", "cwhcode,cposcode,cinvcode,iQuantity,bRdFlag,cvouchtype,rdsid,rdid", {{"W1", "P1", "I1", 10, 1, "01", 11, 1}});
  // The hooks are called one by one instead of through Unload, because the table copies and the
  // trigger must be in place before the after-delete step.
  Hook("PreData");
  Hook("DoBeforDelete");
  Delete("01", 1);
  const char* kTables[] = {"currentstockSTQC", "ST_TotalVenSum", "Invposition", "ST_MonthAccount", "ST_MonthAccounts",
                           "ST_MonthAccountv", "ST_MonthAccountVs", "ST_MonthAccountCheck", "AccInformation"};
  // Copied after the marking, the snapshot and the delete, so any later difference can only come
  // from the after-delete hook.
  std::vector<Rows> before;
  // Sorted by the first three columns so that the row order does not decide the comparison.
  for (const char* t : kTables) before.push_back(db.Select(std::string("SELECT * FROM ") + t + " ORDER BY 1, 2, 3"));
  // The month accounts cannot be refilled once they are emptied: by then the
  // opening stock, the totals and the location detail are rebuilt.
  db.Native("CREATE TRIGGER fail_refill BEFORE INSERT ON ST_MonthAccount BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  // Through the dispatcher, which runs the hook in a transaction of its own.
  EXPECT_FALSE(core::RunAfterDeleteHooks());
  // The error text must hold both the database's message and the statement that failed.
  EXPECT_NE(core::Ctx().gErrText.find("disk full"), std::string::npos) << core::Ctx().gErrText;
  EXPECT_NE(core::Ctx().gErrText.find("insert into ST_MonthAccount("), std::string::npos) << core::Ctx().gErrText;
  // ST_MonthAccount must have its 2019 row back as well, which shows that the emptying before the
  // failed refill was undone too.
  for (size_t i = 0; i < std::size(kTables); ++i) {
    EXPECT_EQ(db.Select(std::string("SELECT * FROM ") + kTables[i] + " ORDER BY 1, 2, 3"), before[i]) << kTables[i];
  }
}

}  // namespace
}  // namespace scm::test

namespace scm::test {
namespace {

// Totals of a tracked item: a receipt of 5 and a red issue of -5 both go;
// their stored quantities sum to zero, but they moved 10 into stock.
TEST_F(StockRebuild, VendorTotalsOfTrackedItemsGainWhatTheRemovedRecordsMoved) {
  db.Native("UPDATE inventory SET btrack=1 WHERE cinvcode='I1'");
  db.Insert("ST_TotalVenSum", "cWhCode,cInvCode,iQuantity,brdflag,cFree1,cFree2,cFree3,cFree4,cFree5,cFree6,cFree7,cFree8,cFree9,cFree10,cvmivencode,cbvencode,cBatch",
            {{"W2", "I2", 5, 1, "", "", "", "", "", "", "", "", "", "", "", "", ""}});
  db.Native("UPDATE inventory SET btrack=1 WHERE cinvcode='I2'");
  Record("01", 1, "2020-06-01", 1, "W2", "I1", 5);
  Record("09", 2, "2020-07-01", 0, "W2", "I1", -5);
  Record("01", 3, "2020-06-01", 1, "W2", "I2", 10);
  Unload({{"01", 1}, {"09", 2}, {"01", 3}});
  EXPECT_EQ(db.Select("SELECT cInvCode, iQuantity FROM ST_TotalVenSum ORDER BY cInvCode"), (Rows{{"I1", "10.000000"}, {"I2", "15.000000"}}));
}

// The totals of a proxy warehouse per vendor and of a tracked item gain what
// the removed records moved and nothing of the records that stay: a red
// issue (-3 issued) adds 3, an issue on the cut-off day takes 2 off, and a
// receipt that stays leaves the total as it was. Stock of an ordinary item in
// an ordinary warehouse has no vendor total.
TEST_F(StockRebuild, VendorTotalsOfProxyWarehousesAndTrackedItemsFoldInTheRemovedMovements) {
  db.Insert("warehouse", "cwhcode,bWhPos,bControlSerial,bProxyWh", {{"W3", 0, 0, 1}});
  db.Native("UPDATE inventory SET btrack=1 WHERE cinvcode='I1'");
  const char* kFrees = "cFree1,cFree2,cFree3,cFree4,cFree5,cFree6,cFree7,cFree8,cFree9,cFree10,cbvencode,cBatch";
  db.Insert("ST_TotalVenSum", std::string("cWhCode,cInvCode,cvmivencode,iQuantity,brdflag,") + kFrees,
            {{"W3", "I2", "V1", 4, 1, "", "", "", "", "", "", "", "", "", "", "", ""}});
  struct Line {
    const char* type;
    int id;
    const char* date;
    int rdflag;
    const char* wh;
    const char* inv;
    const char* vendor;
    double qty;
  };
  const Line lines[] = {
      {"01", 1, "2020-06-01", 1, "W3", "I2", "V1", 6},   // removed receipt of the vendor's stock
      {"09", 2, "2020-12-31", 0, "W3", "I2", "V1", 2},   // removed issue on the cut-off day
      {"01", 3, "2020-12-31", 1, "W3", "I2", "V1", 7},   // receipt that stays
      {"09", 4, "2020-06-01", 0, "W2", "I1", "", -3},    // removed red issue of the tracked item
      {"01", 5, "2020-12-31", 1, "W2", "I1", "", 8},     // receipt of the tracked item that stays
      {"01", 6, "2020-06-01", 1, "W2", "I2", "", 9},     // removed, neither tracked nor proxy
  };
  for (const Line& l : lines) {
    db.Insert(std::string("rdrecord") + l.type, "id,cvouchtype,ddate,dVeriDate,chandler,brdflag,cwhcode",
              {{l.id, l.type, l.date, l.date, "h", l.rdflag, l.wh}});
    db.Insert(std::string("rdrecords") + l.type, "autoid,id,cinvcode,cvmivencode,iquantity",
              {{l.id * 10 + 1, l.id, l.inv, *l.vendor ? Variant(l.vendor) : Variant::Null(), l.qty}});
  }
  Unload({{"01", 1}, {"09", 2}, {"09", 4}, {"01", 6}});
  EXPECT_EQ(db.Select("SELECT cWhCode, cInvCode, cvmivencode, iQuantity, brdflag FROM ST_TotalVenSum "
                      "ORDER BY cWhCode, cInvCode"),
            (Rows{{"W2", "I1", "", "3.000000", "1"}, {"W3", "I2", "V1", "8.000000", "1"}}));
}

// With no reject voucher up to the cut-off nothing is generated, so neither
// a template nor the id service is needed.
TEST_F(StockRebuild, NoRemovedRejectLinesNeedNoTemplateNorIds) {
  // The voucher is verified before the cut-off but is not deleted, so its 6 pieces are still on
  // record and must not be opened again.
  db.Insert("scrapvouch", "Id,cVouchType,dDate,dVerifyDate,cVerifyPerson,cInWhcode", {{1, "48", "2020-06-01", "2020-06-01", "v", "W1"}});
  db.Insert("scrapvouchs", "AutoId,ID,cInvCode,iQuantity,iNum", {{11, 1, "I1", 6, 0}});
  Unload({});
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM scrapvouch").AsInteger(), 1);
  // No id row was seeded, and the rebuild must not create one when it has no voucher to number.
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM ZephSYSTEM.ua_identity").AsInteger(), 0);
}

TEST_F(StockRebuild, ClosedLocksOfVanishedDemandsGo) {
  db.Insert("so_sodetails", "isosid,id", {{11, 1}});
  // A lock goes when its demand is missing from so_sodetails and nothing remains locked or it is
  // closed. Demand 13 still holds 5 - 2 = 3 and stays; 14 goes on its state although none of its 5
  // was unlocked.
  db.Insert("ST_PELockedDetail", "isotype,isodid,istate,iQuantity,iUnlockqty,iNum,iUnlocknum",
            {{1, "11", 0, 5, 5, 0, 0},    // its order line stays
             {1, "12", 0, 5, 5, 0, 0},    // line gone, fully unlocked
             {1, "13", 0, 5, 2, 0, 0},    // line gone, still partly locked
             {1, "14", 1, 5, 0, 0, 0}});  // line gone, closed
  Unload({});
  EXPECT_EQ(db.Select("SELECT isodid FROM ST_PELockedDetail ORDER BY isodid"), (Rows{{"11"}, {"13"}}));
}

}  // namespace
}  // namespace scm::test
