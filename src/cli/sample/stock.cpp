// Stock's part of the sample company database. The stock start date of the
// core's part (2019-01-01) lies in the first period of 2019, which this part
// adds. Item I001 in W02 holds 5 of opening stock; in 2020 it took in 10 and
// 2 and gave out 4, so the receipts hold the 13 in stock and stay, and the
// issue goes: the opening stock becomes 5 - 4 = 1. Item I002 went in and out
// entirely: both records go and leave no opening row. In W01, which manages
// locations, an issue of 2 goes and leaves a carry-forward location row. A
// verified reject voucher goes and comes back as an opening reject voucher;
// a transfer verified after the cut-off and an adjustment nobody handled stay.
// Every record is booked in inventory accounting, so only stock decides.
#include "cli/sample.h"

namespace scm::cli {
namespace {

const SampleContributor kStock{
    "stock", 100,
    R"sql(
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd)
  select '001', 2019, 1, '2019-01-01', '2019-01-31'
  where not exists (select 1 from ZephSYSTEM..UA_period where cAcc_Id = '001' and iYear = 2019 and iId = 1);
insert into AccInformation (cSysID, cName, cValue) values ('ST', 'ArchiveDate', '');
insert into AccInformation (cSysID, cName, cValue) values ('ST', 'RemoveIncludeRed', 'true');
insert into VoucherTemplates (VT_ID, VT_CardNumber, VT_TemplateMode) values (30, N'0322', 0);
insert into ZephSYSTEM..ua_identity (cAcc_Id, cVouchType, iFatherId, iChildId) values ('001', 'sc', 1000, 1000);
insert into warehouse (cwhcode, cwhname, bWhPos, bControlSerial, bProxyWh) values (N'W01', N'货位仓', 1, 0, 0);
insert into warehouse (cwhcode, cwhname, bWhPos, bControlSerial, bProxyWh) values (N'W02', N'成品仓', 0, 0, 0);
insert into inventory (cinvcode, cinvname, bSerial, btrack, bspecialorder, igrouptype, csrpolicy) values (N'I001', N'螺栓', 0, 0, 0, 0, N'PE');
insert into inventory (cinvcode, cinvname, bSerial, btrack, bspecialorder, igrouptype, csrpolicy) values (N'I002', N'垫片', 0, 0, 0, 0, N'PE');
insert into currentstockSTQC (cwhcode, cinvcode, iquantity, inum) values (N'W02', N'I001', 5, 0);
insert into rdrecord01 (id, cvouchtype, ddate, dVeriDate, chandler, brdflag, cwhcode) values (1, '01', '2020-02-01', '2020-02-01', N'库管', 1, N'W02');
insert into rdrecords01 (autoid, id, cinvcode, iquantity, bCosting, cbaccounter, dbkeepdate) values (11, 1, N'I001', 10, 1, N'会计', '2020-06-30');
insert into rdrecord01 (id, cvouchtype, ddate, dVeriDate, chandler, brdflag, cwhcode) values (3, '01', '2020-05-01', '2020-05-01', N'库管', 1, N'W02');
insert into rdrecords01 (autoid, id, cinvcode, iquantity, bCosting, cbaccounter, dbkeepdate) values (31, 3, N'I001', 2, 1, N'会计', '2020-06-30');
insert into rdrecord09 (id, cvouchtype, ddate, dVeriDate, chandler, brdflag, cwhcode) values (2, '09', '2020-03-01', '2020-03-01', N'库管', 0, N'W02');
insert into rdrecords09 (autoid, id, cinvcode, iquantity, bCosting, cbaccounter, dbkeepdate) values (21, 2, N'I001', 4, 1, N'会计', '2020-06-30');
insert into rdrecord01 (id, cvouchtype, ddate, dVeriDate, chandler, brdflag, cwhcode) values (4, '01', '2020-02-01', '2020-02-01', N'库管', 1, N'W02');
insert into rdrecords01 (autoid, id, cinvcode, iquantity, bCosting, cbaccounter, dbkeepdate) values (41, 4, N'I002', 3, 1, N'会计', '2020-06-30');
insert into rdrecord09 (id, cvouchtype, ddate, dVeriDate, chandler, brdflag, cwhcode) values (5, '09', '2020-04-01', '2020-04-01', N'库管', 0, N'W02');
insert into rdrecords09 (autoid, id, cinvcode, iquantity, bCosting, cbaccounter, dbkeepdate) values (51, 5, N'I002', 3, 1, N'会计', '2020-06-30');
insert into rdrecord01 (id, cvouchtype, ddate, dVeriDate, chandler, brdflag, cwhcode) values (7, '01', '2020-02-01', '2020-02-01', N'库管', 1, N'W01');
insert into rdrecords01 (autoid, id, cinvcode, iquantity, bCosting, cbaccounter, dbkeepdate) values (71, 7, N'I001', 6, 1, N'会计', '2020-06-30');
insert into rdrecord09 (id, cvouchtype, ddate, dVeriDate, chandler, brdflag, cwhcode) values (6, '09', '2020-04-01', '2020-04-01', N'库管', 0, N'W01');
insert into rdrecords09 (autoid, id, cinvcode, iquantity, bCosting, cbaccounter, dbkeepdate) values (61, 6, N'I001', 2, 1, N'会计', '2020-06-30');
insert into Invposition (cwhcode, cposcode, cinvcode, iQuantity, bRdFlag, cvouchtype, rdsid, rdid, ddate)
  values (N'W01', N'P01', N'I001', 6, 1, '01', 71, 7, '2020-02-01');
insert into Invposition (cwhcode, cposcode, cinvcode, iQuantity, bRdFlag, cvouchtype, rdsid, rdid, ddate)
  values (N'W01', N'P01', N'I001', 2, 0, '09', 61, 6, '2020-04-01');
insert into scrapvouch (Id, cVouchType, dDate, dVerifyDate, cVerifyPerson, cInWhcode) values (1, '48', '2020-06-01', '2020-06-01', N'质检', N'W02');
insert into scrapvouchs (AutoId, ID, cInvCode, iQuantity, iNum) values (11, 1, N'I001', 1, 0);
insert into transvouch (id, ctvcode, dtvdate, dVerifyDate) values (1, N'TV001', '2020-12-30', '2021-01-04');
insert into AdjustPVouch (id, cwhcode, dDate, chandler) values (1, N'W01', '2020-12-20', null);
insert into ST_MonthAccount (iYear, iMonth, cWhCode, cInvCode, iQuantity) values (2020, 6, N'W02', N'I001', 11);
insert into ST_MonthAccount (iYear, iMonth, cWhCode, cInvCode, iQuantity) values (2020, 12, N'W02', N'I001', 13);
)sql",
    R"sql(delete b from rdrecords01 b inner join rdrecord01 a on a.id = b.id
  where a.ddate <= '2020-12-31' and a.id not in (select cid from tempjz where cmainname = 'rdrecord01')
delete from rdrecord01 where ddate <= '2020-12-31' and id not in (select cid from tempjz where cmainname = 'rdrecord01')
delete b from rdrecords09 b inner join rdrecord09 a on a.id = b.id
  where a.ddate <= '2020-12-31' and a.id not in (select cid from tempjz where cmainname = 'rdrecord09')
delete from rdrecord09 where ddate <= '2020-12-31' and id not in (select cid from tempjz where cmainname = 'rdrecord09')
delete b from scrapvouchs b inner join scrapvouch a on a.Id = b.ID
  where a.dDate <= '2020-12-31' and a.Id not in (select cid from tempjz where cmainname = 'scrapvouch')
delete from scrapvouch where dDate <= '2020-12-31' and Id not in (select cid from tempjz where cmainname = 'scrapvouch')
delete from transvouch where dtvdate <= '2020-12-31' and id not in (select cid from tempjz where cmainname = 'transvouch')
delete from AdjustPVouch where dDate <= '2020-12-31' and id not in (select cid from tempjz where cmainname = 'AdjustPVouch')
)sql"};


// The kinds of stock record the stock part's delete lines leave to this one.
std::string RecordDeletes() {
  std::string script;
  for (const char* kind : {"08", "10", "11", "32"}) {
    std::string header = std::string("rdrecord") + kind;
    script += SampleDelete(header, "id", "ddate", header, {{std::string("rdrecords") + kind, "id"}});
  }
  return script;
}

// Records of the other kinds beside, in the warehouses of the purchase and
// sales chains: an other-in and an other-out record not yet booked by
// inventory accounting stay. The issues of the year use up the oldest
// receipts (the receipt of the ended purchase chain in 01; the booked
// other-in and product receipt of February in 02), so those go with the
// booked issues; an other-in after the cut-off stays untouched. The delete lines of the record kinds the
// part above does not delete are here.
const SampleContributor kStockRecords{
    "stock records", 105,
    R"sql(
insert into rdrecord08 (id, cCode, dDate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag, dVeriDate)
  values (2301, N'QR2301', '2020-12-20', N'08', N'其他入库', N'02', 0, 0, 0, N'demo', 1, '2020-12-20');
insert into rdrecords08 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter) values (23011, 2301, N'INV02', 3, 30, 1, null);
insert into rdrecord08 (id, cCode, dDate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag, dVeriDate)
  values (2302, N'QR2302', '2020-02-20', N'08', N'其他入库', N'02', 0, 0, 0, N'demo', 1, '2020-02-20');
insert into rdrecords08 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate)
  values (23021, 2302, N'INV02', 3, 30, 1, N'demo', '2020-02-29');
insert into rdrecord09 (id, ccode, ddate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag, dVeriDate)
  values (2401, N'QC2401', '2020-12-21', N'09', N'其他出库', N'02', 0, 0, 0, N'demo', 0, '2020-12-21');
insert into rdrecords09 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter) values (24011, 2401, N'INV02', 1, 10, 1, null);
insert into rdrecord09 (id, ccode, ddate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag, dVeriDate)
  values (2402, N'QC2402', '2020-02-21', N'09', N'其他出库', N'02', 0, 0, 0, N'demo', 0, '2020-02-21');
insert into rdrecords09 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate)
  values (24021, 2402, N'INV02', 1, 10, 1, N'demo', '2020-02-29');
insert into rdrecord09 (id, ccode, ddate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag, dVeriDate)
  values (2403, N'QC2403', '2020-06-01', N'09', N'其他出库', N'01', 0, 0, 0, N'demo', 0, '2020-06-01');
insert into rdrecords09 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter, dbkeepdate)
  values (24031, 2403, N'INV01', 5, 50, 1, N'demo', '2020-06-30');
insert into rdrecord08 (id, cCode, dDate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag, dVeriDate)
  values (2303, N'QR2303', '2021-01-20', N'08', N'其他入库', N'02', 0, 0, 0, N'demo', 1, '2021-01-20');
insert into rdrecords08 (autoid, id, cinvcode, iQuantity, iPrice, bCosting, cbaccounter) values (23031, 2303, N'INV02', 2, 20, 1, null);
)sql",
    RecordDeletes()};

// Generated stock parameters, master data (five warehouses, fifty items),
// opening stock, transfers, reject vouchers, adjustments and stock records
// of the other kinds: other-in, other-out, product receipts and material
// issues, one line in four with a batch, one record in ten not booked, one
// in twenty not verified.
const SampleGenerator kStockGenerator{"stock", 110, [](SampleGeneration& g) {
  // The stock parameters of the hand-made part.
  g.TSql(R"sql(
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd)
  select '001', 2019, 1, '2019-01-01', '2019-01-31'
  where not exists (select 1 from ZephSYSTEM..UA_period where cAcc_Id = '001' and iYear = 2019 and iId = 1);
insert into AccInformation (cSysID, cName, cValue) values ('ST', 'ArchiveDate', '');
insert into AccInformation (cSysID, cName, cValue) values ('ST', 'RemoveIncludeRed', 'true');
insert into VoucherTemplates (VT_ID, VT_CardNumber, VT_TemplateMode) values (30, N'0322', 0);
insert into ZephSYSTEM..ua_identity (cAcc_Id, cVouchType, iFatherId, iChildId) values ('001', 'sc', 1000, 1000);
)sql");
  g.Series(5, R"sql(insert into Warehouse (cWhCode, cWhName, bInCost, bProxyWh) select printf('%02d', k), '仓库' || k, 1, 0 from n)sql");
  g.Series(50, R"sql(insert into Inventory (cInvCode, cInvName, bService, bInvType) select printf('INV%04d', k), '存货' || k, 0, 0 from n)sql");
  // Opening stock of every warehouse and item.
  g.Series(250, R"sql(insert into currentstockSTQC (cwhcode, cinvcode, iquantity, inum)
    select printf('%02d', 1+(k-1)/50), printf('INV%04d', 1+(k-1)%50), {r141:5}*{unit:currentstockSTQC.iquantity}, 0 from n)sql");
  // Transfers (one in five verified after the cut-off), reject vouchers (one
  // in five not verified by it) and adjustments (one in three not handled).
  g.Series(g.Instances(10, 1), R"sql(insert into transvouch (id, ctvcode, dtvdate, dVerifyDate)
    select 95000000+k, 'TV' || k, {d142}, case when {r143:5}=0 then {d142+20} else {d142} end from n)sql");
  long scraps = g.Instances(5, 1);
  g.Series(scraps, R"sql(insert into scrapvouch (Id, cVouchType, dDate, dVerifyDate, cVerifyPerson, cInWhcode)
    select 96000000+k, '48', {d144}, case when {r145:5}=0 then {d144+30} else {d144} end, 'demo',
      printf('%02d', 1+{r146:5}) from n)sql");
  g.Series(scraps, R"sql(insert into scrapvouchs (AutoId, ID, cInvCode, iQuantity, iNum)
    select (96000000+k)*10+1, 96000000+k, printf('INV%04d', 1+{r147:50}), (1+{r148:3})*{unit:scrapvouchs.iQuantity}, 0 from n)sql");
  g.Series(g.Instances(5, 1), R"sql(insert into AdjustPVouch (id, cwhcode, dDate, chandler)
    select 97000000+k, printf('%02d', 1+{r149:5}), {d150}, case when {r151:3}=0 then null else 'demo' end from n)sql");
  long n = g.Instances(40, 1);
  for (const char* kind : {"08", "09", "10", "11"}) {
    std::string base = std::string("9") + kind + "000000";
    std::string which = std::to_string((kind[1] - '0') % 4);
    g.Series(n, std::string("insert into rdrecord") + kind +
                    " (id, ccode, ddate, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag,"
                    " dVeriDate)"
                    " select " + base + "+k, 'R" + kind + "' || k, {d121}, '" + kind + "', '" +
                    (kind == std::string("08") ? "其他入库" : kind == std::string("09") ? "其他出库"
                                                 : kind == std::string("10") ? "成品入库" : "领料") +
                    "', printf('%02d', 1+{r122:5}), 0, 0, 0, 'demo', " + (kind == std::string("08") || kind == std::string("10") ? "1" : "0") +
                    ", case when {r128:20}=0 then null else {d121} end from n where k%4=" + which);
    g.Series(n, std::string("insert into rdrecords") + kind +
                    " (autoid, id, cinvcode, iQuantity, iPrice, cBatch, bCosting, cbaccounter, dbkeepdate)"
                    " select (" + base + "+k)*10+1, " + base + "+k, printf('INV%04d', 1+{r123:50}),"
                    " (1+{r124:10})*{unit:rdrecords" + kind + ".iQuantity}, 10*(1+{r124:10})*{unit:rdrecords" + kind +
                    ".iPrice}, case when {r125:4}=0 then 'B' || (1+{r126:12}) else null end, 1,"
                    " case when {r127:10}=0 then null else 'demo' end, case when {r127:10}=0 then null else {d121+20} end"
                    " from n where k%4=" + which);
  }
}};

}  // namespace
}  // namespace scm::cli
