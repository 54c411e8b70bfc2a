#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace scm::cli {

// The documents kept in tempjz, counted per key (keys compared without
// regard to case), written as a table or as JSON.
void PrintKept(db::Connection& connection, std::ostream& out, bool json);

// Splits a T-SQL script into batches at lines holding only GO.
std::vector<std::string> SplitBatches(const std::string& script);

// The error log as the host shows it: CR LF line ends become plain ones.
std::string PlainLines(const std::string& text);

}  // namespace scm::cli
