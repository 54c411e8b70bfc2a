// Outsourcing in the sample: an open outsourcing order stays, one closed in
// the year goes.
#include "cli/sample.h"

namespace scm::cli {
namespace {

const SampleContributor kOutsourcing{
    "outsourcing", 80,
    R"sql(
insert into om_momain (moid, cCode, cVenCode, ddate, cCloser, dclosedate) values (2001, N'WW2001', N'V01', '2020-10-01', null, null);
insert into om_modetails (MODetailsID, moid, cInvCode) values (20011, 2001, N'INV02');
insert into om_momain (moid, cCode, cVenCode, ddate, cCloser, dclosedate) values (2002, N'WW2002', N'V01', '2020-03-01', N'demo', '2020-06-01');
insert into om_modetails (MODetailsID, moid, cInvCode) values (20021, 2002, N'INV02');
)sql",
    SampleDelete("om_momain", "moid", "ddate", "om_momain", {{"om_modetails", "moid"}})};

// Generated outsourcing orders: one in four open.
const SampleGenerator kOutsourcingGenerator{"outsourcing", 80, [](SampleGeneration& g) {
  long n = g.Instances(40, 1);
  g.Series(n, R"sql(insert into om_momain (moid, cCode, cVenCode, ddate, cCloser, dclosedate)
    select 60000000+k, 'WW' || k, 'V0' || (1+{r91:5}), {d92}, case when {r93:4}=0 then null else 'demo' end,
      case when {r93:4}=0 then null else {d92+60} end from n)sql");
  g.Series(n, R"sql(insert into om_modetails (MODetailsID, moid, cInvCode)
    select (60000000+k)*10+1, 60000000+k, printf('INV%04d', 1+{r94:50}) from n)sql");
}};

}  // namespace
}  // namespace scm::cli
