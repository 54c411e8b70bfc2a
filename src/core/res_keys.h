#pragma once

#include <cstdio>
#include <string>

namespace scm::core {

// The key of one of the library's own texts: "Vorn.CL.VornScmCleanPreData."
// followed by the number in five digits.
inline std::string CoreKey(int number) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05d", number);
  return std::string("Vorn.CL.VornScmCleanPreData.") + digits;
}

// The text of one of the library's own keys in the current language.
std::string CoreText(int number);

}  // namespace scm::core
