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
insert into SO_SOMain (ID, cSOCode, dDate, cCloser, dclosedate, cBusType, cVerifier) values (1002, N'XS1002', '2020-03-01', N'demo', '2020-06-01', N'普通销售', N'demo');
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
insert into rdrecord32 (ID, cCode, dDate, cSource, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler)
  values (1201, N'XC1201', '2020-12-13', N'发货单', N'32', N'普通销售', N'02', 0, 0, 0, N'demo');
insert into rdrecords32 (AutoID, ID, cInvCode, iQuantity, iPrice, iDLsID, bCosting, cbaccounter, dbkeepdate)
  values (12011, 1201, N'INV02', 4, 240, 11011, 1, N'demo', '2020-12-31');
insert into rdrecord32 (ID, cCode, dDate, cSource, cVouchType, cBusType, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler)
  values (1202, N'XC1202', '2020-03-06', N'发货单', N'32', N'普通销售', N'02', 0, 0, 0, N'demo');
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

}  // namespace
}  // namespace scm::cli
