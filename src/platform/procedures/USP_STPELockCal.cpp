// USP_STPELockCal: the recalculation of the stock reservation locks that the
// after-delete rebuild runs before it deletes the closed locks of vanished
// demands. The locks of this database carry their own locked and unlocked
// quantities, which the rebuild's closed-lock test reads directly, so there
// is nothing to recalculate: the procedure accepts its condition and leaves
// every lock as it is.

#include "platform/db/procedures.h"

namespace scm::db {
namespace {

void UspSTPELockCal(ProcedureCall&) {}

const ProcedureRegistrar kUspSTPELockCal{{"USP_STPELockCal", {"@cWhere"}, &UspSTPELockCal}};

}  // namespace
}  // namespace scm::db
