// Shared pieces of the command-line host: the tempjz summary counted in the
// database, hook error reports, the --json outcome, and the checks of the
// database, cut-off and year options. Read host.h first; a fault in the
// options is a usage error that never repeats the --connect text.

#include "cli/host.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "cli/commands.h"
#include "platform/db/host_connection.h"
#include "platform/db/odbc/odbc_connection_string.h"
#include "platform/db/recordset.h"
#include "platform/error.h"

namespace scm::cli {
namespace {

// Length of the UTF-8 sequence at `i`, or 0 when the bytes there are none.
size_t Utf8Length(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xF0 && c < 0xF5 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  return n;
}

// A JSON string: quotes, backslashes and control characters escaped, and a
// byte that is not UTF-8 (a file name can hold any) written as U+FFFD, so
// that any reader takes the text.
std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = Utf8Length(s, i);
    if (n == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(s, i, n);
      i += n;
      continue;
    }
    ++i;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string Value(const std::map<std::string, std::string>& options, const std::string& key) {
  auto it = options.find(key);
  return it == options.end() ? std::string() : it->second;
}

}  // namespace

// The count per key is made in the database, so that the listing costs the
// same for ten rows as for millions. A document is named by the first of
// cid, cguid and ccode it has, compared as the database compares them (a
// row with none of them names one document of its key); the documents of
// each kind are counted apart, so that the rows are read in the order of
// the key's index and no sort of the whole table is needed.
constexpr const char* kKeptPerKey = R"sql(select min(cmainname) as cmainname, count(*) as nrows,
  count(distinct cid)
  + count(distinct case when cid is null then convert(nvarchar(36), cguid) end)
  + count(distinct case when cid is null and cguid is null then ccode end)
  + max(case when cid is null and cguid is null and ccode is null then 1 else 0 end) as ndocs
from tempjz
group by cmainname)sql";

KeptSummary ReadKept(db::Connection& connection) {
  db::Recordset rs;
  auto shared = std::shared_ptr<db::Connection>(std::shared_ptr<db::Connection>{}, &connection);
  rs.Open(kKeptPerKey, shared, db::CursorType::ForwardOnly, db::LockType::ReadOnly);
  // key (lower case) -> the key as written, for the listing's order
  std::map<std::string, KeptSummary::Key> kept;
  KeptSummary summary;
  for (; !rs.Eof(); rs.MoveNext()) {
    KeptSummary::Key key{NullToStr(rs.Field("cmainname")), static_cast<size_t>(rs.Field("nrows").AsInteger()),
                         static_cast<size_t>(rs.Field("ndocs").AsInteger())};
    std::string lower = key.key;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    summary.rows += key.rows;
    summary.documents += key.documents;
    KeptSummary::Key& entry = kept[lower];
    if (entry.key.empty()) entry.key = key.key;
    entry.rows += key.rows;
    entry.documents += key.documents;
  }
  for (auto& [lower, entry] : kept) summary.keys.push_back(entry);
  return summary;
}

void PrintKeptTable(const KeptSummary& kept, std::ostream& out) {
  size_t width = 3;
  for (const auto& k : kept.keys) width = std::max(width, k.key.size());
  out << "key" << std::string(width - 3 + 2, ' ') << "documents kept\n";
  for (const auto& k : kept.keys) out << k.key << std::string(width - k.key.size() + 2, ' ') << k.documents << "\n";
  if (kept.keys.empty()) out << "(tempjz names no document)\n";
}

ErrorReport HookError(const std::string& hook, const std::string& log) {
  ErrorReport report{errnum::kModuleError, hook, PlainLines(log), "", ""};
  // An entry: function, its step, the last statement, the reason, each
  // after its heading; the statement may run over several lines.
  static const std::string kFunction = "失败所在函数:", kStep = "该函数功能:",
                           kStatement = "最后执行的SQL语句:", kReason = "失败原因:";
  size_t f = log.rfind(kFunction);
  if (f == std::string::npos) return report;
  size_t st = log.find(kStep, f), sql = log.find(kStatement, f), why = log.find(kReason, f);
  if (st == std::string::npos || sql == std::string::npos || why == std::string::npos || !(st < sql && sql < why)) {
    return report;
  }
  auto between = [&](size_t from, size_t to) {
    std::string text = PlainLines(log.substr(from, to - from));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  };
  std::string function = between(f + kFunction.size(), st);
  std::string step = between(st + kStep.size(), sql);
  report.step = step.empty() ? function : function + ": " + step;
  report.statement = between(sql + kStatement.size(), why);
  report.description = between(why + kReason.size(), log.size());
  return report;
}

void PrintJsonOutcome(std::ostream& out, const Outcome& outcome) {
  static const char* const kOutcomes[] = {"done", "failed", "usage", "refused"};
  out << "{\"command\": " << JsonString(outcome.command) << ", \"parameters\": {";
  bool first = true;
  std::set<std::string> shown;
  const std::vector<std::string>& args = outcome.args;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].rfind("--", 0) != 0) continue;
    size_t eq = args[i].find('=');
    std::string name = args[i].substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    std::string value;
    bool flag = false;
    if (eq != std::string::npos) {
      value = args[i].substr(eq + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      value = args[++i];
    } else {
      flag = true;
    }
    // The ODBC string can carry a password: it is never shown. An option
    // given twice (refused) shows its first value.
    if (name == "connect" || !shown.insert(name).second) continue;
    out << (first ? "" : ", ") << JsonString(name) << ": " << (flag ? std::string("true") : JsonString(value));
    first = false;
  }
  out << "}, \"outcome\": "
      << JsonString(outcome.exitCode >= 0 && outcome.exitCode <= 3 ? kOutcomes[outcome.exitCode] : "failed")
      << ", \"exit\": " << outcome.exitCode;
  if (outcome.kept) {
    out << ", \"kept\": {\"rows\": " << outcome.kept->rows << ", \"documents\": " << outcome.kept->documents
        << ", \"keys\": [";
    first = true;
    for (const auto& k : outcome.kept->keys) {
      out << (first ? "" : ", ") << "{\"key\": " << JsonString(k.key) << ", \"rows\": " << k.rows
          << ", \"documents\": " << k.documents << "}";
      first = false;
    }
    out << "]}";
  }
  if (outcome.error) {
    const ErrorReport& e = *outcome.error;
    out << ", \"error\": {\"number\": " << e.number << ", \"source\": " << JsonString(e.source)
        << ", \"description\": " << JsonString(e.description) << ", \"step\": " << JsonString(e.step)
        << ", \"statement\": " << JsonString(e.statement) << "}";
  }
  out << "}\n";
}

namespace {

// A database file the command line names must be one: a directory or an
// empty file never reaches the database layer, which would create or
// misname it.
void CheckDatabaseFile(const std::map<std::string, std::string>& o, const char* option, const char* what) {
  auto it = o.find(option);
  if (it == o.end()) return;
  const std::string& path = it->second;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    throw UsageError(std::string("--") + option + " '" + path + "' is a directory: give the " + what + " file");
  }
  if (!std::filesystem::exists(path, ec)) {
    throw UsageError(std::string("the ") + what + " '" + path +
                     "' does not exist (scmunload init-db or scmunload sample creates one)");
  }
  if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0) {
    throw UsageError(std::string("the ") + what + " '" + path + "' is an empty file, not a database");
  }
}

}  // namespace

std::string HostConnection(const std::map<std::string, std::string>& options) {
  CheckDatabaseFile(options, "db", "company database");
  CheckDatabaseFile(options, "system", "system database");
  try {
    return db::HostConnectionString(Value(options, "db"), Value(options, "system"), Value(options, "connect"));
  } catch (const Error& e) {
    throw UsageError(e.Description());
  }
}

std::string DatabaseStem(const std::map<std::string, std::string>& options) {
  if (options.count("connect")) {
    auto database = db::odbc::OdbcConnectionString::Parse(Value(options, "connect")).Get("database");
    return database ? std::filesystem::path(*database).stem().string() : std::string();
  }
  return std::filesystem::path(Value(options, "db")).stem().string();
}

void RejectConnect(const std::vector<std::string>& args, const std::string& command) {
  if (std::find(args.begin(), args.end(), "--connect") != args.end()) {
    throw UsageError("--connect does not apply to " + command + ", which writes embedded database files: give --db FILE");
  }
}

namespace {

[[noreturn]] void BadDate(const std::string& option, const std::string& text, const std::string& why) {
  throw UsageError(option + " '" + text + "' " + why);
}

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

void CheckCutoff(const std::string& text, const std::string& option) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !AllDigits(text.substr(0, 4)) ||
      !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 2))) {
    BadDate(option, text, "is not a date of the form YYYY-MM-DD");
  }
  int year = std::stoi(text.substr(0, 4)), month = std::stoi(text.substr(5, 2)), day = std::stoi(text.substr(8, 2));
  if (year < 1753) BadDate(option, text, "is before 1753, the first year a date can hold");
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month < 1 || month > 12) BadDate(option, text, "has no month " + std::to_string(month));
  int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day < 1 || day > days) BadDate(option, text, "is not a day of that month (it has " + std::to_string(days) + ")");
}

void CheckYear(const std::string& text, const std::string& option) {
  if (text.size() != 4 || !AllDigits(text) || std::stoi(text) < 1753) {
    throw UsageError(option + " '" + text + "' is not a four-digit year (1753 to 9999)");
  }
}

std::string PlainLines(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before LF is skipped; a lone CR is kept.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace scm::cli
