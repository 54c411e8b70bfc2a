// Outsourcing in the sample: an open outsourcing order and the material
// issued to its vendor, not yet settled, stay; an order closed in the year,
// its issue settled in full and the settlement go.
#include "cli/sample.h"

namespace scm::cli {
namespace {

// Supplies outsourcing orders, the material issued for them and the settlement of that material,
// as fixed T-SQL rows and as a set-based generator. Control runs down one chain: order, product
// line, material line, issue line, settlement line, each pointing back at the id of an earlier
// one. The generator computes these ids from k and repeats a salt wherever two rows must agree, so
// a changed salt or id formula has to change in all statements of the chain. The issues are stock
// records, and the inventory accounting generator, which runs later, turns their booked lines into
// ledger rows.
const SampleContributor kOutsourcing{
    "outsourcing", 80,
    R"sql(
insert into om_momain (moid, cCode, cVenCode, ddate, cCloser, dclosedate) values (2001, N'WW2001', N'V01', '2020-10-01', null, null);
insert into om_modetails (MODetailsID, moid, cInvCode) values (20011, 2001, N'INV02');
insert into om_momain (moid, cCode, cVenCode, ddate, cCloser, dclosedate) values (2002, N'WW2002', N'V01', '2020-03-01', N'demo', '2020-06-01');
insert into om_modetails (MODetailsID, moid, cInvCode) values (20021, 2002, N'INV02');
insert into om_momaterials (MOMaterialsID, moid, MoDetailsID, cInvCode) values (20012, 2001, 20011, N'INV01');
insert into om_momaterials (MOMaterialsID, moid, MoDetailsID, cInvCode) values (20022, 2002, 20021, N'INV01');
insert into rdrecord11 (id, ccode, ddate, cVouchType, cBusType, cSource, cVenCode, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag, dVeriDate)
  values (2011, N'WF2011', '2020-10-05', N'11', N'委外发料', N'委外订单', N'V01', N'01', 0, 0, 0, N'demo', 0, '2020-10-05');
insert into rdrecords11 (autoid, id, cinvcode, iQuantity, iSQuantity, iomomid, iPrice, bCosting, cbaccounter, dbkeepdate)
  values (20111, 2011, N'INV01', 3, 0, 20012, 30, 1, N'demo', '2020-10-31');
insert into rdrecord11 (id, ccode, ddate, cVouchType, cBusType, cSource, cVenCode, cwhcode, bIAFirst, bIsSTQC, bPuFirst, cHandler, brdflag, dVeriDate)
  values (2012, N'WF2012', '2020-03-05', N'11', N'委外发料', N'委外订单', N'V01', N'01', 0, 0, 0, N'demo', 0, '2020-03-05');
insert into rdrecords11 (autoid, id, cinvcode, iQuantity, iSQuantity, iomomid, iPrice, bCosting, cbaccounter, dbkeepdate)
  values (20121, 2012, N'INV01', 2, 2, 20022, 20, 1, N'demo', '2020-03-31');
insert into OM_MatSettleVouch (MSID, cCode, cVenCode, dDate) values (2013, N'HX2013', N'V01', '2020-04-01');
insert into OM_MatSettleVouchs (autoid, MSID, cvouchtype, irdsid, cInvCode, iQuantity, iMoney) values (20131, 2013, N'11', 20121, N'INV01', 2, 20);
)sql",
    SampleDelete("om_momain", "moid", "ddate", "om_momain", {{"om_modetails", "moid"}, {"om_momaterials", "moid"}}) +
        SampleDelete("OM_MatSettleVouch", "MSID", "dDate", "om_matsettlevouch", {{"OM_MatSettleVouchs", "MSID"}})};

// Generated outsourcing orders (one in four open), each with the material
// issued to its vendor; three issues in four are settled, by a material
// settlement a little later.
const SampleGenerator kOutsourcingGenerator{"outsourcing", 80, [](SampleGeneration& g) {
  // Three documents an instance is a rounded figure: each k gives an order and an issue, and three
  // in four add a settlement.
  long n = g.Instances(40, 3);
  g.Series(n, R"sql(insert into om_momain (moid, cCode, cVenCode, ddate, cCloser, dclosedate)
    select 60000000+k, 'WW' || k, 'V0' || (1+{r91:5}), {d92}, case when {r93:4}=0 then null else 'demo' end,
      case when {r93:4}=0 then null else {d92+60} end from n)sql");
  g.Series(n, R"sql(insert into om_modetails (MODetailsID, moid, cInvCode)
    select (60000000+k)*10+1, 60000000+k, printf('INV%04d', 1+{r94:50}) from n)sql");
  // Carries moid besides MoDetailsID because the delete lines find material rows by the header id,
  // not through the product line.
  g.Series(n, R"sql(insert into om_momaterials (MOMaterialsID, moid, MoDetailsID, cInvCode)
    select (60000000+k)*10+2, 60000000+k, (60000000+k)*10+1, printf('INV%04d', 1+{r95:50}) from n)sql");
  // Salt 91 repeats the order's vendor, and salt 92 puts the issue five days after the order.
  g.Series(n, R"sql(insert into rdrecord11 (id, ccode, ddate, cVouchType, cBusType, cSource, cVenCode, cwhcode, bIAFirst, bIsSTQC,
      bPuFirst, cHandler, brdflag, dVeriDate)
    select 61000000+k, 'WF' || k, {d92+5}, '11', '委外发料', '委外订单', 'V0' || (1+{r91:5}), printf('%02d', 1+{r96:5}),
      0, 0, 0, 'demo', 0, {d92+5} from n)sql");
  // The line points at the material line (ending in 2), not the product line, and salt 95 gives it
  // that line's item. With {r97:10} at 3 it issues 4 pieces at an iPrice of 40, and iSQuantity is
  // 4, or 0 when {r98:4} is 0.
  g.Series(n, R"sql(insert into rdrecords11 (autoid, id, cinvcode, iQuantity, iSQuantity, iomomid, iPrice, bCosting, cbaccounter,
      dbkeepdate)
    select (61000000+k)*10+1, 61000000+k, printf('INV%04d', 1+{r95:50}), (1+{r97:10})*{unit:rdrecords11.iQuantity},
      (case when {r98:4}=0 then 0 else 1+{r97:10} end)*{unit:rdrecords11.iSQuantity}, (60000000+k)*10+2,
      10*(1+{r97:10})*{unit:rdrecords11.iPrice}, 1, 'demo', {d92+20} from n)sql");
  // The filter must mirror the salt 98 test of the issue line, otherwise an unsettled issue would
  // get a settlement or a settled one would lack it. The id equals the issue's, which is no clash
  // since the tables differ.
  g.Series(n, R"sql(insert into OM_MatSettleVouch (MSID, cCode, cVenCode, dDate)
    select 61000000+k, 'HX' || k, 'V0' || (1+{r91:5}), {d92+30} from n where {r98:4}<>0)sql");
  g.Series(n, R"sql(insert into OM_MatSettleVouchs (autoid, MSID, cvouchtype, irdsid, cInvCode, iQuantity, iMoney)
    select (61000000+k)*10+1, 61000000+k, '11', (61000000+k)*10+1, printf('INV%04d', 1+{r95:50}),
      (1+{r97:10})*{unit:OM_MatSettleVouchs.iQuantity}, 10*(1+{r97:10})*{unit:OM_MatSettleVouchs.iMoney}
    from n where {r98:4}<>0)sql");
}};

}  // namespace
}  // namespace scm::cli
