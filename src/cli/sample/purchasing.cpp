// Purchasing in the sample: the chain contract -> order -> arrival ->
// receipt -> invoice twice, once under the contract in force (every document
// stays through the links, though each is closed and done on its own) and
// once under the ended contract (everything goes); an open requisition and an
// unverified price adjustment stay, a closed and a verified one go; an order
// after the cut-off stays untouched.
#include "cli/sample.h"

namespace scm::cli {
namespace {

const SampleContributor kPurchasing{
    "purchasing", 60,
    R"sql(
insert into Warehouse (cWhCode, cWhName, bInCost, bProxyWh) values (N'01', N'原料库', 1, 0);
insert into Warehouse (cWhCode, cWhName, bInCost, bProxyWh) values (N'02', N'成品库', 1, 0);
insert into Inventory (cInvCode, cInvName, bService, bInvType) values (N'INV01', N'钢板', 0, 0);
insert into Inventory (cInvCode, cInvName, bService, bInvType) values (N'INV02', N'螺栓', 0, 0);
insert into pu_appvouch (id, ccode, ddate, cbustype, cCloser, cVerifier) values (101, N'QG0101', '2020-11-05', N'普通采购', null, N'demo');
insert into pu_appvouchs (autoid, id, cinvcode, fquantity) values (1011, 101, N'INV01', 10);
insert into pu_appvouch (id, ccode, ddate, cbustype, cCloser, cVerifier) values (102, N'QG0102', '2020-05-01', N'普通采购', N'demo', N'demo');
insert into pu_appvouchs (autoid, id, cinvcode, fquantity) values (1021, 102, N'INV01', 5);
insert into po_pomain (poid, cpoid, dpodate, cCloser, dclosedate, cVerifier) values (201, N'CG0201', '2020-11-10', N'demo', '2020-12-20', N'demo');
insert into po_podetails (id, poid, cinvcode, iquantity, contractrowguid) values (2011, 201, N'INV01', 10, N'c1000000-0000-0000-0000-000000000001');
insert into po_pomain (poid, cpoid, dpodate, cCloser, dclosedate, cVerifier) values (202, N'CG0202', '2020-04-01', N'demo', '2020-07-01', N'demo');
insert into po_podetails (id, poid, cinvcode, iquantity, contractrowguid) values (2021, 202, N'INV01', 5, N'c1000000-0000-0000-0000-000000000002');
insert into po_pomain (poid, cpoid, dpodate, cCloser, dclosedate, cVerifier) values (203, N'CG0203', '2021-01-10', null, null, N'demo');
insert into po_podetails (id, poid, cinvcode, iquantity) values (2031, 203, N'INV02', 8);
insert into PU_ArrivalVouch (id, ccode, ddate, cBusType, cvouchtype, cverifier) values (301, N'DH0301', '2020-11-20', N'普通采购', null, N'demo');
insert into PU_ArrivalVouchs (autoid, id, ibilltype, cinvcode, iQuantity, fValidInQuan, iposid) values (3011, 301, 0, N'INV01', 10, 10, 2011);
insert into PU_ArrivalVouch (id, ccode, ddate, cBusType, cvouchtype, cverifier) values (302, N'DH0302', '2020-04-10', N'普通采购', null, N'demo');
insert into PU_ArrivalVouchs (autoid, id, ibilltype, cinvcode, iQuantity, fValidInQuan, iposid) values (3021, 302, 0, N'INV01', 5, 5, 2021);
insert into rdrecord01 (id, ccode, ddate, cVouchType, cBusType, cSource, cwhcode, bpufirst, bIAFirst, bIsSTQC, cHandler, brdflag, dVeriDate)
  values (401, N'RK0401', '2020-11-25', N'01', N'普通采购', N'采购到货单', N'01', 0, 0, 0, N'demo', 1, '2020-11-25');
insert into rdrecords01 (autoid, id, cinvcode, iQuantity, iSQuantity, dSDate, iposid, iarrsid, iPrice, bCosting, cbaccounter, dbkeepdate)
  values (4011, 401, N'INV01', 10, 10, '2020-12-06', 2011, 3011, 100, 1, N'demo', '2020-12-31');
insert into rdrecord01 (id, ccode, ddate, cVouchType, cBusType, cSource, cwhcode, bpufirst, bIAFirst, bIsSTQC, cHandler, brdflag, dVeriDate)
  values (402, N'RK0402', '2020-04-15', N'01', N'普通采购', N'采购到货单', N'01', 0, 0, 0, N'demo', 1, '2020-04-15');
insert into rdrecords01 (autoid, id, cinvcode, iQuantity, iSQuantity, dSDate, iposid, iarrsid, iPrice, bCosting, cbaccounter, dbkeepdate)
  values (4021, 402, N'INV01', 5, 5, '2020-05-03', 2021, 3021, 50, 1, N'demo', '2020-05-31');
insert into PurBillVouch (PBVID, cPBVCode, dPBVDate, cSource, cBusType, bOriginal, cPBVVerifier)
  values (501, N'FP0501', '2020-12-05', N'采购', N'普通采购', 0, N'demo');
insert into PurBillVouchs (ID, PBVID, cInvCode, iPBVQuantity, iMoney, iSum, RdsID, dSDate, iPOsID)
  values (5011, 501, N'INV01', 10, 1000, 1130, 4011, '2020-12-06', 2011);
insert into PurBillVouch (PBVID, cPBVCode, dPBVDate, cSource, cBusType, bOriginal, cPBVVerifier)
  values (502, N'FP0502', '2020-05-02', N'采购', N'普通采购', 0, N'demo');
insert into PurBillVouchs (ID, PBVID, cInvCode, iPBVQuantity, iMoney, iSum, RdsID, dSDate, iPOsID)
  values (5021, 502, N'INV01', 5, 250, 282.5, 4021, '2020-05-03', 2021);
insert into PU_PriceJustMain (ID, ccode, ddate, cverifier) values (601, N'TJ0601', '2020-09-01', null);
insert into PU_PriceJustMain (ID, ccode, ddate, cverifier) values (602, N'TJ0602', '2020-02-01', N'demo');
)sql",
    SampleDelete("pu_appvouch", "id", "ddate", "pu_appvouch", {{"pu_appvouchs", "id"}}) +
        SampleDelete("po_pomain", "poid", "dpodate", "po_pomain", {{"po_podetails", "poid"}}) +
        SampleDelete("PU_ArrivalVouch", "id", "ddate", "pu_arrivalvouch", {{"PU_ArrivalVouchs", "id"}}) +
        SampleDelete("PurBillVouch", "PBVID", "dPBVDate", "purbillvouch", {{"PurBillVouchs", "PBVID"}}) +
        SampleDelete("PU_PriceJustMain", "ID", "ddate", "pu_pricejustmain")};

// The generated purchase chains: contract -> order -> arrival -> receipt
// -> invoice, chain k with ids 10000000+k (lines id*10+1). One contract in
// five is in force; an order in four is open; an arrival in seven is not
// stored in full; a receipt in seven is not settled (and then has no
// invoice yet); one in ten is not booked. Requisitions and price
// adjustments besides, a third of them open.
const SampleGenerator kPurchasingGenerator{"purchasing", 60, [](SampleGeneration& g) {
  // For a million documents, 300 thousandths at five a chain make 60000 chains. At kMaxSampleDocs
  // it is 600000, so chain ids end near 10600000, below the 11000000 where requisitions start and
  // the 12000000 used for contract lines of no order.
  long chains = g.Instances(300, 5);
  // Every date of the chain is salt 1 plus a fixed offset, which keeps the documents in sequence:
  // order 3, arrival 8, receipt 10, invoice 14, settlement 20, booking 25, order closed 40,
  // contract ended 60 days on. Salt 2 sets end date and status together.
  g.Series(chains, R"sql(insert into cm_contract_b (guid, strContractID, strContractName, strSetupDate, strEndCaseDate, iStatus, bUseStage)
    select printf('c0000000-0000-0000-0000-%012d', k), 'HTP' || k, '采购合同' || k, {d1},
      case when {r2:100}<20 then null else {d1+60} end, case when {r2:100}<20 then 1 else 2 end, 0 from n)sql");
  // Salt 9 picks the item and salt 7 the quantity, 1 to 20, for the whole chain; the later lines
  // draw them again instead of reading them back.
  g.Series(chains, R"sql(insert into cm_contract_item_b (autoid, guid, RowGUID, strcorritemid, decCount, decMoney)
    select 10000000+k, printf('c0000000-0000-0000-0000-%012d', k), printf('c1000000-0000-0000-0000-%012d', k),
      printf('INV%04d', 1+{r9:50}), (1+{r7:20})*{unit:cm_contract_item_b.decCount},
      10*(1+{r7:20})*{unit:cm_contract_item_b.decMoney} from n)sql");
  // Salt 3 is independent of salt 2, so an open order may stand under an ended contract and a
  // closed one under a contract in force.
  g.Series(chains, R"sql(insert into po_pomain (poid, cpoid, dpodate, cCloser, dclosedate, cVerifier)
    select 10000000+k, 'CG' || k, {d1+3}, case when {r3:100}<25 then null else 'demo' end,
      case when {r3:100}<25 then null else {d1+40} end, 'demo' from n)sql");
  // The contract link is the RowGUID (prefix c1), not the contract's own guid (prefix c0); both
  // end in the same twelve digits of k.
  g.Series(chains, R"sql(insert into po_podetails (id, poid, cinvcode, iquantity, contractrowguid)
    select (10000000+k)*10+1, 10000000+k, printf('INV%04d', 1+{r9:50}), (1+{r7:20})*{unit:po_podetails.iquantity},
      printf('c1000000-0000-0000-0000-%012d', k) from n)sql");
  g.Series(chains, R"sql(insert into PU_ArrivalVouch (id, ccode, ddate, cBusType, cvouchtype, cverifier)
    select 10000000+k, 'DH' || k, {d1+8}, '普通采购', null, 'demo' from n)sql");
  // With {r7:20} at 6 the arrival is for 7 pieces, and fValidInQuan is 6 when {r4:100} is below
  // 15, else 7. A quantity of 1 falls to 0.
  g.Series(chains, R"sql(insert into PU_ArrivalVouchs (autoid, id, ibilltype, cinvcode, iQuantity, fValidInQuan, iposid)
    select (10000000+k)*10+1, 10000000+k, 0, printf('INV%04d', 1+{r9:50}), (1+{r7:20})*{unit:PU_ArrivalVouchs.iQuantity},
      (case when {r4:100}<15 then {r7:20} else 1+{r7:20} end)*{unit:PU_ArrivalVouchs.fValidInQuan}, (10000000+k)*10+1 from n)sql");
  // The ledger rows written later take their year and month from this ddate, not from the line's
  // dbkeepdate.
  g.Series(chains, R"sql(insert into rdrecord01 (id, ccode, ddate, cVouchType, cBusType, cSource, cwhcode, bpufirst, bIAFirst, bIsSTQC, cHandler,
      brdflag, dVeriDate)
    select 10000000+k, 'RK' || k, {d1+10}, '01', '普通采购', '采购到货单', printf('%02d', 1+{r8:5}), 0, 0, 0, 'demo', 1, {d1+10}
    from n)sql");
  // Salt 5 decides settled quantity and settlement date together, and again whether an invoice
  // exists. Salt 6 does the same for cbaccounter and dbkeepdate; a null cbaccounter also keeps the
  // line out of the ledger. The two are independent, so a settled receipt can be unbooked. One
  // line in four gets a batch, B1 to B12.
  g.Series(chains, R"sql(insert into rdrecords01 (autoid, id, cinvcode, iQuantity, iSQuantity, dSDate, iposid, iarrsid, iPrice, cBatch,
      bCosting, cbaccounter, dbkeepdate)
    select (10000000+k)*10+1, 10000000+k, printf('INV%04d', 1+{r9:50}), (1+{r7:20})*{unit:rdrecords01.iQuantity},
      (case when {r5:100}<15 then 0 else 1+{r7:20} end)*{unit:rdrecords01.iSQuantity},
      case when {r5:100}<15 then null else {d1+20} end,
      (10000000+k)*10+1, (10000000+k)*10+1, 10*(1+{r7:20})*{unit:rdrecords01.iPrice}, case when {r10:4}=0 then 'B' || ({r11:12}+1) else null end,
      1, case when {r6:100}<10 then null else 'demo' end, case when {r6:100}<10 then null else {d1+25} end from n)sql");
  // Keeps just the chains whose receipt line is settled: at {r5:100}=14 there is no invoice, at 15
  // there is one.
  g.Series(chains, R"sql(insert into PurBillVouch (PBVID, cPBVCode, dPBVDate, cSource, cBusType, bOriginal, cPBVVerifier)
    select 10000000+k, 'FP' || k, {d1+14}, '采购', '普通采购', 0, 'demo' from n where {r5:100}>=15)sql");
  // The division comes last because SQLite divides integers without a remainder: 113/10 first
  // would give 11. For 5 pieces at scale 2, iMoney is 5000 (50.00) and iSum is 113*5*100/10=5650
  // (56.50). RdsID and iPOsID hold the same number here since all lines of a chain share one id
  // formula; the hand-made rows, with 4011 and 2011, show the links apart.
  g.Series(chains, R"sql(insert into PurBillVouchs (ID, PBVID, cInvCode, iPBVQuantity, iMoney, iSum, RdsID, dSDate, iPOsID)
    select (10000000+k)*10+1, 10000000+k, printf('INV%04d', 1+{r9:50}), (1+{r7:20})*{unit:PurBillVouchs.iPBVQuantity},
      10*(1+{r7:20})*{unit:PurBillVouchs.iMoney}, 113*(1+{r7:20})*{unit:PurBillVouchs.iSum}/10,
      (10000000+k)*10+1, {d1+20}, (10000000+k)*10+1 from n where {r5:100}>=15)sql");
  // One series feeds two tables: multiples of 4 become price adjustments, the rest requisitions,
  // so fewer than four rows give no price adjustment.
  long others = g.Instances(40, 1);
  g.Series(others, R"sql(insert into pu_appvouch (id, ccode, ddate, cbustype, cCloser, cVerifier)
    select 11000000+k, 'QG' || k, {d21}, '普通采购', case when {r22:3}=0 then null else 'demo' end, 'demo' from n where k%4<>0)sql");
  // Salts 7 and 9 are reused without meaning a link: requisition k merely draws the same item and
  // quantity as chain k. The filter has to equal the header's, or lines would lack a header.
  g.Series(others, R"sql(insert into pu_appvouchs (autoid, id, cinvcode, fquantity)
    select (11000000+k)*10+1, 11000000+k, printf('INV%04d', 1+{r9:50}), (1+{r7:20})*{unit:pu_appvouchs.fquantity}
    from n where k%4<>0)sql");
  g.Series(others, R"sql(insert into PU_PriceJustMain (ID, ccode, ddate, cverifier)
    select 11000000+k, 'TJ' || k, {d21}, case when {r22:3}=0 then null else 'demo' end from n where k%4=0)sql");
}};

}  // namespace
}  // namespace scm::cli
