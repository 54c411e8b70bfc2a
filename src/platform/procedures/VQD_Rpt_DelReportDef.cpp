// VQD_Rpt_DelReportDef(@cGuid, @cSubId, @iMode, @cSystemId): removes a report
// definition of the voucher designer. The embedded database keeps no report
// definitions, so the call only accepts its arguments; only an operation
// that no run reaches calls it.
#include "platform/db/procedures.h"

namespace scm::db {
namespace {

const ProcedureRegistrar kRegistrar{
    {"VQD_Rpt_DelReportDef", {"@cGuid", "@cSubId", "@iMode", "@cSystemId"}, [](ProcedureCall&) {}}};

}  // namespace
}  // namespace scm::db
