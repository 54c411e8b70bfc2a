#include <gtest/gtest.h>

#include "core/diagnostics.h"
#include "stock/stock_fixture.h"

namespace scm::test {
namespace {

constexpr const char* kStock = "vornScmCleanPreData.clsSTPreData";

using Ids = std::set<std::string>;
using Rows = std::vector<std::vector<std::string>>;

class StockBeforeDelete : public ::testing::Test {
 protected:
  void Hooks() {
    ASSERT_TRUE(RunFixture::Call(s.run.Create(kStock), "PreData")) << core::Ctx().gErrText;
    ASSERT_TRUE(RunFixture::Call(s.run.Create(kStock), "DoBeforDelete")) << core::Ctx().gErrText;
  }
  void Reservation(const std::string& type, int id, const char* bustype, int sotype, const char* sodid) {
    db.Insert("rdrecord" + type, "id,cvouchtype,ddate,chandler,cbustype,cwhcode", {{id, type, "2019-05-01", "h", bustype, "W2"}});
    db.Insert("rdrecords" + type, "autoid,id,cinvcode,iquantity,isotype,isodid", {{id * 10, id, "I1", 1, sotype, sodid}});
  }
  StockDb s;
  CompanyDb& db = s.db;
};

TEST_F(StockBeforeDelete, KeepsReservationRecordsOfDemandsThatStay) {
  db.Insert("so_somain", "id,csocode", {{1, "SO1"}});
  db.Insert("so_sodetails", "isosid,id", {{11, 1}});
  db.Insert("ex_order", "id,ccode", {{2, "EX2"}});
  db.Insert("tempjz", "cmainname,cid", {{"so_somain", 1}, {"ex_order", 2}});
  db.Insert("AA_RequirementClass", "crclasscode,dstopdate", {{"RC1", Variant::Null()}, {"RC2", "2020-06-30"}, {"RC3", "2021-01-01"}, {"RC4", "2020-12-31"}});
  Reservation("09", 1, "预留出库", 1, "11");   // a line of a kept sales order
  Reservation("08", 2, "预留入库", 6, "EX2");  // the code of a kept export order
  Reservation("08", 3, "预留入库", 4, "RC1");  // a demand class never stopped
  Reservation("08", 4, "预留入库", 4, "RC2");  // ... stopped before the cut-off
  Reservation("08", 6, "预留入库", 4, "RC3");  // ... stopped after it
  Reservation("08", 8, "预留入库", 4, "RC4");  // ... stopped on the cut-off day
  Reservation("09", 5, "预留出库", 1, "99");   // a sales-order line that goes
  Reservation("09", 7, "普通出库", 1, "11");   // no reservation
  Hooks();
  EXPECT_EQ(db.Kept("rdrecord08"), (Ids{"2", "3", "6"}));
  EXPECT_EQ(db.Kept("rdrecord09"), (Ids{"1"}));
}

// Receipt 10 of 10 and issue 11 of 4 (on the cut-off day) leave 6 in stock,
// all in the receipt; a line of the day after is not touched.
TEST_F(StockBeforeDelete, WritesTheUsedPartOfEveryLineUpToTheCutoff) {
  db.Insert("rdrecord01", "id,cvouchtype,ddate,chandler,brdflag,cwhcode", {{10, "01", "2020-06-01", "h", 1, "W2"}, {12, "01", "2021-01-01", "h", 1, "W2"}});
  db.Insert("rdrecords01", "autoid,id,cinvcode,iquantity,inum", {{101, 10, "I2", 10, 0}, {121, 12, "I2", 3, 0}});
  db.Insert("rdrecord09", "id,cvouchtype,ddate,chandler,brdflag,cwhcode", {{11, "09", "2020-12-31", "h", 0, "W2"}});
  db.Insert("rdrecords09", "autoid,id,cinvcode,iquantity,inum", {{111, 11, "I2", 4, 0}});
  Hooks();
  EXPECT_EQ(db.Select("SELECT ipreuseqty FROM rdrecords01 ORDER BY autoid"), (Rows{{"4.000000"}, {"NULL"}}));
  EXPECT_EQ(db.Select("SELECT ipreuseqty FROM rdrecords09"), (Rows{{"4.000000"}}));
}

// The before-delete hook may run in a process of its own, without the
// marking's inventory-age tables.
TEST_F(StockBeforeDelete, WorksOutTheUsedPartAgainOnAConnectionOfItsOwn) {
  db.Insert("rdrecord01", "id,cvouchtype,ddate,chandler,brdflag,cwhcode", {{10, "01", "2020-06-01", "h", 1, "W2"}});
  db.Insert("rdrecords01", "autoid,id,cinvcode,iquantity,inum", {{101, 10, "I2", 10, 0}});
  db.Insert("rdrecord09", "id,cvouchtype,ddate,chandler,brdflag,cwhcode", {{11, "09", "2020-07-01", "h", 0, "W2"}});
  db.Insert("rdrecords09", "autoid,id,cinvcode,iquantity,inum", {{111, 11, "I2", 4, 0}});
  ASSERT_TRUE(RunFixture::Call(s.run.Create(kStock), "DoBeforDelete")) << core::Ctx().gErrText;
  EXPECT_EQ(db.Select("SELECT ipreuseqty FROM rdrecords01"), (Rows{{"4.000000"}}));
}

TEST_F(StockBeforeDelete, AddsTheMovementsSinceTheLastArchiveDateToTheReconciliation) {
  db.Native("UPDATE AccInformation SET cValue='2020-06-30' WHERE cName='ArchiveDate'");
  db.Insert("ST_AccountDataQc", "cinvcode,cwhcode,cfree1,cfree2,cfree3,cfree4,cfree5,cfree6,cfree7,cfree8,cfree9,cfree10,cbatch,iquantity",
            {{"I2", "W2", "", "", "", "", "", "", "", "", "", "", "", 7}});
  db.Insert("rdrecord01", "id,cvouchtype,ddate,chandler,brdflag,cwhcode", {{10, "01", "2020-06-30", "h", 1, "W2"}});
  db.Insert("rdrecords01", "autoid,id,cinvcode,iquantity,bCosting", {{101, 10, "I2", 10, 1}});
  db.Insert("rdrecord09", "id,cvouchtype,ddate,chandler,brdflag,cwhcode", {{11, "09", "2020-12-31", "h", 0, "W2"}});
  db.Insert("rdrecords09", "autoid,id,cinvcode,iquantity,bCosting", {{111, 11, "I2", 4, 1}});
  Hooks();
  EXPECT_EQ(db.Select("SELECT cwhcode, cinvcode, iquantity FROM ST_AccountDataQc"), (Rows{{"W2", "I2", "3.0000000000"}}));
}

}  // namespace
}  // namespace scm::test
