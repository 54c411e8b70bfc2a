// The outsourced-material balances carry over a whole unload of a generated
// company database: next year's opening (OM_QCMaterials) is the old opening
// plus what the removed documents moved, per vendor, item and free items.
//
// The generator writes no material issued to vendors, so a few issues and
// settlements are added to the generated database here: issues settled in
// full that go (their settlements partly unloaded before), one not settled
// and one after the cut-off that stay, lines of the same item told apart by a
// free item, an issue of another kind and a settlement line of another kind
// that do not count, and openings of two years.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "support/unload_host.h"

namespace scm::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFixture = R"sql(
insert into OM_QCMaterials (iYear, cVenCode, cInvCode, iQuantity, iMoney) values (2019, N'V01', N'INV0001', 999, 9990);
insert into OM_QCMaterials (iYear, cVenCode, cInvCode, iQuantity, iMoney) values (2020, N'V01', N'INV0001', 10, 100);
insert into OM_QCMaterials (iYear, cVenCode, cInvCode, iQuantity, iMoney, cFree1) values (2020, N'V02', N'INV0002', 5, 50, N'红');
insert into OM_QCMaterials (iYear, cVenCode, cInvCode, iQuantity, iMoney) values (2020, N'V03', N'INV0003', 7, 70);
insert into rdrecord11 (id, ccode, ddate, cVouchType, cBusType, cwhcode, cVenCode, bIAFirst, bIsSTQC, bPuFirst, cHandler, dVeriDate)
  values (88000001, N'WF1', '2020-03-01', N'11', N'委外发料', N'01', N'V01', 0, 0, 0, N'demo', '2020-03-01');
insert into rdrecords11 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate, iSQuantity)
  values (880000011, 88000001, N'INV0001', 4, 40, 1, N'demo', '2020-03-31', 4);
insert into rdrecords11 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate, cFree1, iSQuantity)
  values (880000012, 88000001, N'INV0002', 2, 22, 1, N'demo', '2020-03-31', N'红', 2);
insert into rdrecords11 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate, cFree1, iSQuantity)
  values (880000013, 88000001, N'INV0002', 3, 33, 1, N'demo', '2020-03-31', N'蓝', 3);
insert into rdrecord11 (id, ccode, ddate, cVouchType, cBusType, cwhcode, cVenCode, bIAFirst, bIsSTQC, bPuFirst, cHandler, dVeriDate)
  values (88000002, N'WF2', '2020-07-01', N'11', N'委外倒冲', N'01', N'V04', 0, 0, 0, N'demo', '2020-07-01');
insert into rdrecords11 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate, iSQuantity)
  values (880000021, 88000002, N'INV0004', 6, 60, 1, N'demo', '2020-07-31', 6);
insert into rdrecord11 (id, ccode, ddate, cVouchType, cBusType, cwhcode, cVenCode, bIAFirst, bIsSTQC, bPuFirst, cHandler, dVeriDate)
  values (88000003, N'WF3', '2020-11-01', N'11', N'委外发料', N'01', N'V01', 0, 0, 0, N'demo', '2020-11-01');
insert into rdrecords11 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate)
  values (880000031, 88000003, N'INV0001', 1, 10, 1, null, null);
insert into rdrecord11 (id, ccode, ddate, cVouchType, cBusType, cwhcode, cVenCode, bIAFirst, bIsSTQC, bPuFirst, cHandler, dVeriDate)
  values (88000004, N'WF4', '2021-01-15', N'11', N'委外发料', N'01', N'V01', 0, 0, 0, N'demo', '2021-01-15');
insert into rdrecords11 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate)
  values (880000041, 88000004, N'INV0001', 8, 80, 1, null, null);
insert into rdrecord11 (id, ccode, ddate, cVouchType, cBusType, cwhcode, cVenCode, bIAFirst, bIsSTQC, bPuFirst, cHandler, dVeriDate)
  values (88000005, N'LL5', '2020-04-01', N'11', N'领料', N'01', N'V01', 0, 0, 0, N'demo', '2020-04-01');
insert into rdrecords11 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate)
  values (880000051, 88000005, N'INV0001', 50, 500, 1, N'demo', '2020-04-30');
insert into OM_MatSettleVouch (MSID, cCode, cVenCode, dDate) values (1, N'JS1', N'V01', '2020-06-01');
insert into OM_MatSettleVouchs (autoid, MSID, cvouchtype, irdsid, cInvCode, iQuantity, iMoney) values (11, 1, N'11', 880000011, N'INV0001', 3, 30);
insert into OM_MatSettleVouchs (autoid, MSID, cvouchtype, irdsid, cInvCode, iQuantity, iMoney) values (12, 1, N'01', null, N'INV0001', 100, 1000);
insert into OM_MatSettleVouch (MSID, cCode, cVenCode, dDate) values (2, N'JS2', N'V03', '2021-02-01');
insert into OM_MatSettleVouchs (autoid, MSID, cvouchtype, irdsid, cInvCode, iQuantity, iMoney) values (21, 2, N'11', null, N'INV0003', 2, 20);
)sql";

// The host's delete of the settlements the unload lets go, beside the
// sample's own delete lines.
constexpr const char* kSettlementDeletes = R"sql(
GO
delete from OM_MatSettleVouchs where MSID in (select MSID from OM_MatSettleVouch where dDate<=N'2020-12-31'
  and MSID not in (select cid from tempjz where cmainname=N'om_matsettlevouch' and cid is not null));
delete from OM_MatSettleVouch where dDate<=N'2020-12-31'
  and MSID not in (select cid from tempjz where cmainname=N'om_matsettlevouch' and cid is not null);
GO
)sql";

constexpr const char* kFrees = "cFree1,cFree2,cFree3,cFree4,cFree5,cFree6,cFree7,cFree8,cFree9,cFree10";

// Quantity and money per vendor, item and free items (NULL kept apart from "").
struct Amount {
  double quantity = 0, money = 0;
};
using Balances = std::map<std::string, Amount>;

void Add(Balances& to, db::Connection& conn, const std::string& sql, double sign) {
  for (const auto& row : conn.Query(sql).rows) {
    std::string key;
    for (size_t i = 0; i + 2 < row.size(); ++i) key += (row[i].IsNull() ? std::string("<null>") : row[i].AsText()) + "|";
    to[key].quantity += sign * row[row.size() - 2].AsDouble();
    to[key].money += sign * row[row.size() - 1].AsDouble();
  }
}

// What the documents still in the database moved by the cut-off: material
// issued to vendors in, what settlements consumed of it out.
void AddMovements(Balances& to, db::Connection& conn, double sign) {
  Add(to, conn,
      std::string("select r.cVenCode, s.cInvCode, ") +
          "s.cFree1,s.cFree2,s.cFree3,s.cFree4,s.cFree5,s.cFree6,s.cFree7,s.cFree8,s.cFree9,s.cFree10, "
          "isnull(s.iQuantity,0), isnull(s.iPrice,0) from rdrecord11 r inner join rdrecords11 s on s.id = r.id "
          "where r.cVouchType = N'11' and r.cBusType in (N'委外发料',N'委外盘点补差',N'委外倒冲') "
          "and r.ddate <= N'2020-12-31'",
      sign);
  Add(to, conn,
      std::string("select h.cVenCode, l.cInvCode, ") +
          "l.cFree1,l.cFree2,l.cFree3,l.cFree4,l.cFree5,l.cFree6,l.cFree7,l.cFree8,l.cFree9,l.cFree10, "
          "isnull(l.iQuantity,0), isnull(l.iMoney,0) from OM_MatSettleVouch h inner join OM_MatSettleVouchs l "
          "on l.MSID = h.MSID where l.cvouchtype = N'11' and h.dDate <= N'2020-12-31'",
      -sign);
}

Balances Opening(db::Connection& conn, int year) {
  Balances out;
  Add(out, conn,
      std::string("select cVenCode, cInvCode, ") + kFrees + ", iQuantity, iMoney from OM_QCMaterials where iYear = " +
          std::to_string(year),
      1);
  return out;
}

Balances NonZero(const Balances& b) {
  Balances out;
  for (const auto& [key, a] : b) {
    if (std::fabs(a.quantity) > 1e-6 || std::fabs(a.money) > 1e-6) out[key] = a;
  }
  return out;
}

std::string Show(const Balances& b) {
  std::string out;
  for (const auto& [key, a] : b) out += key + " " + std::to_string(a.quantity) + " " + std::to_string(a.money) + "\n";
  return out;
}

TEST(OmBalance, NextYearsOpeningIsTheOldOpeningPlusWhatTheRemovedDocumentsMoved) {
  fs::path dir = fs::temp_directory_path() / ("scm_om_balance_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = WriteSampleFile(dir.string(), "company.db", "--docs 2000 --seed 7");
  Balances expected, before;
  {
    db::Connection conn;
    conn.Open(db::SqliteConnectionString(file, ""));
    conn.Execute(kFixture);
    expected = Opening(conn, 2020);  // the latest year up to the cut-off's
    AddMovements(before, conn, 1);
    conn.Close();
  }
  {
    UnloadHost host(file, {});
    ASSERT_TRUE(host.Run(ReadText((dir / "company-delete.sql").string()) + kSettlementDeletes)) << host.ErrorLog();
  }
  db::Connection conn;
  conn.Open(db::SqliteConnectionString(file, ""));
  Balances remaining;
  AddMovements(remaining, conn, 1);
  // What the removed documents moved: the movements before less those left.
  Balances removed = before;
  for (const auto& [key, a] : remaining) {
    removed[key].quantity -= a.quantity;
    removed[key].money -= a.money;
  }
  removed = NonZero(removed);
  ASSERT_FALSE(removed.empty()) << "no outsourcing movement went: the test shows nothing";
  ASSERT_FALSE(NonZero(remaining).empty()) << "no outsourcing movement stayed: the test shows little";
  std::cout << "removed movements:\n" << Show(removed) << "remaining movements:\n" << Show(NonZero(remaining));
  for (const auto& [key, a] : removed) {
    expected[key].quantity += a.quantity;
    expected[key].money += a.money;
  }
  expected = NonZero(expected);

  const Balances opening = Opening(conn, 2021);
  EXPECT_EQ(conn.Query("select count(*) from OM_QCMaterials where iYear <> 2021").rows.at(0).at(0).AsInteger(), 0)
      << "the older openings are replaced by next year's";
  EXPECT_EQ(opening.size(), expected.size()) << "next year's opening:\n" << Show(opening) << "expected:\n" << Show(expected);
  for (const auto& [key, a] : expected) {
    auto it = opening.find(key);
    ASSERT_NE(it, opening.end()) << key << " missing from next year's opening:\n" << Show(opening);
    EXPECT_NEAR(it->second.quantity, a.quantity, 1e-6) << key;
    EXPECT_NEAR(it->second.money, a.money, 1e-6) << key;
  }
  // The work tables of the balance are gone.
  EXPECT_EQ(conn.Query("select count(*) from sysobjects where name like 'OMCLYE%'").rows.at(0).at(0).AsInteger(), 0);
  conn.Close();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace scm::test
