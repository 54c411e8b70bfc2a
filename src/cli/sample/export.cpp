// Export in the sample: an open quotation and an order not yet closed stay,
// a closed quotation and an order closed in the year go.
#include "cli/sample.h"

namespace scm::cli {
namespace {

const SampleContributor kExport{
    "export", 50,
    R"sql(
insert into ex_quotation (id, ccode, cCloser, ddate) values (1601, N'CK1601', null, '2020-11-01');
insert into ex_quotation (id, ccode, cCloser, ddate) values (1602, N'CK1602', N'demo', '2020-02-01');
insert into ex_order (id, ccode, guid, ddate, dclosedate, ibustypeid, cCloser) values (1701, N'CD1701', N'e0000000-0000-0000-0000-000000000001', '2020-10-01', null, 1, null);
insert into ex_orderdetail (autoid, id, guids, cinvcode, fInvoiceQty) values (17011, 1701, N'e1000000-0000-0000-0000-000000000001', N'INV02', 0);
insert into ex_order (id, ccode, guid, ddate, dclosedate, ibustypeid, cCloser) values (1702, N'CD1702', N'e0000000-0000-0000-0000-000000000002', '2020-02-01', '2020-05-01', 1, N'demo');
insert into ex_orderdetail (autoid, id, guids, cinvcode, fInvoiceQty) values (17021, 1702, N'e1000000-0000-0000-0000-000000000002', N'INV02', 3);
)sql",
    SampleDelete("ex_quotation", "id", "ddate", "ex_quotation") +
        SampleDelete("ex_order", "id", "ddate", "ex_order", {{"ex_orderdetail", "id"}})};

}  // namespace
}  // namespace scm::cli
