// E-commerce in the sample: an open trade and an unaudited refund stay, a
// trade closed and a refund audited in the year go. Trades carry no document
// date: a trade tempjz does not name was closed before the cut-off.
#include "cli/sample.h"

namespace scm::cli {
namespace {

const SampleContributor kECommerce{
    "e-commerce", 20,
    R"sql(
insert into EB_Trade (autoid, tid, cshopid, isClosed, dCloseTime) values (1401, N'T2020-1401', N'S01', 0, null);
insert into EB_Trade (autoid, tid, cshopid, isClosed, dCloseTime) values (1402, N'T2020-1402', N'S01', 1, '2020-06-01');
insert into EB_RefundOrder (autoid, tid, cAuditer, dAuditTime) values (1501, N'T2020-1401', null, null);
insert into EB_RefundOrder (autoid, tid, cAuditer, dAuditTime) values (1502, N'T2020-1402', N'demo', '2020-06-02');
)sql",
    SampleDelete("EB_Trade", "autoid", "", "EB_Trade") + SampleDelete("EB_RefundOrder", "autoid", "", "EB_RefundOrder")};

// Generated trades (two rows of one trade number each) and refunds of one
// trade in three: one trade in five open, one refund in four not audited.
const SampleGenerator kECommerceGenerator{"e-commerce", 20, [](SampleGeneration& g) {
  long n = g.Instances(60, 1);
  g.Series(n, R"sql(insert into EB_Trade (autoid, tid, cshopid, isClosed, dCloseTime)
    select 30000000+k, 'T' || ((k+1)/2), 'S0' || (1+{r51:3}), case when {r52:5}=0 then 0 else 1 end,
      case when {r52:5}=0 then null else {d53} end from n where k%3<>0)sql");
  g.Series(n, R"sql(insert into EB_RefundOrder (autoid, tid, cAuditer, dAuditTime)
    select 30000000+k, 'T' || ((k+1)/2), case when {r54:4}=0 then null else 'demo' end,
      case when {r54:4}=0 then null else {d53+3} end from n where k%3=0)sql");
}};

}  // namespace
}  // namespace scm::cli
