// HY in the sample: an HY order of no source with a line still open stays,
// one whose lines are closed goes.
#include "cli/sample.h"

namespace scm::cli {
namespace {

const SampleContributor kHY{
    "hy", 90,
    R"sql(
insert into hy_momain (id, ccode, vouchertype, ddate) values (2101, N'HY2101', 1, '2020-10-01');
insert into hy_modetails (autoid, id, isourceautoid, cbcloser) values (21011, 2101, null, null);
insert into hy_momain (id, ccode, vouchertype, ddate) values (2102, N'HY2102', 1, '2020-03-01');
insert into hy_modetails (autoid, id, isourceautoid, cbcloser) values (21021, 2102, null, N'demo');
)sql",
    SampleDelete("hy_momain", "id", "ddate", "hy_momain", {{"hy_modetails", "id"}})};

// Generated HY orders of no source: one in three with a line still open.
const SampleGenerator kHYGenerator{"hy", 90, [](SampleGeneration& g) {
  long n = g.Instances(30, 1);
  g.Series(n, R"sql(insert into hy_momain (id, ccode, vouchertype, ddate) select 70000000+k, 'HY' || k, 1, {d101} from n)sql");
  g.Series(n, R"sql(insert into hy_modetails (autoid, id, isourceautoid, cbcloser)
    select (70000000+k)*10+1, 70000000+k, null, case when {r102:3}=0 then null else 'demo' end from n)sql");
}};

}  // namespace
}  // namespace scm::cli
