#pragma once

namespace scm::core {

// The pre-unload check behind the archive hook Check: recomputes the module
// switches, runs the month-end test, then the checks of the stock,
// inventory-accounting and "HY" classes in use. Warnings do not fail it.
bool CheckBeforeClean();

// Whether the run's period is closed (GL_mend) in every module that is in use
// and started by the cut-off; each module that is not logs one entry and
// sends one error message.
bool CheckMonthEnd();

}  // namespace scm::core
