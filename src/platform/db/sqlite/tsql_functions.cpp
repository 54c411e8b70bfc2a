#include "platform/db/sqlite/tsql_functions.h"

#include "platform/db/sqlite/ci_as.h"
#include "platform/db/tsql/convert.h"

// In the extension module (tsql_extension.cpp) the engine's routines are
// reached through the table that the loading engine hands over.
#ifdef SCM_TSQL_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#endif

#include <charconv>
#include <cstdint>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

namespace scm::db::sqlite {
namespace {

std::string_view TextOf(sqlite3_value* v) {
  const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return t ? std::string_view(t, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

void ResultText(sqlite3_context* ctx, std::string_view text) {
  sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool AnyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  }
  return false;
}

// Byte offsets of UTF-8 characters: the offset of character `n` (0-based).
size_t CharOffset(std::string_view s, int64_t n) {
  size_t i = 0;
  for (int64_t c = 0; c < n && i < s.size(); ++c) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

int64_t CharCount(std::string_view s) {
  int64_t n = 0;
  for (char c : s) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// A text that reads as a whole number or decimal, as the server converts
// it for arithmetic.
bool ParseNumber(std::string_view text, sqlite3_int64& i, double& d, bool& isInt) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  std::string_view digits = text;
  if (digits.front() == '+') digits.remove_prefix(1);
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), i);
  if (ec == std::errc() && p == digits.data() + digits.size()) {
    isInt = true;
    return true;
  }
  std::string copy(text);
  char* end = nullptr;
  d = std::strtod(copy.c_str(), &end);
  if (end && *end == '\0' && std::isfinite(d)) {
    isInt = false;
    return true;
  }
  return false;
}

// The server's "+": texts concatenate; otherwise a text operand converts to
// a number (failing as the server fails when it is not one) and they add.
void Add(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) {
    sqlite3_result_null(ctx);
    return;
  }
  int ta = sqlite3_value_type(argv[0]);
  int tb = sqlite3_value_type(argv[1]);
  if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) {
    std::string s(TextOf(argv[0]));
    s += TextOf(argv[1]);
    ResultText(ctx, s);
    return;
  }
  sqlite3_int64 ints[2] = {0, 0};
  double reals[2] = {0, 0};
  bool isInt[2] = {true, true};
  for (int k = 0; k < 2; ++k) {
    sqlite3_value* v = argv[k];
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER:
        ints[k] = sqlite3_value_int64(v);
        break;
      case SQLITE_FLOAT:
        reals[k] = sqlite3_value_double(v);
        isInt[k] = false;
        break;
      case SQLITE_TEXT:
        if (!ParseNumber(TextOf(v), ints[k], reals[k], isInt[k])) {
          std::string msg = "Conversion failed when converting the value '" + std::string(TextOf(v)) +
                            "' to a number for '+'";
          sqlite3_result_error(ctx, msg.c_str(), -1);
          return;
        }
        break;
      default:
        sqlite3_result_error(ctx, "'+' cannot add binary values", -1);
        return;
    }
  }
  if (isInt[0] && isInt[1]) {
    sqlite3_int64 r;
    if (!__builtin_add_overflow(ints[0], ints[1], &r)) {
      sqlite3_result_int64(ctx, r);
      return;
    }
  }
  double a = isInt[0] ? static_cast<double>(ints[0]) : reals[0];
  double b = isInt[1] ? static_cast<double>(ints[1]) : reals[1];
  sqlite3_result_double(ctx, a + b);
}

bool LengthArg(sqlite3_context* ctx, sqlite3_value* v, int64_t& n, const char* fn) {
  n = sqlite3_value_int64(v);
  if (n < 0) {
    std::string msg = std::string("Invalid length parameter passed to the ") + fn + " function";
    sqlite3_result_error(ctx, msg.c_str(), -1);
    return false;
  }
  return true;
}

// left(x, n): the first n characters.
void Left(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  int64_t n;
  if (!LengthArg(ctx, argv[1], n, "left")) return;
  std::string_view s = TextOf(argv[0]);
  ResultText(ctx, s.substr(0, CharOffset(s, n)));
}

// right(x, n): the last n characters.
void Right(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  int64_t n;
  if (!LengthArg(ctx, argv[1], n, "right")) return;
  std::string_view s = TextOf(argv[0]);
  int64_t count = CharCount(s);
  ResultText(ctx, s.substr(CharOffset(s, count > n ? count - n : 0)));
}

// substring(x, start, length): characters start .. start+length-1 of those
// that exist, counting from 1; a start before 1 shortens the result.
void Substring(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  int64_t start = sqlite3_value_int64(argv[1]);
  int64_t length;
  if (!LengthArg(ctx, argv[2], length, "substring")) return;
  int64_t last = start + length;  // one past the last character, 1-based
  if (start < 1) start = 1;
  std::string_view s = TextOf(argv[0]);
  if (last <= start) return ResultText(ctx, "");
  size_t b = CharOffset(s, start - 1);
  size_t e = CharOffset(s, last - 1);
  ResultText(ctx, s.substr(b, e - b));
}

// len(x): characters without the trailing blanks.
void Len(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  std::string_view s = TextOf(argv[0]);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  sqlite3_result_int64(ctx, CharCount(s));
}

// charindex(find, within[, start]): the 1-based position of `find` in
// `within`, characters compared as the CI_AS collation compares them; 0
// when absent or when `find` is empty.
void CharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  std::string_view find = TextOf(argv[0]);
  std::string_view within = TextOf(argv[1]);
  int64_t start = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
  if (start < 1) start = 1;
  if (find.empty()) return sqlite3_result_int64(ctx, 0);
  // Folding can change a character's length in bytes (U+212A, the Kelvin
  // sign, is k), so the candidates are as long as `find` in characters.
  int64_t findChars = CharCount(find);
  int64_t position = start;
  for (size_t i = CharOffset(within, start - 1); i < within.size(); ++position) {
    std::string_view rest = within.substr(i);
    std::string_view candidate = rest.substr(0, CharOffset(rest, findChars));
    if (CharCount(candidate) < findChars) break;
    if (EqualFolded(candidate, find)) return sqlite3_result_int64(ctx, position);
    i += CharOffset(rest, 1);
  }
  sqlite3_result_int64(ctx, 0);
}

// getdate(): now, local time, as the stored date texts are written.
void GetDate(sqlite3_context* ctx, int, sqlite3_value**) {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  // In the stored form of a datetime, so that it compares with the others
  // as its instant does.
  tsql::DateTimeValue v{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
  ResultText(ctx, tsql::DateTimeStorageText(v, tsql::TypeKind::DateTime));
}

// convert(bit, x): 1 for any value other than 0.
void Bit(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, sqlite3_value_double(argv[0]) != 0.0 ? 1 : 0);
}

// A stored date text ('YYYY-MM-DD' or 'YYYY-MM-DD HH:MM:SS[.mmm]') split up;
// false when the text is no such date.
struct DateParts {
  std::string date, time, millis;
};
bool SplitDate(std::string_view s, DateParts& p) {
  auto digits = [&](size_t at, size_t n) {
    if (at + n > s.size()) return false;
    for (size_t k = at; k < at + n; ++k) {
      if (s[k] < '0' || s[k] > '9') return false;
    }
    return true;
  };
  if (!(digits(0, 4) && s.size() >= 10 && s[4] == '-' && digits(5, 2) && s[7] == '-' && digits(8, 2))) return false;
  p.date = std::string(s.substr(0, 10));
  p.time = "00:00:00";
  p.millis = "000";
  if (s.size() == 10) return true;
  if (!((s[10] == ' ' || s[10] == 'T') && digits(11, 2) && s[13] == ':' && digits(14, 2))) return false;
  p.time = std::string(s.substr(11, 5)) + ":00";
  if (s.size() >= 19 && s[16] == ':' && digits(17, 2)) p.time = std::string(s.substr(11, 8));
  if (s.size() > 20 && s[19] == '.') {
    std::string ms(s.substr(20, 3));
    while (ms.size() < 3) ms += '0';
    p.millis = ms;
  }
  return true;
}

// convert(nvarchar(n), x[, style]): the text of x cut to n characters; with
// a date style, the date written in that style.
void Text(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  int64_t length = sqlite3_value_int64(argv[1]);
  int style = sqlite3_value_int(argv[2]);
  std::string s(TextOf(argv[0]));
  DateParts p;
  if (style >= 0 && sqlite3_value_type(argv[0]) == SQLITE_TEXT && SplitDate(s, p)) {
    std::string y = p.date.substr(0, 4), m = p.date.substr(5, 2), d = p.date.substr(8, 2);
    switch (style) {
      case 20: case 120: s = p.date + " " + p.time; break;
      case 21: case 121: s = p.date + " " + p.time + "." + p.millis; break;
      case 23: s = p.date; break;
      case 102: s = y + "." + m + "." + d; break;
      case 111: s = y + "/" + m + "/" + d; break;
      case 112: s = y + m + d; break;
      case 126: s = p.date + "T" + p.time + "." + p.millis; break;
      default: {
        std::string msg = "convert style " + std::to_string(style) + " is not supported for dates";
        return sqlite3_result_error(ctx, msg.c_str(), -1);
      }
    }
  }
  if (length >= 0) s.resize(CharOffset(s, length));
  ResultText(ctx, s);
}

// tsql_text_fit(x, n[, type]): a text stored into a column of n characters
// as the server stores it. Blanks beyond n go silently; anything else fails
// the statement: "String or binary data would be truncated.", or with a
// type name, the overflow of a number's digits that do not fit that text
// ("Arithmetic overflow error converting numeric to data type nvarchar.").
void TextFit(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  int64_t length = sqlite3_value_int64(argv[1]);
  std::string_view s = TextOf(argv[0]);
  size_t cut = CharOffset(s, length);
  if (cut < s.size()) {
    bool blanks = s.find_first_not_of(' ', cut) == std::string_view::npos;
    if (!blanks || argc > 2) {
      std::string msg = argc > 2 ? "Arithmetic overflow error converting numeric to data type " +
                                       std::string(TextOf(argv[2])) + "."
                                 : "String or binary data would be truncated.";
      return sqlite3_result_error(ctx, msg.c_str(), -1);
    }
    s = s.substr(0, cut);
  }
  ResultText(ctx, s);
}

// tsql_int_range(x, type): an integer result within its type's range, or
// the server's overflow error. A REAL beyond the range is what SQLite makes
// of a 64-bit integer that overflowed; any other value passes as it is.
void IntRange(sqlite3_context* ctx, int, sqlite3_value** argv) {
  int type = sqlite3_value_type(argv[0]);
  std::string_view name = TextOf(argv[1]);
  bool inRange = true;
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
    sqlite3_int64 low = name == "tinyint"    ? 0
                        : name == "smallint" ? -32768
                        : name == "int"      ? -2147483648LL
                                             : INT64_MIN;
    sqlite3_int64 high = name == "tinyint"    ? 255
                         : name == "smallint" ? 32767
                         : name == "int"      ? 2147483647LL
                                              : INT64_MAX;
    if (type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_value_int64(argv[0]);
      inRange = v >= low && v <= high;
    } else {
      // 2^63 as a double is the first value beyond bigint.
      double d = sqlite3_value_double(argv[0]);
      inRange = d >= static_cast<double>(low) && d < (name == "bigint" ? 9223372036854775808.0 : high + 1.0);
    }
  }
  if (!inRange) {
    std::string msg = "Arithmetic overflow error converting expression to data type " + std::string(name) + ".";
    return sqlite3_result_error(ctx, msg.c_str(), -1);
  }
  sqlite3_result_value(ctx, argv[0]);
}

// convert(datetime, x): a date text in the stored form (midnight as the
// date alone).
void DateTime(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, argv[0]);
  // By the server's rules ('2024-12-31', '20241231', '2024-12-31 00:00:00'
  // are one instant), written as the file holds a datetime.
  tsql::Converted<tsql::DateTimeValue> v = tsql::TextToDateTime(TextOf(argv[0]), tsql::TypeKind::DateTime, true);
  if (!v.Ok()) return sqlite3_result_error(ctx, v.error.c_str(), -1);
  ResultText(ctx, tsql::DateTimeStorageText(*v.value, tsql::TypeKind::DateTime));
}

// convert(date, x): the date alone.
void Date(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, argv[0]);
  DateParts p;
  std::string_view s = TextOf(argv[0]);
  if (!SplitDate(s, p)) {
    std::string msg = "Conversion failed when converting '" + std::string(s) + "' to a date";
    return sqlite3_result_error(ctx, msg.c_str(), -1);
  }
  ResultText(ctx, p.date);
}

// tsql_to_int(x, type, unicode): a value converted to tinyint, smallint,
// int or bigint as the server converts it. A text goes by the server's rules
// (blanks and a sign allowed, '' is 0) and one that is no number fails the
// statement with the server's message, never reads as 0; a number is cut
// toward zero. `unicode` names the text's type in the message.
void ToInt(sqlite3_context* ctx, int, sqlite3_value** argv) {
  using tsql::TypeKind;
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
      return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
      return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    case SQLITE_FLOAT:
      return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::trunc(sqlite3_value_double(argv[0]))));
    default:
      break;
  }
  std::string_view type = TextOf(argv[1]);
  TypeKind target = type == "tinyint"    ? TypeKind::TinyInt
                    : type == "smallint" ? TypeKind::SmallInt
                    : type == "int"      ? TypeKind::Int
                                         : TypeKind::BigInt;
  tsql::Converted<int64_t> v = tsql::TextToInteger(TextOf(argv[0]), target, sqlite3_value_int(argv[2]) != 0);
  if (!v.Ok()) return sqlite3_result_error(ctx, v.error.c_str(), -1);
  sqlite3_result_int64(ctx, *v.value);
}

// tsql_to_float(x, unicode): a value converted to float; a text that is no
// number fails with the server's message.
void ToFloat(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
      return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    default:
      break;
  }
  tsql::Converted<double> v = tsql::TextToFloat(TextOf(argv[0]), sqlite3_value_int(argv[1]) != 0);
  if (!v.Ok()) return sqlite3_result_error(ctx, v.error.c_str(), -1);
  sqlite3_result_double(ctx, *v.value);
}

// tsql_guid(x): a text converted to uniqueidentifier: one that is no
// identifier fails with the server's message. The value keeps its letters
// as they were written (its comparisons ignore case); braces around it go.
void Guid(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  std::string_view text = TextOf(argv[0]);
  tsql::Converted<std::string> v = tsql::TextToGuid(text);
  if (!v.Ok()) return sqlite3_result_error(ctx, v.error.c_str(), -1);
  if (!text.empty() && text.front() == '{') text = text.substr(1, 36);
  sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

void RegisterTsqlFunctions(sqlite3* db) {
  struct Fn {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
  };
  static const Fn kFunctions[] = {
      {"tsql_add", 2, Add, true},          {"tsql_left", 2, Left, true},   {"tsql_right", 2, Right, true},
      {"tsql_substring", 3, Substring, true}, {"len", 1, Len, true},       {"charindex", 2, CharIndex, true},
      {"charindex", 3, CharIndex, true},   {"getdate", 0, GetDate, false}, {"tsql_bit", 1, Bit, true},
      {"tsql_text", 3, Text, true},        {"tsql_datetime", 1, DateTime, true}, {"tsql_date", 1, Date, true},
      {"tsql_to_int", 3, ToInt, true},     {"tsql_to_float", 2, ToFloat, true},
      {"tsql_text_fit", 2, TextFit, true}, {"tsql_text_fit", 3, TextFit, true},
      {"tsql_int_range", 2, IntRange, true}, {"tsql_guid", 1, Guid, true},
  };
  for (const Fn& f : kFunctions) {
    int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
  }
  RegisterCiAs(db);
}

}  // namespace scm::db::sqlite
