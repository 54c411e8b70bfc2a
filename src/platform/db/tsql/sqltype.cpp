// The server's type rules for the binder: parsing declared types, data type
// precedence, decimal precision and scale of arithmetic, and the result type
// of each operator, aggregate, function and literal. Read sqltype.h first; a
// rule the server refuses raises its message here, before anything runs.

#include "platform/db/tsql/sqltype.h"

#include <algorithm>
#include <cctype>

#include "platform/error.h"

namespace scm::db::tsql {
namespace {

[[noreturn]] void Refuse(const std::string& message) { throw Error(errnum::kDatabase, "T-SQL", message); }

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// One size of a declared type: a number, or max (kMaxLength).
std::optional<int> ParseSize(std::string_view s) {
  s = TrimBlanks(s);
  if (LowerAscii(s) == "max") return kMaxLength;
  if (s.empty() || s.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string_view OperatorName(ArithmeticOp op) {
  switch (op) {
    case ArithmeticOp::Add: return "add";
    case ArithmeticOp::Subtract: return "subtract";
    case ArithmeticOp::Multiply: return "multiply";
    case ArithmeticOp::Divide: return "divide";
    case ArithmeticOp::Modulo: return "modulo";
  }
  return "";
}

std::string Name(const SqlType& t) { return std::string(MessageName(t.kind)); }

[[noreturn]] void InvalidOperand(const SqlType& t, std::string_view what) {
  Refuse("Operand data type " + Name(t) + " is invalid for " + std::string(what) + " operator.");
}

[[noreturn]] void Clash(const SqlType& a, const SqlType& b) {
  Refuse("Operand type clash: " + Name(a) + " is incompatible with " + Name(b));
}

const SqlType& Higher(const SqlType& a, const SqlType& b) {
  return Precedence(b.kind) > Precedence(a.kind) ? b : a;
}

// The length of a number or a date written as text, where the server turns
// one into varchar on its own (left(123, 2), 'A' + convert(...)).
int TextLength(const SqlType& t) {
  switch (t.kind) {
    case TypeKind::Bit: return 1;
    case TypeKind::TinyInt: return 3;
    case TypeKind::SmallInt: return 6;
    case TypeKind::Int: return 12;
    case TypeKind::BigInt: return 24;
    case TypeKind::Decimal: return t.precision + 2;
    case TypeKind::UniqueIdentifier: return 36;
    case TypeKind::Date: return 10;
    default: return 30;
  }
}

// The type a function's text argument works on: varchar or nvarchar of its
// length (char and text give varchar, nchar and ntext nvarchar); a number or
// a date becomes varchar.
SqlType AsVarText(const SqlType& t) {
  if (t.IsNull()) return SqlType::VarChar(1);
  if (!t.IsText()) return SqlType::VarChar(TextLength(t));
  return t.IsUnicode() ? SqlType::NVarChar(t.length) : SqlType::VarChar(t.length);
}

// Text lengths where two texts meet: the longer, max when either is.
int LongerLength(const SqlType& a, const SqlType& b) {
  if (a.IsMax() || b.IsMax()) return kMaxLength;
  return std::max(a.length, b.length);
}

// The type text takes in a numeric function (abs('1.5')): float.
SqlType NumericArgument(const SqlType& t, std::string_view function) {
  if (t.IsNull()) return SqlType::Int();
  if (t.IsText() && !t.IsLargeText()) return SqlType::Float();
  if (!t.IsNumeric() || t.kind == TypeKind::Bit) {
    Refuse("Operand data type " + Name(t) + " is invalid for " + std::string(function) + " function.");
  }
  return t;
}

void RequireArguments(std::string_view name, const std::vector<FunctionArgument>& args, size_t least, size_t most) {
  if (args.size() >= least && args.size() <= most) return;
  std::string count = std::to_string(args.size() < least ? least : most);
  if (least != most) {
    Refuse("The " + std::string(name) + " function requires " + std::to_string(least) + " to " +
           std::to_string(most) + " arguments.");
  }
  Refuse("The " + std::string(name) + " function requires " + count + " argument(s).");
}

// A date argument (year(d), dateadd(day, 1, d)): a date or time type, a
// text or a number the server reads as a datetime.
void RequireDateArgument(const SqlType& t) {
  if (t.IsNull() || t.IsDateTime() || t.IsNumeric() || (t.IsText() && !t.IsLargeText())) return;
  Clash(t, SqlType::Date());
}

// A text result of left/right/substring: at most the constant count, when
// the call gives one.
SqlType CutText(const SqlType& text, const std::optional<int64_t>& count) {
  SqlType out = AsVarText(text);
  if (count && !out.IsMax()) out.length = static_cast<int>(std::clamp<int64_t>(*count, 1, out.length));
  return out;
}

}  // namespace

std::optional<SqlType> ParseSqlType(std::string_view text, TypeSyntax syntax) {
  std::string_view s = TrimBlanks(text);
  std::vector<std::optional<int>> sizes;
  bool sized = false;
  size_t open = s.find('(');
  std::string name;
  // A table the statements made declares nvarchar(max) as "nvarchar max",
  // since SQLite takes no "(max)" in a type.
  std::string lower = LowerAscii(s);
  if (syntax == TypeSyntax::Catalog && open == std::string_view::npos && lower.size() > 4 &&
      lower.compare(lower.size() - 4, 4, " max") == 0) {
    name = LowerAscii(TrimBlanks(s.substr(0, s.size() - 4)));
    sized = true;
    sizes.push_back(kMaxLength);
  } else if (open != std::string_view::npos) {
    if (s.back() != ')') return std::nullopt;
    sized = true;
    std::string_view inner = s.substr(open + 1, s.size() - open - 2);
    while (true) {
      size_t comma = inner.find(',');
      sizes.push_back(ParseSize(inner.substr(0, comma)));
      if (!sizes.back()) return std::nullopt;
      if (comma == std::string_view::npos) break;
      inner.remove_prefix(comma + 1);
    }
    name = LowerAscii(TrimBlanks(s.substr(0, open)));
  } else {
    name = LowerAscii(s);
  }
  auto size = [&](size_t i) { return i < sizes.size() ? *sizes[i] : 0; };
  bool hasMax = std::any_of(sizes.begin(), sizes.end(), [](const auto& v) { return *v == kMaxLength; });

  // Types that take no size.
  static constexpr std::pair<std::string_view, TypeKind> kPlain[] = {
      {"bit", TypeKind::Bit},
      {"tinyint", TypeKind::TinyInt},
      {"smallint", TypeKind::SmallInt},
      {"int", TypeKind::Int},
      {"integer", TypeKind::Int},
      {"bigint", TypeKind::BigInt},
      {"money", TypeKind::Money},
      {"smallmoney", TypeKind::SmallMoney},
      {"real", TypeKind::Real},
      {"smalldatetime", TypeKind::SmallDateTime},
      {"date", TypeKind::Date},
      {"datetime", TypeKind::DateTime},
      {"uniqueidentifier", TypeKind::UniqueIdentifier},
  };
  if (syntax == TypeSyntax::Catalog && !sized) {
    // SQLite's own type names: a schema "text" column holds any text, and a
    // REAL is a double.
    if (name == "text") return SqlType::NVarChar(kMaxLength);
    if (name == "real" || name == "double") return SqlType::Float();
    if (name == "blob") return SqlType::VarBinary(kMaxLength);
  }
  for (auto [n, kind] : kPlain) {
    if (name == n) {
      if (sized) return std::nullopt;
      return SqlType::Of(kind);
    }
  }
  if (name == "decimal" || name == "numeric" || name == "dec") {
    // SQLite writes NUMERIC for a column it made from an expression, which
    // says nothing of the places: reading it as decimal(18,0) would round.
    if (!sized && syntax == TypeSyntax::Catalog && name == "numeric") return std::nullopt;
    if (!sized) return SqlType::Decimal(18, 0);
    if (sizes.size() > 2 || hasMax) return std::nullopt;
    int p = size(0), sc = size(1);
    if (p < 1 || p > kMaxPrecision || sc > p) return std::nullopt;
    return SqlType::Decimal(p, sc);
  }
  if (name == "float") {
    if (!sized) return SqlType::Float();
    if (sizes.size() != 1 || hasMax || size(0) < 1 || size(0) > 53) return std::nullopt;
    return size(0) <= 24 ? SqlType::Real() : SqlType::Float();
  }
  if (name == "datetime2") {
    if (!sized) return SqlType::DateTime2();
    if (sizes.size() != 1 || hasMax || size(0) > 7) return std::nullopt;
    return SqlType::DateTime2(size(0));
  }
  if (name == "text" || name == "ntext") {
    if (sized) return std::nullopt;
    return name == "text" ? SqlType::Text() : SqlType::NText();
  }
  if (name == "sysname") {
    if (sized) return std::nullopt;
    return SqlType::NVarChar(128);
  }
  static constexpr std::pair<std::string_view, TypeKind> kSized[] = {
      {"char", TypeKind::Char},         {"character", TypeKind::Char}, {"varchar", TypeKind::VarChar},
      {"nchar", TypeKind::NChar},       {"nvarchar", TypeKind::NVarChar}, {"varbinary", TypeKind::VarBinary},
  };
  for (auto [n, kind] : kSized) {
    if (name != n) continue;
    SqlType t = SqlType::Of(kind);
    if (!sized) {
      t.length = syntax == TypeSyntax::Conversion ? 30 : 1;
      return t;
    }
    if (sizes.size() != 1) return std::nullopt;
    int length = size(0);
    bool fixed = kind == TypeKind::Char || kind == TypeKind::NChar;
    int limit = kind == TypeKind::NChar || kind == TypeKind::NVarChar ? kMaxUnicodeLength : kMaxAnsiLength;
    if (length == kMaxLength ? fixed : (length < 1 || length > limit)) return std::nullopt;
    t.length = length;
    return t;
  }
  return std::nullopt;
}

std::string_view MessageName(TypeKind kind) {
  switch (kind) {
    case TypeKind::Null: return "NULL";
    case TypeKind::Bit: return "bit";
    case TypeKind::TinyInt: return "tinyint";
    case TypeKind::SmallInt: return "smallint";
    case TypeKind::Int: return "int";
    case TypeKind::BigInt: return "bigint";
    case TypeKind::Decimal: return "numeric";
    case TypeKind::SmallMoney: return "smallmoney";
    case TypeKind::Money: return "money";
    case TypeKind::Real: return "real";
    case TypeKind::Float: return "float";
    case TypeKind::SmallDateTime: return "smalldatetime";
    case TypeKind::Date: return "date";
    case TypeKind::DateTime: return "datetime";
    case TypeKind::DateTime2: return "datetime2";
    case TypeKind::Char: return "char";
    case TypeKind::VarChar: return "varchar";
    case TypeKind::NChar: return "nchar";
    case TypeKind::NVarChar: return "nvarchar";
    case TypeKind::Text: return "text";
    case TypeKind::NText: return "ntext";
    case TypeKind::UniqueIdentifier: return "uniqueidentifier";
    case TypeKind::VarBinary: return "varbinary";
  }
  return "";
}

std::string ToString(const SqlType& type) {
  auto length = [&] { return type.IsMax() ? std::string("max") : std::to_string(type.length); };
  switch (type.kind) {
    case TypeKind::Decimal:
      return "decimal(" + std::to_string(type.precision) + "," + std::to_string(type.scale) + ")";
    case TypeKind::DateTime2: return "datetime2(" + std::to_string(type.precision) + ")";
    case TypeKind::Char:
    case TypeKind::VarChar:
    case TypeKind::NChar:
    case TypeKind::NVarChar:
    case TypeKind::VarBinary: return std::string(MessageName(type.kind)) + "(" + length() + ")";
    default: return std::string(MessageName(type.kind));
  }
}

int Precedence(TypeKind kind) {
  // From the lowest: binary types, the texts, uniqueidentifier, the large
  // texts, bit, the integers, the money types, decimal, the floating types,
  // then the dates and times.
  switch (kind) {
    case TypeKind::Null: return 0;
    case TypeKind::VarBinary: return 1;
    case TypeKind::Char: return 2;
    case TypeKind::VarChar: return 3;
    case TypeKind::NChar: return 4;
    case TypeKind::NVarChar: return 5;
    case TypeKind::UniqueIdentifier: return 6;
    case TypeKind::Text: return 7;
    case TypeKind::NText: return 8;
    case TypeKind::Bit: return 9;
    case TypeKind::TinyInt: return 10;
    case TypeKind::SmallInt: return 11;
    case TypeKind::Int: return 12;
    case TypeKind::BigInt: return 13;
    case TypeKind::SmallMoney: return 14;
    case TypeKind::Money: return 15;
    case TypeKind::Decimal: return 16;
    case TypeKind::Real: return 17;
    case TypeKind::Float: return 18;
    case TypeKind::Date: return 19;
    case TypeKind::SmallDateTime: return 20;
    case TypeKind::DateTime: return 21;
    case TypeKind::DateTime2: return 22;
  }
  return 0;
}

SqlType AsDecimal(const SqlType& type) {
  switch (type.kind) {
    case TypeKind::Decimal: return type;
    case TypeKind::Bit: return SqlType::Decimal(1, 0);
    case TypeKind::TinyInt: return SqlType::Decimal(3, 0);
    case TypeKind::SmallInt: return SqlType::Decimal(5, 0);
    case TypeKind::Int: return SqlType::Decimal(type.constantDigits > 0 ? type.constantDigits : 10, 0);
    case TypeKind::BigInt: return SqlType::Decimal(19, 0);
    case TypeKind::SmallMoney: return SqlType::Decimal(10, 4);
    case TypeKind::Money: return SqlType::Decimal(19, 4);
    default: return type;
  }
}

Convertibility Convertible(const SqlType& from, const SqlType& to) {
  if (from.kind == to.kind || from.IsNull() || to.IsNull()) return Convertibility::Implicit;
  auto shortText = [](const SqlType& t) { return t.IsText() && !t.IsLargeText(); };
  // datetime and smalldatetime hold a day count the server converts to and
  // from numbers; date and datetime2 do not.
  auto dayCount = [](const SqlType& t) {
    return t.kind == TypeKind::DateTime || t.kind == TypeKind::SmallDateTime;
  };
  if (shortText(from)) {
    return to.kind == TypeKind::VarBinary ? Convertibility::Explicit : Convertibility::Implicit;
  }
  if (from.IsLargeText()) return to.IsText() ? Convertibility::Implicit : Convertibility::NotAllowed;
  if (from.IsNumeric()) {
    if (to.IsNumeric() || shortText(to) || dayCount(to) || to.kind == TypeKind::VarBinary) {
      return Convertibility::Implicit;
    }
    return Convertibility::NotAllowed;
  }
  if (from.IsDateTime()) {
    if (shortText(to) || to.IsDateTime()) return Convertibility::Implicit;
    if (dayCount(from) && (to.IsNumeric() || to.kind == TypeKind::VarBinary)) return Convertibility::Explicit;
    return Convertibility::NotAllowed;
  }
  if (from.kind == TypeKind::UniqueIdentifier) {
    return shortText(to) || to.kind == TypeKind::VarBinary ? Convertibility::Implicit : Convertibility::NotAllowed;
  }
  if (from.kind == TypeKind::VarBinary) {
    if ((to.IsNumeric() && !to.IsApproximate()) || to.kind == TypeKind::UniqueIdentifier) {
      return Convertibility::Implicit;
    }
    if (shortText(to) || dayCount(to)) return Convertibility::Explicit;
    return Convertibility::NotAllowed;
  }
  return Convertibility::NotAllowed;
}

SqlType CapDecimal(int precision, int scale) {
  if (precision <= kMaxPrecision) return SqlType::Decimal(precision, scale);
  int integral = precision - scale;
  int reduced = std::max(kMaxPrecision - integral, std::min(scale, 6));
  return SqlType::Decimal(kMaxPrecision, std::min(reduced, scale));
}

SqlType DecimalResult(ArithmeticOp op, const SqlType& a, const SqlType& b) {
  SqlType x = AsDecimal(a), y = AsDecimal(b);
  int p1 = x.precision, s1 = x.scale, p2 = y.precision, s2 = y.scale;
  switch (op) {
    case ArithmeticOp::Add:
    case ArithmeticOp::Subtract: {
      // Beyond 38 digits the integral part keeps max(p1 - s1, p2 - s2)
      // digits and the scale gives way to it, without the floor of 6 that
      // multiplication and division keep: (38,10) + (38,10) is (38,10).
      int s = std::max(s1, s2);
      int integral = std::max(p1 - s1, p2 - s2);
      if (s + integral + 1 <= kMaxPrecision) return SqlType::Decimal(s + integral + 1, s);
      return SqlType::Decimal(kMaxPrecision, std::max(0, std::min(s, kMaxPrecision - integral)));
    }
    case ArithmeticOp::Multiply: return CapDecimal(p1 + p2 + 1, s1 + s2);
    case ArithmeticOp::Divide: {
      int s = std::max(6, s1 + p2 + 1);
      return CapDecimal(p1 - s1 + s2 + s, s);
    }
    case ArithmeticOp::Modulo: {
      int s = std::max(s1, s2);
      return CapDecimal(std::min(p1 - s1, p2 - s2) + s, s);
    }
  }
  return x;
}

SqlType CommonType(const SqlType& a, const SqlType& b, Meeting meeting) {
  if (meeting == Meeting::Assignment) {
    switch (Convertible(b, a)) {
      case Convertibility::Implicit: return a;
      case Convertibility::Explicit:
        Refuse("Implicit conversion from data type " + Name(b) + " to " + Name(a) +
               " is not allowed. Use the CONVERT function to run this query.");
      case Convertibility::NotAllowed: Clash(b, a);
    }
  }
  if (a.IsNull()) return b;
  if (b.IsNull()) return a;
  if (meeting == Meeting::Comparison && (a.IsLargeText() || b.IsLargeText())) {
    Refuse("The data types " + Name(a) + " and " + Name(b) + " are incompatible in the equal to operator.");
  }
  const SqlType& hi = Higher(a, b);
  const SqlType& lo = &hi == &a ? b : a;
  switch (Convertible(lo, hi)) {
    case Convertibility::Implicit: break;
    case Convertibility::Explicit:
      Refuse("Implicit conversion from data type " + Name(lo) + " to " + Name(hi) +
             " is not allowed. Use the CONVERT function to run this query.");
    case Convertibility::NotAllowed: Clash(a, b);
  }
  if (hi.IsDecimal() && (lo.IsNumeric() && !lo.IsApproximate())) {
    SqlType x = AsDecimal(a), y = AsDecimal(b);
    int s = std::max(x.scale, y.scale);
    return CapDecimal(s + std::max(x.precision - x.scale, y.precision - y.scale), s);
  }
  if (hi.IsText() && lo.IsText()) {
    SqlType out = hi;
    if (!out.IsLargeText()) {
      out.length = LongerLength(a, b);
      if (out.IsUnicode() && out.length > kMaxUnicodeLength) out.length = kMaxUnicodeLength;
    }
    return out;
  }
  if (hi.kind == TypeKind::DateTime2 && lo.kind == TypeKind::DateTime2) {
    return SqlType::DateTime2(std::max(a.precision, b.precision));
  }
  SqlType out = hi;
  // Two integer constants stay a constant of the wider one (case branches
  // 1 and 20 meet a decimal as decimal(2,0)).
  bool constants = a.kind == b.kind && a.constantDigits > 0 && b.constantDigits > 0;
  out.constantDigits = constants ? std::max(a.constantDigits, b.constantDigits) : 0;
  return out;
}

SqlType CommonType(const std::vector<SqlType>& types, Meeting meeting) {
  SqlType out;
  for (const SqlType& t : types) out = CommonType(out, t, meeting);
  return out;
}

SqlType ArithmeticType(ArithmeticOp op, const SqlType& a, const SqlType& b) {
  std::string_view what = OperatorName(op);
  if (a.IsNull() && b.IsNull()) return SqlType::Int();
  // A bare NULL takes the other operand's type (an int beside a bit).
  if (a.IsNull() || b.IsNull()) {
    const SqlType& other = a.IsNull() ? b : a;
    if (other.kind == TypeKind::Bit) return SqlType::Int();
    return ArithmeticType(op, other, other);
  }
  for (const SqlType* t : {&a, &b}) {
    if (t->kind == TypeKind::UniqueIdentifier || t->kind == TypeKind::VarBinary || t->IsLargeText()) {
      InvalidOperand(*t, what);
    }
  }
  if (a.IsText() && b.IsText()) {
    if (op != ArithmeticOp::Add) InvalidOperand(a, what);
    // Concatenation: the lengths add up, to the longest non-max text.
    SqlType out = Higher(a, b);
    bool unicode = a.IsUnicode() || b.IsUnicode();
    if (unicode && !out.IsUnicode()) out.kind = out.kind == TypeKind::Char ? TypeKind::NChar : TypeKind::NVarChar;
    if (a.IsMax() || b.IsMax()) {
      out.length = kMaxLength;
    } else {
      int limit = unicode ? kMaxUnicodeLength : kMaxAnsiLength;
      out.length = std::min(a.length + b.length, limit);
    }
    return out;
  }
  // Text meets a number or a date: the text converts to it.
  if (a.IsText()) return ArithmeticType(op, b, b);
  if (b.IsText()) return ArithmeticType(op, a, a);
  for (const SqlType* t : {&a, &b}) {
    if (t->kind == TypeKind::Date || t->kind == TypeKind::DateTime2) {
      const SqlType& other = t == &a ? b : a;
      if (other.IsNumeric()) Clash(*t, other);
      InvalidOperand(*t, what);
    }
  }
  if (a.IsDateTime() || b.IsDateTime()) {
    // datetime +/- a number of days, or of another datetime.
    if (op != ArithmeticOp::Add && op != ArithmeticOp::Subtract) InvalidOperand(a.IsDateTime() ? a : b, what);
    return Higher(a, b);
  }
  if (a.kind == TypeKind::Bit && b.kind == TypeKind::Bit) InvalidOperand(a, what);
  if (a.IsApproximate() || b.IsApproximate()) {
    if (op == ArithmeticOp::Modulo) {
      Refuse("The data types " + Name(a) + " and " + Name(b) + " are incompatible in the modulo operator.");
    }
    return Higher(a, b);
  }
  if (a.IsDecimal() || b.IsDecimal()) return DecimalResult(op, a, b);
  SqlType out = Higher(a, b);
  out.constantDigits = 0;
  return out;
}

SqlType UnaryType(std::string_view op, const SqlType& a) {
  if (a.IsNull()) return SqlType::Int();
  if (op == "~") {
    if (!a.IsInteger() && a.kind != TypeKind::Bit) {
      Refuse("Operand data type " + Name(a) + " is invalid for '~' operator.");
    }
    return a;
  }
  if (!a.IsNumeric() || a.kind == TypeKind::Bit) InvalidOperand(a, op == "-" ? "minus" : "plus");
  SqlType out = a;
  return out;
}

SqlType AggregateType(Aggregate aggregate, const SqlType& argument) {
  static constexpr std::string_view kNames[] = {"sum", "avg", "count", "count_big", "min", "max"};
  std::string_view name = kNames[static_cast<int>(aggregate)];
  switch (aggregate) {
    case Aggregate::Count: return SqlType::Int();
    case Aggregate::CountBig: return SqlType::BigInt();
    case Aggregate::Min:
    case Aggregate::Max: {
      if (argument.IsNull()) return SqlType::Int();
      if (argument.kind == TypeKind::Bit || argument.kind == TypeKind::UniqueIdentifier || argument.IsLargeText()) {
        InvalidOperand(argument, name);
      }
      SqlType out = argument;
      out.constantDigits = 0;
      return out;
    }
    case Aggregate::Sum:
    case Aggregate::Avg: break;
  }
  switch (argument.kind) {
    case TypeKind::Null:
    case TypeKind::TinyInt:
    case TypeKind::SmallInt:
    case TypeKind::Int: return SqlType::Int();
    case TypeKind::BigInt: return SqlType::BigInt();
    case TypeKind::Decimal:
      return SqlType::Decimal(kMaxPrecision,
                              aggregate == Aggregate::Avg ? std::max(argument.scale, 6) : argument.scale);
    case TypeKind::SmallMoney:
    case TypeKind::Money: return SqlType::Money();
    case TypeKind::Real:
    case TypeKind::Float: return SqlType::Float();
    default: InvalidOperand(argument, name);
  }
}

std::optional<SqlType> FunctionType(std::string_view functionName, const std::vector<FunctionArgument>& args) {
  std::string name = LowerAscii(functionName);
  auto type = [&](size_t i) { return args[i].type; };
  if (name == "isnull") {
    // The replacement takes the first argument's type and length:
    // isnull(int_col, '') is an int, isnull(nvarchar(2), N'abc') N'ab'.
    RequireArguments(name, args, 2, 2);
    if (type(0).IsNull()) return type(1).IsNull() ? SqlType::Int() : type(1);
    CommonType(type(0), type(1), Meeting::Assignment);
    SqlType out = type(0);
    out.constantDigits = 0;
    return out;
  }
  if (name == "coalesce") {
    if (args.size() < 2) Refuse("The coalesce function requires at least 2 arguments.");
    std::vector<SqlType> types;
    for (const auto& a : args) types.push_back(a.type);
    SqlType out = CommonType(types, Meeting::Case);
    if (out.IsNull()) {
      Refuse("At least one of the arguments to COALESCE must be an expression that is not the NULL constant.");
    }
    out.constantDigits = 0;
    return out;
  }
  if (name == "nullif") {
    RequireArguments(name, args, 2, 2);
    CommonType(type(0), type(1), Meeting::Comparison);
    return type(0).IsNull() ? SqlType::Int() : type(0);
  }
  if (name == "left" || name == "right") {
    RequireArguments(name, args, 2, 2);
    return CutText(type(0), args[1].constant);
  }
  if (name == "substring") {
    RequireArguments(name, args, 3, 3);
    return CutText(type(0), args[2].constant);
  }
  if (name == "ltrim" || name == "rtrim" || name == "upper" || name == "lower") {
    RequireArguments(name, args, 1, 1);
    return AsVarText(type(0));
  }
  if (name == "replace") {
    // The result is not cut to the first argument: a replacement may make
    // the text longer, up to 8000 bytes (4000 characters) or max.
    RequireArguments(name, args, 3, 3);
    bool unicode = false, max = false;
    for (const auto& a : args) {
      if (a.type.IsLargeText()) Refuse("Argument data type " + Name(a.type) + " is invalid for argument 1 of replace function.");
      unicode = unicode || a.type.IsUnicode();
      max = max || (a.type.IsText() && a.type.IsMax());
    }
    if (unicode) return SqlType::NVarChar(max ? kMaxLength : kMaxUnicodeLength);
    return SqlType::VarChar(max ? kMaxLength : kMaxAnsiLength);
  }
  if (name == "len" || name == "charindex") {
    if (name == "len") {
      RequireArguments(name, args, 1, 1);
    } else {
      RequireArguments(name, args, 2, 3);
    }
    const SqlType& searched = name == "len" ? type(0) : type(1);
    for (size_t i = 0; i < std::min<size_t>(args.size(), 2); ++i) {
      if (type(i).IsLargeText()) {
        Refuse("Argument data type " + Name(type(i)) + " is invalid for argument " + std::to_string(i + 1) + " of " +
               name + " function.");
      }
    }
    return searched.IsText() && searched.IsMax() ? SqlType::BigInt() : SqlType::Int();
  }
  if (name == "round" || name == "abs" || name == "sign" || name == "floor" || name == "ceiling") {
    if (name == "round") {
      RequireArguments(name, args, 2, 3);
    } else {
      RequireArguments(name, args, 1, 1);
    }
    SqlType t = NumericArgument(type(0), name);
    t.constantDigits = 0;
    // round and sign widen the small integers to int; round and sign give a
    // float for real, sign, floor and ceiling a decimal without places.
    bool widens = name == "round" || name == "sign";
    if (widens && (t.kind == TypeKind::TinyInt || t.kind == TypeKind::SmallInt)) return SqlType::Int();
    if (widens && t.IsApproximate()) return SqlType::Float();
    if (name == "round" && t.kind == TypeKind::SmallMoney) return SqlType::Money();
    if (t.IsDecimal() && (name == "sign" || name == "floor" || name == "ceiling")) {
      return SqlType::Decimal(t.precision, 0);
    }
    return t;
  }
  if (name == "getdate") {
    RequireArguments(name, args, 0, 0);
    return SqlType::DateTime();
  }
  if (name == "newid") {
    RequireArguments(name, args, 0, 0);
    return SqlType::UniqueIdentifier();
  }
  if (name == "year" || name == "month" || name == "day") {
    RequireArguments(name, args, 1, 1);
    RequireDateArgument(type(0));
    return SqlType::Int();
  }
  if (name == "datepart") {
    RequireArguments(name, args, 1, 1);
    RequireDateArgument(type(0));
    return SqlType::Int();
  }
  if (name == "datediff") {
    RequireArguments(name, args, 2, 2);
    RequireDateArgument(type(0));
    RequireDateArgument(type(1));
    return SqlType::Int();
  }
  if (name == "dateadd") {
    // The number of parts is an integer; the date keeps its type, and text
    // is read as a datetime.
    RequireArguments(name, args, 2, 2);
    if (!type(0).IsNull() && !type(0).IsNumeric() && !(type(0).IsText() && !type(0).IsLargeText())) {
      Refuse("Argument data type " + Name(type(0)) + " is invalid for argument 2 of dateadd function.");
    }
    RequireDateArgument(type(1));
    return type(1).IsDateTime() ? type(1) : SqlType::DateTime();
  }
  if (name == "object_id") {
    RequireArguments(name, args, 1, 2);
    return SqlType::Int();
  }
  if (name == "isnumeric") {
    RequireArguments(name, args, 1, 1);
    return SqlType::Int();
  }
  return std::nullopt;
}

SqlType NumberLiteralType(std::string_view text) {
  auto outOfRange = [&] {
    Refuse("The number '" + std::string(text) + "' is out of the range for numeric representation (maximum precision 38).");
  };
  if (text.find_first_of("eE") != std::string_view::npos) return SqlType::Float();
  size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  int digits = static_cast<int>(whole.size());
  int scale = static_cast<int>(fraction.size());
  if (point == std::string_view::npos) {
    if (digits > kMaxPrecision) outOfRange();
    // Up to 2147483647 an integer constant is an int; beyond, a decimal of
    // its digits.
    if (digits < 10 || (digits == 10 && whole <= "2147483647")) {
      SqlType t = SqlType::Int();
      t.constantDigits = std::max(digits, 1);
      return t;
    }
    return SqlType::Decimal(digits, 0);
  }
  int precision = std::max(digits + scale, 1);
  if (precision > kMaxPrecision) outOfRange();
  return SqlType::Decimal(precision, scale);
}

SqlType StringLiteralType(std::string_view value, bool unicode) {
  int length = 0;
  for (size_t i = 0; i < value.size();) {
    unsigned char c = static_cast<unsigned char>(value[i]);
    size_t bytes = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (unicode) {
      length += bytes == 4 ? 2 : 1;  // beyond the basic plane: a surrogate pair
    } else {
      length += bytes == 1 ? 1 : 2;
    }
    i += bytes;
  }
  // An empty literal still has a length of one, as a column made from it.
  length = std::max(length, 1);
  if (unicode) return SqlType::NVarChar(length > kMaxUnicodeLength ? kMaxLength : length);
  return SqlType::VarChar(length > kMaxAnsiLength ? kMaxLength : length);
}

}  // namespace scm::db::tsql
