// VQD_BuildVoucherDefinition(@cCurDBName, @cTgtDBName, @cReportCode): builds a
// voucher report's definition in the history database. The embedded
// database keeps no voucher definitions of its own, so the call only accepts
// its arguments; only an operation that no run reaches calls it.
#include "platform/db/procedures.h"

namespace scm::db {
namespace {

const ProcedureRegistrar kRegistrar{
    {"VQD_BuildVoucherDefinition", {"@cCurDBName", "@cTgtDBName", "@cReportCode"}, [](ProcedureCall&) {}}};

}  // namespace
}  // namespace scm::db
