#include "support/fault_injector.h"

#include <algorithm>
#include <set>

#include "core/run_context.h"
#include "platform/error.h"

namespace scm::test {

void FaultInjector::BeforeStatement(std::string_view tsql) {
  ++count_;
  if (record_) {
    statements_.emplace_back(tsql);
    steps_.push_back(core::Ctx().gCurProc);
  }
  if (count_ == failAt_) {
    failed_ = std::string(tsql);
    throw Error(errnum::kDatabase, "SQLite",
                std::string(kMessage) + " at statement " + std::to_string(count_) + ": " + failed_);
  }
}

std::vector<long> FaultPoints(long count, const std::vector<long>& boundaries, long budget) {
  std::set<long> points;
  if (count <= budget) {
    for (long i = 1; i <= count; ++i) points.insert(i);
  } else {
    long k = (count + budget - 1) / budget;
    for (long i = 1; i <= count; i += k) points.insert(i);
    points.insert(count);
    for (long b : boundaries) {
      if (b >= 1 && b <= count) points.insert(b);
      if (b - 1 >= 1 && b - 1 <= count) points.insert(b - 1);  // the last of the range before
    }
  }
  return {points.begin(), points.end()};
}

}  // namespace scm::test
