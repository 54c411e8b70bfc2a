#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/db/procedures.h"
#include "support/case_name.h"
#include "support/company_db.h"

namespace scm::db {
namespace {


// Open quantity per listed line ("type:autoid" -> iqtty, with the work
// table's six places).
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
    db.Insert("rdrecords01", "autoid,id,cinvcode,iquantity,inum",
                 {{11, 1, "I1", 10, 20}, {41, 4, "I1", 3, 0}, {51, 5, "I1", 9, 0}});
    db.Insert("rdrecord08", "id,cvouchtype,ddate,dVeriDate,chandler,brdflag,cwhcode,csource,cbuscode",
              {{2, "08", "2020-06-01", "2021-01-02", "h", 1, "W1", "调拨", "T1"},
               {6, "08", "2020-08-01", Variant::Null(), "", 1, "W1", Variant::Null(), Variant::Null()},
               {7, "08", "2020-09-01", "2020-09-01", "h", 1, "W1", Variant::Null(), Variant::Null()}});
    db.Insert("rdrecords08", "autoid,id,cinvcode,iquantity",
                 {{21, 2, "I1", 4}, {61, 6, "I1", 2}, {71, 7, "I1", -2}});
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
  std::map<std::string, std::string> expected{
      {"08:21", "4.000000"}, {"01:11", "3.000000"}, {"08:61", "2.000000"}, {"08:71", "-2.000000"}};
  EXPECT_EQ(Listed(db), expected);
  EXPECT_EQ(db.Scalar("SELECT inum FROM tempdb.STInvQC WHERE autoid = 11").AsText(), "6.000000");
}

TEST_F(InventoryAge, RedLinesTakePartWhenTheSwitchIsOn) {
  Age(db, "1");
  // The red receipt of -2 lowers the balance to 5: 4 in 21, 1 in 11.
  std::map<std::string, std::string> expected{{"08:21", "4.000000"}, {"01:11", "1.000000"}, {"08:61", "2.000000"}};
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

// Receipts and issues of one key with the given quantities (receipts of
// stock record 01 at 2020-03-0N, issues of 09 at 2020-07-0N), every line
// handled; the listed lines as "autoid qty num".
struct AgeCase {
  const char* name;
  std::vector<std::vector<Variant>> receipts;  // autoid, cwhcode, cinvcode, iquantity, inum
  std::vector<std::vector<Variant>> issues;    // autoid, cwhcode, cinvcode, iquantity
  std::vector<std::string> listed;
};

void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.name; }

const AgeCase kAgeCases[] = {
    // 0.1 + 0.2 - 0.3 is nothing left: no receipt holds stock.
    {"DecimalMovementsThatCancelLeaveNothingHeld",
     {{11, "W1", "I1", Variant("0.1"), Variant("1")}, {12, "W1", "I1", Variant("0.2"), Variant("2")}},
     {{31, "W1", "I1", Variant("0.3")}},
     {}},
    // 300.30 received in two parts, 300.29 issued: 0.01 stays in the newer.
    {"ACentLeftStaysInTheNewestReceipt",
     {{11, "W1", "I1", Variant("100.10"), Variant("100.10")}, {12, "W1", "I1", Variant("200.20"), Variant("200.20")}},
     {{31, "W1", "I1", Variant("300.29")}},
     {"12 0.010000 0.010000"}},
    // Two thirds of 10 is 6.666667, rounded once.
    {"TheAmountOfAPartlyHeldReceiptIsItsShareRoundedOnce",
     {{11, "W1", "I1", Variant("3"), Variant("10")}},
     {{31, "W1", "I1", Variant("1")}},
     {"11 2.000000 6.666667"}},
    {"AThirdRoundsDown", {{11, "W1", "I1", Variant("3"), Variant("10")}}, {{31, "W1", "I1", Variant("2")}},
     {"11 1.000000 3.333333"}},
    // The issue's key differs from the receipt's in case and a trailing
    // blank only: the collation makes them one key, and 2 of 10 stay.
    {"KeysMatchAsTheCollationComparesThem",
     {{11, "W1", "I1", Variant("10"), Variant("0")}},
     {{31, "w1 ", "i1", Variant("8")}},
     {"11 2.000000 0.000000"}},
    {"AnAccentedLetterMatchesInEitherCase",
     {{11, "W1", "É1", Variant("10"), Variant("0")}},
     {{31, "W1", "é1", Variant("8")}},
     {"11 2.000000 0.000000"}},
    // More issued than received: nothing is held, nothing is listed.
    {"AnOverdrawnKeyListsNothing",
     {{11, "W1", "I1", Variant("1.5"), Variant("0")}},
     {{31, "W1", "I1", Variant("2")}},
     {}},
};

class InventoryAgeCases : public ::testing::TestWithParam<AgeCase> {};

TEST_P(InventoryAgeCases, ListsWhatTheReceiptsStillHoldExactly) {
  const AgeCase& c = GetParam();
  test::CompanyDb db;
  int day = 1;
  for (const auto& r : c.receipts) {
    int64_t id = r[0].AsInteger();
    db.Insert("rdrecord01", "id,cvouchtype,ddate,chandler,brdflag,cwhcode",
                 {{id, "01", "2020-03-0" + std::to_string(day++), "h", 1, r[1]}});
    db.Insert("rdrecords01", "autoid,id,cinvcode,iquantity,inum", {{id, id, r[2], r[3], r[4]}});
  }
  for (const auto& i : c.issues) {
    int64_t id = i[0].AsInteger();
    db.Insert("rdrecord09", "id,cvouchtype,ddate,chandler,brdflag,cwhcode",
                 {{id, "09", "2020-07-0" + std::to_string(day++), "h", 0, i[1]}});
    db.Insert("rdrecords09", "autoid,id,cinvcode,iquantity", {{id, id, i[2], i[3]}});
  }
  Age(db, "0");
  std::vector<std::string> listed;
  for (const auto& row : db.Select("SELECT autoid, iqtty, inum FROM tempdb.STInvQC ORDER BY autoid")) {
    listed.push_back(row[0] + " " + row[1] + " " + row[2]);
  }
  EXPECT_EQ(listed, c.listed);
}

INSTANTIATE_TEST_SUITE_P(Cases, InventoryAgeCases, ::testing::ValuesIn(kAgeCases), test::CaseName());

}  // namespace
}  // namespace scm::db
