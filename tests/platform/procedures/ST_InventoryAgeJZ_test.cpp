#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/db/procedures.h"
#include "support/company_db.h"

namespace scm::db {
namespace {

// Open quantity per listed line ("type:autoid" -> iqtty).
std::map<std::string, std::string> Listed(const test::CompanyDb& db) {
  std::map<std::string, std::string> out;
  for (const auto& row : db.Select("SELECT cvouchtype, autoid, iqtty FROM tempdb.STInvQC")) {
    out[row[0] + ":" + row[1]] = row[2];
  }
  return out;
}

void Age(const test::CompanyDb& db, const char* red) {
  ProcedureRegistry::Global().Call(*db.Conn(), "ST_InventoryAgeJZ",
                                   {{"", Variant("2020-12-31")}, {"", Variant("2020-01-01")}, {"", Variant(red)},
                                    {"", Variant("tempdb..STInvQC")}});
}

// Item I1 in W1: opening 5, an older receipt of 10, a newer receipt of 4 and
// an issue of 12 leave 7, held by the newest receipts first.
class InventoryAge : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Insert("currentstockSTQC", "cwhcode,cinvcode,iquantity", {{"W1", "I1", 5}});
    db.Insert("rdrecord01", "id,cvouchtype,ddate,dVeriDate,chandler,brdflag,cwhcode",
              {{1, "01", "2020-03-01", "2020-03-01", "h", 1, "W1"},
               {4, "01", "2021-01-05", Variant::Null(), "h", 1, "W1"},    // after the cut-off
               {5, "01", "2019-12-01", "2019-12-01", "h", 1, "W1"}});   // before the window
    db.Insert("rdrecords01", "autoid,id,cinvcode,iquantity,inum", {{11, 1, "I1", 10, 20}, {41, 4, "I1", 3, 0}, {51, 5, "I1", 9, 0}});
    db.Insert("rdrecord08", "id,cvouchtype,ddate,dVeriDate,chandler,brdflag,cwhcode,csource,cbuscode",
              {{2, "08", "2020-06-01", "2021-01-02", "h", 1, "W1", "调拨", "T1"},
               {6, "08", "2020-08-01", Variant::Null(), "", 1, "W1", Variant::Null(), Variant::Null()},
               {7, "08", "2020-09-01", "2020-09-01", "h", 1, "W1", Variant::Null(), Variant::Null()}});
    db.Insert("rdrecords08", "autoid,id,cinvcode,iquantity", {{21, 2, "I1", 4}, {61, 6, "I1", 2}, {71, 7, "I1", -2}});
    db.Insert("rdrecord09", "id,cvouchtype,ddate,dVeriDate,chandler,brdflag,cwhcode",
              {{3, "09", "2020-07-01", "2020-07-01", "h", 0, "W1"}});
    db.Insert("rdrecords09", "autoid,id,cinvcode,iquantity", {{31, 3, "I1", 12}});
  }
  test::CompanyDb db;
};

TEST_F(InventoryAge, ListsTheStillOpenPartOfTheNewestReceipts) {
  Age(db, "0");
  // Red receipt 71 stays out of the ageing and is listed whole; unhandled 61
  // is listed whole; 5 + 10 + 4 - 12 = 7 lies in 21 (4) and then 11 (3).
  std::map<std::string, std::string> expected{{"08:21", "4"}, {"01:11", "3"}, {"08:61", "2"}, {"08:71", "-2"}};
  EXPECT_EQ(Listed(db), expected);
  EXPECT_EQ(db.Scalar("SELECT inum FROM tempdb.STInvQC WHERE autoid = 11").AsDouble(), 6.0);
}

TEST_F(InventoryAge, RedLinesTakePartWhenTheSwitchIsOn) {
  Age(db, "1");
  // The red receipt of -2 lowers the balance to 5: 4 in 21, 1 in 11.
  std::map<std::string, std::string> expected{{"08:21", "4"}, {"01:11", "1"}, {"08:61", "2"}};
  EXPECT_EQ(Listed(db), expected);
}

TEST_F(InventoryAge, RootsAreTheHeadersOfTheWindowWithTheirSource) {
  Age(db, "0");
  auto roots = db.Select("SELECT cvouchtype, id, csource, cbuscode FROM tempdb.STInvQCroot ORDER BY id");
  ASSERT_EQ(roots.size(), 5u);  // 1, 2, 3, 6 and 7; not 4 (after the cut-off) nor 5 (before the window)
  EXPECT_EQ(roots[1], (std::vector<std::string>{"08", "2", "调拨", "T1"}));
  // Running again replaces the tables.
  Age(db, "0");
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM tempdb.STInvQCroot").AsInteger(), 5);
}

}  // namespace
}  // namespace scm::db
