#pragma once

#include <string>
#include <string_view>

// Small text routines the platform and the core share. Case folding is
// ASCII only: names, keys and codes of the system are ASCII, and Chinese
// text has no case.
namespace scm::text {

// The text in lower case.
std::string Lower(std::string_view s);
// Equal without regard to case.
bool EqualsNoCase(std::string_view a, std::string_view b);
// Without the blanks and tabs around it.
std::string_view Trim(std::string_view s);
// Parameter names compare without regard to case and to a leading "@".
bool SameParameterName(std::string_view a, std::string_view b);
// For splicing into a quoted SQL literal: every quote doubled.
std::string DoubleQuotes(std::string_view s);

}  // namespace scm::text
