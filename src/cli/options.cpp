/*
 * Turns a command's arguments into a name-to-value map in one pass, raising UsageError at the
 * first argument that doesn't fit. Flags are looked up before value options, so a name in both
 * lists takes no value.
 */
#include <algorithm>

#include "cli/commands.h"

namespace scm::cli {

std::map<std::string, std::string> ParseOptions(const std::vector<std::string>& args,
                                                const std::vector<std::string>& known,
                                                const std::vector<std::string>& flags) {
  std::map<std::string, std::string> options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) throw UsageError("unexpected argument '" + a + "'");
    std::string name(a.begin() + 2, a.end());
    if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
      // A repeated flag is harmless, unlike a repeated value option, which is refused below.
      options.insert_or_assign(name, std::string(1, '1'));
      continue;
    }
    if (std::find(known.begin(), known.end(), name) == known.end()) throw UsageError("unknown option '" + a + "'");
    if (i + 1 >= args.size()) throw UsageError("option '" + a + "' needs a value");
    if (options.count(name)) throw UsageError("option '" + a + "' given twice");
    options[name] = args[++i];
  }
  return options;
}

}  // namespace scm::cli
