// The sales cost fix-up around the delete: the cost of kept dispatch lists
// written into their lines, orders and invoices, and a failure at any step
// undoing all of it with a warning, on a company database on files (the fix-up
// opens a second connection).

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "platform/db/command.h"
#include "platform/db/procedures.h"
#include "platform/error.h"
#include "support/company_db.h"
#include "support/run_fixture.h"

namespace scm::test {
namespace {

using core::Module;

constexpr const char* kProgId = "vornScmCleanPreData.clsSAPreData";

// Puts a procedure in place of a registered one until destroyed.
class ProcedureSwap {
 public:
  ProcedureSwap(const std::string& name, db::ProcedureFn body) {
    const db::Procedure* old = db::ProcedureRegistry::Global().Find(name);
    if (old) saved_ = *old;
    db::Procedure p = saved_;
    p.name = name;
    p.body = std::move(body);
    db::ProcedureRegistry::Global().Register(p);
  }
  ~ProcedureSwap() { db::ProcedureRegistry::Global().Register(saved_); }

 private:
  db::Procedure saved_;
};

class CostFixUpTest : public ::testing::Test {
 protected:
  CostFixUpTest() : run(db) {
    run.Enable({Module::SA});
    db.Insert("AccInformation", "cSysID,cName,cValue", {{"SA", "dStartDate", "2020-01-01"}});
  }

  // The before-delete dispatcher's part: the hook runs in a transaction of
  // its own, rolled back when the hook asks for it.
  void RunFixUp() {
    core::Ctx().rollbackHook = false;
    db.Conn()->BeginTrans();
    RunFixture::Call(run.Create(kProgId), "ExecDispGetCost");
    if (core::Ctx().rollbackHook) {
      db.Conn()->RollbackTrans();
    } else {
      db.Conn()->CommitTrans();
    }
  }
  double Num(const std::string& sql) const {
    Variant v = db.Scalar(sql);
    return v.IsNull() ? -1 : v.AsDouble();
  }
  // A total read through the translation, which sums a decimal column as a
  // decimal (a native sum adds the scaled integers the column holds).
  double Total(const std::string& tsql) const {
    Variant v = db.Conn()->Query(tsql).rows.at(0).at(0);
    return v.IsNull() ? -1 : v.AsDouble();
  }
  void Keep(const char* key, int id) const { db.Insert("tempjz", "cmainname,cid", {{key, id}}); }

  // Kept dispatch list 1 (line 10 of order line 11) costed 10 / 100.00 by
  // its sales-out up to the cut-off and invoiced on three lines of
  // quantity 1 and amount 50.00: 1001 and 1002 of kept invoice 1, 2001 of
  // invoice 2 dated after the cut-off. Returned after the cut-off by list 2.
  // Kept invoice 3 has a line of its own costed 4 / 44.00. Kept list 3 has
  // a drop-shipment invoice line tied to a purchase invoice line of 5 /
  // 55.00. List 4 is not kept; kept list 5 is dated before the sales start.
  void Company() {
    db.Insert("SO_SODetails", "iSOsID,ID", {{11, 1}, {31, 1}, {41, 1}});
    db.Insert("DispatchList", "DLID,cVouchType,dDate,bFirst,bneedbill",
              {{1, "05", "2020-11-01", 0, 1}, {2, "05", "2021-01-05", 0, 0}, {3, "05", "2020-11-01", 0, 1},
               {4, "05", "2020-11-01", 0, 1}, {5, "05", "2019-06-01", 0, 1}});
    db.Insert("DispatchLists",
              "iDLsID,DLID,iSOsID,iQuantity,iSum,iSettleQuantity,iSettleNum,fretqtywkp,fretsum,icorid,icostquantity,icostsum",
              {{10, 1, 11, 10, 100, 8, 80, 1, 5, Variant::Null(), 2, 20},
               {20, 2, Variant::Null(), -2, -20, 0, 0, 0, 0, 10, Variant::Null(), Variant::Null()},
               {30, 3, 31, 5, 60, 5, 60, 0, 0, Variant::Null(), Variant::Null(), Variant::Null()},
               {40, 4, 41, 5, 60, 5, 60, 0, 0, Variant::Null(), Variant::Null(), Variant::Null()},
               {50, 5, Variant::Null(), 3, 30, 3, 30, 0, 0, Variant::Null(), Variant::Null(), Variant::Null()}});
    db.Insert("RdRecord32", "ID,dDate", {{100, "2020-11-05"}, {101, "2021-01-03"}, {102, "2020-12-15"},
                                         {103, "2020-11-05"}, {104, "2019-06-05"}});
    db.Insert("RdRecords32", "AutoID,ID,iQuantity,iPrice,iDLsID,iSBsID",
              {{1, 100, 10, 100, 10, Variant::Null()}, {2, 101, 1, 9, 10, Variant::Null()},
               {3, 102, 4, 44, Variant::Null(), 3001}, {4, 103, 5, 60, 40, Variant::Null()},
               {5, 104, 3, 30, 50, Variant::Null()}});
    db.Insert("SaleBillVouch", "SBVID,dDate,cSource,bFirst",
              {{1, "2020-12-01", "销售", 0}, {2, "2021-01-10", "销售", 0}, {3, "2020-12-10", "销售", 0},
               {5, "2020-12-10", "销售", 0}});
    db.Insert("SaleBillVouchs", "AutoID,SBVID,iQuantity,iSum,iDLsID,iSOsID,iPBVsID",
              {{1001, 1, 1, 50, 10, 11, Variant::Null()}, {1002, 1, 1, 50, 10, 11, Variant::Null()},
               {2001, 2, 1, 50, 10, 11, Variant::Null()}, {3001, 3, 4, 48, Variant::Null(), Variant::Null(), Variant::Null()},
               {5001, 5, 5, 60, 30, 31, 7}});
    db.Insert("PurBillVouch", "PBVID,dPBVDate", {{70, "2020-12-01"}});
    db.Insert("PurBillVouchs", "ID,PBVID,iPBVQuantity,iMoney", {{7, 70, 5, 55}});
    Keep("dispatchlist", 1);
    Keep("dispatchlist", 3);
    Keep("dispatchlist", 5);
    Keep("salebillvouch", 1);
    Keep("salebillvouch", 3);
  }

  CompanyDb db;
  RunFixture run;
};

TEST_F(CostFixUpTest, WritesTheCostOfKeptDispatchListsIntoTheirLinesOrdersAndInvoices) {
  Company();
  core::Ctx().gCurProc = "previous hook";
  RunFixUp();
  EXPECT_FALSE(core::Ctx().rollbackHook);
  EXPECT_TRUE(run.Sink().messages.empty());
  EXPECT_EQ(core::Ctx().gCurProc, "previous hook");

  // Dispatch line: the cost up to the cut-off added to what it held.
  EXPECT_NEAR(Num("SELECT icostquantity FROM DispatchLists WHERE iDLsID=10"), 12, 1e-9);
  EXPECT_NEAR(Num("SELECT icostsum FROM DispatchLists WHERE iDLsID=10"), 120, 1e-9);
  // Order lines: the dispatch cost, and the drop-shipment cost.
  EXPECT_NEAR(Num("SELECT icostquantity FROM SO_SODetails WHERE iSOsID=11"), 10, 1e-9);
  EXPECT_NEAR(Num("SELECT icostsum FROM SO_SODetails WHERE iSOsID=11"), 100, 1e-9);
  EXPECT_NEAR(Num("SELECT icostquantity FROM SO_SODetails WHERE iSOsID=31"), 5, 1e-9);
  EXPECT_NEAR(Num("SELECT icostsum FROM SO_SODetails WHERE iSOsID=31"), 55, 1e-9);
  // Settled as at the cut-off: 8 less 1 invoiced after it, plus 1 returned
  // before and -2 after; 80 less 50, plus 5 and -20.
  EXPECT_NEAR(Num("SELECT fLastSettleQty FROM DispatchLists WHERE iDLsID=10"), 6, 1e-9);
  EXPECT_NEAR(Num("SELECT fLastSettleSum FROM DispatchLists WHERE iDLsID=10"), 15, 1e-9);
  EXPECT_EQ(db.Scalar("SELECT bsaused FROM DispatchList WHERE DLID=1").AsInteger(), 1);
  // Spread over all three invoice lines of the dispatch line, the residue
  // on the highest autoid, so that they add up to the dispatch cost. The
  // share is iquantity / ibillqty * icostqty: decimal(26,9) / decimal(26,9)
  // is decimal(38,12) (26 integer digits leave 12 places), and times the
  // sum of the decimal(26,9) cost, a decimal(38,9), it is decimal(77,21)
  // capped at 38 with more than 32 integer digits, so 6 places: 3.333333,
  // and the residue 0.000001 goes to the last line.
  EXPECT_NEAR(Num("SELECT icostquantity FROM SaleBillVouchs WHERE AutoID=1001"), 3.333333, 1e-9);
  EXPECT_NEAR(Num("SELECT icostsum FROM SaleBillVouchs WHERE AutoID=1001"), 33.33, 1e-9);
  EXPECT_NEAR(Num("SELECT icostquantity FROM SaleBillVouchs WHERE AutoID=1002"), 3.333333, 1e-9);
  EXPECT_NEAR(Num("SELECT icostquantity FROM SaleBillVouchs WHERE AutoID=2001"), 3.333334, 1e-9);
  EXPECT_NEAR(Num("SELECT icostsum FROM SaleBillVouchs WHERE AutoID=2001"), 33.34, 1e-9);
  EXPECT_NEAR(Total("SELECT sum(icostsum) FROM SaleBillVouchs WHERE iDLsID=10"), 100, 1e-9);
  // An invoice line of its own carries its own cost.
  EXPECT_NEAR(Num("SELECT icostquantity FROM SaleBillVouchs WHERE AutoID=3001"), 4, 1e-9);
  EXPECT_NEAR(Num("SELECT icostsum FROM SaleBillVouchs WHERE AutoID=3001"), 44, 1e-9);

  // A list that is not kept, and a kept one dated before the sales start,
  // are not touched.
  for (int line : {40, 50}) {
    EXPECT_TRUE(db.Scalar("SELECT icostsum FROM DispatchLists WHERE iDLsID=" + std::to_string(line)).IsNull()) << line;
    EXPECT_TRUE(db.Scalar("SELECT fLastSettleQty FROM DispatchLists WHERE iDLsID=" + std::to_string(line)).IsNull());
  }
  EXPECT_TRUE(db.Scalar("SELECT icostsum FROM SO_SODetails WHERE iSOsID=41").IsNull());
  EXPECT_TRUE(db.Scalar("SELECT bsaused FROM DispatchList WHERE DLID=5").IsNull());
}

TEST_F(CostFixUpTest, WithNothingKeptChangesNoLiveRow) {
  Company();
  db.Native("DELETE FROM tempjz");
  RunFixUp();
  EXPECT_FALSE(core::Ctx().rollbackHook);
  EXPECT_TRUE(run.Sink().messages.empty());
  EXPECT_NEAR(Num("SELECT icostsum FROM DispatchLists WHERE iDLsID=10"), 20, 1e-9);
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM SaleBillVouchs WHERE icostsum IS NOT NULL").AsInteger(), 0);
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM SO_SODetails WHERE icostsum IS NOT NULL").AsInteger(), 0);
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM DispatchList WHERE bsaused IS NOT NULL").AsInteger(), 0);
}

TEST_F(CostFixUpTest, AFailingStatementUndoesEverythingAndWarns) {
  Company();
  // The order-line step fails after the dispatch lines were increased.
  db.Native("ALTER TABLE SO_SODetails RENAME TO SO_SODetails_gone");
  core::Ctx().gLastSql = "previous statement";
  RunFixUp();
  EXPECT_NEAR(Num("SELECT icostsum FROM DispatchLists WHERE iDLsID=10"), 20, 1e-9);
  EXPECT_NEAR(Num("SELECT icostquantity FROM DispatchLists WHERE iDLsID=10"), 2, 1e-9);
  EXPECT_EQ(core::Ctx().gLastSql, "previous statement");
  ASSERT_EQ(run.Sink().messages.size(), 1u);
  const std::string& doc = run.Sink().messages[0];
  EXPECT_NE(doc.find("<type>2</type>"), std::string::npos) << doc;
  EXPECT_NE(doc.find("订单成本回写"), std::string::npos) << doc;
}

TEST_F(CostFixUpTest, AFailingProcedureUndoesTheWorkOfTheFirstPhase) {
  Company();
  ProcedureSwap swap("IA_GetBillCost", [](db::ProcedureCall& call) {
    throw Error(errnum::kDatabase, call.Name(), "the cost ledger is locked");
  });
  RunFixUp();
  EXPECT_NEAR(Num("SELECT icostsum FROM DispatchLists WHERE iDLsID=10"), 20, 1e-9);
  EXPECT_TRUE(db.Scalar("SELECT bsaused FROM DispatchList WHERE DLID=1").IsNull());
  ASSERT_EQ(run.Sink().messages.size(), 1u);
  EXPECT_NE(run.Sink().messages[0].find("IA_GetBillCost"), std::string::npos);
  EXPECT_NE(run.Sink().messages[0].find("the cost ledger is locked"), std::string::npos);
}

TEST_F(CostFixUpTest, ProceduresReturnTheirTablesAndRefuseOutsideSql) {
  Company();
  db.Native("CREATE TABLE tempdb.disptmpcost AS SELECT 10 AS idlsid, 1 AS dlid, NULL AS cparentcode, NULL AS cchildcode");
  auto call = [&](const std::string& list, const std::string& where) {
    db::Command c;
    c.CommandText = "SA_GetDispCost";
    c.Type = db::CommandType::StoredProc;
    c.ActiveConnection = db.Conn();
    auto& p = c.GetParameters();
    p.Append(c.CreateParameter("tmpDispatchTable", db::DataType::VarChar, db::ParameterDirection::Input, 100, Variant(list)));
    p.Append(c.CreateParameter("dStartDate", db::DataType::VarChar, db::ParameterDirection::Input, 10, Variant(std::string())));
    p.Append(c.CreateParameter("dEndDate", db::DataType::VarChar, db::ParameterDirection::Input, 10, Variant("2020-12-31")));
    p.Append(c.CreateParameter("strWhere", db::DataType::VarChar, db::ParameterDirection::Input, 2000, Variant(where)));
    p.Append(c.CreateParameter("stmpIATableName", db::DataType::VarChar, db::ParameterDirection::Output, 100));
    p.Append(c.CreateParameter("stmpIAZYTableName", db::DataType::VarChar, db::ParameterDirection::Output, 100));
    c.Execute();
    return p.Item("stmpIATableName").Value().AsText();
  };
  EXPECT_EQ(call("tempdb..disptmpcost", ""), "tempdb..SA_DispCostIA");
  EXPECT_NEAR(Total("SELECT sum(FTotalPrice) FROM tempdb..SA_DispCostIA WHERE idlsid=10"), 100, 1e-9);
  EXPECT_THROW(call("tempdb..x; drop table tempjz", ""), Error);
  EXPECT_THROW(call("tempdb..disptmpcost", "1=1; delete from tempjz"), Error);
}

}  // namespace
}  // namespace scm::test
