#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/tsql/ast.h"
#include "platform/db/tsql/sqltype.h"

// The binder: the second pass of the translation. It takes the parser's
// tree, resolves every name against the catalog (tables, aliases, derived
// tables, correlated subqueries, the targets of insert, update and delete),
// gives every expression the server's type, and makes every conversion the
// server makes on its own an explicit node, so the emitter never guesses a
// type. A name or a type the server refuses fails the batch with the
// server's message before any statement runs.
namespace scm::db::tsql::bound {

// A column as the catalog or a query gives it. `typed` is false where the
// type cannot be told (a column whose declared type names no server type).
struct Column {
  std::string name;
  SqlType type;
  bool typed = true;
  bool identity = false;  // numbered by the table: an insert without a column list skips it
};

// What the catalog knows of a table.
struct TableInfo {
  enum class Status {
    Found,    // the table and its columns, in order
    Missing,  // the catalog holds the table's database and no such table
    Unknown,  // the catalog cannot tell (a database it does not hold)
  };
  Status status = Status::Unknown;
  std::vector<Column> columns;
};

// The schema the binder reads. The embedded database implements it on its
// engine (sqlite/engine_catalog.h); tests give a fixture of a few tables.
class Catalog {
 public:
  virtual ~Catalog() = default;
  // The table a name stands for: db..t, dbo.t, t, #t, tempdb..t as written.
  virtual TableInfo Table(const ast::ObjectName& name) = 0;
};

// What a batch leaves for the batches after it on the same connection: the
// tables it created (create table, select ... into; #temp ones included)
// and dropped. Variables end with their batch.
struct Session {
  // By the lower-case name ("#rd", "tempdb..x", "tempjz"): Found for a table
  // made here (Unknown when its columns cannot be told), Missing for one
  // dropped here.
  std::map<std::string, TableInfo> tables;
  // A procedure ran (exec) earlier in the batch: it may have made tables
  // no one can see here, so a missing table is no error until the batch ends.
  bool tablesUnsure = false;
};

struct Query;

enum class ExprKind {
  Column,       // (col t.code nvarchar(20)): a column of a table source
  Literal,      // (lit 2 int), (lit '02' varchar(2)), (lit null)
  Variable,     // (var @x int)
  SysVariable,  // (sysvar @@spid int)
  Keyword,      // the date part of datediff(day, a, b)
  Star,         // * or t.* where the source's columns are not known
  Unary,        // (- int x)
  Arithmetic,   // (+ decimal(21,6) a b): numbers, or a date and a number
  Concat,       // (concat nvarchar(30) a b): text + text
  Compare,      // (= a b)
  And,
  Or,
  Not,
  Between,     // args: value, low, high
  InList,      // args: value, then the list
  InQuery,     // args[0], query
  Exists,      // query
  Like,        // args: value, pattern[, escape]
  IsNull,      // args[0]: x is [not] null
  Case,        // args: [operand,] when1, then1, ..., [else]
  Cast,        // cast/convert as written: args value[, style]
  Conversion,  // a conversion the server makes on its own: args[0] from its type to `type`
  Function,    // a scalar function: text is its name in lower case
  Aggregate,   // sum, avg, count, count_big, min, max
  Subquery,    // a query giving one value
  Identity,    // identity(int, 1, 1) of a select ... into
};

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
  ExprKind kind;
  const ast::Expr* source = nullptr;  // what was written; null for a Conversion
  SqlType type;
  bool typed = true;
  std::string text;       // literal text, operator, function name, variable
  std::string qualifier;  // Column: the exposed name of its source; Star: as written
  std::string column;     // Column: its name as the source gives it
  // Column: the source that gives it, by its place among the table sources
  // of its select (joins taken left to right), and how many selects out
  // that select is (0 its own, 1 the one around, ...); -1 levels for a name
  // of the select list (order by total), sourceIndex then the item's place.
  int sourceIndex = -1;
  int outerLevels = 0;
  std::vector<ExprPtr> args;
  std::unique_ptr<Query> query;
  bool negated = false;
  bool distinct = false;
  bool star = false;        // count(*)
  bool hasOperand = false;  // Case
  bool hasElse = false;     // Case
  // Conversion: to the column of an insert or update, where a text longer
  // than the column fails the statement instead of being cut.
  bool assignment = false;

  Expr(ExprKind k, const ast::Expr* s) : kind(k), source(s) {}
  ~Expr();
};

// A table source of a from clause.
struct Source {
  enum class Kind { Table, Derived, Join };
  Kind kind = Kind::Table;
  ast::ObjectName table;  // Table
  std::string exposed;    // the alias, else the table's name: what qualifies its columns
  std::vector<Column> columns;
  bool columnsKnown = true;      // false for a table the catalog cannot tell
  std::unique_ptr<Query> query;  // Derived
  ast::JoinKind join = ast::JoinKind::Inner;
  std::unique_ptr<Source> left, right;  // Join
  ExprPtr on;
  ~Source();
};
using SourcePtr = std::unique_ptr<Source>;

struct SelectItem {
  ExprPtr expr;
  std::string name;      // the column's name: alias, or the column's own
  std::string variable;  // select @v = expr
};

struct Select {
  bool distinct = false;
  ExprPtr top;
  bool topPercent = false;  // top n percent: n of every hundred rows, rounded up
  std::vector<SelectItem> items;
  bool hasInto = false;
  ast::ObjectName into;
  std::vector<SourcePtr> from;
  ExprPtr where;
  std::vector<ExprPtr> groupBy;
  ExprPtr having;
};

struct QueryMember {
  ast::SetOp op = ast::SetOp::None;
  std::unique_ptr<Select> select;
  std::unique_ptr<Query> nested;
};

struct OrderItem {
  ExprPtr expr;
  bool descending = false;
};

struct Query {
  std::vector<QueryMember> members;
  std::vector<OrderItem> orderBy;
  std::vector<Column> columns;  // what the query gives, union columns at their common type
  bool columnsKnown = true;     // false when a * of a table the catalog cannot tell is in it
  ~Query();
};

// A target of insert, update or delete.
struct Target {
  ast::ObjectName table;
  std::string exposed;
  std::vector<Column> columns;
  bool columnsKnown = true;
};

struct Assignment {
  std::string column;    // the target's column
  std::string variable;  // set @v = value
  ExprPtr value;         // converted to the column's type
};

struct Statement;
using StatementPtr = std::unique_ptr<Statement>;

// One statement, bound. The fields a kind uses are those of its ast form.
struct Statement {
  ast::StatementKind kind;
  const ast::Statement* source = nullptr;
  std::unique_ptr<Query> query;            // Select; Insert ... select
  Target target;                           // Insert, Update, Delete, Truncate
  std::vector<std::string> insertColumns;  // the target's columns the values go to
  std::vector<std::vector<ExprPtr>> rows;  // insert ... values, each converted to its column
  std::vector<Assignment> assignments;     // update ... set, set @v = ...
  std::vector<SourcePtr> from;             // update/delete ... from
  ExprPtr where;
  ExprPtr top;
  ExprPtr condition;                     // If
  StatementPtr then, otherwise;          // If
  std::vector<StatementPtr> statements;  // Block; the exec of insert ... exec
  std::vector<ExprPtr> arguments;        // Exec: each argument's value (null for default)
  std::vector<ExprPtr> defaults;         // CreateTable: each column's default at its type, null without one

  Statement(ast::StatementKind k, const ast::Statement* s) : kind(k), source(s) {}
  ~Statement();
};

struct Batch {
  std::vector<StatementPtr> statements;
};

// Binds a parsed batch against the catalog. The bound tree points into the
// parsed one (`source`), which must outlive it. `session` carries the tables
// and variables earlier batches of the connection made, and receives those
// this batch makes. Raises the server's error (errnum::kDatabase) for a name
// or a type it refuses: "Invalid column name 'x'.", "Ambiguous column name
// 'x'.", "Invalid object name 't'.", the conversions sqltype.h refuses; and
// (errnum::kUnsupportedSql) for a function it does not know, naming it and
// its place.
Batch BindBatch(const ast::Batch& batch, Catalog& catalog, Session& session);
Batch BindBatch(const ast::Batch& batch, Catalog& catalog);

// The bound tree as an s-expression with the types, for tests:
// "(= (convert int (col t.code nvarchar(20))) (lit 2 int))".
std::string ToString(const Expr& expr);
std::string ToString(const Query& query);
std::string ToString(const Statement& statement);
std::string ToString(const Batch& batch);  // one statement a line

}  // namespace scm::db::tsql::bound
