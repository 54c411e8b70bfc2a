// Service in the sample: a request still being handled and its open service
// bill stay, a closed request and its finished bill go.
#include "cli/sample.h"

namespace scm::cli {
namespace {

const SampleContributor kService{
    "service", 40,
    R"sql(
insert into SR_ServiceRequest (oid, cCode, serreqstateid, dCreateddate) values (N'5e000000-0000-0000-0000-000000000001', N'FW0001', N'2', '2020-11-01');
insert into SR_ServiceRequest (oid, cCode, serreqstateid, dCreateddate) values (N'5e000000-0000-0000-0000-000000000002', N'FW0002', N'1', '2020-04-01');
insert into SR_ServiceBill (oid, cCode, serstateid, serRequestid, dCreateddate) values (N'5b000000-0000-0000-0000-000000000001', N'FD0001', N'1', N'5e000000-0000-0000-0000-000000000001', '2020-11-02');
insert into SR_ServiceBill (oid, cCode, serstateid, serRequestid, dCreateddate) values (N'5b000000-0000-0000-0000-000000000002', N'FD0002', N'2', N'5e000000-0000-0000-0000-000000000002', '2020-04-02');
)sql",
    SampleDelete("SR_ServiceRequest", "oid", "dCreateddate", "SR_ServiceRequest", {}, "cguid") +
        SampleDelete("SR_ServiceBill", "oid", "dCreateddate", "SR_ServiceBill", {}, "cguid")};

}  // namespace
}  // namespace scm::cli
