#include <gtest/gtest.h>

#include "platform/db/procedures.h"
#include "platform/error.h"
#include "support/company_db.h"

namespace scm::db {
namespace {

using test::CompanyDb;
const Variant kNull = Variant::Null();

ProcedureCall GetClye(CompanyDb& db, const std::string& table, const std::string& date = "2020-12-31") {
  return ProcedureRegistry::Global().Call(*db.Conn(), "OM_SP_GetCLYE",
                                          {{"", Variant(table)}, {"", Variant(date)}, {"", Variant(date)}});
}

constexpr const char* kBalance =
    "SELECT [供应商编码], [存货编码], ifnull(cFree1,''), [本期结余_数量], [本期结余_金额] FROM OMCLYE_51_2020 "
    "ORDER BY 1, 2, 3";

TEST(OM_SP_GetCLYE, BalanceIsLatestOpeningPlusIssuesLessSettlementsUpToTheDate) {
  CompanyDb db;
  db.Insert("OM_QCMaterials", "iYear,cVenCode,cInvCode,iQuantity,iMoney",
            {{2019, "V1", "I1", 1, 10}, {2020, "V1", "I1", 4, 40}, {2021, "V1", "I1", 100, 1000}});
  db.Insert("rdrecord11", "id,cVouchType,cBusType,cVenCode,ddate",
            {{1, "11", "委外发料", "V1", "2020-12-31"},
             {2, "11", "委外盘点补差", "V1", "2020-06-01"},
             {3, "11", "委外发料", "V1", "2021-01-01"},   // after the date
             {4, "11", "领料", "V1", "2020-06-01"},       // not sent to a vendor
             {5, "11", "委外倒冲", "V2", "2020-06-01"}});
  db.Insert("rdrecords11", "AutoID,id,cInvCode,iQuantity,iPrice,cFree1",
            {{10, 1, "I1", 5, 50, kNull}, {20, 2, "I1", -1, -10, kNull}, {30, 3, "I1", 9, 90, kNull},
             {40, 4, "I1", 9, 90, kNull}, {50, 5, "I1", 3, 33, "蓝"}});
  db.Insert("OM_MatSettleVouch", "MSID,cVenCode,dDate", {{1, "V1", "2020-12-31"}, {2, "V1", "2021-01-01"}, {3, "V2", "2020-07-01"}});
  db.Insert("OM_MatSettleVouchs", "autoid,MSID,cvouchtype,cInvCode,iQuantity,iMoney,cFree1",
            {{1, 1, "11", "I1", 2, 20, kNull},
             {2, 1, "01", "I1", 7, 70, kNull},  // the product side of the settlement
             {3, 2, "11", "I1", 1, 10, kNull},  // after the date
             {4, 3, "11", "I1", 3, 33, "蓝"}});
  GetClye(db, "OMCLYE_51_2020");
  EXPECT_EQ(db.Select(kBalance), (std::vector<std::vector<std::string>>{
                                     {"V1", "I1", "", "6.000000", "60.000000"},  // 4 + 5 - 1 - 2 at 40 + 50 - 10 - 20
                                     {"V2", "I1", "蓝", "0.000000", "0.000000"},
                                 }));
}

TEST(OM_SP_GetCLYE, ReplacesAStaleWorkTableButRefusesAnyOtherTable) {
  CompanyDb db;
  db.Native("CREATE TABLE OMCLYE_51_2020 (x int); INSERT INTO OMCLYE_51_2020 VALUES (1);");
  GetClye(db, "OMCLYE_51_2020");
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM OMCLYE_51_2020").AsInteger(), 0);
  db.Insert("OM_QCMaterials", "iYear,cVenCode,cInvCode,iQuantity,iMoney", {{2020, "V1", "I1", 4, 40}});
  EXPECT_THROW(GetClye(db, "OM_QCMaterials"), Error);
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM OM_QCMaterials").AsInteger(), 1);
}

// Amounts that cancel to the last place balance to exactly zero, and a
// balance is every place of its movements, whatever their size.
TEST(OM_SP_GetCLYE, BalancesAreExactSumsOfTheDecimals) {
  CompanyDb db;
  db.Insert("OM_QCMaterials", "iYear,cVenCode,cInvCode,iQuantity,iMoney",
               {{2020, "V1", "I1", Variant("0.1"), Variant("100.10")},
                {2020, "V2", "I1", Variant("9000000000000.000001"), Variant("0.000001")}});
  db.Insert("rdrecord11", "id,cVouchType,cBusType,cVenCode,ddate",
               {{1, "11", "委外发料", "V1", "2020-06-01"}, {2, "11", "委外发料", "V2", "2020-06-01"}});
  db.Insert("rdrecords11", "AutoID,id,cInvCode,iQuantity,iPrice,cFree1",
               {{10, 1, "I1", Variant("0.2"), Variant("200.20"), Variant::Null()},
                {20, 2, "I1", Variant("0.000002"), Variant("0.000002"), Variant::Null()}});
  db.Insert("OM_MatSettleVouch", "MSID,cVenCode,dDate", {{1, "V1", "2020-12-31"}});
  db.Insert("OM_MatSettleVouchs", "autoid,MSID,cvouchtype,cInvCode,iQuantity,iMoney,cFree1",
               {{1, 1, "11", "I1", Variant("0.3"), Variant("300.30"), Variant::Null()}});
  GetClye(db, "OMCLYE_51_2020");
  EXPECT_EQ(db.Select(kBalance), (std::vector<std::vector<std::string>>{
                                     {"V1", "I1", "", "0.000000", "0.000000"},
                                     {"V2", "I1", "", "9000000000000.000003", "0.000003"},
                                 }));
  EXPECT_EQ(
      db.Scalar("SELECT count(*) FROM OMCLYE_51_2020 WHERE typeof([本期结余_数量]) <> 'integer'").AsInteger(), 0);
}

TEST(OM_SP_GetCLYE, RejectsADateThatIsNotOne) {
  CompanyDb db;
  EXPECT_THROW(GetClye(db, "OMCLYE_51_2020", "2020-13-45"), Error);
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM sqlite_master WHERE name='OMCLYE_51_2020'").AsInteger(), 0);
}

}  // namespace
}  // namespace scm::db
