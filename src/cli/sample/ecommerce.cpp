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

}  // namespace
}  // namespace scm::cli
