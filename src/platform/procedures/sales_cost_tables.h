#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/procedures.h"
#include "platform/variant.h"

namespace scm::procedures {

// What the sales cost procedures share: the work list they read and the
// dates they are given, checked before anything is built from them.
struct SalesCostInput {
  std::string list;       // the work list as an SQLite name ("tempdb"."disptmpcost")
  std::string startDate;  // "YYYY-MM-DD", or empty for no lower limit
  std::string endDate;    // "YYYY-MM-DD"
};

// Reads and checks @tmpDispatchTable, @dStartDate, @dEndDate and @strWhere.
// A table name is taken only as [database.][schema.]name of plain name
// characters; dates only as dates; a filter text is refused, since it would
// be SQL from outside.
SalesCostInput ReadSalesCostInput(const db::ProcedureCall& call);

// The date condition on `column` for the input's period, with the dates as
// bound values ?1 (end) and ?2 (start).
std::string PeriodCondition(const SalesCostInput& input, std::string_view column);
// The values to bind for PeriodCondition.
std::vector<Variant> PeriodValues(const SalesCostInput& input);

}  // namespace scm::procedures
