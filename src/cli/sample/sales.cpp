// Sales in the sample: the chain order -> dispatch -> sales-out -> invoice
// twice, once from an order still open at the cut-off (the dispatch, the
// sales-out and the invoice are done and booked, and stay through the links)
// and once from an order closed in the year (everything goes); an order after
// the cut-off stays untouched.
#include "cli/sample.h"

namespace scm::cli {
namespace {

const SampleContributor kSales{
    "sales", 30,
    R"sql(
insert into SO_SOMain (ID, cSOCode, dDate, cCloser, dclosedate, cBusType, cVerifier) values (1001, N'XS1001', '2020-12-10', null, null, N'普通销售', N'demo');
insert into SO_SODetails (iSOsID, ID, cInvCode, iQuantity, iSum, iKPQuantity, fPurQuan, fPurBillQty) values (10011, 1001, N'INV02', 4, 400, 4, 0, 0);
insert into SO_SOMain (ID, cSOCode, dDate, cCloser, dclosedate, cBusType, cVerifier)
  values (1002, N'XS1002', '2020-03-01', N'demo', '2020-06-01', N'普通销售', N'demo');
insert into SO_SODetails (iSOsID, ID, cInvCode, iQuantity, iSum, iKPQuantity, fPurQuan, fPurBillQty) values (10021, 1002, N'INV02', 2, 200, 2, 0, 0);
insert into SO_SOMain (ID, cSOCode, dDate, cCloser, dclosedate, cBusType, cVerifier) values (1003, N'XS1003', '2021-02-01', null, null, N'普通销售', N'demo');
insert into SO_SODetails (iSOsID, ID, cInvCode, iQuantity, iSum) values (10031, 1003, N'INV02', 6, 600);
insert into DispatchList (DLID, cDLCode, cVouchType, dDate, cVerifier, cSTCode, bneedbill, isale, cBusType, bReturnFlag)
  values (1101, N'FH1101', N'05', '2020-12-12', N'demo', N'01', 1, 0, N'普通销售', 0);
insert into DispatchLists (iDLsID, DLID, cInvCode, cWhCode, iQuantity, iNum, iSum, iSettleQuantity, fOutQuantity, bSettleAll, iSOsID, bCosting, cbaccounter)
  values (11011, 1101, N'INV02', N'02', 4, 0, 400, 4, 4, 1, 10011, 1, N'demo');
insert into DispatchList (DLID, cDLCode, cVouchType, dDate, cVerifier, cSTCode, bneedbill, isale, cBusType, bReturnFlag)
  values (1102, N'FH1102', N'05', '2020-03-05', N'demo', N'01', 1, 0, N'普通销售', 0);
insert into DispatchLists (iDLsID, DLID, cInvCode, cWhCode, iQuantity, iNum, iSum, iSettleQuantity, fOutQuantity, bSettleAll, iSOsID, bCosting, cbaccounter)
  values (11021, 1102, N'INV02', N'02', 2, 0, 200, 2, 2, 1, 10021, 1, N'demo');
insert into rdrecord32 (ID, cCode, dDate, cSource, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag, dVeriDate)
  values (1201, N'XC1201', '2020-12-13', N'发货单', N'32', N'普通销售', N'02', 0, 0, 0, N'demo', 0, '2020-12-13');
insert into rdrecords32 (AutoID, ID, cInvCode, iQuantity, iPrice, iDLsID, bCosting, cbaccounter, dbkeepdate)
  values (12011, 1201, N'INV02', 4, 240, 11011, 1, N'demo', '2020-12-31');
insert into rdrecord32 (ID, cCode, dDate, cSource, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag, dVeriDate)
  values (1202, N'XC1202', '2020-03-06', N'发货单', N'32', N'普通销售', N'02', 0, 0, 0, N'demo', 0, '2020-03-06');
insert into rdrecords32 (AutoID, ID, cInvCode, iQuantity, iPrice, iDLsID, bCosting, cbaccounter, dbkeepdate)
  values (12021, 1202, N'INV02', 2, 120, 11021, 1, N'demo', '2020-03-31');
insert into SaleBillVouch (SBVID, cSBVCode, cVouchType, dDate, cSource, cBusType, cChecker, iDisp, cVerifier)
  values (1301, N'FP1301', N'26', '2020-12-15', N'销售', N'普通销售', N'demo', 0, N'demo');
insert into SaleBillVouchs (AutoID, SBVID, cInvCode, iQuantity, iSum, iDLsID, iSOsID, iSaleoutID, bCosting, cbaccounter, dkeepdate)
  values (13011, 1301, N'INV02', 4, 400, 11011, 10011, 12011, 1, N'demo', '2020-12-31');
insert into SaleBillVouch (SBVID, cSBVCode, cVouchType, dDate, cSource, cBusType, cChecker, iDisp, cVerifier)
  values (1302, N'FP1302', N'26', '2020-03-10', N'销售', N'普通销售', N'demo', 0, N'demo');
insert into SaleBillVouchs (AutoID, SBVID, cInvCode, iQuantity, iSum, iDLsID, iSOsID, iSaleoutID, bCosting, cbaccounter, dkeepdate)
  values (13021, 1302, N'INV02', 2, 200, 11021, 10021, 12021, 1, N'demo', '2020-03-31');
)sql",
    SampleDelete("SO_SOMain", "ID", "dDate", "so_somain", {{"SO_SODetails", "ID"}}) +
        SampleDelete("DispatchList", "DLID", "dDate", "dispatchlist", {{"DispatchLists", "DLID"}}) +
        SampleDelete("SaleBillVouch", "SBVID", "dDate", "salebillvouch", {{"SaleBillVouchs", "SBVID"}})};

// The generated sales chains: (contract ->) order -> dispatch -> sales-out -> invoice,
// chain k with ids 20000000+k (lines id*10+1). An order in four is open;
// a dispatch in seven is not settled in full; a sales-out in ten is not
// booked; an order in eight has no invoice yet.
const SampleGenerator kSalesGenerator{"sales", 30, [](SampleGeneration& g) {
  long chains = g.Instances(280, 4);
  g.Series(chains, R"sql(insert into SO_SOMain (ID, cSOCode, dDate, cCloser, dclosedate, cBusType, cVerifier)
    select 20000000+k, 'XS' || k, {d31}, case when {r32:100}<25 then null else 'demo' end,
      case when {r32:100}<25 then null else {d31+30} end, '普通销售', 'demo' from n)sql");
  // Order k is made against the row of generated contract k where there is
  // one (the contracts part writes fewer contracts than there are orders).
  g.Series(chains, R"sql(insert into SO_SODetails (iSOsID, ID, cInvCode, iQuantity, iSum, iKPQuantity, fPurQuan, fPurBillQty,
      ccontractrowguid)
    select (20000000+k)*10+1, 20000000+k, printf('INV%04d', 1+{r39:50}), (1+{r37:20})*{unit:SO_SODetails.iQuantity},
      100*(1+{r37:20})*{unit:SO_SODetails.iSum},
      (case when {r35:8}=0 then 0 else 1+{r37:20} end)*{unit:SO_SODetails.iKPQuantity}, 0, 0, c.RowGUID
    from n left join cm_contract_item_b c on c.autoid=12000000+k)sql");
  g.Series(chains, R"sql(insert into DispatchList (DLID, cDLCode, cVouchType, dDate, cVerifier, cSTCode, bneedbill, isale, cBusType, bReturnFlag)
    select 20000000+k, 'FH' || k, '05', {d31+2}, 'demo', '01', 1, 0, '普通销售', 0 from n)sql");
  g.Series(chains, R"sql(insert into DispatchLists (iDLsID, DLID, cInvCode, cWhCode, iQuantity, iNum, iSum, iSettleQuantity, fOutQuantity,
      bSettleAll, iSOsID, bCosting, cbaccounter)
    select (20000000+k)*10+1, 20000000+k, printf('INV%04d', 1+{r39:50}), printf('%02d', 1+{r38:5}),
      (1+{r37:20})*{unit:DispatchLists.iQuantity}, 0, 100*(1+{r37:20})*{unit:DispatchLists.iSum},
      (case when {r33:100}<15 then 0 else 1+{r37:20} end)*{unit:DispatchLists.iSettleQuantity},
      (1+{r37:20})*{unit:DispatchLists.fOutQuantity},
      case when {r33:100}<15 then 0 else 1 end, (20000000+k)*10+1, 1, 'demo' from n)sql");
  g.Series(chains, R"sql(insert into rdrecord32 (ID, cCode, dDate, cSource, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler,
      brdflag, dVeriDate)
    select 20000000+k, 'XC' || k, {d31+3}, '发货单', '32', '普通销售', printf('%02d', 1+{r38:5}), 0, 0, 0, 'demo', 0, {d31+3}
    from n)sql");
  g.Series(chains, R"sql(insert into rdrecords32 (AutoID, ID, cInvCode, iQuantity, iPrice, iDLsID, cBatch, bCosting, cbaccounter, dbkeepdate)
    select (20000000+k)*10+1, 20000000+k, printf('INV%04d', 1+{r39:50}), (1+{r37:20})*{unit:rdrecords32.iQuantity},
      60*(1+{r37:20})*{unit:rdrecords32.iPrice}, (20000000+k)*10+1,
      case when {r30:4}=0 then 'B' || ({r36:12}+1) else null end, 1,
      case when {r34:100}<10 then null else 'demo' end, case when {r34:100}<10 then null else {d31+25} end from n)sql");
  g.Series(chains, R"sql(insert into SaleBillVouch (SBVID, cSBVCode, cVouchType, dDate, cSource, cBusType, cChecker, iDisp, cVerifier)
    select 20000000+k, 'XP' || k, '26', {d31+5}, '销售', '普通销售', 'demo', 0, 'demo' from n where {r35:8}<>0)sql");
  g.Series(chains, R"sql(insert into SaleBillVouchs (AutoID, SBVID, cInvCode, iQuantity, iSum, iDLsID, iSOsID, iSaleoutID, bCosting, cbaccounter, dkeepdate)
    select (20000000+k)*10+1, 20000000+k, printf('INV%04d', 1+{r39:50}), (1+{r37:20})*{unit:SaleBillVouchs.iQuantity},
      100*(1+{r37:20})*{unit:SaleBillVouchs.iSum}, (20000000+k)*10+1,
      (20000000+k)*10+1, (20000000+k)*10+1, 1, case when {r34:100}<10 then null else 'demo' end,
      case when {r34:100}<10 then null else {d31+25} end from n where {r35:8}<>0)sql");
}};

}  // namespace
}  // namespace scm::cli
