// Quality in the sample: a product inspection request with a line not yet
// inspected stays, one inspected in full goes.
#include "cli/sample.h"

namespace scm::cli {
namespace {

const SampleContributor kQuality{
    "quality", 100,
    R"sql(
insert into qminspectvoucher (id, cinspectcode, cvouchtype, ddate) values (2201, N'BJ2201', N'qm02', '2020-11-01');
insert into qminspectvouchers (autoid, id, cbyproduct, bflag) values (22011, 2201, 0, 0);
insert into qminspectvoucher (id, cinspectcode, cvouchtype, ddate) values (2202, N'BJ2202', N'qm02', '2020-03-01');
insert into qminspectvouchers (autoid, id, cbyproduct, bflag) values (22021, 2202, 0, 1);
)sql",
    SampleDelete("qminspectvoucher", "id", "ddate", "qminspectvoucher", {{"qminspectvouchers", "id"}})};

// Generated product inspection requests: one in four not yet inspected.
const SampleGenerator kQualityGenerator{"quality", 100, [](SampleGeneration& g) {
  long n = g.Instances(30, 1);
  g.Series(n, R"sql(insert into qminspectvoucher (id, cinspectcode, cvouchtype, ddate) select 80000000+k, 'BJ' || k, 'qm02', {d111} from n)sql");
  g.Series(n, R"sql(insert into qminspectvouchers (autoid, id, cbyproduct, bflag)
    select (80000000+k)*10+1, 80000000+k, 0, case when {r112:4}=0 then 0 else 1 end from n)sql");
}};

}  // namespace
}  // namespace scm::cli
