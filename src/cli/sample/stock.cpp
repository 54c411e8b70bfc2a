// Stock in the sample: the stock records of every kind. The receipts and
// sales-outs of the purchase and sales chains are written by those parts;
// here an other-in and an other-out record not yet booked by inventory
// accounting stay, booked ones go. The delete lines of every record kind
// are here, since the stock records belong to stock.
#include "cli/sample.h"

namespace scm::cli {
namespace {

std::string RecordDeletes() {
  std::string script;
  for (const char* kind : {"01", "08", "09", "10", "11", "32"}) {
    std::string header = std::string("rdrecord") + kind;
    script += SampleDelete(header, "id", "ddate", header, {{std::string("rdrecords") + kind, "id"}});
  }
  return script;
}

const SampleContributor kStock{
    "stock", 110,
    R"sql(
insert into rdrecord08 (id, cCode, dDate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler)
  values (2301, N'QR2301', '2020-12-20', N'08', N'其他入库', N'02', 0, 0, 0, N'demo');
insert into rdrecords08 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter) values (23011, 2301, N'INV02', 3, 30, 1, null);
insert into rdrecord08 (id, cCode, dDate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler)
  values (2302, N'QR2302', '2020-02-20', N'08', N'其他入库', N'02', 0, 0, 0, N'demo');
insert into rdrecords08 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate) values (23021, 2302, N'INV02', 3, 30, 1, N'demo', '2020-02-29');
insert into rdrecord09 (id, ccode, ddate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler)
  values (2401, N'QC2401', '2020-12-21', N'09', N'其他出库', N'02', 0, 0, 0, N'demo');
insert into rdrecords09 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter) values (24011, 2401, N'INV02', 1, 10, 1, null);
insert into rdrecord09 (id, ccode, ddate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler)
  values (2402, N'QC2402', '2020-02-21', N'09', N'其他出库', N'02', 0, 0, 0, N'demo');
insert into rdrecords09 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate) values (24021, 2402, N'INV02', 1, 10, 1, N'demo', '2020-02-29');
insert into rdrecord08 (id, cCode, dDate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler)
  values (2303, N'QR2303', '2021-01-20', N'08', N'其他入库', N'02', 0, 0, 0, N'demo');
insert into rdrecords08 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter) values (23031, 2303, N'INV02', 2, 20, 1, null);
)sql",
    RecordDeletes()};

// Generated master data (five warehouses, fifty items) and stock records
// of the other kinds: other-in, other-out, product receipts and material
// issues, one line in four with a batch, one record in ten not booked.
const SampleGenerator kStockGenerator{"stock", 110, [](SampleGeneration& g) {
  g.Series(5, R"sql(insert into Warehouse (cWhCode, cWhName, bInCost, bProxyWh) select printf('%02d', k), '仓库' || k, 1, 0 from n)sql");
  g.Series(50, R"sql(insert into Inventory (cInvCode, cInvName, bService, bInvType) select printf('INV%04d', k), '存货' || k, 0, 0 from n)sql");
  long n = g.Instances(60, 1);
  for (const char* kind : {"08", "09", "10", "11"}) {
    std::string base = std::string("9") + kind + "000000";
    std::string which = std::to_string((kind[1] - '0') % 4);
    g.Series(n, std::string("insert into rdrecord") + kind +
                    " (id, ccode, ddate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler)"
                    " select " + base + "+k, 'R" + kind + "' || k, {d121}, '" + kind + "', '" +
                    (kind == std::string("08") ? "其他入库" : kind == std::string("09") ? "其他出库"
                                                 : kind == std::string("10") ? "成品入库" : "领料") +
                    "', printf('%02d', 1+{r122:5}), 0, 0, 0, 'demo' from n where k%4=" + which);
    g.Series(n, std::string("insert into rdrecords") + kind +
                    " (autoid, id, cinvcode, iQuantity, iPrice, cBatch, bCosting, cbaccounter, dbkeepdate)"
                    " select (" + base + "+k)*10+1, " + base + "+k, printf('INV%04d', 1+{r123:50}), 1+{r124:10},"
                    " 10*(1+{r124:10}), case when {r125:4}=0 then 'B' || (1+{r126:12}) else null end, 1,"
                    " case when {r127:10}=0 then null else 'demo' end, case when {r127:10}=0 then null else {d121+20} end"
                    " from n where k%4=" + which);
  }
}};

}  // namespace
}  // namespace scm::cli
