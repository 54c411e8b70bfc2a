// The sales cost procedures' work tables carry the cost lines' decimals
// exactly: each row holds its line's quantity and amount as the line does,
// so the cost shares worked out from them sum to what the lines carried.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/procedures.h"
#include "support/company_db.h"

namespace scm::db {
namespace {

using test::CompanyDb;

// Dispatch line 10 went out in three sales-out lines whose quantities and
// costs cancel to the last place; invoice line 20 (no dispatch line) in one;
// purchase invoice line 7 supplies the drop shipment of dispatch line 10.
class SalesCostTables : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Native("CREATE TABLE tempdb.costlist (idlsid integer, isbsid integer);"
              "INSERT INTO tempdb.costlist VALUES (10, 0), (0, 20);");
    db.Insert("RdRecord32", "ID,dDate", {{1, "2020-12-31"}, {2, "2021-01-01"}});
    db.Insert("RdRecords32", "AutoID,ID,iQuantity,iPrice,iDLsID,iSBsID",
                 {{101, 1, Variant("0.1"), Variant("100.10"), 10, Variant::Null()},
                  {102, 1, Variant("0.2"), Variant("200.20"), 10, Variant::Null()},
                  {103, 1, Variant("-0.3"), Variant("-300.30"), 10, Variant::Null()},
                  {104, 2, Variant("5"), Variant("50"), 10, Variant::Null()},  // after the period
                  {105, 1, Variant("1.000000001"), Variant("33.333333333"), Variant::Null(), 20}});
    db.Insert("PurBillVouch", "PBVID,dPBVDate", {{70, "2020-12-01"}});
    db.Insert("PurBillVouchs", "ID,PBVID,iPBVQuantity,iMoney",
                 {{7, 70, Variant("2.5"), Variant("0.000000001")}});
    db.Insert("SaleBillVouchs", "AutoID,SBVID,iDLsID,iPBVsID", {{1001, 1, 10, 7}});
  }

  void Call(const char* procedure) const {
    ProcedureRegistry::Global().Call(*db.Conn(), procedure,
                                     {{"", Variant("tempdb..costlist")},
                                      {"", Variant("2020-01-01")},
                                      {"", Variant("2020-12-31")},
                                      {"", Variant("")}});
  }

  // The exact total of a column, and whether every row holds a scaled integer.
  std::string Total(const std::string& table, const std::string& column, const std::string& where) const {
    return db.Scalar("SELECT dec_to_text(dec_sum(" + column + "), 9) || ' ' || min(typeof(" + column + ")) FROM " +
                     table + " WHERE " + where)
        .AsText();
  }

  CompanyDb db;
};

TEST_F(SalesCostTables, TheDispatchCostTablesHoldTheLinesExactDecimals) {
  Call("SA_GetDispCost");
  EXPECT_EQ(Total("tempdb.SA_DispCostIA", "Fnum", "idlsid = 10"), "0.000000000 integer");
  EXPECT_EQ(Total("tempdb.SA_DispCostIA", "FTotalPrice", "idlsid = 10"), "0.000000000 integer");
  EXPECT_EQ(db.Select("SELECT Fnum, FTotalPrice FROM tempdb.SA_DispCostZY"),
            (std::vector<std::vector<std::string>>{{"2.500000000", "0.000000001"}}));
}

TEST_F(SalesCostTables, TheInvoiceCostTableHoldsTheLinesExactDecimals) {
  Call("IA_GetBillCost");
  EXPECT_EQ(Total("tempdb.IA_BillCost", "FTotalPrice", "isbsid = 0 AND idlsid = 10"), "0.000000000 integer");
  EXPECT_EQ(db.Select("SELECT Fnum, FTotalPrice FROM tempdb.IA_BillCost WHERE isbsid = 20"),
            (std::vector<std::vector<std::string>>{{"1.000000001", "33.333333333"}}));
}

}  // namespace
}  // namespace scm::db
