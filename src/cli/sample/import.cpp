// Import in the sample: an order not yet closed and an open credit stay, an
// order closed in the year and a credit settled in full go.
#include "cli/sample.h"

namespace scm::cli {
namespace {

const SampleContributor kImport{
    "import", 70,
    R"sql(
insert into im_order (id, ccode, ddate, ccloser, dclosedate) values (1801, N'JK1801', '2020-10-01', null, null);
insert into im_orderdetail (autoid, id, guids, cinvcode) values (18011, 1801, N'd1000000-0000-0000-0000-000000000001', N'INV01');
insert into im_order (id, ccode, ddate, ccloser, dclosedate) values (1802, N'JK1802', '2020-03-01', N'demo', '2020-05-01');
insert into im_orderdetail (autoid, id, guids, cinvcode) values (18021, 1802, N'd1000000-0000-0000-0000-000000000002', N'INV01');
insert into im_credit (id, ccode, ddate, ccloser, fexsettleupmoney, fcreditmoney) values (1901, N'JH1901', '2020-10-05', null, 0, 100);
insert into im_credit (id, ccode, ddate, ccloser, fexsettleupmoney, fcreditmoney) values (1902, N'JH1902', '2020-03-05', N'demo', 100, 100);
)sql",
    SampleDelete("im_order", "id", "ddate", "im_order", {{"im_orderdetail", "id"}}) +
        SampleDelete("im_credit", "id", "ddate", "im_credit")};

}  // namespace
}  // namespace scm::cli
