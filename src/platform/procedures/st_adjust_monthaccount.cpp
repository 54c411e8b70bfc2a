// st_adjust_monthaccount: the department adjustment of the stock month
// accounts, run before they are trimmed when the accounts hold departments
// that the define set no longer selects. The month accounts here are kept
// per department as they were booked; the adjustment leaves them so, since
// folding departments would lose detail that nothing can rebuild.

#include "platform/db/procedures.h"

namespace scm::db {
namespace {

void StAdjustMonthAccount(ProcedureCall&) {}

const ProcedureRegistrar kStAdjustMonthAccount{{"st_adjust_monthaccount", {"@bDefine"}, &StAdjustMonthAccount}};

}  // namespace
}  // namespace scm::db
