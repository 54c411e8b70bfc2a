#pragma once

#include <string>

namespace scm::core {

// The preparation driver behind BeforeExport: inside one transaction on the
// shared connection it runs the payables and manufacturing preparation
// objects and the entry method of every module class in use, in a fixed
// order, reports progress after each step and commits. The order is the
// contract: link statements see only what earlier steps wrote to tempjz.
bool PrepareCleanData();

// The progress document announced once per run (maximum 13).
std::string ProgressDocument();

}  // namespace scm::core
