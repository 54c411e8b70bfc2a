// Inventory accounting in the sample: a product receipt not yet booked and
// an adjustment voucher not yet booked stay, booked ones go; the booked
// records carry their rows of the detail ledger.
#include "cli/sample.h"

namespace scm::cli {
namespace {

const SampleContributor kInventoryAccounting{
    "inventory accounting", 120,
    R"sql(
insert into rdrecord10 (id, ccode, ddate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag, dVeriDate)
  values (2501, N'CP2501', '2020-12-22', N'10', N'成品入库', N'02', 0, 0, 0, N'demo', 1, '2020-12-22');
insert into rdrecords10 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter) values (25011, 2501, N'INV02', 5, 50, 1, null);
insert into rdrecord10 (id, ccode, ddate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag, dVeriDate)
  values (2502, N'CP2502', '2020-02-22', N'10', N'成品入库', N'02', 0, 0, 0, N'demo', 1, '2020-02-22');
insert into rdrecords10 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate)
  values (25021, 2502, N'INV02', 5, 50, 1, N'demo', '2020-02-29');
insert into IA_Subsidiary (ID, iPzid, cPZID, cVouType, cVouCode, iYear, iMonth, cBusType, cInvCode, cWhCode, iAInQuantity, iAInPrice)
  values (25021, 2502, N'记-0201', N'10', N'CP2502', 2020, 2, N'成品入库', N'INV02', N'02', 5, 50);
insert into IA_Subsidiary (ID, iPzid, cPZID, cVouType, cVouCode, iYear, iMonth, cBusType, cInvCode, cWhCode, iAInQuantity, iAInPrice)
  values (4021, 402, N'记-0401', N'01', N'RK0402', 2020, 4, N'普通采购', N'INV01', N'01', 5, 50);
insert into JustInVouch (cJvCode, dJvDate) values (N'TZ2601', '2020-12-23');
insert into JustInVouchs (cJvCode, cBAccounter, dkeepdate) values (N'TZ2601', null, null);
insert into JustInVouch (cJvCode, dJvDate) values (N'TZ2602', '2020-02-23');
insert into JustInVouchs (cJvCode, cBAccounter, dkeepdate) values (N'TZ2602', N'demo', '2020-02-29');
)sql",
    SampleDelete("JustInVouch", "cJvCode", "dJvDate", "JustInVouch", {{"JustInVouchs", "cJvCode"}}, "ccode")};

// Generated adjustment vouchers (one in four not booked), and the detail
// ledger: a row per booked stock record line, with its voucher, in the
// month of the record. Written last, from the records the others wrote.
const SampleGenerator kInventoryAccountingGenerator{"inventory accounting", 120, [](SampleGeneration& g) {
  long n = g.Instances(20, 1);
  g.Series(n, R"sql(insert into JustInVouch (cJvCode, dJvDate) select 'TZ' || k, {d131} from n)sql");
  g.Series(n, R"sql(insert into JustInVouchs (cJvCode, cBAccounter, dkeepdate)
    select 'TZ' || k, case when {r132:4}=0 then null else 'demo' end, case when {r132:4}=0 then null else {d131+10} end from n)sql");
  for (const char* kind : {"01", "08", "09", "10", "11", "32"}) {
    bool in = kind == std::string("01") || kind == std::string("08") || kind == std::string("10");
    // The ledger's quantity and price columns may hold another scale than
    // the record line's: the value is carried over, not the scaled integer.
    std::string lines = std::string("rdrecords") + kind;
    std::string quantity = "dec_store(dec_rescale(s.iquantity, {scale:" + lines + ".iQuantity}, {scale:IA_Subsidiary." +
                           (in ? "iAInQuantity" : "iAOutQuantity") + "}))";
    std::string price = "dec_store(dec_rescale(s.iprice, {scale:" + lines + ".iPrice}, {scale:IA_Subsidiary." +
                        (in ? "iAInPrice" : "iAOutPrice") + "}))";
    g.Native(std::string("insert into IA_Subsidiary (ID, iPzid, cPZID, cVouType, cVouCode, iYear, iMonth, cBusType, cInvCode,"
                         " cWhCode, cBatchCode, iAInQuantity, iAOutQuantity, iAInPrice, iAOutPrice)"
                         " select s.autoid, r.id, '记-' || r.id, '") + kind + "', r.ccode, cast(strftime('%Y', r.ddate) as int),"
                         " cast(strftime('%m', r.ddate) as int), r.cbustype, s.cinvcode, r.cwhcode, s.cbatch, " +
             (in ? quantity + ", null, " + price + ", null" : "null, " + quantity + ", null, " + price) +
             " from rdrecords" + kind + " s inner join rdrecord" + kind +
             " r on r.id=s.id where s.cbaccounter is not null");
  }
}};

}  // namespace
}  // namespace scm::cli
