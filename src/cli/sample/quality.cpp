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

}  // namespace
}  // namespace scm::cli
