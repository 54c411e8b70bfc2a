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

// Generated import orders and credits: one order in four not closed, one
// credit in three open.
const SampleGenerator kImportGenerator{"import", 70, [](SampleGeneration& g) {
  long n = g.Instances(40, 1);
  g.Series(n, R"sql(insert into im_order (id, ccode, ddate, ccloser, dclosedate)
    select 50000000+k, 'JK' || k, {d81}, case when {r82:4}=0 then null else 'demo' end,
      case when {r82:4}=0 then null else {d81+50} end from n where k%2=0)sql");
  g.Series(n, R"sql(insert into im_orderdetail (autoid, id, guids, cinvcode)
    select (50000000+k)*10+1, 50000000+k, printf('d1000000-0000-0000-0000-%012d', k), printf('INV%04d', 1+{r83:50})
    from n where k%2=0)sql");
  g.Series(n, R"sql(insert into im_credit (id, ccode, ddate, ccloser, fexsettleupmoney, fcreditmoney)
    select 50000000+k, 'JH' || k, {d81}, case when {r84:3}=0 then null else 'demo' end,
      (case when {r84:3}=0 then 0 else 100 end)*{unit:im_credit.fexsettleupmoney}, 100*{unit:im_credit.fcreditmoney}
    from n where k%2=1)sql");
}};

}  // namespace
}  // namespace scm::cli
