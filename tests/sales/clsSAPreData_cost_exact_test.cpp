// The sales cost fix-up on a dispatch line whose invoice quantities and
// amounts cancel exactly: with nothing invoiced in total the lines get no
// share of the cost, and the residue rule puts the whole cost on the line
// with the highest autoid, so the lines still add up to the dispatch cost.

#include <gtest/gtest.h>

#include <string>

#include "core/run_context.h"
#include "support/company_db.h"
#include "support/run_fixture.h"

namespace scm::test {
namespace {

using core::Module;

TEST(CostFixUpExact, InvoiceLinesThatCancelGetNoShareOfTheCost) {
  CompanyDb db;
  RunFixture run(db);
  run.Enable({Module::SA});
  db.Insert("AccInformation", "cSysID,cName,cValue", {{"SA", "dStartDate", "2020-01-01"}});
  const Variant null = Variant::Null();
  // Kept dispatch list 1, line 10 of order line 11, costed 10 / 100.00 by
  // its sales-out up to the cut-off, invoiced 0.1 + 0.2 on kept invoice 1
  // and -0.3 on invoice 2 after the cut-off, the amounts likewise.
  db.Insert("SO_SODetails", "iSOsID,ID", {{11, 1}});
  db.Insert("DispatchList", "DLID,cVouchType,dDate,bFirst,bneedbill", {{1, "05", "2020-11-01", 0, 1}});
  db.Insert("DispatchLists",
            "iDLsID,DLID,iSOsID,iQuantity,iSum,iSettleQuantity,iSettleNum,fretqtywkp,fretsum,icorid,icostquantity,icostsum",
            {{10, 1, 11, 10, 100, 0, 0, 0, 0, null, null, null}});
  db.Insert("RdRecord32", "ID,dDate", {{100, "2020-11-05"}});
  db.Insert("RdRecords32", "AutoID,ID,iQuantity,iPrice,iDLsID,iSBsID", {{1, 100, 10, 100, 10, null}});
  db.Insert("SaleBillVouch", "SBVID,dDate,cSource,bFirst", {{1, "2020-12-01", "销售", 0}, {2, "2021-01-10", "销售", 0}});
  db.Insert("SaleBillVouchs", "AutoID,SBVID,iQuantity,iSum,iDLsID,iSOsID,iPBVsID",
            {{1001, 1, "0.1", "10.1", 10, 11, null},
             {1002, 1, "0.2", "20.2", 10, 11, null},
             {2001, 2, "-0.3", "-30.3", 10, 11, null}});
  db.Insert("tempjz", "cmainname,cid", {{"dispatchlist", 1}, {"salebillvouch", 1}});

  core::Ctx().rollbackHook = false;
  db.Conn()->BeginTrans();
  RunFixture::Call(run.Create("vornScmCleanPreData.clsSAPreData"), "ExecDispGetCost");
  ASSERT_FALSE(core::Ctx().rollbackHook) << (run.Sink().messages.empty() ? "" : run.Sink().messages[0]);
  db.Conn()->CommitTrans();

  EXPECT_EQ(db.Select("SELECT AutoID, icostquantity, icostsum FROM SaleBillVouchs ORDER BY AutoID"),
            (std::vector<std::vector<std::string>>{{"1001", "0.000000000", "0.000000000"},
                                                   {"1002", "0.000000000", "0.000000000"},
                                                   {"2001", "10.000000000", "100.000000000"}}));
}

}  // namespace
}  // namespace scm::test
