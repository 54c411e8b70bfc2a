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

}  // namespace
}  // namespace scm::cli
