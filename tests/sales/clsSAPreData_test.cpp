// Sales class tests by effect. Read the fixture first: Dispatch() makes a list
// that no rule keeps, dated on the cut-off day, and each case changes it with
// SET lists; the dispatch rules run as a table over the stock and receivables
// switches.

#include <gtest/gtest.h>

#include "core/diagnostics.h"
#include "core/run_context.h"
#include "platform/error.h"
#include "support/company_db.h"
#include "support/case_name.h"
#include "support/run_fixture.h"

namespace scm::test {
namespace {

using core::Module;
using Ids = std::set<std::string>;

constexpr const char* kProgId = "vornScmCleanPreData.clsSAPreData";

class ClsSAPreDataTest : public ::testing::Test {
 protected:
  ClsSAPreDataTest() : run(db) {
    run.Enable({Module::SA});
    db.Insert("AccInformation", "cSysID,cName,cValue", {{"SA", "dStartDate", "2020-01-01"}});
  }
  bool Call(const std::string& method) { return RunFixture::Call(run.Create(kProgId), method); }

  // A dispatch list n with one line n*10 that no rule keeps: verified,
  // fully settled, dated on the cut-off day (the last day a rule that tests
  // the date takes it); `header` and `line` are SET lists that change it into
  // the case under test.
  void Dispatch(int n, const std::string& header = "", const std::string& line = "") {
    db.Insert("DispatchList", "DLID,cVouchType,dDate,bFirst,cVerifier,bneedbill,isale",
              {{n, "05", "2020-12-31", 0, "verifier", 1, 0}});
    db.Insert("DispatchLists", "iDLsID,DLID,iQuantity,iSum,iSettleQuantity,iSettleNum,bSettleAll",
              {{n * 10, n, 10, 100, 10, 100, 1}});
    if (!header.empty()) db.Native("UPDATE DispatchList SET " + header + " WHERE DLID=" + std::to_string(n));
    // Through the translation: the SET list may give quantities and amounts,
    // which it stores as their columns hold them.
    if (!line.empty()) db.Conn()->Execute("UPDATE DispatchLists SET " + line + " WHERE DLID=" + std::to_string(n));
  }
  // An invoice with one line, for dispatch line `idlsid` (0: none).
  void Invoice(int sbvid, int idlsid, const Variant& date, const Variant& checker, const std::string& busType = "普通销售",
               const std::string& inv = "I1") {
    db.Insert("SaleBillVouch", "SBVID,cVouchType,dDate,cSource,cBusType,cChecker,iDisp,bFirst",
              {{sbvid, "27", date, "销售", busType, checker, 0, 0}});
    db.Insert("SaleBillVouchs", "AutoID,SBVID,cInvCode,iQuantity,iSum,iDLsID",
              {{sbvid * 10, sbvid, inv, 10, 100, idlsid ? Variant(idlsid) : Variant::Null()}});
  }

  CompanyDb db;
  RunFixture run;
};

TEST_F(ClsSAPreDataTest, KeepsOpenQuotationsPreOrdersOrdersReturnsAndActivities) {
  for (const char* t : {"sa_quomain", "SA_PreOrderMain", "SA_ReturnsApplyMain"}) {
    db.Insert(t, "id,ddate,cCloser",
              {{1, "2020-12-31", Variant::Null()}, {2, "2020-12-01", "closer"}, {3, "2021-01-01", ""},
               {4, Variant::Null(), Variant::Null()}});
  }
  db.Insert("SO_SOMain", "ID,dDate,cCloser,dclosedate",
            {{1, "2020-12-31", Variant::Null(), Variant::Null()},  // open on the cut-off day
             {2, "2021-01-01", Variant::Null(), Variant::Null()},  // after the cut-off
             {3, Variant::Null(), Variant::Null(), Variant::Null()},  // no date
             {4, "2021-01-01", "closer", "2021-01-02"},            // closed after the cut-off
             {5, "2020-06-01", "closer", "2020-12-31"}});          // closed by the cut-off
  db.Insert("Crm_Activities", "Oid,cSource,cVerifier,bcactstatus,dcreatdate",
            {{"A1", 1, Variant::Null(), "32", "2020-12-31"},  // unverified plan
             {"A2", 1, "verifier", Variant::Null(), "2020-06-01"},
             {"A3", 0, "verifier", "31", "2020-12-31"},  // unfinished activity
             {"A4", 0, Variant::Null(), "32", "2020-06-01"},
             {"A5", 0, Variant::Null(), Variant::Null(), "2021-01-01"},
             {"A6", 2, Variant::Null(), Variant::Null(), "2020-06-01"}});
  for (const char* m : {"QuoPreData", "PreOrderPreData", "OrderPreData", "ReturnsApplyPreData",
                        "ActivitiesPlanPreData", "ActivitiesPreData"}) {
    EXPECT_TRUE(Call(m)) << m;
  }
  EXPECT_EQ(db.Kept("sa_quomain"), Ids{"1"});
  EXPECT_EQ(db.Kept("SA_PreOrderMain"), Ids{"1"});
  EXPECT_EQ(db.Kept("SA_ReturnsApplyMain"), Ids{"1"});
  EXPECT_EQ(db.Kept("SO_SOMain"), (Ids{"1", "4"}));
  EXPECT_EQ(db.Kept("Crm_Activities"), (Ids{"A1", "A3"}));
}

TEST_F(ClsSAPreDataTest, KeepsOrdersOfKeptPreOrdersQuotationsAndContractsWithTheirHistory) {
  db.Insert("SA_PreOrderMain", "id,ddate", {{1, "2020-06-01"}});
  db.Insert("SA_PreOrderdetails", "autoid,id", {{1000, 1}});
  db.Insert("sa_quomain", "id,ddate", {{2, "2020-06-01"}});
  db.Insert("sa_quodetails", "autoid,id", {{2000, 2}});
  db.Insert("cm_contract_b", "guid,strContractID", {{"G1", "C1"}, {"G2", "C2"}});
  db.Insert("cm_contract_item_b", "guid,RowGUID", {{"G1", "R1"}, {"G2", "R2"}});
  db.Insert("tempjz", "cmainname,cguid", {{"cm_contract_b", "G1"}});
  // Orders 10 to 13 are all closed by the cut-off: only links keep them.
  db.Insert("SO_SOMain", "ID,dDate,cCloser,dclosedate",
            {{1, "2020-06-01", Variant::Null(), Variant::Null()}, {10, "2020-06-01", "c", "2020-07-01"},
             {11, "2020-06-01", "c", "2020-07-01"}, {12, "2020-06-01", "c", "2020-07-01"},
             {13, "2020-06-01", "c", "2020-07-01"}});
  db.Insert("SO_SODetails", "iSOsID,ID,iaoids,iquoid,ccontractrowguid",
            {{101, 10, 1000, Variant::Null(), Variant::Null()}, {111, 11, Variant::Null(), 2000, Variant::Null()},
             {121, 12, Variant::Null(), Variant::Null(), "R1"}, {131, 13, Variant::Null(), Variant::Null(), "R2"}});
  db.Insert("so_somainhistory", "VariationLogId,id", {{500, 10}, {501, 13}, {502, 1}});
  EXPECT_TRUE(Call("SAPreData"));
  EXPECT_EQ(db.Kept("SO_SOMain"), (Ids{"1", "10", "11", "12"}));  // both spellings of the key
  EXPECT_EQ(db.Kept("so_somainhistory"), (Ids{"500", "502"}));
}

// Which dispatch lists stay, by the switches of stock and receivables.
struct DispatchCase {
  const char* name;
  bool st;
  bool ar;
  const char* creditByAccountingDate;  // bCrCheckDateAcc, nullptr: no row
  Ids extra;                           // kept besides the lists every case keeps
};

class DispatchRulesTest : public ClsSAPreDataTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchRulesTest, KeepsOpenDispatchListsAndTheirDependants) {
  const DispatchCase& c = GetParam();
  Dispatch(1, "cVerifier=NULL", "bSettleAll=0");                        // not verified
  Dispatch(2, "cVerifier=NULL, dDate='2019-06-01'", "bSettleAll=0");    // before the sales start
  Dispatch(3, "cVerifier=NULL, dDate='2019-06-01', bFirst=1", "bSettleAll=0");  // an opening list
  Dispatch(4, "cVerifier=NULL, dDate='2021-01-01'", "bSettleAll=0");    // after the cut-off
  Dispatch(5, "", "bSettleAll=0");                                      // invoiced after the cut-off
  Invoice(5, 50, "2021-01-05", "checker");
  Dispatch(6, "", "bSettleAll=0");                                      // invoiced and checked by the cut-off
  Invoice(6, 60, "2020-12-31", "checker");
  Dispatch(7, "", "bSettleAll=0, iSettleQuantity=4");                   // not invoiced in full
  Dispatch(8, "", "bSettleAll=0, iQuantity=0, fretsum=0");              // zero quantity, amount open
  Dispatch(9, "", "bSettleAll=0, iQuantity=0, fretsum=100, iSettleNum=0");  // zero quantity, amount returned
  Dispatch(10, "bneedbill=0, bneedsign=1, bsignover=0", "bSettleAll=0");   // to be signed back
  Dispatch(11, "bneedbill=0, bneedsign=1, bsignover=1", "bSettleAll=0");   // signed back
  Dispatch(12, "bneedbill=0, bneedloss=1", "bSettleAll=0");                // open loss
  Dispatch(13, "bneedbill=0");                                             // settled after the cut-off
  db.Insert("SA_SettleVouch", "ID,dDate", {{1, "2021-01-03"}, {2, "2020-12-31"}});
  db.Insert("SA_SettleVouchs", "ID,icorid", {{1, 130}, {2, 60}});
  Dispatch(14, "bneedbill=0, bsigncreate=1", "icoridlsid=100");            // made by loss handling of 10
  Dispatch(15, "cVouchType='00', bneedbill=0");                            // open adjustment, unlinked
  Dispatch(16, "cVouchType='00', bneedbill=0, cCloser='closer'");          // closed adjustment, unlinked
  Dispatch(17, "cVouchType='00', bneedbill=0, cCloser='closer'", "icoridlsid=10");  // linked to list 1
  Dispatch(18, "bneedbill=0", "icorid=10");                                // return of list 1
  Dispatch(19, "bneedbill=0, cSTCode='01'", "bSettleAll=0, cWhCode='W1', fOutQuantity=4");  // not fully shipped
  Dispatch(20, "bcredit=1", "bSettleAll=0, iExchSum=40");                  // credit not fully collected
  Invoice(20, 200, "2020-12-20", "checker");
  std::initializer_list<Module> on = {Module::SA};
  if (c.st && c.ar) {
    run.Enable({Module::SA, Module::ST, Module::AR});
  } else if (c.st) {
    run.Enable({Module::SA, Module::ST});
  } else if (c.ar) {
    run.Enable({Module::SA, Module::AR});
  } else {
    run.Enable(on);
  }
  if (c.creditByAccountingDate) {
    db.Insert("AccInformation", "cSysID,cName,cValue", {{"SA", "bCrCheckDateAcc", c.creditByAccountingDate}});
  }
  EXPECT_TRUE(Call("DispatchPreData"));
  Ids expected{"1", "3", "5", "7", "8", "10", "12", "13", "14", "15", "17", "18"};
  expected.insert(c.extra.begin(), c.extra.end());
  EXPECT_EQ(db.Kept("dispatchlist"), expected);
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM tempjz WHERE ifnull(csub_id,'')<>'SA'").AsInteger(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, DispatchRulesTest,
    ::testing::Values(DispatchCase{"SalesAloneCreditByAccountingDate", false, false, "1", {}},
                      DispatchCase{"WithStock", true, false, nullptr, {"19"}},
                      DispatchCase{"WithReceivables", false, true, nullptr, {}},
                      DispatchCase{"WithReceivablesCreditByDocumentDate", false, true, "0", {}},
                      DispatchCase{"WithReceivablesCreditByAccountingDate", false, true, "1", {"20"}},
                      DispatchCase{"WithStockAndReceivablesCreditByAccountingDate", true, true, "True", {"19", "20"}}),
    CaseName());

// A list whose checked invoice leaves part of it unsettled stays while it is
// dated by the cut-off.
TEST_F(ClsSAPreDataTest, KeepsAListCheckedButNotSettledInFull) {
  Dispatch(1, "", "bSettleAll=0, iSettleQuantity=4");                // on the cut-off day
  Invoice(1, 10, "2020-12-31", "checker");
  Dispatch(2, "dDate='2021-01-01'", "bSettleAll=0, iSettleQuantity=4");  // the day after
  Invoice(2, 20, "2020-12-31", "checker");
  EXPECT_TRUE(Call("DispatchPreData"));
  EXPECT_EQ(db.Kept("dispatchlist"), Ids{"1"});
}

TEST_F(ClsSAPreDataTest, FollowsKeptOrdersAndDispatchListsThroughTheChain) {
  db.Insert("SO_SOMain", "ID,dDate", {{1, "2020-06-01"}});  // open order
  db.Insert("SO_SODetails", "iSOsID,ID", {{11, 1}});
  db.Insert("SA_ReturnsApplyMain", "id,ddate", {{1, "2020-06-01"}});
  db.Insert("SA_ReturnsApplyDetail", "autoid,id", {{7, 1}});
  Dispatch(50, "bneedbill=0", "iSOsID=11, icoridlsid=999");  // of the kept order
  Dispatch(51, "bneedbill=0", "irtnappid=7");                // of the kept returns application
  Dispatch(52, "bneedbill=0");                               // goes
  Dispatch(53, "bneedbill=0, dDate='2021-01-02'");           // dated after the cut-off
  db.Insert("DispatchListHistory", "DLID", {{50}, {52}});
  db.Insert("SA_SignInMain", "id,idlid", {{3, 50}, {4, 52}});
  db.Insert("SA_SettleVouch", "ID,dDate", {{4, "2020-06-01"}, {5, "2020-06-01"}});
  db.Insert("SA_SettleVouchs", "ID,icorid", {{4, 500}, {5, 520}});
  db.Insert("Inventory", "cInvCode,bService,bInvType", {{"I1", 0, 0}});
  Invoice(60, 0, "2020-06-01", "c");      // of the kept order
  db.Native("UPDATE SaleBillVouchs SET iSOsID=11 WHERE SBVID=60");
  Invoice(61, 510, "2020-06-01", "c");    // of the kept returns-application dispatch list
  Invoice(62, 520, "2020-06-01", "c");    // goes
  Invoice(64, 530, "2020-12-31", "c");    // its dispatch list is dated after the cut-off
  Invoice(66, 0, "2020-12-31", Variant::Null());  // not checked
  Invoice(67, 0, "2021-01-01", Variant::Null());  // not checked, after the cut-off
  Invoice(68, 0, "2020-12-31", "c", "直运销售");   // direct sale, not fully shipped
  Invoice(69, 0, "2020-06-01", "c", "直运销售");   // direct sale, shipped
  db.Conn()->Execute("UPDATE SaleBillVouchs SET fOutQuantity=10 WHERE SBVID=69");
  db.Insert("RdRecords32", "AutoID,ID,iDLsID", {{1, 70, 500}, {2, 71, 520}});
  db.Insert("RdRecords09", "AutoID,ID,iDLsID", {{1, 80, 999}, {2, 81, 500}});

  auto sales = run.Create(kProgId);
  EXPECT_TRUE(RunFixture::Call(sales, "SAPreData"));
  EXPECT_EQ(db.Kept("dispatchlist"), (Ids{"50", "51"}));
  EXPECT_EQ(db.Kept("dispatchlisthistory"), Ids{"50"});
  EXPECT_EQ(db.Kept("SA_SignInMain"), Ids{"3"});
  EXPECT_EQ(db.Kept("SA_SettleVouch"), Ids{"4"});
  EXPECT_EQ(db.Kept("salebillvouch"), (Ids{"60", "61", "64", "66", "68"}));
  EXPECT_EQ(db.Kept("rdrecord32"), Ids{"70"});
  EXPECT_EQ(db.Kept("rdrecord09"), Ids{"80"});

  // Inventory accounting keeps list 52; the second settlement pass on the
  // same instance keeps its settlement and the first pass's again.
  db.Insert("tempjz", "cmainname,cid", {{"dispatchlist", 52}});
  EXPECT_TRUE(RunFixture::Call(sales, "SettleVouchPreData"));
  EXPECT_EQ(db.Kept("SA_SettleVouch"), (Ids{"4", "5"}));
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM tempjz WHERE cmainname='SA_SettleVouch' AND cid=4").AsInteger(), 2);
}

TEST_F(ClsSAPreDataTest, KeepsUnverifiedVouchersAndSalePayOfKeptSources) {
  db.Insert("tempjz", "cmainname,cid", {{"sa_quomain", 1}, {"so_somain", 2}, {"dispatchlist", 3}, {"salebillvouch", 4}});
  db.Insert("tempjz", "cmainname,cguid", {{"cm_contract_b", "G1"}});
  db.Insert("cm_contract_b", "guid,strContractID", {{"G1", "C1"}, {"G2", "C2"}});
  for (const char* t : {"ExpenseVouch", "SA_InvPriceJustMain", "SA_CusPriceJustMain", "SA_PerPriceAdjustmentMain"}) {
    db.Insert(t, "ID,dDate,cVerifier", {{1, "2020-12-31", Variant::Null()}, {2, "2020-06-01", "v"}, {3, "2021-01-01", ""}});
  }
  db.Insert("SalePayVouch", "ID,dDate,cVerifier,cSourceType,iSourceID,cContractID",
            {{1, "2020-12-31", Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null()},  // unverified
             {2, "2020-06-01", "v", "05", 3, Variant::Null()},   // of a kept dispatch list
             {3, "2020-06-01", "v", "97", 2, Variant::Null()},   // of a kept order
             {4, "2020-06-01", "v", "16", 1, Variant::Null()},   // of a kept quotation
             {5, "2020-06-01", "v", "CM10", Variant::Null(), "C1"},  // of a kept contract
             {6, "2020-06-01", "v", "27", 4, Variant::Null()},   // of a kept invoice
             {7, "2020-06-01", "v", "97", 3, Variant::Null()},   // id of a kept dispatch list, but an order source
             {8, "2020-06-01", "v", "CM10", Variant::Null(), "C2"},
             {9, "2021-01-01", Variant::Null(), "05", 9, Variant::Null()}});
  db.Insert("sa_saleplanmain", "ID,iYear,dDate", {{1, 2021, "2020-12-31"}, {2, 2020, "2020-06-01"}, {3, 2021, "2021-01-01"}});
  for (const char* m : {"ExpenseVouchPreData", "SA_InvPricePreData", "SA_CusPricePreData", "SA_PerPricePreData",
                        "SalePayPreDataLnkTmpContract", "SalePayPreDataLnkTmpQuo", "SalePayVouchPreData",
                        "SalePayPreDataLnkTmpSO", "SalePayPreDataLnkTmpDL", "SalePayPreDataLnkTmpBill",
                        "SalePlanPreData"}) {
    EXPECT_TRUE(Call(m)) << m;
  }
  for (const char* k : {"ExpenseVouch", "SA_InvPriceJustMain", "SA_CusPriceJustMain", "SA_PerPriceAdjustmentMain"}) {
    EXPECT_EQ(db.Kept(k), Ids{"1"}) << k;
  }
  EXPECT_EQ(db.Kept("SalePayVouch"), (Ids{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(db.Kept("sa_saleplanmain"), Ids{"1"});
}

TEST_F(ClsSAPreDataTest, KeepsEveryRowOfAnOpenPackagingLease) {
  db.Insert("SA_WrapLease", "autoid,cWLCode,bIWLType,dDate,iWLAmount,iWLMoney,iHandBackAmount,iHandBackMoney",
            {{1, "A", 1, "2020-06-01", 10, 100, Variant::Null(), Variant::Null()},  // returned in full
             {2, "A", 0, "2020-07-01", Variant::Null(), Variant::Null(), 10, 100},
             {3, "B", 1, "2020-06-01", 10, 100, Variant::Null(), Variant::Null()},  // money still out
             {4, "B", 0, "2020-07-01", Variant::Null(), Variant::Null(), 10, 50},
             {5, "B", 0, "2021-01-05", Variant::Null(), Variant::Null(), 0, 10}});
  EXPECT_TRUE(Call("SA_WrapLeaseData"));
  EXPECT_EQ(db.Kept("SA_WrapLease"), (Ids{"3", "4"}));
  // The return row is written a second time by the second statement.
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM tempjz WHERE cmainname='SA_WrapLease' AND cid=4").AsInteger(), 2);
}

TEST_F(ClsSAPreDataTest, SwitchOffWritesNothing) {
  db.Insert("SO_SOMain", "ID,dDate", {{1, "2020-06-01"}});
  Dispatch(1, "cVerifier=NULL", "bSettleAll=0");
  run.Enable({});
  EXPECT_TRUE(Call("SAPreData"));
  EXPECT_TRUE(Call("DispatchPreData"));
  EXPECT_TRUE(db.TempJz().empty());
  EXPECT_TRUE(run.Sink().progress.empty());
}

TEST_F(ClsSAPreDataTest, EntryReportsItsEighteenGroups) {
  EXPECT_TRUE(Call("SAPreData"));
  EXPECT_EQ(run.Sink().progress.size(), 18u);
  EXPECT_EQ(core::Ctx().gCurProc, "vornScmCleanPreData.ClsSAPreData.SAPreData()");
}

TEST_F(ClsSAPreDataTest, FailingStatementRaisesTheModuleErrorNamingIt) {
  db.Native("DROP TABLE SA_SignInMain");
  try {
    Call("SAPreData");
    FAIL() << "no error raised";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), core::kModuleErrorNumber);
    EXPECT_NE(e.Description().find("SA_SignInMain"), std::string::npos) << e.Description();
  }
  EXPECT_NE(core::Ctx().gLastSql.find("SA_SignInMain"), std::string::npos);
  EXPECT_EQ(core::Ctx().gCurProc, "vornScmCleanPreData.ClsSAPreData.SAPreData()");
}

TEST(ClsSAPreDataRegistration, IsRegisteredWithItsSlotsAndAliases) {
  const com::ClassInfo* info = com::Registry::Global().Find(kProgId);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->classId, "{52b6bc9c-cfb0-42fe-8cd9-293d36870edc}");
  ASSERT_EQ(info->slots.size(), 36u);
  EXPECT_EQ(info->slots[25], "ExecDispGetCost");
  EXPECT_EQ(info->slots[35], "DispatchPreDataLnkTmpReturnsApp");
  EXPECT_NE(com::Registry::Global().Find("clsSAPreData___v3"), nullptr);
}

}  // namespace
}  // namespace scm::test
