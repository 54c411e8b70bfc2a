#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/probe.h"

namespace scm::test {

// Fails the Nth T-SQL statement sent through the embedded database layer
// (every connection of the process), counted from when it was installed or
// last reset, as a failing statement would: the statement does not run and
// the layer raises a database error. It also counts and records the
// statements, and calls `onCommit` (`onRollback`) after each commit
// (rollback) with the count so far.
class FaultInjector : public db::Probe {
 public:
  static constexpr const char* kMessage = "injected fault";

  void Reset(long failAt = 0) {
    count_ = 0;
    failAt_ = failAt;
    failed_.clear();
    statements_.clear();
    steps_.clear();
  }
  void Record(bool on) { record_ = on; }

  void BeforeStatement(std::string_view tsql) override;
  void Committed() override {
    if (onCommit) onCommit(count_);
  }
  void RolledBack() override {
    if (onRollback) onRollback(count_);
  }

  long Count() const { return count_; }
  // The text of the statement that was made to fail ("" when none was).
  const std::string& Failed() const { return failed_; }
  const std::vector<std::string>& Statements() const { return statements_; }
  // The step (the core's current procedure) each recorded statement ran in.
  const std::vector<std::string>& Steps() const { return steps_; }

  std::function<void(long)> onCommit;
  std::function<void(long)> onRollback;

 private:
  long count_ = 0;
  long failAt_ = 0;
  bool record_ = false;
  std::string failed_;
  std::vector<std::string> statements_;
  std::vector<std::string> steps_;
};

// The statement numbers a fault run visits among 1..count: all of them when
// there are at most `budget`, otherwise every k-th plus the first and last of
// each range in `boundaries` (statement numbers where a step begins).
std::vector<long> FaultPoints(long count, const std::vector<long>& boundaries, long budget);

}  // namespace scm::test
