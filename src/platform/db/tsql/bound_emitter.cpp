// Writes the SQLite text of a bound tree: the last pass of the typed
// translation (parser.h, then binder.h, then this). Read bound_emitter.h
// first: a decimal is its scaled integer and goes through the dec_*
// functions, text compares by CI_AS, and every construct it does not know
// is refused with its place before any statement of the batch runs.

#include "platform/db/tsql/bound_emitter.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "platform/db/tsql/convert.h"
#include "platform/decimal.h"
#include "platform/error.h"

namespace scm::db::tsql::emit {
namespace {

using bound::Expr;
using bound::ExprKind;

// One bound statement as SQLite: the statements to run in order (select ...
// into is a create table with the select's column types, then an insert),
// and the columns of the result set it gives (empty when it gives none).
struct EmittedStatement {
  std::vector<std::string> sql;
  std::vector<bound::Column> results;
};


[[noreturn]] void Refuse(const std::string& message) { throw Error(errnum::kDatabase, "T-SQL", message); }

[[noreturn]] void Unsupported(const ast::SourcePos& pos, const std::string& construct) {
  throw Error(errnum::kUnsupportedSql, "T-SQL",
              "Unsupported T-SQL construct: " + construct + " at line " + std::to_string(pos.line) + ", column " +
                  std::to_string(pos.column));
}

// Where a node was written; a conversion the binder added stands where
// its operand does.
ast::SourcePos PosOf(const Expr& e) {
  if (e.source) return e.source->pos;
  if (!e.args.empty()) return PosOf(*e.args[0]);
  return {};
}

std::string Quote(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string StringLiteral(std::string_view value) {
  std::string out = "'";
  for (char c : value) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Int128Text(Int128 v) {
  if (v == 0) return "0";
  bool negative = v < 0;
  std::string digits;
  while (v != 0) {
    int d = static_cast<int>(v % 10);
    digits.insert(digits.begin(), static_cast<char>('0' + (d < 0 ? -d : d)));
    v /= 10;
  }
  return negative ? "-" + digits : digits;
}

// An expression as SQLite, and whether a decimal's value is sure to be a
// 64-bit INTEGER (a column, a constant that fits, a stored value): two of
// those compare as they are, so an index on the column serves.
struct Out {
  std::string sql;
  bool narrow = false;
};

// A scaled integer as a constant: an INTEGER when it fits 64 bits (as a
// column holds it), else built from its text.
Out ScaledConstant(Int128 v, int precision, int scale) {
  constexpr Int128 kInt64Max = 0x7fffffffffffffffLL;
  if (v <= kInt64Max && v >= -kInt64Max) return {Int128Text(v), true};
  std::string digits = Int128Text(v < 0 ? -v : v);
  while (static_cast<int>(digits.size()) <= scale) digits.insert(digits.begin(), '0');
  std::string text = (v < 0 ? "-" : "") + digits.substr(0, digits.size() - scale) +
                     (scale > 0 ? "." + digits.substr(digits.size() - scale) : "");
  return {"dec_from_text(" + StringLiteral(text) + ", " + std::to_string(precision) + ", " + std::to_string(scale) +
          ")"};
}

// The server's name of an integer type, as dec_to_int takes it.
const char* IntegerName(TypeKind kind) {
  switch (kind) {
    case TypeKind::TinyInt:
      return "tinyint";
    case TypeKind::SmallInt:
      return "smallint";
    case TypeKind::Int:
      return "int";
    default:
      return "bigint";
  }
}

bool IsExactInteger(const SqlType& t) { return t.IsInteger() || t.kind == TypeKind::Bit; }

// money is held as decimal(19,4) and smallmoney as decimal(10,4): the same
// scaled integers, through the same dec_* functions.
bool IsScaled(const SqlType& t) { return t.IsDecimal() || t.IsMoney(); }
SqlType Exact(const SqlType& t) { return t.IsMoney() ? AsDecimal(t) : t; }
int ScaleOf(const SqlType& t) { return Exact(t).scale; }

// A text length as tsql_text takes it: -1 for max.
int LengthArgument(const SqlType& t) { return t.IsMax() ? -1 : t.length; }

class Emitter {
 public:
  Emitter() = default;
  explicit Emitter(const EmitContext& context) : context_(context) {}

  EmittedStatement Statement(const bound::Statement& s);
  void Plan(const bound::Statement& s, std::vector<Step>& out);
  Out Emit(const Expr& e);
  // Where the rows of a query go, which decides how its decimal columns
  // are written: inside a statement as they are, to the caller as their
  // exact digits, into a new table as the INTEGER a column holds.
  enum class Use { Inner, Caller, NewTable };
  std::string Query(const bound::Query& q, Use use = Use::Inner);

 private:
  Out Literal(const Expr& e);
  std::string Limit(const bound::Select& s, const std::string& body);
  Out Convert(const Out& value, const Expr& operand, const SqlType& from, const SqlType& to, const Expr& at, int style);
  Out Arithmetic(const Expr& e);
  Out Compare(const Expr& e);
  std::string CompareSides(const Expr& a, const Expr& b, const std::string& op);
  Out Case(const Expr& e);
  Out Function(const Expr& e);
  Out Aggregate(const Expr& e);
  std::string Select(const bound::Select& s, bool collateText, Use use);
  std::string Source(const bound::Source& s);
  std::string Table(const ast::ObjectName& name);
  Out ObjectId(const Expr& e);
  Out CheckedInteger(Out value, const SqlType& type);
  std::string CreateTable(const bound::Statement& s, const ast::SourcePos& pos);
  std::string CreateIndex(const bound::Statement& s, const ast::SourcePos& pos);
  std::string UpdateByRowid(const bound::Statement& s);
  std::string DeleteByRowid(const bound::Statement& s);
  Step Exec(const bound::Statement& s, const ast::SourcePos& pos);
  std::string Original(const bound::Statement& s) const;
  std::string Assigned(const Expr& value, const SqlType& column);
  std::string Conditions(const std::vector<const Expr*>& conditions, const Expr* where);
  bool Stored(const Expr& column) const;
  EmittedStatement SelectInto(const bound::Query& q, const ast::SourcePos& pos);

  EmitContext context_;

  // The identity() item of a select ... into, which the new table numbers
  // itself and the select leaves out.
  const bound::SelectItem* identityItem_ = nullptr;

  // The table sources of each select being written, the innermost last,
  // joins taken left to right as the binder numbers them.
  std::vector<std::vector<const bound::Source*>> frames_;
  struct Frame {
    Frame(Emitter& e, const std::vector<bound::SourcePtr>& from) : emitter(e) {
      emitter.frames_.emplace_back();
      for (const auto& f : from) Flatten(*f);
    }
    ~Frame() { emitter.frames_.pop_back(); }
    void Flatten(const bound::Source& s) {
      if (s.kind != bound::Source::Kind::Join) return emitter.frames_.back().push_back(&s);
      Flatten(*s.left);
      Flatten(*s.right);
    }
    Emitter& emitter;
  };
};

// Whether a decimal column's values are the INTEGERs a table holds: those
// of a table are, those of a derived table may be wider (a sum), unless its
// type has at most 18 digits.
bool Emitter::Stored(const Expr& column) const {
  if (!column.type.IsDecimal() || column.type.precision <= 18) return true;  // money included
  if (column.outerLevels < 0 || column.sourceIndex < 0) return false;
  size_t levels = static_cast<size_t>(column.outerLevels);
  if (levels >= frames_.size()) return false;
  const auto& frame = frames_[frames_.size() - 1 - levels];
  size_t index = static_cast<size_t>(column.sourceIndex);
  return index < frame.size() && frame[index]->kind == bound::Source::Kind::Table;
}

// The SQLite database a table lives in: #t and tempdb..#t the connection's
// temp, tempdb..t the attached tempdb, zephsystem..t the system database,
// every other database name the company database (main, "" here).
std::string SchemaOf(const ast::ObjectName& name) {
  std::string db = Lower(name.database);
  if (!name.name.empty() && name.name[0] == '#') return "temp";
  if (db == "tempdb") return "tempdb";
  if (db == "zephsystem" || (db.empty() && Lower(name.schema) == "zephsystem")) return "ZephSYSTEM";
  return "";
}

std::string Emitter::Table(const ast::ObjectName& name) {
  std::string schema = SchemaOf(name);
  return (schema.empty() ? "" : schema + ".") + Quote(name.name);
}

// The ids that sysobjects and object_id give the objects of each database,
// one range per database, so "id = object_id(N'x')" compares like with like.
const char* IdBase(const std::string& schema) {
  if (schema == "temp") return "4294967296";
  if (schema == "tempdb") return "8589934592";
  if (schema == "ZephSYSTEM") return "12884901888";
  return "0";
}

// The catalogue view: "select name from tempdb..sysobjects where name =
// 'billcost'" reads the schema table of that database (tempdb's holds the
// connection's #tables too). Names compare by CI_AS; xtype is 'U' for a
// table, 'V' for a view.
std::string SysObjects(const ast::ObjectName& name) {
  auto one = [](const std::string& schema) {
    return "SELECT name COLLATE CI_AS AS name, rowid + " + std::string(IdBase(schema)) +
           " AS id, CASE type WHEN 'table' THEN 'U' ELSE 'V' END AS xtype, CASE type WHEN 'table' THEN 'U' ELSE "
           "'V' END AS type FROM " +
           (schema.empty() ? "main" : schema) + ".sqlite_schema WHERE type IN ('table','view')";
  };
  std::string schema = SchemaOf(name);
  if (schema == "tempdb") return "(" + one("tempdb") + " UNION ALL " + one("temp") + ")";
  return "(" + one(schema) + ")";
}

// An object name written in a text, "tempdb..#rd", "[dbo].[IA_tmpJZDisp]",
// as the parts of a name in a statement.
ast::ObjectName NameInText(std::string_view text) {
  std::vector<std::string> parts(1);
  char close = 0;
  for (char c : text) {
    if (close) {
      if (c == close) {
        close = 0;
      } else {
        parts.back() += c;
      }
    } else if (c == '[') {
      close = ']';
    } else if (c == '"') {
      close = '"';
    } else if (c == '.') {
      parts.emplace_back();
    } else if (c != ' ') {
      parts.back() += c;
    }
  }
  ast::ObjectName name;
  size_t n = parts.size();
  name.name = parts[n - 1];
  if (n >= 2) name.schema = parts[n - 2];
  if (n >= 3) name.database = parts[n - 3];
  return name;
}

// object_id(N'tempdb..#rd'), object_id('IA_tmpJZDisp', 'U'): the id of the
// table or view of that name, null when there is none. The name is a
// constant, read as a name in a statement is.
Out Emitter::ObjectId(const Expr& e) {
  auto constant = [&](const Expr* a) -> const Expr* {
    while (a && a->kind == ExprKind::Conversion) a = a->args[0].get();
    if (!a || a->kind != ExprKind::Literal || !a->type.IsText()) Unsupported(PosOf(e), "object_id of no constant name");
    return a;
  };
  ast::ObjectName name = NameInText(constant(e.args.at(0).get())->text);
  std::string schema = SchemaOf(name);
  std::string types = "'table','view'";
  if (e.args.size() > 1) {
    std::string type = Lower(constant(e.args[1].get())->text);
    while (!type.empty() && type.back() == ' ') type.pop_back();
    if (type == "u") {
      types = "'table'";
    } else if (type == "v") {
      types = "'view'";
    } else {
      Unsupported(PosOf(e), "object_id of type '" + type + "'");
    }
  }
  return {"(SELECT rowid + " + std::string(IdBase(schema)) + " FROM " + (schema.empty() ? "main" : schema) +
              ".sqlite_schema WHERE type IN (" + types + ") AND name = " + StringLiteral(name.name) +
              " COLLATE CI_AS)",
          true};
}

// An integer result the server checks against its type's range: int
// arithmetic beyond 2^31, a bigint beyond 64 bits (which SQLite would turn
// into a REAL), a value converted to a narrower integer.
Out Emitter::CheckedInteger(Out value, const SqlType& type) {
  return {"tsql_int_range(" + value.sql + ", '" + IntegerName(type.kind) + "')", true};
}

// Literals: 2 as 2, 1.50 of decimal(3,2) as its scaled 150, N'x' as 'x'.
Out Emitter::Literal(const Expr& e) {
  const SqlType& t = e.type;
  if (t.IsNull()) return {"NULL", true};
  if (t.IsText()) return {StringLiteral(e.text)};
  if (t.IsDecimal()) {
    Converted<Int128> v = TextToDecimal(e.text, t.precision, t.scale, false);
    if (!v.Ok()) Refuse(v.error);
    return ScaledConstant(*v.value, t.precision, t.scale);
  }
  if (IsExactInteger(t) || t.IsApproximate()) return {e.text, true};
  Unsupported(PosOf(e), "a literal of type " + ToString(t));
}

// A conversion from one type to another, asked for (cast, convert) or made
// by the server on its own. A constant converts here by the server's rules,
// so '' meets an int as 0 and '02' as 2; a conversion it refuses fails the
// statement with the server's message.
Out Emitter::Convert(const Out& value, const Expr& operand, const SqlType& from, const SqlType& to, const Expr& at,
                     int style) {
  const bool constantText = operand.kind == ExprKind::Literal && from.IsText();
  const bool constantInteger = operand.kind == ExprKind::Literal && IsExactInteger(from);
  if (from.IsNull()) return {"NULL", true};
  if (from == to && style < 0) return value;
  if (from.IsMoney() || to.IsMoney()) return Convert(value, operand, Exact(from), Exact(to), at, style);

  if (to.IsDecimal()) {
    std::string p = std::to_string(to.precision), s = std::to_string(to.scale);
    if (from.IsDecimal()) {
      // decimal(20,6) to decimal(38,6): the same scaled integer.
      if (from.scale == to.scale && to.precision >= from.precision) return value;
      return {"dec_rescale(" + value.sql + ", " + std::to_string(from.scale) + ", " + s + ", " + p + ")"};
    }
    if (constantInteger || constantText) {
      // A constant that does not convert fails when the statement reaches
      // it, as on the server: the conversion is left to run time.
      Converted<Int128> v = TextToDecimal(operand.text, to.precision, to.scale, from.IsUnicode());
      if (v.Ok()) return ScaledConstant(*v.value, to.precision, to.scale);
    }
    if (IsExactInteger(from)) return {"dec_from_int(" + value.sql + ", " + s + ", " + p + ")"};
    if (from.IsApproximate()) return {"dec_from_real(" + value.sql + ", " + p + ", " + s + ")"};
    if (from.IsText()) {
      return {"dec_from_text(" + value.sql + ", " + p + ", " + s + ", " + StringLiteral(MessageName(from.kind)) + ")"};
    }
  }

  if (from.IsDecimal()) {
    std::string s = std::to_string(from.scale);
    if (to.IsInteger()) return {"dec_to_int(" + value.sql + ", " + s + ", '" + IntegerName(to.kind) + "')"};
    if (to.kind == TypeKind::Bit) return {"(dec_sign(" + value.sql + ") <> 0)"};
    if (to.IsApproximate()) return {"dec_to_real(" + value.sql + ", " + s + ")"};
    if (to.IsText()) {
      // convert(nvarchar(3), 1234.5): digits that do not fit overflow.
      std::string text = "dec_to_text(" + value.sql + ", " + s + ")";
      if (to.IsMax()) return {text};
      return {"tsql_text_fit(" + text + ", " + std::to_string(to.length) + ", " +
              StringLiteral(MessageName(to.kind)) + ")"};
    }
  }

  if (IsExactInteger(to)) {
    if (constantText) {
      Converted<int64_t> v = to.kind == TypeKind::Bit ? TextToBit(operand.text, from.IsUnicode())
                                                      : TextToInteger(operand.text, to.kind, from.IsUnicode());
      if (v.Ok()) return {std::to_string(*v.value), true};
      if (to.kind == TypeKind::Bit) Refuse(v.error);
    }
    // isnull(flag, 0): a constant number is a bit of 1 when it is not 0.
    if (to.kind == TypeKind::Bit && constantInteger) {
      return {operand.text.find_first_not_of("0+-") == std::string::npos ? "0" : "1", true};
    }
    if (to.kind == TypeKind::Bit) return {"tsql_bit(" + value.sql + ")"};
    if (IsExactInteger(from)) {
      if (from.kind == TypeKind::Bit || Precedence(from.kind) <= Precedence(to.kind)) return value;
      return CheckedInteger(value, to);
    }
    if (from.IsApproximate()) return CheckedInteger({"CAST(" + value.sql + " AS INTEGER)"}, to);
    if (from.IsText()) {
      return {"tsql_to_int(" + value.sql + ", '" + IntegerName(to.kind) + "', " + (from.IsUnicode() ? "1" : "0") +
              ")"};
    }
  }

  if (to.IsApproximate()) {
    if (constantText) {
      Converted<double> v = TextToFloat(operand.text, from.IsUnicode());
      if (v.Ok()) return {"CAST(" + StringLiteral(operand.text) + " AS REAL)"};
    }
    if (from.IsNumeric()) return {"CAST(" + value.sql + " AS REAL)"};
    if (from.IsText()) return {"tsql_to_float(" + value.sql + ", " + (from.IsUnicode() ? "1" : "0") + ")"};
  }

  if (to.IsDateTime() && (from.IsText() || from.IsDateTime())) {
    if (constantText) {
      Converted<DateTimeValue> v = TextToDateTime(operand.text, to.kind, from.IsUnicode());
      if (!v.Ok()) Refuse(v.error);
      return {StringLiteral(DateTimeStorageText(*v.value, to.kind))};
    }
    if (to.kind == TypeKind::Date) return {"tsql_date(" + value.sql + ")"};
    if (from.IsDateTime()) return value;
    return {"tsql_datetime(" + value.sql + ")"};
  }

  // A text to uniqueidentifier: checked, as the server converts it; and
  // back, the identifier's text.
  if (to.kind == TypeKind::UniqueIdentifier && from.IsText()) {
    if (constantText) {
      Converted<std::string> v = TextToGuid(operand.text);
      if (v.Ok()) return {StringLiteral(operand.text.front() == '{' ? operand.text.substr(1, 36) : operand.text)};
    }
    return {"tsql_guid(" + value.sql + ")"};
  }
  if (to.IsText() && from.kind == TypeKind::UniqueIdentifier) {
    return {"tsql_text(" + value.sql + ", " + std::to_string(LengthArgument(to)) + ", -1)"};
  }

  if (to.IsText()) {
    // varchar(20) to nvarchar(50): the same text (SQLite holds every text
    // as UTF-8), so an index on the column still serves the comparison.
    if (from.IsText() && style < 0 && (to.IsMax() || (!from.IsMax() && from.length <= to.length))) return value;
    if (from.IsText() || from.IsDateTime() || IsExactInteger(from)) {
      return {"tsql_text(" + value.sql + ", " + std::to_string(LengthArgument(to)) + ", " + std::to_string(style) +
              ")"};
    }
  }
  Unsupported(PosOf(at), "a conversion from " + ToString(from) + " to " + ToString(to));
}

// a + b on numbers: integers and floats as SQLite computes them; decimals
// by the dec_* functions at the scales the binder set (both sides of + and
// - at one scale), the result at the type the server gives it.
Out Emitter::Arithmetic(const Expr& e) {
  const Expr& a = *e.args[0];
  const Expr& b = *e.args[1];
  Out x = Emit(a), y = Emit(b);
  const SqlType& r = e.type;
  if (!e.typed) Unsupported(PosOf(e), "an expression of unknown type");
  if (a.type.IsDateTime() || b.type.IsDateTime()) Unsupported(PosOf(e), "date arithmetic");
  if (r.IsDecimal()) {
    int s = a.type.scale;
    std::string v;
    int scale = s;
    if (e.text == "+" || e.text == "-" || e.text == "%") {
      const char* fn = e.text == "+" ? "dec_add(" : e.text == "-" ? "dec_sub(" : "dec_mod(";
      v = fn + x.sql + ", " + y.sql + ")";
    } else if (e.text == "*") {
      v = "dec_mul(" + x.sql + ", " + y.sql + ", " + std::to_string(a.type.scale + b.type.scale - r.scale) + ", " +
          std::to_string(r.precision) + ")";
      scale = r.scale;
    } else if (e.text == "/") {
      v = "dec_div(" + x.sql + ", " + std::to_string(a.type.scale) + ", " + y.sql + ", " +
          std::to_string(b.type.scale) + ", " + std::to_string(r.precision) + ", " + std::to_string(r.scale) + ")";
      scale = r.scale;
    } else {
      Unsupported(PosOf(e), "the operator " + e.text + " on decimals");
    }
    if (scale != r.scale) {
      v = "dec_rescale(" + v + ", " + std::to_string(scale) + ", " + std::to_string(r.scale) + ", " +
          std::to_string(r.precision) + ")";
    }
    return {v};
  }
  if (r.IsMoney()) {
    // money with money (the binder converted the other side): + and - as
    // they are, * and / rounded to 4 places as the server rounds money.
    const std::string p = std::to_string(Exact(r).precision);
    if (e.text == "+") return {"dec_add(" + x.sql + ", " + y.sql + ")"};
    if (e.text == "-") return {"dec_sub(" + x.sql + ", " + y.sql + ")"};
    if (e.text == "%") return {"dec_mod(" + x.sql + ", " + y.sql + ")"};
    if (e.text == "*") return {"dec_mul(" + x.sql + ", " + y.sql + ", 4, " + p + ")"};
    if (e.text == "/") {
      return {"dec_rescale(dec_div(" + x.sql + ", 4, " + y.sql + ", 4, " + p + ", 5), 5, 4, " + p + ")"};
    }
    Unsupported(PosOf(e), "the operator " + e.text + " on money");
  }
  if (e.text == "/" || e.text == "%") {
    // SQLite gives NULL for a division by zero where the server fails the
    // statement; a zero divisor is sent to dec_div, which fails with the
    // server's message.
    std::string divisor = "CASE WHEN " + y.sql + " = 0 THEN dec_div(0, 0, 0, 0, 1, 0) ELSE " + y.sql + " END";
    return {"(" + x.sql + " " + e.text + " " + divisor + ")", IsExactInteger(r)};
  }
  if (e.text == "^") return {"((" + x.sql + " | " + y.sql + ") - (" + x.sql + " & " + y.sql + "))"};
  Out out{"(" + x.sql + " " + e.text + " " + y.sql + ")", IsExactInteger(r)};
  if ((r.kind == TypeKind::Int || r.kind == TypeKind::BigInt) && (e.text == "+" || e.text == "-" || e.text == "*")) {
    return CheckedInteger(out, r);
  }
  return out;
}

// Two sides that met at one type: decimals by dec_cmp unless both are
// stored integers, texts by CI_AS.
std::string Emitter::CompareSides(const Expr& a, const Expr& b, const std::string& op) {
  Out x = Emit(a), y = Emit(b);
  const SqlType t = Exact(a.type.IsNull() ? b.type : a.type);
  // A scaled value is an INTEGER whenever it fits 64 bits, so = and <> hold
  // between INTEGERs and BLOBs alike; SQLite orders every INTEGER before
  // every BLOB, so < and > need dec_cmp unless both are stored values.
  bool equality = op == "=" || op == "<>";
  if (t.IsDecimal() && !equality && !(x.narrow && y.narrow)) {
    return "(dec_cmp(" + x.sql + ", " + y.sql + ") " + op + " 0)";
  }
  if (t.IsText()) return "(" + x.sql + " COLLATE CI_AS " + op + " " + y.sql + ")";
  if (t.IsDateTime()) {
    // ddate <= '2020-12-31': the rows of a date column up to a constant (the
    // cut-off) are most of its table, which a scan reads faster than a walk
    // of the date index does. The unary + keeps the value and leaves the
    // index out.
    auto constant = [](const Expr& v) {
      return v.kind == ExprKind::Literal || (v.kind == ExprKind::Conversion && v.args[0]->kind == ExprKind::Literal);
    };
    if ((op == "<=" || op == "<") && a.kind == ExprKind::Column && constant(b)) x.sql = "+" + x.sql;
    if ((op == ">=" || op == ">") && b.kind == ExprKind::Column && constant(a)) y.sql = "+" + y.sql;
  }
  return "(" + x.sql + " " + op + " " + y.sql + ")";
}

Out Emitter::Compare(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Compare:
      return {CompareSides(*e.args[0], *e.args[1], e.text)};
    case ExprKind::Between: {
      // x between a and b: x >= a and x <= b, each as = compares.
      std::string both =
          "(" + CompareSides(*e.args[0], *e.args[1], ">=") + " AND " + CompareSides(*e.args[0], *e.args[2], "<=") + ")";
      return {e.negated ? "(NOT " + both + ")" : both};
    }
    default: {
      // x in (a, b): x = a or x = b.
      std::string any;
      for (size_t i = 1; i < e.args.size(); ++i) {
        any += (i > 1 ? " OR " : "") + CompareSides(*e.args[0], *e.args[i], "=");
      }
      any = "(" + any + ")";
      return {e.negated ? "(NOT " + any + ")" : any};
    }
  }
}

// case: a simple case compares its operand with each when as = does, so it
// becomes a searched one.
Out Emitter::Case(const Expr& e) {
  std::string out = "CASE";
  size_t first = e.hasOperand ? 1 : 0;
  size_t end = e.args.size() - (e.hasElse ? 1 : 0);
  for (size_t i = first; i + 1 < end; i += 2) {
    std::string when = e.hasOperand ? CompareSides(*e.args[0], *e.args[i], "=") : Emit(*e.args[i]).sql;
    out += " WHEN " + when + " THEN " + Emit(*e.args[i + 1]).sql;
  }
  if (e.hasElse) out += " ELSE " + Emit(*e.args.back()).sql;
  return {out + " END"};
}

// The scalar functions, by their name in lower case.
Out Emitter::Function(const Expr& e) {
  const std::string& name = e.text;
  std::vector<Out> args;
  for (const auto& a : e.args) {
    if (a->kind == ExprKind::Keyword) Unsupported(PosOf(e), "the function " + name);
    args.push_back(Emit(*a));
  }
  auto call = [&](const std::string& fn) {
    std::string out = fn + "(";
    for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i].sql;
    return out + ")";
  };
  const SqlType first = e.args.empty() ? SqlType::Null() : e.args[0]->type;
  if (name == "isnull" || name == "coalesce") {
    bool narrow = true;
    for (const Out& a : args) narrow = narrow && a.narrow;
    return {call("coalesce"), narrow};
  }
  if (name == "left" || name == "right" || name == "substring") return {call("tsql_" + name)};
  // rtrim(cname): blanks only, as on the server. upper and lower are
  // SQLite's, which change the ASCII letters only.
  if (name == "len" || name == "charindex" || name == "ltrim" || name == "rtrim" || name == "upper" ||
      name == "lower") {
    return {call(name)};
  }
  if (name == "nullif" && args.size() == 2) {
    // nullif(a, b): null where a = b compares equal, by the rules of =.
    if (!(e.args[0]->type == e.args[1]->type) && !(e.args[0]->type.IsText() && e.args[1]->type.IsText())) {
      Unsupported(PosOf(e), "nullif of two types");
    }
    return {"CASE WHEN " + CompareSides(*e.args[0], *e.args[1], "=") + " THEN NULL ELSE " + args[0].sql + " END",
            args[0].narrow};
  }
  if (name == "getdate") return {"getdate()"};
  if (first.IsMoney() && name == "abs") return {"dec_abs(" + args[0].sql + ")"};
  if (first.IsMoney() && name == "round" && args.size() == 2) {
    return {"dec_round(" + args[0].sql + ", 4, " + args[1].sql + ", 19)"};
  }
  if (name == "object_id") return ObjectId(e);
  if (first.IsDecimal() && (name == "abs" || name == "sign")) {
    if (name == "abs") return {"dec_abs(" + args[0].sql + ")"};
    // sign(x) of a decimal is a decimal of x's type: -1, 0 or 1 at its scale.
    if (!e.type.IsDecimal()) return {"dec_sign(" + args[0].sql + ")", true};
    return {"dec_from_int(dec_sign(" + args[0].sql + "), " + std::to_string(e.type.scale) + ")"};
  }
  if ((IsExactInteger(first) || first.IsApproximate()) && (name == "abs" || name == "sign")) return {call(name)};
  if (first.IsApproximate() && name == "round" && args.size() == 2) return {call("round")};
  if (first.IsDecimal() && name == "round" && args.size() == 2) {
    return {"dec_round(" + args[0].sql + ", " + std::to_string(first.scale) + ", " + args[1].sql + ", " +
            std::to_string(e.type.precision) + ")"};
  }
  if (name == "year" || name == "month" || name == "day") {
    const char* part = name == "year" ? "%Y" : name == "month" ? "%m" : "%d";
    return {"CAST(strftime('" + std::string(part) + "', " + args[0].sql + ") AS INTEGER)", true};
  }
  Unsupported(PosOf(e), "the function " + name);
}

// sum, avg, count, min and max. A decimal sums exactly at its own scale;
// texts are the least and greatest by CI_AS.
Out Emitter::Aggregate(const Expr& e) {
  const std::string& name = e.text;
  std::string distinct = e.distinct ? "DISTINCT " : "";
  if (e.star) return {"count(*)", true};
  const Expr& a = *e.args[0];
  Out v = Emit(a);
  if (a.type.IsText()) v.sql += " COLLATE CI_AS";
  if (name == "count" || name == "count_big") return {"count(" + distinct + v.sql + ")", true};
  if (IsScaled(a.type)) {
    if (name == "sum") return {"dec_sum(" + distinct + v.sql + ")"};
    if (name == "avg") {
      return {"dec_avg(" + distinct + v.sql + ", " + std::to_string(ScaleOf(a.type)) + ", " +
              std::to_string(ScaleOf(e.type)) + ")"};
    }
    // min and max of stored values: each an INTEGER, which SQLite orders
    // as numbers.
    if (!v.narrow) Unsupported(PosOf(e), name + " of a computed decimal");
    return {name + "(" + distinct + v.sql + ")", true};
  }
  if (name == "sum" && e.type.kind == TypeKind::Int) {
    // sum of ints is an int: beyond 2^31 the server fails.
    return CheckedInteger({"sum(" + distinct + v.sql + ")"}, e.type);
  }
  if (name == "avg" && IsExactInteger(a.type)) {
    // The server's avg of integers is an integer, cut toward zero.
    return {"CAST(avg(" + distinct + v.sql + ") AS INTEGER)", true};
  }
  return {name + "(" + distinct + v.sql + ")", v.narrow};
}

Out Emitter::Emit(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Column: {
      // A name of the select list (order by total) stands alone.
      if (e.outerLevels < 0 || e.qualifier.empty()) return {Quote(e.column), Stored(e)};
      return {Quote(e.qualifier) + "." + Quote(e.column), Stored(e)};
    }
    case ExprKind::Literal:
      return Literal(e);
    case ExprKind::Star:
      return {e.qualifier.empty() ? "*" : Quote(e.qualifier) + ".*"};
    case ExprKind::Unary: {
      Out v = Emit(*e.args[0]);
      if (e.text == "+") return v;
      if (IsScaled(e.type)) return {"dec_neg(" + v.sql + ")"};
      // -2147483648 is no int constant (2147483648 is a decimal), so only
      // the negation of a computed integer can leave its range.
      if (e.text == "-" && e.args[0]->kind != ExprKind::Literal &&
          (e.type.kind == TypeKind::Int || e.type.kind == TypeKind::BigInt)) {
        return CheckedInteger({"(-" + v.sql + ")"}, e.type);
      }
      return {"(" + e.text + v.sql + ")", v.narrow};
    }
    case ExprKind::Arithmetic:
      return Arithmetic(e);
    case ExprKind::Concat:
      return {"(" + Emit(*e.args[0]).sql + " || " + Emit(*e.args[1]).sql + ")"};
    case ExprKind::Compare:
    case ExprKind::Between:
    case ExprKind::InList:
      return Compare(e);
    case ExprKind::And:
    case ExprKind::Or: {
      std::string out;
      for (size_t i = 0; i < e.args.size(); ++i) {
        out += (i ? (e.kind == ExprKind::And ? " AND " : " OR ") : "") + Emit(*e.args[i]).sql;
      }
      return {"(" + out + ")"};
    }
    case ExprKind::Not:
      return {"(NOT " + Emit(*e.args[0]).sql + ")"};
    case ExprKind::InQuery: {
      const Expr& a = *e.args[0];
      Out v = Emit(a);
      if (a.type.IsDecimal() && !v.narrow) Unsupported(PosOf(e), "in (select ...) of a computed decimal");
      if (a.type.IsText()) v.sql += " COLLATE CI_AS";
      return {"(" + v.sql + (e.negated ? " NOT IN (" : " IN (") + Query(*e.query) + "))"};
    }
    case ExprKind::Exists:
      return {"EXISTS (" + Query(*e.query) + ")"};
    case ExprKind::Like: {
      // The connection's like compares as CI_AS does, with the server's
      // wildcards: %, _ and the [a-c] / [^a] character classes.
      std::string out = "(" + Emit(*e.args[0]).sql + (e.negated ? " NOT LIKE " : " LIKE ") + Emit(*e.args[1]).sql;
      if (e.args.size() > 2) out += " ESCAPE " + Emit(*e.args[2]).sql;
      return {out + ")"};
    }
    case ExprKind::IsNull:
      return {"(" + Emit(*e.args[0]).sql + (e.negated ? " IS NOT NULL)" : " IS NULL)")};
    case ExprKind::Case:
      return Case(e);
    case ExprKind::Cast: {
      const Expr& a = *e.args[0];
      int style = -1;
      if (e.args.size() > 1) {
        if (e.args[1]->kind != ExprKind::Literal || !IsExactInteger(e.args[1]->type)) {
          Unsupported(PosOf(e), "a convert style that is no constant");
        }
        style = std::stoi(e.args[1]->text);
      }
      return Convert(Emit(a), a, a.type, e.type, e, style);
    }
    case ExprKind::Conversion: {
      const Expr& a = *e.args[0];
      if (e.assignment && e.type.IsText() && !e.type.IsMax() && a.type.IsText()) {
        // insert or update of a text longer than its column: the
        // statement fails, as on the server (isnull and a variable cut it).
        // A value whose type is no longer than the column (a constant
        // that fits, a narrower column) goes as it is.
        if (!a.type.IsMax() && a.type.length <= e.type.length) return Emit(a);
        return {"tsql_text_fit(" + Emit(a).sql + ", " + std::to_string(e.type.length) + ")"};
      }
      return Convert(Emit(a), a, a.type, e.type, e, -1);
    }
    case ExprKind::Function:
      return Function(e);
    case ExprKind::Aggregate:
      return Aggregate(e);
    case ExprKind::Subquery:
      return {"(" + Query(*e.query) + ")"};
    case ExprKind::Variable:
      Unsupported(PosOf(e), "the variable " + e.text);
    case ExprKind::SysVariable:
      // @@spid: the session id of this connection.
      if (e.text == "@@spid") return {std::to_string(context_.sessionId), true};
      Unsupported(PosOf(e), "the system variable " + e.text);
    case ExprKind::Keyword:
      Unsupported(PosOf(e), "the keyword " + e.text);
    case ExprKind::Identity:
      Unsupported(PosOf(e), "identity() in a select list");
  }
  Unsupported(PosOf(e), "this expression");
}

std::string Emitter::Source(const bound::Source& s) {
  switch (s.kind) {
    case bound::Source::Kind::Table:
      if (Lower(s.table.name) == "sysobjects" && (s.table.schema.empty() || Lower(s.table.schema) == "dbo")) {
        return SysObjects(s.table) + " AS " + Quote(s.exposed);
      }
      return Table(s.table) + " AS " + Quote(s.exposed);
    case bound::Source::Kind::Derived: {
      // A derived table sees the selects around, not its siblings.
      auto own = std::move(frames_.back());
      frames_.pop_back();
      std::string query = Query(*s.query);
      frames_.push_back(std::move(own));
      return "(" + query + ") AS " + Quote(s.exposed);
    }
    case bound::Source::Kind::Join: {
      const char* join = s.join == ast::JoinKind::Inner   ? " JOIN "
                         : s.join == ast::JoinKind::Left  ? " LEFT JOIN "
                         : s.join == ast::JoinKind::Right ? " RIGHT JOIN "
                         : s.join == ast::JoinKind::Full  ? " FULL JOIN "
                                                          : " CROSS JOIN ";
      // a join (b join c on ...) on ...: SQLite takes the inner join only
      // in parentheses.
      std::string right = Source(*s.right);
      if (s.right->kind == bound::Source::Kind::Join) right = "(" + right + ")";
      std::string out = Source(*s.left) + join + right;
      if (s.on) out += " ON " + Emit(*s.on).sql;
      return out;
    }
  }
  return {};
}

// One select. Where rows are told apart by their values (distinct, union),
// a text column is read by CI_AS, so 'abc' and 'ABC ' are one row.
std::string Emitter::Select(const bound::Select& s, bool collateText, Use use) {
  Frame frame(*this, s.from);
  std::string out = "SELECT ";
  if (s.distinct) out += "DISTINCT ";
  bool listed = false;
  for (size_t i = 0; i < s.items.size(); ++i) {
    const bound::SelectItem& item = s.items[i];
    if (&item == identityItem_) continue;
    if (!item.variable.empty()) Unsupported(PosOf(*item.expr), "select " + item.variable + " = ...");
    Out value = Emit(*item.expr);
    std::string v = value.sql;
    if ((collateText || s.distinct) && item.expr->type.IsText()) v += " COLLATE CI_AS";
    if (use == Use::Caller && IsScaled(item.expr->type)) {
      // The caller reads a decimal by its digits: 1.500000, as the server
      // shows it, whatever the width of the value in flight.
      v = "dec_to_text(" + v + ", " + std::to_string(ScaleOf(item.expr->type)) + ")";
    } else if (use == Use::NewTable && IsScaled(item.expr->type) && !value.narrow) {
      // A sum beyond what the column holds fails instead of being kept.
      v = "dec_store(" + v + ")";
    }
    if (item.expr->kind != ExprKind::Star && !item.name.empty()) {
      v += " AS " + Quote(item.name);
    } else if (use == Use::Caller && item.expr->kind != ExprKind::Star && item.expr->kind != ExprKind::Column) {
      // count(*), len(x): the server gives such a column no name.
      v += " AS \"\"";
    }
    out += (listed ? ", " : "") + v;
    listed = true;
  }
  if (!s.from.empty()) {
    out += " FROM ";
    for (size_t i = 0; i < s.from.size(); ++i) out += (i ? ", " : "") + Source(*s.from[i]);
  }
  if (s.where) out += " WHERE " + Emit(*s.where).sql;
  if (!s.groupBy.empty()) {
    out += " GROUP BY ";
    for (size_t i = 0; i < s.groupBy.size(); ++i) {
      const Expr& g = *s.groupBy[i];
      // A computed decimal is an INTEGER when it fits and a BLOB only when
      // it does not, so equal values group as one.
      Out v = Emit(g);
      out += (i ? ", " : "") + v.sql + (g.type.IsText() ? " COLLATE CI_AS" : "");
    }
  }
  if (s.having) out += " HAVING " + Emit(*s.having).sql;
  return out;
}

std::string Emitter::Query(const bound::Query& q, Use use) {
  // Every set operation but union all tells rows apart, and a compound
  // compares by the collation of its first select's columns.
  bool telling = false;
  for (size_t i = 1; i < q.members.size(); ++i) telling = telling || q.members[i].op != ast::SetOp::UnionAll;
  std::string out;
  for (size_t i = 0; i < q.members.size(); ++i) {
    const bound::QueryMember& m = q.members[i];
    if (i > 0) {
      switch (m.op) {
        case ast::SetOp::Union:
          out += " UNION ";
          break;
        case ast::SetOp::UnionAll:
          out += " UNION ALL ";
          break;
        case ast::SetOp::Except:
          out += " EXCEPT ";
          break;
        case ast::SetOp::Intersect:
          out += " INTERSECT ";
          break;
        case ast::SetOp::None:
          break;
      }
    }
    if (m.nested) {
      out += "SELECT * FROM (" + Query(*m.nested, use) + ")";
      continue;
    }
    // select top 1 a from t union all select top 2 b from u: SQLite
    // limits a whole compound only, so a member with its own top stands in
    // a subquery.
    if (m.select->top && q.members.size() > 1) {
      std::string member = Select(*m.select, telling, use);
      out += "SELECT * FROM (" + member + Limit(*m.select, member) + ")";
      continue;
    }
    out += Select(*m.select, telling, use);
  }
  if (!q.orderBy.empty()) {
    out += " ORDER BY ";
    for (size_t i = 0; i < q.orderBy.size(); ++i) {
      const Expr* order = q.orderBy[i].expr.get();
      // order by total, order by 1: an item of the list, by its name or
      // its place.
      long listed = -1;
      if (order->kind == ExprKind::Column && order->outerLevels < 0) listed = order->sourceIndex;
      if (order->kind == ExprKind::Literal && IsExactInteger(order->type)) listed = std::stol(order->text) - 1;
      if (use == Use::Caller && q.columnsKnown && listed >= 0 && static_cast<size_t>(listed) < q.columns.size() &&
          IsScaled(q.columns[static_cast<size_t>(listed)].type)) {
        // A decimal of the list orders by its value, not by the digits the
        // list gives the caller under that name and place.
        const bound::Select* only = q.members.size() == 1 ? q.members[0].select.get() : nullptr;
        if (!only || static_cast<size_t>(listed) >= only->items.size()) {
          Unsupported(PosOf(*order), "order by a decimal column of a union");
        }
        order = only->items[static_cast<size_t>(listed)].expr.get();
      }
      const Expr& o = *order;
      Out v = Emit(o);
      if (IsScaled(o.type) && !v.narrow) v.sql = "dec_store(" + v.sql + ")";
      if (o.type.IsText()) v.sql += " COLLATE CI_AS";
      out += (i ? ", " : "") + v.sql + (q.orderBy[i].descending ? " DESC" : "");
    }
  }
  if (q.members.size() == 1 && q.members[0].select && q.members[0].select->top) {
    out += Limit(*q.members[0].select, out);
  }
  return out;
}

// The LIMIT of top n. top n percent takes n of every hundred rows that
// `body` gives, a part of a row rounded up to the whole row: 10 percent of
// 5 rows is 1, 50 percent 3.
std::string Emitter::Limit(const bound::Select& s, const std::string& body) {
  std::string n = Emit(*s.top).sql;
  if (!s.topPercent) return " LIMIT " + n;
  return " LIMIT (SELECT CAST(\"x\" AS INTEGER) + (\"x\" > CAST(\"x\" AS INTEGER)) FROM (SELECT count(*) * (" + n +
         ") / 100.0 AS \"x\" FROM (" + body + ")))";
}

// The value of an insert or update into a column: a decimal as the INTEGER
// the column holds (or the server's overflow error).
std::string Emitter::Assigned(const Expr& value, const SqlType& column) {
  Out v = Emit(value);
  if (IsScaled(column) && !v.narrow) return "dec_store(" + v.sql + ")";
  return v.sql;
}

const bound::Column* FindColumn(const bound::Target& t, const std::string& name) {
  for (const auto& c : t.columns) {
    if (Lower(c.name) == Lower(name)) return &c;
  }
  return nullptr;
}

SqlType ColumnType(const bound::Target& t, const std::string& name) {
  const bound::Column* c = FindColumn(t, name);
  return c && c->typed ? c->type : SqlType::Null();
}

// The statements the emitter leaves to the plan, by their keywords.
std::string StatementName(ast::StatementKind kind) {
  switch (kind) {
    case ast::StatementKind::CreateTable:
      return "create table";
    case ast::StatementKind::CreateIndex:
      return "create index";
    case ast::StatementKind::DropTable:
      return "drop table";
    case ast::StatementKind::If:
      return "if";
    case ast::StatementKind::Block:
      return "begin ... end";
    case ast::StatementKind::Declare:
      return "declare";
    case ast::StatementKind::SetVariable:
      return "set @variable";
    case ast::StatementKind::SetOption:
      return "set option";
    case ast::StatementKind::Exec:
      return "exec";
    case ast::StatementKind::Transaction:
      return "a transaction statement";
    default:
      return "this statement";
  }
}

bool IsTarget(const bound::Source& src, const bound::Statement& s) {
  return src.kind == bound::Source::Kind::Table && src.exposed == s.target.exposed;
}

bool HoldsTarget(const bound::Source& src, const bound::Statement& s) {
  if (src.kind != bound::Source::Kind::Join) return IsTarget(src, s);
  return HoldsTarget(*src.left, s) || HoldsTarget(*src.right, s);
}

// update/delete ... from: the sources beside the target, with the inner
// joins around it taken apart into the conditions that joined them, since
// SQLite names the target apart from them. The binder puts the target
// first among the sources when the from clause does not name it. False
// where the target stands under an outer join, which that cannot say.
bool SplitSources(const bound::Source& src, const bound::Statement& s, std::vector<const bound::Source*>& others,
                  std::vector<const Expr*>& conditions) {
  if (src.kind != bound::Source::Kind::Join) {
    if (!IsTarget(src, s)) others.push_back(&src);
    return true;
  }
  if (src.join != ast::JoinKind::Inner && src.join != ast::JoinKind::Cross) {
    if (HoldsTarget(src, s)) return false;
    others.push_back(&src);
    return true;
  }
  if (!SplitSources(*src.left, s, others, conditions) || !SplitSources(*src.right, s, others, conditions)) return false;
  if (src.on) conditions.push_back(src.on.get());
  return true;
}

std::string Emitter::Conditions(const std::vector<const Expr*>& conditions, const Expr* where) {
  std::string out;
  for (const Expr* c : conditions) out += (out.empty() ? "" : " AND ") + Emit(*c).sql;
  if (where) out += (out.empty() ? "" : " AND ") + Emit(*where).sql;
  return out;
}

// A column's declared type in a table the statements make: the server's
// type as it is written, so the catalog reads it back (a decimal's scale
// tells how its scaled integer reads), every text comparing by CI_AS.
// SQLite takes no "(max)" in a type: nvarchar(max) is written "nvarchar
// max", which the catalog reads back as the same type.
std::string Declared(const SqlType& t) {
  std::string type = ToString(t);
  if (const size_t max = type.find("(max)"); max != std::string::npos) type = type.substr(0, max) + " max";
  if (t.IsText() || t.kind == TypeKind::UniqueIdentifier) return type + " COLLATE CI_AS";
  return type;
}

// An identity column, identity(1,1): SQLite numbers such a key itself, and
// the catalog knows it by AUTOINCREMENT.
constexpr const char* kIdentity = " INTEGER PRIMARY KEY AUTOINCREMENT";

// select ... into t: the table with the select's column types, then its
// rows, so a decimal column stays a decimal of its scale. identity(int, 1, 1)
// is a column the table numbers itself, 1, 2, ... in the order the rows come.
EmittedStatement Emitter::SelectInto(const bound::Query& q, const ast::SourcePos& pos) {
  const bound::Select& first = *q.members[0].select;
  if (!q.columnsKnown) Unsupported(pos, "select ... into from columns that cannot be told");
  for (size_t i = 0; i < q.columns.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (Lower(q.columns[i].name) == Lower(q.columns[j].name)) {
        Refuse("Column names in each table must be unique. Column name '" + q.columns[i].name + "' in table '" +
               first.into.name + "' is specified more than once.");
      }
    }
  }
  size_t identity = q.columns.size();
  for (size_t i = 0; i < first.items.size(); ++i) {
    const Expr& e = *first.items[i].expr;
    if (e.kind != ExprKind::Identity) continue;
    if (q.members.size() > 1) Unsupported(PosOf(e), "identity() in a select ... into of a union");
    if (!e.type.IsInteger()) Unsupported(PosOf(e), "identity of type " + ToString(e.type));
    for (const auto& a : e.args) {
      if (a->kind != ExprKind::Literal || a->text != "1")
        Unsupported(PosOf(e), "identity() that counts other than 1, 2, ...");
    }
    identity = i;
    identityItem_ = &first.items[i];
  }
  EmittedStatement out;
  std::string create = "CREATE TABLE " + Table(first.into) + " (";
  std::string names;
  for (size_t i = 0; i < q.columns.size(); ++i) {
    const bound::Column& c = q.columns[i];
    if (i == identity) {
      create += (i ? ", " : "") + Quote(c.name) + kIdentity;
      continue;
    }
    if (!c.typed) Unsupported(pos, "select ... into a column of unknown type " + c.name);
    // select null as x into t: the server makes x an int.
    create += (i ? ", " : "") + Quote(c.name) + " " + Declared(c.type.IsNull() ? SqlType::Int() : c.type);
    names += (names.empty() ? "" : ", ") + Quote(c.name);
  }
  out.sql.push_back(create + ")");
  std::string select = Query(q, Use::NewTable);
  identityItem_ = nullptr;
  out.sql.push_back("INSERT INTO " + Table(first.into) + " (" + names + ") " + select);
  return out;
}

EmittedStatement Emitter::Statement(const bound::Statement& s) {
  EmittedStatement out;
  const ast::SourcePos pos = s.source ? s.source->pos : ast::SourcePos{};
  switch (s.kind) {
    case ast::StatementKind::Select: {
      const bound::Query& q = *s.query;
      const bound::Select* first = q.members.empty() ? nullptr : q.members[0].select.get();
      if (first && first->hasInto) return SelectInto(q, pos);
      out.sql.push_back(Query(q));
      out.results = q.columns;
      return out;
    }
    case ast::StatementKind::Insert: {
      if (!s.statements.empty()) Unsupported(pos, "insert ... exec");
      std::string head = "INSERT INTO " + Table(s.target.table);
      if (!s.insertColumns.empty()) {
        head += " (";
        for (size_t i = 0; i < s.insertColumns.size(); ++i) head += (i ? ", " : "") + Quote(s.insertColumns[i]);
        head += ")";
      }
      if (s.query) {
        // The select's values are already at the columns' types; a decimal
        // that may be wider than the file holds goes through dec_store, as
        // into a new table.
        std::string select = Query(*s.query, Use::NewTable);
        out.sql.push_back(head + " " + select);
        return out;
      }
      std::string values = " VALUES ";
      for (size_t r = 0; r < s.rows.size(); ++r) {
        values += r ? ", (" : "(";
        for (size_t i = 0; i < s.rows[r].size(); ++i) {
          SqlType t = i < s.insertColumns.size() ? ColumnType(s.target, s.insertColumns[i]) : SqlType::Null();
          values += (i ? ", " : "") + Assigned(*s.rows[r][i], t);
        }
        values += ")";
      }
      out.sql.push_back(head + values);
      return out;
    }
    case ast::StatementKind::Update: {
      if (s.top) Unsupported(pos, "update top (n)");
      Frame frame(*this, s.from);
      std::vector<const bound::Source*> others;
      std::vector<const Expr*> conditions;
      bool split = true;
      for (const auto& f : s.from) split = split && SplitSources(*f, s, others, conditions);
      if (!split) {
        out.sql.push_back(UpdateByRowid(s));
        return out;
      }
      std::string sql = "UPDATE " + Table(s.target.table) + " AS " + Quote(s.target.exposed) + " SET ";
      for (size_t i = 0; i < s.assignments.size(); ++i) {
        const bound::Assignment& a = s.assignments[i];
        if (!a.variable.empty()) Unsupported(pos, "set " + a.variable + " = ... in an update");
        sql += (i ? ", " : "") + Quote(a.column) + " = " + Assigned(*a.value, ColumnType(s.target, a.column));
      }
      for (size_t i = 0; i < others.size(); ++i) sql += (i ? ", " : " FROM ") + Source(*others[i]);
      std::string where = Conditions(conditions, s.where.get());
      if (!where.empty()) sql += " WHERE " + where;
      out.sql.push_back(sql);
      return out;
    }
    case ast::StatementKind::Delete: {
      // delete t from t join u on ...: the target's rows that have a row of
      // the others to go with.
      if (s.top) Unsupported(pos, "delete top (n)");
      Frame frame(*this, s.from);
      std::vector<const bound::Source*> others;
      std::vector<const Expr*> conditions;
      bool split = true;
      for (const auto& f : s.from) split = split && SplitSources(*f, s, others, conditions);
      if (!split) {
        out.sql.push_back(DeleteByRowid(s));
        return out;
      }
      std::string sql = "DELETE FROM " + Table(s.target.table) + " AS " + Quote(s.target.exposed);
      std::string where = Conditions(conditions, s.where.get());
      if (!others.empty()) {
        std::string from;
        for (size_t i = 0; i < others.size(); ++i) from += (i ? ", " : "") + Source(*others[i]);
        where = "EXISTS (SELECT 1 FROM " + from + (where.empty() ? "" : " WHERE " + where) + ")";
      }
      if (!where.empty()) sql += " WHERE " + where;
      out.sql.push_back(sql);
      return out;
    }
    case ast::StatementKind::Truncate:
      // truncate table t: every row gone, as SQLite's delete without a
      // where does it at once.
      out.sql.push_back("DELETE FROM " + Table(s.target.table));
      return out;
    case ast::StatementKind::DropTable:
      // drop table #RD, tempdb..disptmpcost, IA_tmpJZDisp: one SQLite drop
      // a table.
      for (const auto& t : static_cast<const ast::DropTableStatement&>(*s.source).tables) {
        out.sql.push_back("DROP TABLE " + Table(t));
      }
      return out;
    case ast::StatementKind::CreateTable:
      out.sql.push_back(CreateTable(s, pos));
      return out;
    case ast::StatementKind::CreateIndex:
      out.sql.push_back(CreateIndex(s, pos));
      return out;
    default:
      Unsupported(pos, StatementName(s.kind));
  }
}

// update t set ... from <a from clause where t stands under an outer join>:
// SQLite's UPDATE ... FROM cannot join its target, so the whole from clause
// goes into a derived table keyed by the target's rowid, and the values
// come from there:
//   UPDATE t AS "__t" SET c = "__d"."__v0" FROM (SELECT "a".rowid AS "__rid",
//     <value> AS "__v0" FROM <from clause> WHERE ...) AS "__d" WHERE "__t".rowid = "__d"."__rid"
std::string Emitter::UpdateByRowid(const bound::Statement& s) {
  std::string set, values;
  for (size_t i = 0; i < s.assignments.size(); ++i) {
    const bound::Assignment& a = s.assignments[i];
    if (!a.variable.empty()) Unsupported(s.source->pos, "set " + a.variable + " = ... in an update");
    std::string v = Quote("__v" + std::to_string(i));
    set += (i ? ", " : "") + Quote(a.column) + " = \"__d\"." + v;
    values += ", " + Assigned(*a.value, ColumnType(s.target, a.column)) + " AS " + v;
  }
  std::string from;
  for (size_t i = 0; i < s.from.size(); ++i) from += (i ? ", " : "") + Source(*s.from[i]);
  std::string sql = "UPDATE " + Table(s.target.table) + " AS \"__t\" SET " + set + " FROM (SELECT " +
                    Quote(s.target.exposed) + ".rowid AS \"__rid\"" + values + " FROM " + from;
  if (s.where) sql += " WHERE " + Emit(*s.where).sql;
  return sql + ") AS \"__d\" WHERE \"__t\".rowid = \"__d\".\"__rid\"";
}

// delete t from t left join u on ... where u.id is null: the target's rows
// the whole from clause selects, by rowid, so a row whose key is null goes
// as the server removes it.
std::string Emitter::DeleteByRowid(const bound::Statement& s) {
  std::string from;
  for (size_t i = 0; i < s.from.size(); ++i) from += (i ? ", " : "") + Source(*s.from[i]);
  std::string sql = "DELETE FROM " + Table(s.target.table) + " WHERE rowid IN (SELECT " + Quote(s.target.exposed) +
                    ".rowid FROM " + from;
  if (s.where) sql += " WHERE " + Emit(*s.where).sql;
  return sql + ")";
}

// create table #RD (id int, cvouchtype nvarchar(12) not null, iden bigint
// identity(1,1), qty decimal(20,6) default 0): the server's types kept as
// the declared types, texts by CI_AS, a default at its column's type (a
// decimal's as its scaled integer).
std::string Emitter::CreateTable(const bound::Statement& s, const ast::SourcePos& pos) {
  const auto& st = static_cast<const ast::CreateTableStatement&>(*s.source);
  std::string sql = "CREATE TABLE " + Table(st.table) + " (";
  for (size_t i = 0; i < st.columns.size(); ++i) {
    const ast::ColumnDef& c = st.columns[i];
    const bound::Column& bc = s.target.columns.at(i);
    sql += (i ? ", " : "") + Quote(c.name);
    if (!c.collation.empty() && Lower(c.collation).find("ci_as") == std::string::npos) {
      Unsupported(c.pos, "the collation " + c.collation);
    }
    if (c.identity) {
      if (c.seed != "1" || c.increment != "1") Unsupported(c.pos, "identity other than (1,1)");
      sql += kIdentity;
      continue;
    }
    sql += " " + Declared(bc.type);
    if (c.nullable == 0) sql += " NOT NULL";
    if (i < s.defaults.size() && s.defaults[i]) sql += " DEFAULT (" + Assigned(*s.defaults[i], bc.type) + ")";
    if (c.primaryKey) sql += " PRIMARY KEY";
    if (c.unique) sql += " UNIQUE";
  }
  for (const ast::TableConstraint& k : st.constraints) {
    sql += ", ";
    if (!k.name.empty()) sql += "CONSTRAINT " + Quote(k.name) + " ";
    sql += k.primaryKey ? "PRIMARY KEY (" : "UNIQUE (";
    for (size_t i = 0; i < k.columns.size(); ++i) sql += (i ? ", " : "") + Quote(k.columns[i].name);
    sql += ")";
  }
  if (st.columns.empty()) Unsupported(pos, "create table without columns");
  return sql + ")";
}

// create index ix_rd_csource on #RD (csource, cbuscode): on the server an
// index name belongs to its table, in SQLite to its whole database, so the
// table's name is part of the SQLite name (and #RD dropped and made again
// can have its index again).
std::string Emitter::CreateIndex(const bound::Statement& s, const ast::SourcePos&) {
  const auto& st = static_cast<const ast::CreateIndexStatement&>(*s.source);
  std::string schema = SchemaOf(st.table);
  std::string sql = std::string("CREATE ") + (st.unique ? "UNIQUE " : "") + "INDEX " +
                    (schema.empty() ? "" : schema + ".") + Quote(st.name + "__" + Lower(st.table.name)) + " ON " +
                    Quote(st.table.name) + " (";
  for (size_t i = 0; i < st.columns.size(); ++i) {
    sql += (i ? ", " : "") + Quote(st.columns[i].name) + (st.columns[i].descending ? " DESC" : "");
  }
  return sql + ")";
}

// exec ST_InventoryAgeJZ N'2020-12-31', N'2020-01-01', 1, N'tempdb..STInvQC':
// the registry's procedure with the constants as the server reads them (1
// an int, 1.5 a decimal(2,1), N'x' a text).
Step Emitter::Exec(const bound::Statement& s, const ast::SourcePos& pos) {
  const auto& st = static_cast<const ast::ExecStatement&>(*s.source);
  if (!st.returnVariable.empty()) Unsupported(pos, "exec " + st.returnVariable + " = ...");
  Step step;
  step.kind = Step::Kind::Exec;
  step.counts = true;
  step.procedure = st.procedure.name;
  for (size_t i = 0; i < st.arguments.size(); ++i) {
    const ast::ExecArgument& a = st.arguments[i];
    if (a.output) Unsupported(a.pos, "an output argument of exec");
    const Expr* v = i < s.arguments.size() ? s.arguments[i].get() : nullptr;
    if (!v) Unsupported(a.pos, "a default argument of exec");
    bool negative = false;
    if (v->kind == ExprKind::Unary && (v->text == "-" || v->text == "+")) {
      negative = v->text == "-";
      v = v->args[0].get();
    }
    if (v->kind != ExprKind::Literal) Unsupported(a.pos, "an exec argument other than a constant");
    Variant value;
    const SqlType& t = v->type;
    if (t.IsNull()) {
      value = Variant::Null();
    } else if (t.IsText() && !negative) {
      value = Variant(v->text);
    } else if (t.kind == TypeKind::Int) {
      int64_t n = std::stoll(v->text);
      value = Variant(static_cast<int32_t>(negative ? -n : n));
    } else if (t.IsDecimal()) {
      Decimal d = Decimal::Parse(v->text);
      value = Variant(negative ? -d : d);
    } else if (t.IsApproximate()) {
      double d = std::strtod(v->text.c_str(), nullptr);
      value = Variant(negative ? -d : d);
    } else {
      Unsupported(a.pos, "an exec argument of type " + ToString(t));
    }
    step.arguments.push_back(Step::Argument{a.name, std::move(value)});
  }
  return step;
}

// The statement's own T-SQL text, as the batch wrote it.
std::string Emitter::Original(const bound::Statement& s) const {
  if (!s.source) return "";
  size_t begin = s.source->pos.offset, end = s.source->endOffset;
  if (begin >= end || end > context_.batch.size()) return "";
  return std::string(context_.batch.substr(begin, end - begin));
}

void Emitter::Plan(const bound::Statement& s, std::vector<Step>& out) {
  const ast::SourcePos pos = s.source ? s.source->pos : ast::SourcePos{};
  Step step;
  step.original = Original(s);
  switch (s.kind) {
    case ast::StatementKind::Block:
      // begin ... end: its statements, one after the other.
      for (const auto& inner : s.statements) Plan(*inner, out);
      return;
    case ast::StatementKind::If:
      // if exists (select ...) drop table t [else ...]: the condition as one
      // value, 1 when it holds; the branches as steps of their own.
      step.kind = Step::Kind::If;
      step.sql = "SELECT CASE WHEN " + Emit(*s.condition).sql + " THEN 1 ELSE 0 END";
      Plan(*s.then, step.body);
      if (s.otherwise) Plan(*s.otherwise, step.otherwise);
      out.push_back(std::move(step));
      return;
    case ast::StatementKind::Exec: {
      Step exec = Exec(s, pos);
      exec.original = std::move(step.original);
      out.push_back(std::move(exec));
      return;
    }
    case ast::StatementKind::SetOption: {
      // set nocount on / off: whether statements report the rows they changed.
      const auto& st = static_cast<const ast::SetOptionStatement&>(*s.source);
      if (st.option != "nocount") Unsupported(pos, "set " + st.option);
      step.kind = Step::Kind::NoCount;
      step.noCount = st.on;
      out.push_back(std::move(step));
      return;
    }
    case ast::StatementKind::Select: {
      const bound::Query& q = *s.query;
      const bound::Select* first = q.members.empty() ? nullptr : q.members[0].select.get();
      if (first && first->hasInto) {
        EmittedStatement e = SelectInto(q, pos);
        step.kind = Step::Kind::SelectInto;
        step.counts = true;
        step.sql = e.sql.at(0);
        step.fill = e.sql.at(1);
        out.push_back(std::move(step));
        return;
      }
      step.sql = Query(q, Use::Caller);
      if (q.columnsKnown) {
        for (const auto& c : q.columns) step.results.push_back(c.type);
      }
      out.push_back(std::move(step));
      return;
    }
    default:
      break;
  }
  // insert, update, delete count the rows they change; truncate and the
  // statements that make or drop tables report none, as on the server.
  bool counts = s.kind == ast::StatementKind::Insert || s.kind == ast::StatementKind::Update ||
                s.kind == ast::StatementKind::Delete;
  auto add = [&](std::string sql, bool counted) {
    Step one;
    one.sql = std::move(sql);
    one.counts = counted;
    one.original = step.original;
    out.push_back(std::move(one));
  };
  // update #t ... from #t join u: the engine knows nothing of how many rows
  // a work table just made holds, and may build an index over the larger
  // side to look up the smaller one's rows. The #table's statistics, taken
  // for this statement alone, let it choose; they go again after it, so
  // they never describe the table as it grows later.
  const bool measured = s.kind == ast::StatementKind::Update && !s.from.empty() && !s.target.table.name.empty() &&
                        s.target.table.name[0] == '#';
  if (measured) add("ANALYZE " + Table(s.target.table), false);
  for (std::string& sql : Statement(s).sql) add(std::move(sql), counts);
  if (measured) {
    add("DELETE FROM temp.sqlite_stat1 WHERE tbl = " + StringLiteral(s.target.table.name) + " COLLATE NOCASE", false);
    add("ANALYZE temp.sqlite_schema", false);
  }
}

}  // namespace

std::vector<Step> EmitPlan(const bound::Batch& batch, const EmitContext& context) {
  // Every statement is emitted before any runs, so a refusal stops the
  // batch whole.
  Emitter emitter(context);
  std::vector<Step> steps;
  for (const auto& s : batch.statements) emitter.Plan(*s, steps);
  return steps;
}

std::string EmitExpression(const bound::Expr& expr) { return Emitter().Emit(expr).sql; }

}  // namespace scm::db::tsql::emit
