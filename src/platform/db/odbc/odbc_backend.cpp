// The ODBC backend: a company database reached through the unixODBC driver
// manager. Read first how it decides what the server is: on SQL Server the
// T-SQL goes to the server as written; on the SQLite ODBC driver it goes
// through the embedded database's translation and plan runner, with the
// library's helper functions loaded as an extension. Passwords never leave
// this file: descriptions and error texts are built without them.

#include "platform/db/odbc/odbc_backend.h"

#include <sql.h>
#include <sqlext.h>
#include <dlfcn.h>
#include <sqlite3.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/sqlite/stored_value.h"
#include "platform/error.h"

namespace scm::db::odbc {
namespace {

constexpr const char* kSource = "ODBC";

bool Ok(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// The driver's diagnostic records of a handle, one "[SQLSTATE] message" each.
std::string Diagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
  std::string out;
  for (SQLSMALLINT record = 1;; ++record) {
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER native = 0;
    std::vector<SQLCHAR> message(1024);
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRec(handleType, handle, record, state, &native, message.data(),
                                 static_cast<SQLSMALLINT>(message.size()), &length);
    // length counts the characters without the terminator, so a message of 1024 or more did not
    // fit; one of 1500 is read again into 1501.
    if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
      message.resize(static_cast<size_t>(length) + 1);
      rc = SQLGetDiagRec(handleType, handle, record, state, &native, message.data(),
                         static_cast<SQLSMALLINT>(message.size()), &length);
    }
    if (!Ok(rc)) break;
    if (!out.empty()) out += "; ";
    out += "[" + std::string(reinterpret_cast<char*>(state)) + "] " + reinterpret_cast<char*>(message.data());
  }
  return out.empty() ? "no diagnostic from the driver" : out;
}

bool Contains(std::string_view text, std::string_view part) {
  for (size_t i = 0; i + part.size() <= text.size(); ++i) {
    if (strncasecmp(text.data() + i, part.data(), part.size()) == 0) return true;
  }
  return false;
}

// Returns a view into the same characters, so the result lives no longer than the text it was
// given. The casts matter: isspace is undefined for a negative char.
std::string_view TrimBlank(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The SQLite driver runs one statement per call and counts the rows of that
// one only: a batch is cut into its statements, each ending where SQLite
// itself would end it.
std::vector<std::string> SplitSqliteBatch(std::string_view sql) {
  std::vector<std::string> statements;
  size_t start = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] != ';') continue;
    std::string candidate(sql.substr(start, i + 1 - start));
    // A ';' inside a literal, a comment or a trigger body does not complete a statement; the
    // search goes on and the candidate grows from the same start. "select ';'; select 2" passes
    // over the first ';', cuts at the second and leaves select 2 as the rest.
    if (!sqlite3_complete(candidate.c_str())) continue;
    if (!TrimBlank(std::string_view(candidate).substr(0, candidate.size() - 1)).empty()) {
      statements.push_back(std::move(candidate));
    }
    start = i + 1;
  }
  std::string_view rest = TrimBlank(sql.substr(start));
  if (!rest.empty()) statements.emplace_back(rest);
  return statements;
}

// How a column's text becomes a value. A Decimal column of a SQLite target
// holds scaled integers (sqlite/stored_value.h).
enum class Kind { Integer, Double, Number, Decimal, Date, Text, Binary, Guess };

// Sorts the driver's SQL types into kinds. Types without a case, such as times and GUIDs, become
// Text, since ODBC can hand over any type as characters.
Kind KindOfSqlType(SQLSMALLINT type) {
  switch (type) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
      return Kind::Integer;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return Kind::Double;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      return Kind::Number;
    case SQL_DATE:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
      return Kind::Date;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return Kind::Binary;
    default:
      return Kind::Text;
  }
}

// SQLite keeps any value in any column; the driver's SQL type follows the
// declared type loosely (a decimal column reports as varchar). The declared
// type is read the way SQLite gives a column its affinity, so values come
// back as the embedded backend gives them.
Kind KindOfSqliteDeclaration(std::string_view declared) {
  // The tests run in order and the first match wins. Dates come first because SQLite's own
  // affinity rules know no date type and would make "datetime" numeric. "int" goes before "char",
  // as in SQLite, so "charint" is Integer. A "decimal(18,2)" matches none of them and is a Number.
  if (Contains(declared, "date") || Contains(declared, "time")) return Kind::Date;
  if (Contains(declared, "int")) return Kind::Integer;
  if (Contains(declared, "char") || Contains(declared, "clob") || Contains(declared, "text")) return Kind::Text;
  if (Contains(declared, "blob")) return Kind::Binary;
  if (Contains(declared, "real") || Contains(declared, "floa") || Contains(declared, "doub")) return Kind::Double;
  return Kind::Number;
}

// The driver's name of a column's declared type is its first word alone
// ("decimal" of decimal(20,6)): a name that may stand for a decimal, whose
// whole declared type then decides.
bool NamesDecimal(std::string_view name) {
  for (std::string_view n : {"decimal", "numeric", "dec", "money", "smallmoney"}) {
    if (name.size() == n.size() && strncasecmp(name.data(), n.data(), n.size()) == 0) return true;
  }
  return sqlite::StoredDecimal(name).has_value();
}

// Accepts only text that is a number from end to end: "12 " and "+12" give nothing, and so does a
// value beyond 64 bits.
std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

std::optional<double> ParseDouble(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// A value read as text, turned into what its column holds; text that does
// not read as the column's kind stays text.
Variant FromText(std::string text, Kind kind) {
  switch (kind) {
    case Kind::Integer:
    case Kind::Number:
    case Kind::Decimal:
      if (auto i = ParseInteger(text)) return Variant(*i);
      if (auto d = ParseDouble(text)) return Variant(*d);
      break;
    case Kind::Double:
      if (auto d = ParseDouble(text)) return Variant(*d);
      break;
    case Kind::Date:
      if (auto d = Date::Parse(text)) return Variant(*d);
      break;
    case Kind::Guess:
      // Only a number in its plain spelling: "0042" or "1.50" is a code or
      // a formatted text and stays text.
      if (auto i = ParseInteger(text); i && std::to_string(*i) == text) return Variant(*i);
      if (auto d = ParseDouble(text); d && text.find('.') != std::string::npos && FormatDouble(*d) == text) {
        return Variant(*d);
      }
      break;
    case Kind::Text:
    case Kind::Binary:
      break;
  }
  return Variant(std::move(text));
}

SQL_TIMESTAMP_STRUCT ToTimestamp(const Date& d) {
  SQL_TIMESTAMP_STRUCT ts{};
  ts.year = static_cast<SQLSMALLINT>(d.year);
  ts.month = static_cast<SQLUSMALLINT>(d.month);
  ts.day = static_cast<SQLUSMALLINT>(d.day);
  ts.hour = static_cast<SQLUSMALLINT>(d.hour);
  ts.minute = static_cast<SQLUSMALLINT>(d.minute);
  ts.second = static_cast<SQLUSMALLINT>(d.second);
  // ODBC counts the fraction in nanoseconds: 250 milliseconds become 250000000.
  ts.fraction = static_cast<SQLUINTEGER>(d.millisecond) * 1000000u;
  return ts;
}

Date FromTimestamp(const SQL_TIMESTAMP_STRUCT& ts) {
  Date d;
  d.year = ts.year;
  d.month = ts.month;
  d.day = ts.day;
  d.hour = ts.hour;
  d.minute = ts.minute;
  d.second = ts.second;
  d.millisecond = static_cast<int>(ts.fraction / 1000000u);
  return d;
}

// The first row set among a statement's results (none: no columns).
ResultSet FirstRows(std::vector<BatchResult>& results) {
  for (auto& r : results) {
    if (r.HasRows()) return std::move(r.rows);
  }
  return {};
}

bool IsNullish(const Variant& v) { return v.IsNull() || v.IsEmpty() || v.IsMissing(); }

// SQLite numbers its markers ("?1" may stand twice in a statement); the
// SQLite driver binds by the order of plain "?" markers only. Each marker
// becomes a plain "?" with its value in that order, numbered as SQLite
// numbers them (a plain "?" takes the number after the highest so far).
// Literals and quoted names are passed over; comments are left out.
std::string PlainMarkers(std::string_view sql, const std::vector<Variant>& values, std::vector<Variant>& ordered) {
  std::string out;
  out.reserve(sql.size());
  size_t highest = 0;
  size_t i = 0;
  auto copyUntil = [&](std::string_view end) {
    size_t stop = sql.find(end, i);
    stop = stop == std::string_view::npos ? sql.size() : stop + end.size();
    out.append(sql.substr(i, stop - i));
    i = stop;
  };
  while (i < sql.size()) {
    char c = sql[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      // A doubled quote inside reads as the end and a new start: same text.
      out += c;
      ++i;
      copyUntil(c == '[' ? "]" : std::string_view(&c, 1));
    } else if ((c == '-' || c == '/') && i + 1 < sql.size() && sql[i + 1] == (c == '-' ? '-' : '*')) {
      // Comments go: the driver would count the markers in them.
      size_t stop = sql.find(c == '-' ? "\n" : "*/", i + 2);
      i = stop == std::string_view::npos ? sql.size() : stop + (c == '-' ? 1 : 2);
      // A blank is left where the comment stood, so that the words on either side do not run
      // together.
      out += c == '-' ? '\n' : ' ';
    } else if (c == '?') {
      ++i;
      size_t number = 0;
      size_t start = i;
      while (i < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i]))) {
        number = number * 10 + static_cast<size_t>(sql[i] - '0');
        ++i;
      }
      // "?3, ?1, ?" takes values 3, 1 and 4: the plain marker follows the highest number so far,
      // not the one just before it.
      if (i == start) number = highest + 1;
      highest = std::max(highest, number);
      if (number == 0 || number > values.size()) {
        throw Error(errnum::kDatabase, kSource,
                    "Marker ?" + std::to_string(number) + " has no value [statement: " + std::string(sql) + "]");
      }
      ordered.push_back(values[number - 1]);
      out += '?';
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace

// A statement handle, freed on every path.
class OdbcBackend::Statement {
 public:
  explicit Statement(const OdbcBackend& backend) {
    if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, backend.dbc_, &handle_))) {
      handle_ = SQL_NULL_HSTMT;
      backend.Fail("Cannot allocate a statement", SQL_HANDLE_DBC, backend.dbc_, "");
    }
  }
  // Freeing the handle also closes its cursor and discards results still pending, so RunStatement
  // can leave early or throw without cleaning up.
  ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, handle_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  SQLHSTMT Get() const { return handle_; }

 private:
  SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

// A value bound to a "?" marker; its buffer must outlive the statement's
// last result, since output values arrive after it.
struct OdbcBackend::Bound {
  std::string name;
  SQLSMALLINT io = SQL_PARAM_INPUT;
  SQLSMALLINT cType = SQL_C_CHAR;
  SQLSMALLINT sqlType = SQL_VARCHAR;
  SQLULEN columnSize = 1;
  SQLSMALLINT digits = 0;
  DataType type = DataType::VarChar;
  std::vector<char> buffer;
  // The length of the data, or SQL_NULL_DATA as it starts out. For outputs the driver writes it,
  // and Read goes by it.
  SQLLEN indicator = SQL_NULL_DATA;

  // Builds a marker's buffer and type description from a value. The type decides the layout:
  // integers and booleans travel as 64-bit integers, floating and numeric values as doubles, dates
  // as a timestamp struct when timestamps is set, and the rest as characters. Only an input value
  // that is not null is stored; otherwise the indicator stays at NULL, while the buffer still gets
  // its size for an output to land in.
  static Bound Make(const Variant& value, DataType type, ParameterDirection direction, long size,
                    bool timestamps) {
    Bound b;
    b.type = type;
    b.io = direction == ParameterDirection::Input         ? SQL_PARAM_INPUT
           : direction == ParameterDirection::InputOutput ? SQL_PARAM_INPUT_OUTPUT
                                                          : SQL_PARAM_OUTPUT;
    bool input = direction == ParameterDirection::Input || direction == ParameterDirection::InputOutput;
    bool given = input && !IsNullish(value);
    switch (type) {
      case DataType::SmallInt:
      case DataType::Integer:
      case DataType::BigInt:
      case DataType::Boolean: {
        b.cType = SQL_C_SBIGINT;
        b.sqlType = type == DataType::SmallInt  ? SQL_SMALLINT
                    : type == DataType::Integer ? SQL_INTEGER
                    : type == DataType::BigInt  ? SQL_BIGINT
                                                : SQL_BIT;
        b.columnSize = 0;
        b.buffer.resize(sizeof(SQLBIGINT));
        if (given) {
          SQLBIGINT v = type == DataType::Boolean ? (value.AsBool() ? 1 : 0) : value.AsInteger();
          std::memcpy(b.buffer.data(), &v, sizeof v);
          b.indicator = sizeof v;
        }
        return b;
      }
      case DataType::Double:
      case DataType::Numeric: {
        // A numeric goes as a double: the parameter carries no precision,
        // and the server converts.
        b.cType = SQL_C_DOUBLE;
        b.sqlType = SQL_DOUBLE;
        b.columnSize = 15;
        b.buffer.resize(sizeof(SQLDOUBLE));
        if (given) {
          SQLDOUBLE v = value.AsDouble();
          std::memcpy(b.buffer.data(), &v, sizeof v);
          b.indicator = sizeof v;
        }
        return b;
      }
      case DataType::Date:
      case DataType::DBTimeStamp:
        if (timestamps) {
          b.cType = SQL_C_TYPE_TIMESTAMP;
          b.sqlType = SQL_TYPE_TIMESTAMP;
          b.columnSize = 23;
          b.digits = 3;
          b.buffer.resize(sizeof(SQL_TIMESTAMP_STRUCT));
          if (given) {
            SQL_TIMESTAMP_STRUCT ts = ToTimestamp(value.AsDate());
            std::memcpy(b.buffer.data(), &ts, sizeof ts);
            b.indicator = sizeof ts;
          }
          return b;
        }
        // Elsewhere a date is stored as the embedded database stores it:
        // ISO text, which compares as the dates do.
        return Make(given ? Variant(value.AsDate().ToString()) : value, DataType::VarChar, direction, size, false);
      case DataType::VarChar:
      case DataType::VarWChar:
        break;
    }
    std::string text = given ? value.AsText() : "";
    b.cType = SQL_C_CHAR;
    b.sqlType = type == DataType::VarWChar ? SQL_WVARCHAR : SQL_VARCHAR;
    b.type = type == DataType::VarWChar ? DataType::VarWChar : DataType::VarChar;
    size_t declared = size > 0 ? static_cast<size_t>(size) : 0;
    // The largest of three: an empty text without a declared size still gets 1, and a text longer
    // than declared keeps its own length. A 5-byte text declared as 20 gives 20.
    b.columnSize = std::max<SQLULEN>({1, declared, text.size()});
    // An output text of n characters may take up to four bytes each.
    size_t capacity = b.io == SQL_PARAM_INPUT ? text.size() : std::max(text.size(), (declared ? declared : 4000) * 4);
    // The extra byte holds the terminator, which strlen in Read relies on. An output declared as
    // 20 gets 81 bytes, one without a declared size 16001.
    b.buffer.assign(capacity + 1, '\0');
    std::copy(text.begin(), text.end(), b.buffer.begin());
    if (given) b.indicator = static_cast<SQLLEN>(text.size());
    return b;
  }

  // A value as the statement left it (outputs).
  Variant Read() const {
    if (indicator == SQL_NULL_DATA) return Variant::Null();
    switch (cType) {
      case SQL_C_SBIGINT: {
        SQLBIGINT v = 0;
        std::memcpy(&v, buffer.data(), sizeof v);
        if (type == DataType::Boolean) return Variant(v != 0);
        if (type == DataType::SmallInt) return Variant(static_cast<int16_t>(v));
        if (type == DataType::Integer) return Variant(static_cast<int32_t>(v));
        return Variant(static_cast<int64_t>(v));
      }
      case SQL_C_DOUBLE: {
        SQLDOUBLE v = 0;
        std::memcpy(&v, buffer.data(), sizeof v);
        return Variant(static_cast<double>(v));
      }
      case SQL_C_TYPE_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT ts{};
        std::memcpy(&ts, buffer.data(), sizeof ts);
        return Variant(FromTimestamp(ts));
      }
      default: {
        size_t n = indicator == SQL_NTS || indicator < 0 ? std::strlen(buffer.data())
                                                         : static_cast<size_t>(indicator);
        // When an output was cut, the driver reports its full length, which can exceed the buffer:
        // 200 reported for an 81-byte buffer reads 80.
        n = std::min(n, buffer.size() - 1);
        return Variant(std::string(buffer.data(), n));
      }
    }
  }
};

// Connects, finds out what the database is and takes a session id suited to it: the server's own,
// or one computed from the database for the other targets. The destructor does not run for an
// object whose constructor throws, so the catch block frees the handles itself.
OdbcBackend::OdbcBackend(Connection& owner, const OdbcConnectionString& cs)
    : owner_(owner), password_(cs.Password()) {
  description_ = cs.Describe();
  SQLHENV env = SQL_NULL_HENV;
  if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
    throw Error(errnum::kConnection, kSource, "Cannot start the ODBC driver manager");
  }
  env_ = env;
  // The version must be set before a connection handle is allocated from the environment; the
  // driver manager refuses the allocation otherwise.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  try {
    Connect(cs.Text());
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    if (Ok(SQLGetInfo(dbc_, SQL_DBMS_NAME, name, sizeof name, &length))) {
      dbmsName_ = reinterpret_cast<char*>(name);
    }
    target_ = TargetOf(dbmsName_);
    if (!dbmsName_.empty()) description_ += " (" + dbmsName_ + ")";
    switch (target_) {
      case Target::SqlServer: {
        ResultSet spid = QueryNative("select @@spid", {});
        if (spid.rows.empty() || spid.rows[0].empty() || spid.rows[0][0].IsNull()) {
          throw Error(errnum::kConnection, kSource, "The server gave no session id");
        }
        sessionId_ = static_cast<int>(spid.rows[0][0].AsInteger());
        break;
      }
      case Target::Sqlite:
        PrepareSqliteTarget(cs);
        break;
      case Target::Other:
        sessionId_ = StableSessionId(cs.Describe());
        break;
    }
  } catch (...) {
    Disconnect();
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    env_ = nullptr;
    throw;
  }
}

OdbcBackend::~OdbcBackend() {
  // A transaction still open is undone first, because SQLDisconnect fails while one is pending.
  // The result is not looked at, since a destructor must not throw.
  if (dbc_ && inTransaction_) SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
  Disconnect();
  if (env_) SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

// Sets dbc_ only once the connection stands; a failed attempt frees its own handle and leaves dbc_
// as it was. A handle already in dbc_ would be overwritten, so PrepareSqliteTarget calls
// Disconnect before it connects again.
void OdbcBackend::Connect(const std::string& text) {
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!Ok(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc))) {
    throw Error(errnum::kConnection, kSource, "Cannot allocate an ODBC connection");
  }
  SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                  static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  if (!Ok(rc)) {
    // The diagnostics hang on the handle and must be read before it is freed. A driver may repeat
    // parts of the connection string in them, hence the Scrub.
    std::string why = Scrub(Diagnostics(SQL_HANDLE_DBC, dbc));
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    throw Error(errnum::kConnection, kSource, "Cannot connect to " + description_ + ": " + why);
  }
  dbc_ = dbc;
}

void OdbcBackend::Disconnect() {
  if (!dbc_) return;
  SQLDisconnect(dbc_);
  SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
  dbc_ = nullptr;
}

// Finds the extension beside the binary that contains this code. dladdr is asked about a static
// variable of this function, so it names the shared library when the code lives in one, and the
// program itself when it is linked in statically.
std::string TsqlExtensionPath() {
  static const char anchor = 0;
  Dl_info info{};
  if (!dladdr(&anchor, &info) || !info.dli_fname) {
    throw Error(errnum::kConnection, kSource, "Cannot tell where the library lies, to find its SQLite extension");
  }
  return (std::filesystem::path(info.dli_fname).parent_path() / SCM_TSQL_EXTENSION_FILE).string();
}

// The translated T-SQL calls helper functions that SQLite does not have;
// the driver loads them from the library's extension, which it does only as
// it connects (LoadExt=): the connection opens again, naming it.
void OdbcBackend::PrepareSqliteTarget(const OdbcConnectionString& cs) {
  auto database = cs.Get("database");
  if (!database || database->empty()) {
    throw Error(errnum::kConnection, kSource, "The SQLite connection names no Database");
  }
  if (cs.Get("loadext")) {
    throw Error(errnum::kConnection, kSource,
                "The SQLite connection loads the library's own extension: the connection string cannot name LoadExt");
  }
  std::string extension = TsqlExtensionPath();
  if (!std::filesystem::exists(extension)) {
    throw Error(errnum::kConnection, kSource, "The library's SQLite extension " + extension + " is missing");
  }
  // The driver cuts its list of extensions at these.
  if (extension.find_first_of(";,{}") != std::string::npos) {
    throw Error(errnum::kConnection, kSource,
                "The path of the library's SQLite extension holds one of ';,{}': " + extension);
  }
  std::string system;
  if (*database == ":memory:") {
    system = ":memory:";
    sessionId_ = FileSessionId(":memory:");
  } else {
    sessionId_ = FileSessionId(*database);
    file_ = *database;
    system = (std::filesystem::path(*database).parent_path() / "zephsystem.db").string();
    if (!std::filesystem::exists(system)) {
      throw Error(errnum::kConnection, kSource,
                  "Cannot open database: the system database " + system + " does not exist");
    }
  }
  std::string text = cs.Text();
  while (!text.empty() && (text.back() == ';' || std::isspace(static_cast<unsigned char>(text.back())))) {
    text.pop_back();
  }
  Disconnect();
  Connect(text + ";LoadExt=" + extension);
  try {
    ExecuteNative("select tsql_column_type('', '', '')");
  } catch (const Error& e) {
    throw Error(errnum::kConnection, kSource,
                "The SQLite driver did not load the library's extension " + extension + ": " + e.Description());
  }
  QueryNative("ATTACH DATABASE ? AS ZephSYSTEM", {Variant(system)});
  ExecuteNative("ATTACH DATABASE ':memory:' AS tempdb");
}

std::string OdbcBackend::Scrub(std::string text) const {
  // An empty password would be found at each position and replaced without end, so the text is
  // returned as it is.
  if (password_.empty()) return text;
  size_t at = 0;
  while ((at = text.find(password_, at)) != std::string::npos) {
    text.replace(at, password_.size(), "***");
    // Going on behind the three stars keeps a password that itself occurs in them, such as "*",
    // from being replaced again without end.
    at += 3;
  }
  return text;
}

// Throws on each path. It reads the diagnostics of the handle, so it must be called before another
// ODBC call on that handle, which would clear them.
void OdbcBackend::Fail(std::string_view what, short handleType, void* handle, std::string_view sql) const {
  std::string text = std::string(what) + ": " + Scrub(Diagnostics(handleType, handle));
  if (!sql.empty()) text += " [statement: " + std::string(sql) + "]";
  throw Error(errnum::kDatabase, kSource, text);
}

ResultSet OdbcBackend::ReadResult(Statement& stmt, short columns, std::string_view sql) {
  ResultSet result;
  std::vector<Kind> kinds;
  std::vector<std::optional<DecimalType>> decimals;
  SQLHSTMT h = stmt.Get();
  for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(columns); ++i) {
    SQLCHAR name[1024] = {};
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!Ok(SQLDescribeCol(h, i, name, sizeof name, &nameLength, &type, &size, &digits, &nullable))) {
      Fail("Cannot describe a column", SQL_HANDLE_STMT, h, sql);
    }
    result.columns.emplace_back(reinterpret_cast<char*>(name));
    Kind kind = KindOfSqlType(type);
    if (target_ == Target::Sqlite) {
      SQLCHAR declared[256] = {};
      SQLSMALLINT declaredLength = 0;
      SQLLEN unused = 0;
      if (Ok(SQLColAttribute(h, i, SQL_DESC_TYPE_NAME, declared, sizeof declared, &declaredLength, &unused))) {
        kind = KindOfSqliteDeclaration(reinterpret_cast<char*>(declared));
        if (NamesDecimal(reinterpret_cast<char*>(declared))) kind = Kind::Decimal;
      }
      // A computed column has no declared type; the driver takes its type
      // from the first row, and calls it text when that value is null.
      SQLCHAR table[256] = {};
      SQLSMALLINT tableLength = 0;
      if (kind == Kind::Text &&
          Ok(SQLColAttribute(h, i, SQL_DESC_TABLE_NAME, table, sizeof table, &tableLength, &unused)) &&
          table[0] == '\0') {
        kind = Kind::Guess;
      }
    }
    kinds.push_back(kind);
  }
  // The driver names a decimal column's type without its precision and
  // scale ("decimal"); the scale says what the stored integers stand for, so
  // the declared types are asked of SQLite itself, as the embedded backend
  // reads them.
  if (std::find(kinds.begin(), kinds.end(), Kind::Decimal) != kinds.end()) {
    std::vector<tsql::SelectColumn> declared = SelectColumns(sql);
    decimals.resize(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i] == Kind::Decimal && i < declared.size()) {
        decimals[i] = sqlite::StoredDecimal(declared[i].declaredType);
      }
      if (kinds[i] == Kind::Decimal && !decimals[i]) kinds[i] = Kind::Number;
    }
  }

  for (;;) {
    SQLRETURN rc = SQLFetch(h);
    if (rc == SQL_NO_DATA) break;
    if (!Ok(rc)) Fail("Cannot fetch a row", SQL_HANDLE_STMT, h, sql);
    std::vector<Variant> row;
    row.reserve(kinds.size());
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(kinds.size()); ++i) {
      Kind kind = kinds[i - 1];
      SQLLEN indicator = 0;
      // The server's numbers and dates are read as such; SQLite's loosely typed
      // columns are read as text and turned into what each value holds.
      if (target_ == Target::SqlServer && kind == Kind::Integer) {
        SQLBIGINT v = 0;
        if (!Ok(SQLGetData(h, i, SQL_C_SBIGINT, &v, 0, &indicator))) Fail("Cannot read a value", SQL_HANDLE_STMT, h, sql);
        row.push_back(indicator == SQL_NULL_DATA ? Variant::Null() : Variant(static_cast<int64_t>(v)));
        continue;
      }
      if (target_ == Target::SqlServer && kind == Kind::Double) {
        SQLDOUBLE v = 0;
        if (!Ok(SQLGetData(h, i, SQL_C_DOUBLE, &v, 0, &indicator))) Fail("Cannot read a value", SQL_HANDLE_STMT, h, sql);
        row.push_back(indicator == SQL_NULL_DATA ? Variant::Null() : Variant(static_cast<double>(v)));
        continue;
      }
      if (target_ == Target::SqlServer && kind == Kind::Date) {
        SQL_TIMESTAMP_STRUCT ts{};
        if (!Ok(SQLGetData(h, i, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicator))) {
          Fail("Cannot read a value", SQL_HANDLE_STMT, h, sql);
        }
        row.push_back(indicator == SQL_NULL_DATA ? Variant::Null() : Variant(FromTimestamp(ts)));
        continue;
      }
      // Text in pieces: a piece that did not fit ends in a terminator
      // (none for binary data) and more follows.
      SQLSMALLINT cType = kind == Kind::Binary ? SQL_C_BINARY : SQL_C_CHAR;
      size_t terminator = kind == Kind::Binary ? 0 : 1;
      std::string text;
      bool isNull = false;
      char piece[4096];
      for (;;) {
        SQLRETURN got = SQLGetData(h, i, cType, piece, sizeof piece, &indicator);
        if (got == SQL_NO_DATA) break;
        if (!Ok(got)) Fail("Cannot read a value", SQL_HANDLE_STMT, h, sql);
        if (indicator == SQL_NULL_DATA) {
          isNull = true;
          break;
        }
        bool more = got == SQL_SUCCESS_WITH_INFO &&
                    (indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > sizeof piece - terminator);
        if (more) {
          text.append(piece, sizeof piece - terminator);
          continue;
        }
        text.append(piece, static_cast<size_t>(indicator));
        break;
      }
      if (isNull) {
        row.push_back(Variant::Null());
      } else if (kind == Kind::Decimal) {
        // A scaled integer is the decimal; a REAL of an older file stays the
        // number it is.
        Variant v = FromText(std::move(text), kind);
        row.push_back(v.GetType() == Variant::Type::Int64 ? sqlite::FromStored(v, *decimals[i - 1]) : std::move(v));
      } else {
        row.push_back(FromText(std::move(text), kind));
      }
    }
    result.rows.push_back(std::move(row));
  }
  return result;
}

long OdbcBackend::RunStatement(std::string_view sql, std::vector<Bound>* bound, std::vector<BatchResult>* results) {
  Statement stmt(*this);
  SQLHSTMT h = stmt.Get();
  if (bound) {
    for (size_t i = 0; i < bound->size(); ++i) {
      Bound& b = (*bound)[i];
      SQLRETURN rc = SQLBindParameter(h, static_cast<SQLUSMALLINT>(i + 1), b.io, b.cType, b.sqlType, b.columnSize,
                                      b.digits, b.buffer.data(), static_cast<SQLLEN>(b.buffer.size()), &b.indicator);
      if (!Ok(rc)) Fail("Cannot bind parameter " + std::to_string(i + 1), SQL_HANDLE_STMT, h, sql);
    }
  }
  std::string text(sql);
  SQLRETURN rc = SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
  long rows = 0;
  // Each result of the batch in turn: rows to read or a count of rows changed.
  // The later statements of a server batch run only as their results are
  // asked for, so every result is taken. The driver gives the count the
  // server sent, and -1 where it sent none (set nocount on, or a statement
  // that counts nothing); SQL_NO_DATA is an update or delete that changed
  // no row.
  for (;;) {
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE) Fail("Statement failed", SQL_HANDLE_STMT, h, sql);
    if (rc == SQL_NEED_DATA) {
      throw Error(errnum::kDatabase, kSource, "Statement asks for data at execution [statement: " + text + "]");
    }
    SQLSMALLINT columns = 0;
    if (rc != SQL_NO_DATA && !Ok(SQLNumResultCols(h, &columns))) Fail("Statement failed", SQL_HANDLE_STMT, h, sql);
    if (columns > 0) {
      if (results) {
        BatchResult result{ReadResult(stmt, columns, sql)};
        SQLLEN count = -1;
        if (Ok(SQLRowCount(h, &count)) && count >= 0) result.rowsAffected = static_cast<long>(count);
        results->push_back(std::move(result));
      }
    } else {
      SQLLEN count = -1;
      if (Ok(SQLRowCount(h, &count)) && count >= 0) {
        rows += static_cast<long>(count);
        if (results) results->push_back(BatchResult{{}, static_cast<long>(count)});
      }
    }
    // The SQLite driver has one result per statement and no more to ask for.
    if (target_ == Target::Sqlite) break;
    rc = SQLMoreResults(h);
    if (rc == SQL_NO_DATA) break;
  }
  return rows;
}

long OdbcBackend::ExecuteNative(std::string_view sql, ResultSet* first) {
  std::vector<BatchResult> results;
  long rows = 0;
  if (target_ != Target::Sqlite) {
    rows = RunStatement(sql, nullptr, first ? &results : nullptr);
  } else {
    for (const auto& statement : SplitSqliteBatch(sql)) {
      bool wanted = first && std::none_of(results.begin(), results.end(), [](const BatchResult& r) {
        return r.HasRows();
      });
      rows += RunStatement(statement, nullptr, wanted ? &results : nullptr);
    }
  }
  if (first) *first = FirstRows(results);
  return rows;
}

ResultSet OdbcBackend::QueryNative(std::string_view sql, const std::vector<Variant>& given, long* changed) {
  std::string plain;
  std::vector<Variant> values;
  if (target_ == Target::Sqlite) {
    plain = PlainMarkers(sql, given, values);
    sql = plain;
  } else {
    values = given;
  }
  std::vector<Bound> bound;
  bound.reserve(values.size());
  bool server = target_ == Target::SqlServer;
  for (const auto& v : values) {
    DataType type = DataType::VarChar;
    switch (v.GetType()) {
      case Variant::Type::Boolean:
        type = server ? DataType::Boolean : DataType::Integer;
        break;
      case Variant::Type::Int16:
      case Variant::Type::Int32:
      case Variant::Type::Int64:
        type = DataType::BigInt;
        break;
      case Variant::Type::Double:
        type = DataType::Double;
        break;
      case Variant::Type::Date:
        type = DataType::DBTimeStamp;
        break;
      case Variant::Type::Object:
        throw Error(errnum::kTypeMismatch, kSource, "An object cannot be bound as a statement value");
      default:
        break;
    }
    bound.push_back(Bound::Make(v, type, ParameterDirection::Input, 0, server));
  }
  std::vector<BatchResult> results;
  long n = RunStatement(sql, &bound, &results);
  if (changed) *changed = n;
  return FirstRows(results);
}

namespace {

class AppLockClaim : public Claim {
 public:
  AppLockClaim(OdbcBackend& backend, std::weak_ptr<int> alive, std::string resource)
      : backend_(backend), alive_(std::move(alive)), resource_(std::move(resource)) {}
  ~AppLockClaim() override {
    if (alive_.expired()) return;
    try {
      backend_.QueryNative("exec sp_releaseapplock @Resource = ?, @LockOwner = 'Session'", {Variant(resource_)});
    } catch (...) {
      // The session's end gives the lock up in any case.
    }
  }

 private:
  OdbcBackend& backend_;
  std::weak_ptr<int> alive_;
  std::string resource_;
};

}  // namespace

std::unique_ptr<Claim> OdbcBackend::ClaimExclusive(std::string_view resource) {
  switch (target_) {
    case Target::Sqlite:
      if (file_.empty() || file_ == ":memory:") return std::make_unique<Claim>();
      return ClaimFile(file_);
    case Target::SqlServer: {
      // 0 granted, 1 granted after a wait; below 0 not granted (-1 another
      // session holds it, the timeout being 0).
      ResultSet r = QueryNative(
          "declare @result int; exec @result = sp_getapplock @Resource = ?, @LockMode = 'Exclusive', "
          "@LockOwner = 'Session', @LockTimeout = 0; select @result",
          {Variant(std::string(resource))});
      if (r.rows.empty() || r.rows[0].empty() || r.rows[0][0].IsNull()) {
        throw Error(errnum::kDatabase, kSource, "sp_getapplock gave no result");
      }
      int64_t result = r.rows[0][0].AsInteger();
      if (result == -1) return nullptr;
      if (result < 0) {
        throw Error(errnum::kDatabase, kSource, "sp_getapplock failed with " + std::to_string(result));
      }
      return std::make_unique<AppLockClaim>(*this, alive_, std::string(resource));
    }
    case Target::Other:
      break;
  }
  throw Error(errnum::kConnection, kSource, "No exclusive claim can be taken on " + description_);
}

void OdbcBackend::CheckBatch(std::string_view sql) {
  if (target_ != Target::SqlServer) {
    runner_.Translate(sql, sessionId_, *this);
    return;
  }
  // NOEXEC takes effect from the next batch on, and must be switched off
  // whatever the batch gave.
  ExecuteNative("set noexec on");
  try {
    ExecuteNative(sql);
  } catch (...) {
    try {
      ExecuteNative("set noexec off");
    } catch (...) {
    }
    throw;
  }
  ExecuteNative("set noexec off");
}

long OdbcBackend::Execute(std::string_view sql) {
  if (target_ == Target::SqlServer) return ExecuteNative(sql);
  return runner_.Run(sql, sessionId_, *this, nullptr);
}

void OdbcBackend::QueryAll(std::string_view sql, std::vector<BatchResult>& results) {
  if (target_ == Target::SqlServer) {
    RunStatement(sql, nullptr, &results);
  } else {
    runner_.Run(sql, sessionId_, *this, &results);
  }
}

// The extension prepares the select on the driver's connection and gives
// "<length>:<name><length>:<type>" for each column.
std::vector<tsql::SelectColumn> OdbcBackend::SelectColumns(std::string_view select) {
  if (target_ != Target::Sqlite) {
    throw Error(errnum::kDatabase, kSource, "select into is translated for a SQLite target only [statement: " +
                                                std::string(select) + "]");
  }
  ResultSet rs = QueryNative("select tsql_select_columns(?)", {Variant(std::string(select))});
  std::string text = rs.rows.empty() || rs.rows[0].empty() ? "" : rs.rows[0][0].AsText();
  std::vector<tsql::SelectColumn> columns;
  size_t at = 0;
  // Reads one "<length>:<text>" piece and moves at behind it. The length decides where a piece
  // ends, so a name may itself hold ':' or digits: "2:id3:int" gives id, then int.
  auto next = [&]() {
    size_t colon = text.find(':', at);
    size_t length = 0;
    auto [end, ec] = std::from_chars(text.data() + at, text.data() + (colon == std::string::npos ? at : colon), length);
    if (colon == std::string::npos || ec != std::errc() || end != text.data() + colon ||
        length > text.size() - colon - 1) {
      throw Error(errnum::kDatabase, kSource, "The SQLite extension described the columns of a select unreadably");
    }
    at = colon + 1 + length;
    return text.substr(colon + 1, length);
  };
  while (at < text.size()) {
    std::string name = next();
    std::string type = next();
    columns.push_back({std::move(name), std::move(type)});
  }
  return columns;
}

void OdbcBackend::BeginSavepoint(std::string_view name) { ExecuteNative("SAVEPOINT " + std::string(name)); }

void OdbcBackend::EndSavepoint(std::string_view name, bool keep) {
  std::string n(name);
  if (keep) {
    ExecuteNative("RELEASE " + n);
    return;
  }
  try {
    // ROLLBACK TO undoes the work but leaves the savepoint on SQLite's stack; RELEASE then takes
    // it off.
    ExecuteNative("ROLLBACK TO " + n);
    ExecuteNative("RELEASE " + n);
  } catch (const Error&) {
    // A failed statement may have ended the savepoint already.
  }
}

// Names Backend:: outright to reach the registry's version; a plain CallProcedure would pick this
// class's override, which asks the server when the target is SQL Server. owner_ is the connection
// handed to the procedure.
ProcedureCall OdbcBackend::ExecProcedure(std::string_view name, std::vector<ProcedureArgument> arguments) {
  return Backend::CallProcedure(owner_, name, std::move(arguments));
}

// ODBC has no call to begin a transaction: with autocommit off, the next statement opens one, and
// SQLEndTran closes it. Begin switches autocommit off; Commit and Rollback switch it on again.
void OdbcBackend::SetAutocommit(bool on) {
  SQLRETURN rc = SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                   reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
  if (!Ok(rc)) Fail(on ? "Cannot return to autocommit" : "Cannot begin a transaction", SQL_HANDLE_DBC, dbc_, "");
}

void OdbcBackend::Begin() {
  if (inTransaction_) {
    throw Error(errnum::kConnection, kSource,
                "BeginTrans: a transaction is already open on this connection (nested transactions are not "
                "supported)");
  }
  SetAutocommit(false);
  inTransaction_ = true;
}

void OdbcBackend::Commit() {
  if (!inTransaction_) throw Error(errnum::kConnection, kSource, "CommitTrans: no transaction is open");
  // A commit that fails leaves the transaction open, for the caller to roll back.
  if (!Ok(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT))) Fail("CommitTrans failed", SQL_HANDLE_DBC, dbc_, "");
  // The flag falls before autocommit returns, so a failure there does not leave work that is
  // already committed on record as an open transaction.
  inTransaction_ = false;
  SetAutocommit(true);
}

void OdbcBackend::Rollback() {
  if (!inTransaction_) throw Error(errnum::kConnection, kSource, "RollbackTrans: no transaction is open");
  inTransaction_ = false;
  SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
  if (!Ok(rc)) {
    std::string why = Scrub(Diagnostics(SQL_HANDLE_DBC, dbc_));
    SetAutocommit(true);
    throw Error(errnum::kDatabase, kSource, "RollbackTrans failed: " + why);
  }
  SetAutocommit(true);
}

ProcedureCall OdbcBackend::CallProcedure(Connection& connection, std::string_view name,
                                         std::vector<ProcedureArgument> arguments) {
  // Only the server has the suite's procedures; elsewhere they are the
  // registry's, as on the embedded database.
  if (target_ != Target::SqlServer) return Backend::CallProcedure(connection, name, std::move(arguments));

  std::string text = ProcedureCallEscape(name, arguments.size());
  std::vector<Bound> bound;
  bound.reserve(arguments.size() + 1);
  bound.push_back(Bound::Make(Variant::Null(), DataType::Integer, ParameterDirection::ReturnValue, 0, true));
  for (const auto& a : arguments) {
    bound.push_back(Bound::Make(a.given ? a.value : Variant::Null(), a.type, a.direction, a.size, true));
  }

  std::vector<BatchResult> results;
  long rows = RunStatement(text, &bound, &results);
  ResultSet result = FirstRows(results);

  for (size_t i = 0; i < arguments.size(); ++i) {
    ParameterDirection d = arguments[i].direction;
    if (d == ParameterDirection::Output || d == ParameterDirection::InputOutput) {
      arguments[i].value = bound[i + 1].Read();
      arguments[i].given = true;
    }
  }
  ProcedureCall call(connection, std::string(name), std::move(arguments));
  Variant returned = bound[0].Read();
  call.SetReturn(returned.IsNull() ? Variant::Null() : Variant(static_cast<int32_t>(returned.AsInteger())));
  call.SetResult(std::move(result));
  call.AddRowsAffected(rows);
  return call;
}

// Builds the ODBC call escape with one marker for the return value and one for each argument: two
// arguments give "{? = call dbo.p(?, ?)}", none gives "{? = call dbo.p}". The escape carries no
// argument names, so arguments are matched by position.
std::string ProcedureCallEscape(std::string_view name, size_t arguments) {
  // The name goes into the escape as it is: only a (qualified, bracketed)
  // identifier may.
  bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    // Bytes from 0x80 on are let through so that names may hold UTF-8 letters; blanks, quotes,
    // parentheses and braces are not, as they could end the name or the escape.
    return std::isalnum(c) || c == '_' || c == '.' || c == '[' || c == ']' || c == '#' || c == '@' || c == '$' ||
           c >= 0x80;
  });
  if (!plain) throw Error(errnum::kBadArgument, kSource, "Not a stored procedure name: " + std::string(name));
  std::string text = "{? = call " + std::string(name);
  for (size_t i = 0; i < arguments; ++i) text += i == 0 ? "(?" : ", ?";
  if (arguments > 0) text += ")";
  return text + "}";
}

// Gives null for a closed connection as well as for one on another backend, since dynamic_cast of
// a null pointer is null.
OdbcBackend* OdbcBackendOf(Connection& connection) {
  return dynamic_cast<OdbcBackend*>(connection.GetBackend());
}

}  // namespace scm::db::odbc
