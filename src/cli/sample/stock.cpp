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
insert into Invposition (cwhcode, cposcode, cinvcode, iQuantity, bRdFlag, cvouchtype, rdsid, rdid, ddate) values (N'W01', N'P01', N'I001', 6, 1, '01', 71, 7, '2020-02-01');
insert into Invposition (cwhcode, cposcode, cinvcode, iQuantity, bRdFlag, cvouchtype, rdsid, rdid, ddate) values (N'W01', N'P01', N'I001', 2, 0, '09', 61, 6, '2020-04-01');
insert into scrapvouch (Id, cVouchType, dDate, dVerifyDate, cVerifyPerson, cInWhcode) values (1, '48', '2020-06-01', '2020-06-01', N'质检', N'W02');
insert into scrapvouchs (AutoId, ID, cInvCode, iQuantity, iNum) values (11, 1, N'I001', 1, 0);
insert into transvouch (id, ctvcode, dtvdate, dVerifyDate) values (1, N'TV001', '2020-12-30', '2021-01-04');
insert into AdjustPVouch (id, cwhcode, dDate, chandler) values (1, N'W01', '2020-12-20', null);
insert into ST_MonthAccount (iYear, iMonth, cWhCode, cInvCode, iQuantity) values (2020, 6, N'W02', N'I001', 11);
insert into ST_MonthAccount (iYear, iMonth, cWhCode, cInvCode, iQuantity) values (2020, 12, N'W02', N'I001', 13);
)sql",
    R"sql(delete b from rdrecords01 b inner join rdrecord01 a on a.id = b.id where a.ddate <= '2020-12-31' and a.id not in (select cid from tempjz where cmainname = 'rdrecord01')
delete from rdrecord01 where ddate <= '2020-12-31' and id not in (select cid from tempjz where cmainname = 'rdrecord01')
delete b from rdrecords09 b inner join rdrecord09 a on a.id = b.id where a.ddate <= '2020-12-31' and a.id not in (select cid from tempjz where cmainname = 'rdrecord09')
delete from rdrecord09 where ddate <= '2020-12-31' and id not in (select cid from tempjz where cmainname = 'rdrecord09')
delete b from scrapvouchs b inner join scrapvouch a on a.Id = b.ID where a.dDate <= '2020-12-31' and a.Id not in (select cid from tempjz where cmainname = 'scrapvouch')
delete from scrapvouch where dDate <= '2020-12-31' and Id not in (select cid from tempjz where cmainname = 'scrapvouch')
delete from transvouch where dtvdate <= '2020-12-31' and id not in (select cid from tempjz where cmainname = 'transvouch')
delete from AdjustPVouch where dDate <= '2020-12-31' and id not in (select cid from tempjz where cmainname = 'AdjustPVouch')
)sql"};

}  // namespace
}  // namespace scm::cli
