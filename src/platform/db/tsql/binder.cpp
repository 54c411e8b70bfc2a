// The binder, second pass of the T-SQL translation: resolves the parser's
// tree (ast.h) against the catalog and gives every expression the server's
// type, with each implicit conversion made an explicit node. Read binder.h
// and sqltype.h first; the ToString at the end is the typed dump tests read.

#include "platform/db/tsql/binder.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/error.h"

namespace scm::db::tsql::bound {

Expr::~Expr() = default;
Source::~Source() = default;
Query::~Query() = default;
Statement::~Statement() = default;

namespace {

// Folds only the ASCII letters, without asking the locale. Bytes of 0x80 and above pass through
// unchanged, so two names that differ in the case of an accented letter stay two names. Map keys
// (the session's tables, the batch's variables) are built with it, so a lookup has to fold its
// name the same way.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool SameName(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

// Carries an error the server itself would raise, in the server's wording. The noreturn matters to
// the callers: BindColumn ends in a Refuse and has no return after it.
[[noreturn]] void Refuse(const std::string& message) { throw Error(errnum::kDatabase, "T-SQL", message); }

// Kept apart from Refuse by its error number: the statement may be good T-SQL, but this
// translation has no form for it. The position lets the reader find the construct in the source
// text.
[[noreturn]] void Unsupported(const ast::SourcePos& pos, const std::string& construct) {
  throw Error(errnum::kUnsupportedSql, "T-SQL",
              "Unsupported T-SQL construct: " + construct + " at line " + std::to_string(pos.line) + ", column " +
                  std::to_string(pos.column));
}

// The name as the server's messages write it: "db..t", "dbo.t", "#RD".
std::string ObjectText(const ast::ObjectName& n) {
  // With a database the schema is written even when it is empty, which gives the two dots of
  // "db..t".
  if (!n.database.empty()) return n.database + "." + n.schema + "." + n.name;
  if (!n.schema.empty()) return n.schema + "." + n.name;
  return n.name;
}

// A type as written: "decimal(20,6)", "nvarchar(max)".
std::string WrittenType(const ast::TypeName& t) {
  std::string out = t.name;
  if (!t.sizes.empty()) {
    out += "(";
    // Sizes are texts, not numbers, since "max" can stand among them. A name "decimal" with sizes
    // "20" and "6" gives "decimal(20,6)", the spelling handed to ParseSqlType and quoted in the
    // messages, so both see the same type.
    for (size_t i = 0; i < t.sizes.size(); ++i) out += (i ? "," : "") + t.sizes[i];
    out += ")";
  }
  return out;
}

// The key of a table in the session: tempdb..x is another table than x,
// while the company database answers to every other database name.
std::string TableKey(const ast::ObjectName& n) {
  std::string name = Lower(n.name);
  // The test for a temporary table comes before the one for the database, so that #RD and
  // tempdb..#RD both get the key "#rd". The other way round they would count as two tables.
  if (!name.empty() && name[0] == '#') return name;
  if (Lower(n.database) == "tempdb") return "tempdb.." + name;
  // This name also counts when it stands in the schema's place without a database, which tempdb
  // does not.
  if (Lower(n.database) == "zephsystem" || (n.database.empty() && Lower(n.schema) == "zephsystem")) {
    return "zephsystem.." + name;
  }
  // The schema is dropped here: t, dbo.t and db..t all share the key "t". Two tables of one name
  // in different schemas are therefore one entry in the session.
  return name;
}

// Where two types meet, a conversion is needed unless they are the same
// type. Texts of one kind that differ in length only compare and combine
// as they are; an assignment or isnull keeps the length (`exactLength`),
// since the target's length cuts or refuses the value.
bool NeedsConversion(const SqlType& from, const SqlType& to, bool exactLength) {
  // A null fits any type, so it gets no conversion on either side. For the rest the length decides
  // only with exactLength: varchar(3) beside varchar(10) stays as it is in a comparison but
  // converts in an assignment, while varchar beside nvarchar converts in both.
  if (from.IsNull() || to.IsNull() || from == to) return false;
  if (!exactLength && from.IsText() && to.IsText() && from.IsUnicode() == to.IsUnicode() &&
      from.IsLargeText() == to.IsLargeText()) {
    return false;
  }
  return true;
}

// Takes the expression over and gives back either the same node or a new Conversion node that owns
// it. An expression whose type is not known passes through unchanged, as there is nothing to
// convert from; callers can rely on the pointer staying the same when no conversion was added.
ExprPtr ConvertTo(ExprPtr e, const SqlType& to, bool exactLength) {
  if (!e->typed || !NeedsConversion(e->type, to, exactLength)) return e;
  // No node of the parser's tree stands behind an implicit conversion, hence the null source.
  auto c = std::make_unique<Expr>(ExprKind::Conversion, nullptr);
  c->type = to;
  c->type.constantDigits = 0;
  c->args.push_back(std::move(e));
  return c;
}

// The value of an assignment to a target of type `to`: the server's
// assignment rule refuses a value that does not convert on its own.
// A column's value (`column`) differs from a variable's in one rule: a text
// longer than the column fails the statement, where a variable takes its
// first characters; the conversion says so to the emitter.
ExprPtr Assign(ExprPtr e, const SqlType& to, bool targetTyped, bool column = false) {
  // A null value leaves before the check below, so it is accepted for a target of any type. The
  // same goes for an untyped value or target, where there is nothing to judge by.
  if (!targetTyped || !e->typed || e->type.IsNull()) return e;
  // The result is dropped: the call is made for the error it raises when the value's type may not
  // be assigned to the target's. It has to come before ConvertTo, which would wrap the value
  // without asking.
  CommonType(to, e->type, Meeting::Assignment);
  // Only the address is kept, to compare after the move. An equal address means that ConvertTo
  // added nothing.
  const Expr* before = e.get();
  ExprPtr out = ConvertTo(std::move(e), to, true);
  // Without the comparison the flag would land on the value's own node. A varchar(5) value for a
  // varchar(3) column gets a flagged conversion; a varchar(3) value is returned bare and
  // unflagged; for a variable the conversion is there but without the flag.
  if (column && out.get() != before) out->assignment = true;
  return out;
}

// The sources a select can name, and the select around it for correlated
// subqueries.
struct Scope {
  // Lives on the stack of the method that binds the select or statement, and `parent` points to a
  // scope further up the same stack, so nothing may keep a Scope after that method returns.
  // `sources` borrows the nodes owned by the bound tree. A join adds its two sides but not itself,
  // and the position in this vector is what a bound column records as sourceIndex.
  Scope* parent = nullptr;
  std::vector<Source*> sources;
};

// An empty result is no error: BindArithmetic takes it to mean one of the bit operators, whose
// type follows another rule.
std::optional<ArithmeticOp> ArithmeticOf(std::string_view op) {
  if (op == "+") return ArithmeticOp::Add;
  if (op == "-") return ArithmeticOp::Subtract;
  if (op == "*") return ArithmeticOp::Multiply;
  if (op == "/") return ArithmeticOp::Divide;
  if (op == "%") return ArithmeticOp::Modulo;
  return std::nullopt;
}

// Expects the name already in lower case, as BindFunction passes it. An empty result sends the
// call on to the ordinary functions.
std::optional<Aggregate> AggregateOf(std::string_view name) {
  if (name == "sum") return Aggregate::Sum;
  if (name == "avg") return Aggregate::Avg;
  if (name == "count") return Aggregate::Count;
  if (name == "count_big") return Aggregate::CountBig;
  if (name == "min") return Aggregate::Min;
  if (name == "max") return Aggregate::Max;
  return std::nullopt;
}

// The first argument of these is a bare word. Bound like the others, the `day` of datediff(day, a,
// b) would be looked up as a column and refused.
bool TakesDatePart(std::string_view name) {
  return name == "datepart" || name == "datediff" || name == "dateadd" || name == "datename";
}

// The catalogue view the statements read (select name from sysobjects
// where xtype = 'U'), as the server declares it.
std::vector<Column> SysObjectsColumns() {
  return {{"name", SqlType::NVarChar(128)},
          {"id", SqlType::Int()},
          {"xtype", SqlType::Char(2)},
          {"type", SqlType::Char(2)}};
}

// One Binder serves one batch. Its variables and the count of enclosing ifs end with it, while the
// session's table records go on to the next batch. Statements have to be bound in the order they
// are written, because declare, create, drop, select into and exec change what the statements
// after them can see. Catalog and session are held by reference and must outlive the Binder.
class Binder {
 public:
  Binder(Catalog& catalog, Session& session) : catalog_(catalog), session_(session) {}

  StatementPtr BindStatement(const ast::Statement& s);

 private:
  TableInfo FindTable(const ast::ObjectName& name);
  TableInfo LookupTable(const ast::ObjectName& name, const char* missing = nullptr);
  // Replaces whatever the session knew of the table, so a create after a drop makes the name
  // usable again.
  void Record(const ast::ObjectName& name, TableInfo info) { session_.tables[TableKey(name)] = std::move(info); }

  std::unique_ptr<Query> BindQuery(const ast::Query& q, Scope* outer);
  // Besides returning the select it writes to `query`: the order by items when `orderOf` is given,
  // and columnsKnown when a star cannot be expanded.
  std::unique_ptr<Select> BindSelect(const ast::SelectCore& c, Scope* outer, const ast::Query* orderOf, Query& query);
  SourcePtr BindSource(const ast::TableSource& t, Scope& scope);
  void AddItems(const ast::SelectItem& item, Scope& scope, Select& select, Query& query);
  ExprPtr BindOrderItem(const ast::Expr& e, Scope& scope, const Select& select);
  void ConvertColumn(Query& q, size_t i, const SqlType& to, bool assignment);

  ExprPtr Bind(const ast::Expr& e, Scope& scope);
  ExprPtr BindColumn(const ast::Expr& e, Scope& scope);
  ExprPtr BindArithmetic(const ast::Expr& e, Scope& scope);
  ExprPtr BindComparison(const ast::Expr& e, Scope& scope);
  ExprPtr BindCase(const ast::Expr& e, Scope& scope);
  ExprPtr BindFunction(const ast::Expr& e, Scope& scope);
  ExprPtr BindCast(const ast::Expr& e, Scope& scope);
  // Converts each of `items` to the type they meet at, when all are typed.
  SqlType Meet(std::vector<ExprPtr*> items, Meeting meeting, bool* typed);

  Target BindTarget(const ast::ObjectName& name);
  Source* FindTarget(const ast::ObjectName& name, Scope& scope);

  Catalog& catalog_;
  Session& session_;
  // A count rather than a flag because ifs nest: leaving an inner if must not make the rest of the
  // outer branch look certain to run.
  int conditional_ = 0;                       // inside if: a statement that may not run
  std::map<std::string, SqlType> variables_;  // declared in the batch, by the lower-case name
};

// A table of the batch or of the session first, then the catalog's. A
// missing table fails as on the server, "Invalid object name 't'.", when the
// statement naming it certainly runs: the server resolves names when a
// statement runs, so a table missing under an if that is not taken, or made
// by a procedure called before, is no error.
TableInfo Binder::FindTable(const ast::ObjectName& name) {
  TableInfo info;
  auto made = session_.tables.find(TableKey(name));
  // A table recorded as Missing is answered from here too. After a drop in this batch the catalog
  // may still list the table, but the session's word comes first.
  if (made != session_.tables.end() && made->second.status != TableInfo::Status::Unknown) {
    info = made->second;
  } else if (made != session_.tables.end()) {
    // Dropped under an if, or made with columns no one can tell: the
    // catalog's table when it has one, else a table of any columns.
    info = catalog_.Table(name);
    if (info.status != TableInfo::Status::Found) info = made->second;
  } else if (SameName(name.name, "sysobjects")) {
    info.status = TableInfo::Status::Found;
    info.columns = SysObjectsColumns();
  } else {
    info = catalog_.Table(name);
  }
  return info;
}

// `missing` is the server's message where it is not "Invalid object name":
// "Cannot drop the table '%s', because ...".
TableInfo Binder::LookupTable(const ast::ObjectName& name, const char* missing) {
  TableInfo info = FindTable(name);
  if (info.status == TableInfo::Status::Missing) {
    // The error needs both certainties: the statement is not inside an if, and no exec has run
    // earlier in the batch that could have made the table.
    if (conditional_ == 0 && !session_.tablesUnsure) {
      std::string message = missing ? missing : "Invalid object name '%s'.";
      // Any message passed in must contain "%s". Without it find gives npos and replace throws
      // std::out_of_range in place of the server's error.
      message.replace(message.find("%s"), 2, ObjectText(name));
      Refuse(message);
    }
    // Only the local copy changes. The session is not told, so a later statement outside the if
    // that names the same table is still refused.
    info.status = TableInfo::Status::Unknown;
  }
  return info;
}

// Serves the statements whose target is a plain table name. Update and delete build their target
// from a Source instead, since theirs may be an alias from the from clause.
Target Binder::BindTarget(const ast::ObjectName& name) {
  TableInfo info = LookupTable(name);
  Target t;
  t.table = name;
  t.exposed = name.name;
  t.columns = info.columns;
  t.columnsKnown = info.status == TableInfo::Status::Found;
  return t;
}

SourcePtr Binder::BindSource(const ast::TableSource& t, Scope& scope) {
  auto s = std::make_unique<Source>();
  switch (t.kind) {
    case ast::TableSource::Kind::Table: {
      s->kind = Source::Kind::Table;
      s->table = t.table;
      s->exposed = t.alias.empty() ? t.table.name : t.alias;
      TableInfo info = LookupTable(t.table);
      s->columns = info.columns;
      s->columnsKnown = info.status == TableInfo::Status::Found;
      // Added in the order of the from clause, which fixes the indexes that columns refer to and
      // the order in which * lists its columns.
      scope.sources.push_back(s.get());
      break;
    }
    case ast::TableSource::Kind::Derived: {
      s->kind = Source::Kind::Derived;
      s->exposed = t.alias;
      // A derived table sees the selects around, not its siblings.
      s->query = BindQuery(*t.query, scope.parent);
      s->columns = s->query->columns;
      s->columnsKnown = s->query->columnsKnown;
      scope.sources.push_back(s.get());
      break;
    }
    case ast::TableSource::Kind::Join: {
      s->kind = Source::Kind::Join;
      s->join = t.join;
      // Both sides go into the scope before the condition is bound, otherwise the b.id of "a join
      // b on a.id = b.id" would not be found. They join the sources of the enclosing select, so
      // nested joins end up as one flat list.
      s->left = BindSource(*t.left, scope);
      s->right = BindSource(*t.right, scope);
      if (t.on) s->on = Bind(*t.on, scope);
      break;
    }
  }
  return s;
}

// A column name: its source is the one of the innermost select that has
// it; two of one select that have it make it ambiguous. A table the
// catalog cannot tell may have any column.
ExprPtr Binder::BindColumn(const ast::Expr& e, Scope& scope) {
  // The last part is the column and the one before it the qualifier. Parts further left are not
  // looked at: dbo.t.c is searched as c of the source exposed as t.
  const std::string& name = e.names.back();
  std::string qualifier = e.names.size() >= 2 ? e.names[e.names.size() - 2] : std::string();
  // Builds the node for source `index` at `levels` selects outward. When the source lists the
  // column, the name takes the source's spelling and type; otherwise it keeps the spelling of the
  // statement and stays untyped.
  auto bind = [&](const Source* s, int index, int levels) {
    auto out = std::make_unique<Expr>(ExprKind::Column, &e);
    out->qualifier = s->exposed;
    out->sourceIndex = index;
    out->outerLevels = levels;
    out->column = name;
    out->typed = false;
    for (const Column& c : s->columns) {
      if (SameName(c.name, name)) {
        out->column = c.name;
        out->type = c.type;
        out->typed = c.typed;
        break;
      }
    }
    return out;
  };
  auto has = [&](const Source* s) {
    for (const Column& c : s->columns) {
      if (SameName(c.name, name)) return true;
    }
    return false;
  };
  int levels = 0;
  // Walks from the innermost select outward and counts the steps: 0 is the select's own source, 1
  // a source of the select around it.
  for (Scope* sc = &scope; sc; sc = sc->parent, ++levels) {
    if (!qualifier.empty()) {
      for (size_t i = 0; i < sc->sources.size(); ++i) {
        const Source* s = sc->sources[i];
        if (!SameName(s->exposed, qualifier)) continue;
        // The first source with this name decides. If its columns are known and this one is not
        // among them, the search ends in an error and does not go on to an outer select that
        // exposes the same name.
        if (has(s) || !s->columnsKnown) return bind(s, static_cast<int>(i), levels);
        Refuse("Invalid column name '" + name + "'.");
      }
      // No source here has the qualifier, so the next select outward is asked.
      continue;
    }
    int found = -1;
    for (size_t i = 0; i < sc->sources.size(); ++i) {
      if (!has(sc->sources[i])) continue;
      // Ambiguity counts only within one select. The same name in an inner and an outer select is
      // no conflict, since the search stops at the inner one.
      if (found >= 0) Refuse("Ambiguous column name '" + name + "'.");
      found = static_cast<int>(i);
    }
    if (found >= 0) return bind(sc->sources[static_cast<size_t>(found)], found, levels);
    // Reached only when no source of this select lists the column. A source of unknown columns may
    // then have it, so the first such source gets it, untyped, before any outer select is tried. A
    // source that lists the column wins over one that merely might.
    for (size_t i = 0; i < sc->sources.size(); ++i) {
      if (!sc->sources[i]->columnsKnown) return bind(sc->sources[i], static_cast<int>(i), levels);
    }
  }
  if (!qualifier.empty()) Refuse("The multi-part identifier \"" + qualifier + "." + name + "\" could not be bound.");
  Refuse("Invalid column name '" + name + "'.");
}

// All or nothing: a single untyped item leaves every item as it was, sets `typed` to false and
// returns the null type. Texts that differ only in length stay bare, because the conversion does
// not ask for the exact length.
SqlType Binder::Meet(std::vector<ExprPtr*> items, Meeting meeting, bool* typed) {
  std::vector<SqlType> types;
  *typed = true;
  for (ExprPtr* item : items) {
    if (!(*item)->typed) *typed = false;
    types.push_back((*item)->type);
  }
  if (!*typed) return SqlType::Null();
  SqlType to = CommonType(types, meeting);
  for (ExprPtr* item : items) *item = ConvertTo(std::move(*item), to, false);
  return to;
}

// a + b: the server's result type; text beside a number converts to the
// number ('1' + 1 is 2), and decimals added or subtracted meet at the larger
// scale first ("1.5 + 1.25" adds 1.50 and 1.25), the result's precision and
// scale by the server's rule.
ExprPtr Binder::BindArithmetic(const ast::Expr& e, Scope& scope) {
  auto out = std::make_unique<Expr>(ExprKind::Arithmetic, &e);
  out->text = e.op;
  ExprPtr a = Bind(*e.args[0], scope);
  ExprPtr b = Bind(*e.args[1], scope);
  std::optional<ArithmeticOp> op = ArithmeticOf(e.op);
  // Without both types neither the result type nor the conversions can be worked out, so the
  // operands go in as they are and the result is untyped too. Expressions built on top of it then
  // skip their conversions in turn.
  if (!a->typed || !b->typed) {
    out->typed = false;
    out->args.push_back(std::move(a));
    out->args.push_back(std::move(b));
    return out;
  }
  if (!op) {
    // & | ^ on integers and bits: the higher of the two.
    out->type = CommonType(a->type, b->type, Meeting::Case);
    out->args.push_back(ConvertTo(std::move(a), out->type, false));
    out->args.push_back(ConvertTo(std::move(b), out->type, false));
    return out;
  }
  // Taken from the types as written, before any conversion below changes the operands.
  out->type = ArithmeticType(*op, a->type, b->type);
  // Two texts under an arithmetic operator become a node of their own kind, and their operands
  // need no common length.
  if (a->type.IsText() && b->type.IsText()) {
    out->kind = ExprKind::Concat;
    out->args.push_back(std::move(a));
    out->args.push_back(std::move(b));
    return out;
  }
  // At most one of these two lines acts, since two texts have returned above. For '1' + 1 the text
  // is wrapped in a conversion to int. Beside a null there is no type to convert to, and the text
  // stays.
  if (a->type.IsText() && !b->type.IsNull()) a = ConvertTo(std::move(a), b->type, true);
  if (b->type.IsText() && !a->type.IsNull()) b = ConvertTo(std::move(b), a->type, true);
  const SqlType& r = out->type;
  if (r.IsDecimal()) {
    auto exact = [](const ExprPtr& x) { return x->type.IsNumeric() && !x->type.IsApproximate(); };
    // A null or a date operand is left alone here, because AsDecimal is meant for an exact number.
    if (exact(a) && exact(b)) {
      SqlType x = AsDecimal(a->type), y = AsDecimal(b->type);
      if (*op == ArithmeticOp::Add || *op == ArithmeticOp::Subtract || *op == ArithmeticOp::Modulo) {
        // For 1.5 + 1.25 the types are decimal(2,1) and decimal(3,2), so s is 2. The first becomes
        // precision 2 - 1 + 2 = 3, decimal(3,2), and the second keeps 3 - 2 + 2 = 3, decimal(3,2).
        // The digits before the point are kept while the scale grows, up to the cap of
        // kMaxPrecision. Multiply and divide skip this and keep each operand's own scale.
        int s = std::max(x.scale, y.scale);
        x = SqlType::Decimal(std::min(kMaxPrecision, x.precision - x.scale + s), s);
        y = SqlType::Decimal(std::min(kMaxPrecision, y.precision - y.scale + s), s);
      }
      a = ConvertTo(std::move(a), x, true);
      b = ConvertTo(std::move(b), y, true);
    }
  } else if (r.IsNumeric() && !a->type.IsDateTime() && !b->type.IsDateTime()) {
    a = ConvertTo(std::move(a), r, true);
    b = ConvertTo(std::move(b), r, true);
  }
  out->args.push_back(std::move(a));
  out->args.push_back(std::move(b));
  return out;
}

// a = b, a between b and c, a in (b, c): both sides convert to the type they
// meet at by the server's precedence: N'02' = 2 compares 2 with 2.
ExprPtr Binder::BindComparison(const ast::Expr& e, Scope& scope) {
  ExprKind kind = e.kind == ast::ExprKind::Compare   ? ExprKind::Compare
                  : e.kind == ast::ExprKind::Between ? ExprKind::Between
                                                     : ExprKind::InList;
  auto out = std::make_unique<Expr>(kind, &e);
  out->text = e.op;
  out->negated = e.negated;
  out->type = SqlType::Bit();
  // Every operand is bound once here. The rewrites below reuse these nodes where they can and bind
  // again where an operand is needed more than once.
  for (const auto& a : e.args) out->args.push_back(Bind(*a, scope));
  bool typed = true;
  // Concerns the operands only. The comparison itself is a bit whether or not their types are
  // known.
  for (const auto& a : out->args) typed = typed && a->typed;
  if (kind == ExprKind::InList && typed) {
    // x in (a, b) is x = a or x = b: x meets each value on its own. Where
    // the values meet x at different types (code in (1, 'x')), each
    // comparison keeps its own.
    SqlType first = CommonType(out->args[0]->type, out->args[1]->type, Meeting::Comparison);
    bool same = true;
    for (size_t i = 2; i < out->args.size(); ++i) {
      same = same && CommonType(out->args[0]->type, out->args[i]->type, Meeting::Comparison) == first;
    }
    // For a varchar code in (1, 'x'), code = 1 meets at int and code = 'x' at varchar. One common
    // type for the whole list would be int, and 'x' could not be converted to it. The list
    // therefore becomes (or (= ...) (= ...)).
    if (!same) {
      // By De Morgan's rule the negated list turns into x <> a and x <> b, so the new nodes need
      // no negation of their own.
      auto any = std::make_unique<Expr>(e.negated ? ExprKind::And : ExprKind::Or, &e);
      any->type = SqlType::Bit();
      for (size_t i = 1; i < out->args.size(); ++i) {
        auto one = std::make_unique<Expr>(ExprKind::Compare, &e);
        one->text = e.negated ? "<>" : "=";
        one->type = SqlType::Bit();
        // A node has one owner, so x is bound again from the parser's tree for each comparison.
        // The result holds as many copies of x as there are values in the list.
        one->args.push_back(Bind(*e.args[0], scope));
        one->args.push_back(std::move(out->args[i]));
        SqlType to = CommonType(one->args[0]->type, one->args[1]->type, Meeting::Comparison);
        for (auto& side : one->args) side = ConvertTo(std::move(side), to, false);
        any->args.push_back(std::move(one));
      }
      return any;
    }
  }
  if (kind == ExprKind::Between && typed) {
    // x between a and b is x >= a and x <= b, each with its own meeting
    // where the bounds meet x at different types.
    SqlType low = CommonType(out->args[0]->type, out->args[1]->type, Meeting::Comparison);
    SqlType high = CommonType(out->args[0]->type, out->args[2]->type, Meeting::Comparison);
    if (!(low == high)) {
      auto both = std::make_unique<Expr>(e.negated ? ExprKind::Or : ExprKind::And, &e);
      both->type = SqlType::Bit();
      // The row is picked by negation and the column by bound: x between a and b gives x >= a and
      // x <= b, the negated form x < a or x > b.
      const char* ops[2][2] = {{">=", "<="}, {"<", ">"}};
      for (size_t i = 1; i <= 2; ++i) {
        auto one = std::make_unique<Expr>(ExprKind::Compare, &e);
        one->text = ops[e.negated ? 1 : 0][i - 1];
        one->type = SqlType::Bit();
        // The x bound above goes to the first comparison; the second needs a copy and binds its
        // own.
        one->args.push_back(i == 1 ? std::move(out->args[0]) : Bind(*e.args[0], scope));
        one->args.push_back(std::move(out->args[i]));
        SqlType to = i == 1 ? low : high;
        for (auto& side : one->args) side = ConvertTo(std::move(side), to, false);
        both->args.push_back(std::move(one));
      }
      return both;
    }
  }
  // Here one meeting type fits all: a plain comparison, or a list or range whose values meet x at
  // the same type. With an untyped operand Meet leaves everything as bound.
  std::vector<ExprPtr*> items;
  for (auto& a : out->args) items.push_back(&a);
  Meet(items, Meeting::Comparison, &typed);
  return out;
}

// case: the branches meet at the highest-precedence type; a simple case
// compares its operand with each when as = does.
ExprPtr Binder::BindCase(const ast::Expr& e, Scope& scope) {
  // The arguments lie in one vector: the operand if there is one, then when and then in pairs,
  // then the else if there is one. ToString reads the same layout back with hasOperand and
  // hasElse, so a change here has to be made there as well.
  auto out = std::make_unique<Expr>(ExprKind::Case, &e);
  out->hasOperand = !e.args.empty();
  out->hasElse = e.elseValue != nullptr;
  if (out->hasOperand) out->args.push_back(Bind(*e.args[0], scope));
  for (const auto& w : e.whens) {
    out->args.push_back(Bind(*w.when, scope));
    out->args.push_back(Bind(*w.then, scope));
  }
  if (e.elseValue) out->args.push_back(Bind(*e.elseValue, scope));
  size_t first = out->hasOperand ? 1 : 0;
  size_t whens = e.whens.size();
  bool typed = false;
  if (out->hasOperand) {
    // The slots are collected only now that every argument is in place, since a push would move
    // them. With an operand, two whens and an else there are six arguments: the whens at 1 and 3,
    // the thens at 2 and 4, the else at 5.
    std::vector<ExprPtr*> compared{&out->args[0]};
    for (size_t i = 0; i < whens; ++i) compared.push_back(&out->args[first + 2 * i]);
    // Only a simple case compares values. Without an operand the whens are conditions and need no
    // common type.
    Meet(compared, Meeting::Comparison, &typed);
  }
  std::vector<ExprPtr*> branches;
  for (size_t i = 0; i < whens; ++i) branches.push_back(&out->args[first + 2 * i + 1]);
  if (out->hasElse) branches.push_back(&out->args.back());
  // Overwrites `typed`: whether the operand and the whens have known types has no bearing on the
  // type of the case, which comes from its branches alone.
  out->type = Meet(branches, Meeting::Case, &typed);
  out->typed = typed;
  return out;
}

// cast(x as t) and convert(t, x[, style]): the named type, if the server
// converts x to it at all.
ExprPtr Binder::BindCast(const ast::Expr& e, Scope& scope) {
  auto out = std::make_unique<Expr>(ExprKind::Cast, &e);
  std::string written = WrittenType(e.type);
  // The syntax matters for a type without a length: on the server varchar alone means 30
  // characters in a cast and 1 in a declaration.
  std::optional<SqlType> to = ParseSqlType(written, TypeSyntax::Conversion);
  if (!to) Unsupported(e.type.pos, "the type " + written);
  out->type = *to;
  for (const auto& a : e.args) out->args.push_back(Bind(*a, scope));
  // The value is the first argument, also for convert, whose style comes second. Only the value is
  // checked against the type. The reference is taken after the loop, when the vector no longer
  // grows.
  const Expr& value = *out->args[0];
  if (value.typed && Convertible(value.type, *to) == Convertibility::NotAllowed) {
    Refuse("Explicit conversion from data type " + std::string(MessageName(value.type.kind)) + " to " +
           std::string(MessageName(to->kind)) + " is not allowed.");
  }
  return out;
}

// The arguments a function reads as text, as a date or as a number convert
// to it: left(123, 2) reads '123', year('2024-12-31') the datetime,
// abs('1.5') the float. `first` is the first argument after a date part.
void ConvertArguments(const std::string& name, Expr& call, size_t first) {
  auto toText = [&](size_t i) {
    if (i >= call.args.size()) return;
    const SqlType& t = call.args[i]->type;
    if (t.IsText() || t.IsNull()) return;
    // The text a number or a date becomes on its own, as ltrim reads it.
    std::optional<SqlType> text = FunctionType("ltrim", {FunctionArgument{t, std::nullopt}});
    if (text) call.args[i] = ConvertTo(std::move(call.args[i]), *text, true);
  };
  // With `fromText` only a text is converted and a number keeps its type: abs('1.5') goes through
  // float, while abs of a decimal stays a decimal.
  auto to = [&](size_t i, const SqlType& target, bool fromText) {
    if (i >= call.args.size()) return;
    const SqlType& t = call.args[i]->type;
    if (t.IsNull() || (fromText && !t.IsText())) return;
    call.args[i] = ConvertTo(std::move(call.args[i]), target, true);
  };
  // Numbers convert as well as texts, since whatever is not a date yet goes to datetime.
  auto toDate = [&](size_t i) {
    if (i < call.args.size() && !call.args[i]->type.IsDateTime()) to(i, SqlType::DateTime(), false);
  };
  if (name == "left" || name == "right" || name == "substring" || name == "ltrim" || name == "rtrim" ||
      name == "upper" || name == "lower" || name == "len") {
    toText(0);
  } else if (name == "charindex") {
    toText(0);
    toText(1);
  } else if (name == "replace") {
    for (size_t i = 0; i < 3; ++i) toText(i);
  } else if (name == "year" || name == "month" || name == "day") {
    toDate(0);
  } else if (name == "datepart") {
    // Index 0 holds the date part as a keyword, so `first` is 1 and the date is found at args[1].
    toDate(first);
  } else if (name == "datediff") {
    toDate(first);
    toDate(first + 1);
  } else if (name == "dateadd") {
    // Only a count written as text becomes an int; a numeric count is left in its own type.
    to(first, SqlType::Int(), true);
    toDate(first + 1);
  } else if (name == "round" || name == "abs" || name == "sign" || name == "floor" || name == "ceiling") {
    to(0, SqlType::Float(), true);
  }
}

ExprPtr Binder::BindFunction(const ast::Expr& e, Scope& scope) {
  // A prefix such as dbo. is not looked at, only the last part of the name.
  std::string name = Lower(e.names.back());
  if (std::optional<Aggregate> aggregate = AggregateOf(name)) {
    // sum(x), count(*), count(distinct x): the server's result types.
    auto out = std::make_unique<Expr>(ExprKind::Aggregate, &e);
    out->text = name;
    out->distinct = e.distinct;
    out->star = e.star;
    if (!e.star) {
      if (e.args.size() != 1) {
        Refuse("The " + name + " function requires 1 argument(s).");
      }
      out->args.push_back(Bind(*e.args[0], scope));
    }
    if (e.star || out->args[0]->typed) {
      // A star has no argument to take a type from, so int is passed in its place.
      out->type = AggregateType(*aggregate, e.star ? SqlType::Int() : out->args[0]->type);
    } else {
      // The two counts have a result type that does not depend on what is counted. The others take
      // theirs from the argument and stay untyped with it.
      out->typed = *aggregate == Aggregate::Count || *aggregate == Aggregate::CountBig;
      if (out->typed) out->type = AggregateType(*aggregate, SqlType::Int());
    }
    return out;
  }
  auto out = std::make_unique<Expr>(ExprKind::Function, &e);
  out->text = name;
  size_t first = 0;
  if (TakesDatePart(name) && !e.args.empty()) {
    // datediff(day, a, b): the date part is a keyword, not a value.
    auto part = std::make_unique<Expr>(ExprKind::Keyword, e.args[0].get());
    // A part written as a name is folded to lower case; anything else keeps its text as written.
    part->text = e.args[0]->names.empty() ? e.args[0]->text : Lower(e.args[0]->names.back());
    out->args.push_back(std::move(part));
    first = 1;
  }
  // Holds the arguments without the date part, unlike out->args. For datediff(day, a, b) this is a
  // and b, while out->args is day, a and b, which is why `first` goes along to ConvertArguments.
  std::vector<FunctionArgument> arguments;
  bool typed = true;
  for (size_t i = first; i < e.args.size(); ++i) {
    ExprPtr a = Bind(*e.args[i], scope);
    FunctionArgument fa{a->type, std::nullopt};
    // An integer written out hands its value to FunctionType along with its type. A computed
    // argument such as 1 + 1 gives its type alone.
    if (e.args[i]->kind == ast::ExprKind::Integer) {
      try {
        fa.constant = std::stoll(e.args[i]->text);
      } catch (const std::exception&) {
      }
    }
    if (!a->typed) typed = false;
    arguments.push_back(fa);
    out->args.push_back(std::move(a));
  }
  if (!typed) {
    // An argument of a type no one can tell: the function's own type where
    // it has one whatever its arguments.
    out->typed = false;
    // These give an int for any arguments, so the call can be typed even here. The arguments still
    // get no conversion, as this path returns before ConvertArguments.
    if (name == "len" || name == "charindex" || name == "datediff" || name == "datepart" || name == "isnumeric" ||
        name == "object_id") {
      out->typed = true;
      out->type = SqlType::Int();
    } else if (name == "getdate") {
      out->typed = true;
      out->type = SqlType::DateTime();
    }
    return out;
  }
  std::optional<SqlType> type = FunctionType(name, arguments);
  if (!type) Unsupported(e.pos, "the function " + name);
  out->type = *type;
  ConvertArguments(name, *out, first);
  // When the first argument is a bare null it has no type to impose, and the replacement stays as
  // it is.
  if (name == "isnull" && out->args.size() == 2 && !out->args[0]->type.IsNull()) {
    // isnull(int_col, '') is an int: the replacement converts to the first
    // argument's type, a text cut to its length.
    out->args[1] = ConvertTo(std::move(out->args[1]), out->type, true);
  } else if (name == "coalesce") {
    // Lengths may differ among the arguments: varchar(3) beside varchar(10) gets no conversion,
    // while an int beside a decimal does.
    for (auto& a : out->args) a = ConvertTo(std::move(a), out->type, false);
  }
  return out;
}

// Builds a new bound node for every call and leaves the parser's tree untouched, so binding the
// same expression twice gives two independent trees. BindComparison depends on this when it needs
// an operand again.
ExprPtr Binder::Bind(const ast::Expr& e, Scope& scope) {
  using K = ast::ExprKind;
  switch (e.kind) {
    case K::Column:
      return BindColumn(e, scope);
    case K::Star:
      // Unsupported does not return, so control cannot run on into the number cases. A star in a
      // select list never gets here, as AddItems handles it first.
      Unsupported(e.pos, "* outside a select list");
    case K::Integer:
    case K::Decimal:
    case K::Float: {
      // 2 int, 1.5 decimal(2,1), 2147483648 decimal(10,0), 1e3 float.
      auto out = std::make_unique<Expr>(ExprKind::Literal, &e);
      out->text = e.text;
      out->type = NumberLiteralType(e.text);
      return out;
    }
    case K::String:
    case K::NString: {
      // 'x' varchar(1), N'x' nvarchar(1).
      auto out = std::make_unique<Expr>(ExprKind::Literal, &e);
      out->text = e.text;
      out->type = StringLiteralType(e.text, e.kind == K::NString);
      return out;
    }
    case K::Null: {
      auto out = std::make_unique<Expr>(ExprKind::Literal, &e);
      out->text = "null";
      return out;
    }
    case K::Variable: {
      auto found = variables_.find(Lower(e.text));
      // The map is filled as declare statements are bound, so a variable has to be declared
      // earlier in the text of the batch.
      if (found == variables_.end()) Refuse("Must declare the scalar variable \"" + e.text + "\".");
      auto out = std::make_unique<Expr>(ExprKind::Variable, &e);
      out->text = e.text;
      out->type = found->second;
      return out;
    }
    case K::SysVariable: {
      // @@spid is a smallint; @@rowcount, @@error, @@trancount ints.
      auto out = std::make_unique<Expr>(ExprKind::SysVariable, &e);
      out->text = Lower(e.text);
      out->type = out->text == "@@spid" ? SqlType::SmallInt() : SqlType::Int();
      return out;
    }
    case K::Unary: {
      auto out = std::make_unique<Expr>(ExprKind::Unary, &e);
      out->text = e.op;
      out->args.push_back(Bind(*e.args[0], scope));
      out->typed = out->args[0]->typed;
      if (out->typed) out->type = UnaryType(e.op, out->args[0]->type);
      return out;
    }
    case K::Binary:
      return BindArithmetic(e, scope);
    case K::Compare:
    case K::Between:
    case K::InList:
      return BindComparison(e, scope);
    case K::And:
    case K::Or:
    case K::Not: {
      auto out = std::make_unique<Expr>(e.kind == K::And  ? ExprKind::And
                                        : e.kind == K::Or ? ExprKind::Or
                                                          : ExprKind::Not,
                                        &e);
      // A condition is a bit whatever its operands are, so it stays typed even over untyped
      // comparisons.
      out->type = SqlType::Bit();
      for (const auto& a : e.args) out->args.push_back(Bind(*a, scope));
      return out;
    }
    case K::InQuery: {
      // x in (select c ...): x and c meet as in x = c.
      auto out = std::make_unique<Expr>(ExprKind::InQuery, &e);
      out->negated = e.negated;
      out->type = SqlType::Bit();
      out->args.push_back(Bind(*e.args[0], scope));
      // The current scope becomes the parent, which is what lets the subquery name columns of this
      // select.
      out->query = BindQuery(*e.query, &scope);
      Query& q = *out->query;
      // A star over a table of unknown columns could give any number of them, so the count is
      // checked only when the columns are known.
      if (q.columnsKnown && q.columns.size() != 1) {
        Refuse(
            "Only one expression can be specified in the select list when the subquery is not introduced with "
            "EXISTS.");
      }
      if (q.columnsKnown && q.columns[0].typed && out->args[0]->typed) {
        SqlType to = CommonType(out->args[0]->type, q.columns[0].type, Meeting::Comparison);
        out->args[0] = ConvertTo(std::move(out->args[0]), to, false);
        // Reaches into every member of the subquery. With a union inside, each member's column has
        // to meet x, not just the first one's.
        ConvertColumn(q, 0, to, false);
      }
      return out;
    }
    case K::Exists: {
      auto out = std::make_unique<Expr>(ExprKind::Exists, &e);
      out->negated = e.negated;
      out->type = SqlType::Bit();
      // The number of columns does not matter to exists, so unlike the other subqueries it is not
      // checked.
      out->query = BindQuery(*e.query, &scope);
      return out;
    }
    case K::Like: {
      // x like p: both are texts; a number or a date becomes its text
      // (id like '1%').
      auto out = std::make_unique<Expr>(ExprKind::Like, &e);
      out->negated = e.negated;
      out->type = SqlType::Bit();
      for (const auto& a : e.args) {
        ExprPtr b = Bind(*a, scope);
        if (b->typed && !b->type.IsText() && !b->type.IsNull()) {
          // The only type refused by name; the other types that are not texts go through the ltrim
          // rule below, as in ConvertArguments.
          if (b->type.kind == TypeKind::VarBinary)
            Refuse("Argument data type varbinary is invalid for argument 1 of like function.");
          std::optional<SqlType> text = FunctionType("ltrim", {FunctionArgument{b->type, std::nullopt}});
          if (text) b = ConvertTo(std::move(b), *text, true);
        }
        out->args.push_back(std::move(b));
      }
      return out;
    }
    case K::IsNull: {
      auto out = std::make_unique<Expr>(ExprKind::IsNull, &e);
      out->negated = e.negated;
      out->type = SqlType::Bit();
      out->args.push_back(Bind(*e.args[0], scope));
      return out;
    }
    case K::Case:
      return BindCase(e, scope);
    case K::Cast:
    case K::Convert:
      return BindCast(e, scope);
    case K::Function:
      return BindFunction(e, scope);
    case K::Subquery: {
      // (select max(id) from t): one value, of its column's type.
      auto out = std::make_unique<Expr>(ExprKind::Subquery, &e);
      out->query = BindQuery(*e.query, &scope);
      const Query& q = *out->query;
      if (q.columnsKnown && q.columns.size() != 1) {
        Refuse(
            "Only one expression can be specified in the select list when the subquery is not introduced with "
            "EXISTS.");
      }
      // The column check stands on the left so that columns[0] is not read while the columns are
      // unknown.
      out->typed = q.columnsKnown && q.columns[0].typed;
      if (out->typed) out->type = q.columns[0].type;
      return out;
    }
    case K::Identity: {
      auto out = std::make_unique<Expr>(ExprKind::Identity, &e);
      std::string written = WrittenType(e.type);
      std::optional<SqlType> t = ParseSqlType(written, TypeSyntax::Declaration);
      // An identity must be an integer or a decimal; anything else, and any type that does not
      // parse, ends here.
      if (!t || !(t->IsInteger() || t->IsDecimal())) Unsupported(e.type.pos, "identity of type " + written);
      out->type = *t;
      for (const auto& a : e.args) out->args.push_back(Bind(*a, scope));
      return out;
    }
  }
  Unsupported(e.pos, "this expression");
}

// Converts column i of every member of a query to `to`: the columns of a
// union meet at one type, those of insert ... select at the target's.
void Binder::ConvertColumn(Query& q, size_t i, const SqlType& to, bool assignment) {
  // A nested member is a query of its own, and the recursion converts its items and updates its
  // column list too.
  for (QueryMember& m : q.members) {
    if (m.nested) {
      ConvertColumn(*m.nested, i, to, assignment);
      continue;
    }
    auto& items = m.select->items;
    // An unexpanded star has no expression for a single column, so there is nothing to wrap.
    if (i >= items.size() || items[i].expr->kind == ExprKind::Star) continue;
    ExprPtr& e = items[i].expr;
    if (assignment) {
      // The last argument marks the target as a column, so that a text longer than the column
      // fails instead of being cut.
      e = Assign(std::move(e), to, true, true);
    } else {
      e = ConvertTo(std::move(e), to, false);
    }
  }
  if (i < q.columns.size()) {
    // The description is set even where no item was wrapped: for varchar(3) united with
    // varchar(10) the items stay bare, yet the query's column has to show the common type to
    // whoever reads it.
    q.columns[i].type = to;
    q.columns[i].typed = true;
  }
}

// The items of a select list: * and t.* give the columns of the sources in
// order; a source the catalog cannot tell leaves the list's columns unknown.
void Binder::AddItems(const ast::SelectItem& item, Scope& scope, Select& select, Query& query) {
  const ast::Expr& e = *item.expr;
  if (e.kind == ast::ExprKind::Star) {
    std::string qualifier = e.names.empty() ? std::string() : e.names.back();
    bool matched = false;
    for (size_t i = 0; i < scope.sources.size(); ++i) {
      const Source* s = scope.sources[i];
      if (!qualifier.empty() && !SameName(s->exposed, qualifier)) continue;
      matched = true;
      // The star stays in the list as a single item at its place, and the query is marked as
      // having unknown columns. Later checks on the number of columns look at that mark and hold
      // back.
      if (!s->columnsKnown) {
        auto star = std::make_unique<Expr>(ExprKind::Star, &e);
        star->qualifier = s->exposed;
        star->typed = false;
        select.items.push_back(SelectItem{std::move(star), "", ""});
        query.columnsKnown = false;
        continue;
      }
      for (const Column& c : s->columns) {
        // Each column becomes an item of its own, as if it had been written out, with its source's
        // name as qualifier.
        auto col = std::make_unique<Expr>(ExprKind::Column, &e);
        col->qualifier = s->exposed;
        col->column = c.name;
        col->sourceIndex = static_cast<int>(i);
        col->type = c.type;
        col->typed = c.typed;
        select.items.push_back(SelectItem{std::move(col), c.name, ""});
      }
    }
    // No source took part: either the qualifier names none of them, or a bare * stands in a select
    // without a from clause.
    if (!matched) {
      if (!qualifier.empty()) Refuse("The object name '" + qualifier + "' is not valid.");
      Refuse("Must specify table to select from.");
    }
    return;
  }
  SelectItem out;
  out.expr = Bind(e, scope);
  out.variable = item.variable;
  // An alias wins, then a plain column's own name. Any other expression stays nameless, which
  // select into refuses.
  if (!item.alias.empty()) {
    out.name = item.alias;
  } else if (out.expr->kind == ExprKind::Column) {
    out.name = out.expr->column;
  }
  if (!item.variable.empty()) {
    // select @v = expr: an assignment to the variable.
    auto found = variables_.find(Lower(item.variable));
    if (found == variables_.end()) Refuse("Must declare the scalar variable \"" + item.variable + "\".");
    // A variable's rule applies, not a column's: a text that is too long is cut, so the conversion
    // carries no flag.
    out.expr = Assign(std::move(out.expr), found->second, true);
  }
  select.items.push_back(std::move(out));
}

// order by: a name of the select list first (order by total), else an
// expression over the select's sources.
ExprPtr Binder::BindOrderItem(const ast::Expr& e, Scope& scope, const Select& select) {
  if (e.kind == ast::ExprKind::Column && e.names.size() == 1) {
    for (size_t i = 0; i < select.items.size(); ++i) {
      const SelectItem& item = select.items[i];
      if (item.variable.empty() && !item.name.empty() && SameName(item.name, e.names[0]) &&
          item.expr->kind != ExprKind::Column) {
        auto out = std::make_unique<Expr>(ExprKind::Column, &e);
        // For "select a, sum(x) as total ... order by total" the index is 1, the place in the
        // select list. The -1 in outerLevels keeps it from being read as an index into the
        // sources.
        out->column = item.name;
        out->sourceIndex = static_cast<int>(i);
        out->outerLevels = -1;  // the select's own list
        out->type = item.expr->type;
        out->typed = item.expr->typed;
        return out;
      }
    }
  }
  // Everything else, qualified names included, resolves like any expression of the select.
  return Bind(e, scope);
}

std::unique_ptr<Select> Binder::BindSelect(const ast::SelectCore& c, Scope* outer, const ast::Query* orderOf,
                                           Query& query) {
  auto s = std::make_unique<Select>();
  Scope scope;
  scope.parent = outer;
  s->distinct = c.distinct;
  // The from clause comes first whatever the statement's written order, since all the other
  // clauses look their columns up in the scope it fills.
  for (const auto& t : c.from) s->from.push_back(BindSource(*t, scope));
  // top n with ties counts rows otherwise than top n.
  if (c.withTies) Unsupported(c.top->pos, "top ... with ties");
  s->topPercent = c.topPercent;
  if (c.top) s->top = Bind(*c.top, scope);
  for (const auto& item : c.items) AddItems(item, scope, *s, query);
  if (c.where) s->where = Bind(*c.where, scope);
  for (const auto& g : c.groupBy) s->groupBy.push_back(Bind(*g, scope));
  if (c.having) s->having = Bind(*c.having, scope);
  s->hasInto = c.hasInto;
  s->into = c.into;
  // Bound here and not in BindQuery because it needs this select's scope, which is gone on return,
  // and the finished item list for the names it may refer to.
  if (orderOf) {
    for (const auto& o : orderOf->orderBy) {
      query.orderBy.push_back(OrderItem{BindOrderItem(*o.expr, scope, *s), o.descending});
    }
  }
  return s;
}

// A query: its members, their columns meeting at one type per column when
// they are joined by union, except or intersect.
std::unique_ptr<Query> Binder::BindQuery(const ast::Query& q, Scope* outer) {
  auto out = std::make_unique<Query>();
  std::vector<std::vector<Column>> memberColumns;
  for (size_t m = 0; m < q.members.size(); ++m) {
    const ast::QueryMember& member = q.members[m];
    QueryMember bm;
    bm.op = member.op;
    std::vector<Column> columns;
    if (member.select) {
      // The order by of a union is bound with the first member, whose column names are also those
      // of the whole query. The other members get a null and leave it alone.
      bm.select = BindSelect(*member.select, outer, m == 0 ? &q : nullptr, *out);
      for (const SelectItem& item : bm.select->items) {
        // The last field marks an identity column, so a table made by select into carries the mark
        // and a later insert without a column list leaves that column out.
        columns.push_back(Column{item.name, item.expr->type, item.expr->typed, item.expr->kind == ExprKind::Identity});
      }
    } else {
      bm.nested = BindQuery(*member.nested, outer);
      // One member of unknown columns makes the whole query unknown, which turns off the count
      // check and the meeting of types below.
      if (!bm.nested->columnsKnown) out->columnsKnown = false;
      columns = bm.nested->columns;
      if (m == 0) {
        for (const auto& o : q.orderBy) {
          Scope none;
          none.parent = outer;
          out->orderBy.push_back(OrderItem{Bind(*o.expr, none), o.descending});
        }
      }
    }
    memberColumns.push_back(std::move(columns));
    out->members.push_back(std::move(bm));
  }
  // Takes the names from the first member. There must be at least one member.
  out->columns = memberColumns[0];
  if (out->members.size() > 1 && out->columnsKnown) {
    for (const auto& columns : memberColumns) {
      if (columns.size() != out->columns.size()) {
        Refuse(
            "All queries combined using a UNION, INTERSECT or EXCEPT operator must have an equal number of "
            "expressions in their target lists.");
      }
    }
    for (size_t i = 0; i < out->columns.size(); ++i) {
      std::vector<SqlType> types;
      bool typed = true;
      for (const auto& columns : memberColumns) {
        typed = typed && columns[i].typed;
        types.push_back(columns[i].type);
      }
      // One untyped member leaves only this column without a type; the other columns still meet.
      if (!typed) {
        out->columns[i].typed = false;
        continue;
      }
      // An int column united with a varchar one becomes int by the server's precedence, and the
      // varchar member gets the conversion.
      ConvertColumn(*out, i, CommonType(types, Meeting::Union), false);
    }
  }
  return out;
}

// The target of update t ... from t a / delete a from t a: the source of the
// from clause it names; without one the target is a source of its own.
Source* Binder::FindTarget(const ast::ObjectName& name, Scope& scope) {
  // Exposed names are tried over all sources before table names. In "update t set ... from t a"
  // the first pass finds only "a", and the second finds the source by its table t. The key is
  // compared too, so tempdb..t is not taken for t.
  for (Source* s : scope.sources) {
    if (SameName(s->exposed, name.name)) return s;
  }
  for (Source* s : scope.sources) {
    if (s->kind == Source::Kind::Table && SameName(s->table.name, name.name) && TableKey(s->table) == TableKey(name)) {
      return s;
    }
  }
  return nullptr;
}

StatementPtr Binder::BindStatement(const ast::Statement& st) {
  using K = ast::StatementKind;
  // Keeps a pointer to the parser's statement, which ToString still prints from for some kinds.
  // The parser's batch must therefore outlive the bound one.
  auto out = std::make_unique<Statement>(st.kind, &st);
  switch (st.kind) {
    case K::Select: {
      const auto& s = static_cast<const ast::SelectStatement&>(st);
      out->query = BindQuery(*s.query, nullptr);
      const QueryMember& first = out->query->members[0];
      if (first.select && first.select->hasInto) {
        // select ... into t: a table of the query's columns.
        if (out->query->columnsKnown) {
          for (const Column& c : out->query->columns) {
            // Each column of the new table needs a name, so "select a + 1 into t from u" is
            // refused for want of an alias.
            if (c.name.empty()) {
              Refuse(
                  "An object or column name is missing or empty. For SELECT INTO statements, verify each column "
                  "has a name. For other statements, look for empty alias names. Aliases defined as \"\" or [] "
                  "are not allowed. Change the alias to a valid name.");
            }
          }
        }
        TableInfo made;
        // With unknown columns the table is recorded as Unknown, so later statements may name any
        // column of it, untyped.
        made.status = out->query->columnsKnown ? TableInfo::Status::Found : TableInfo::Status::Unknown;
        made.columns = out->query->columns;
        Record(first.select->into, made);
      }
      break;
    }
    case K::Insert: {
      // insert t (a, b) values (...) / select ...: each value converts to
      // its column's type as an assignment does.
      const auto& s = static_cast<const ast::InsertStatement&>(st);
      out->target = BindTarget(s.table);
      Target& t = out->target;
      // Points into the target's column list, which must not change from here on. A null entry
      // stands for a listed column of a table whose columns are not known; its value is bound but
      // not converted.
      std::vector<const Column*> columns;
      if (!s.columns.empty()) {
        for (const auto& c : s.columns) {
          const Column* found = nullptr;
          for (const Column& tc : t.columns) {
            if (SameName(tc.name, c.name)) found = &tc;
          }
          if (!found && t.columnsKnown) Refuse("Invalid column name '" + c.name + "'.");
          out->insertColumns.push_back(found ? found->name : c.name);
          columns.push_back(found);
        }
      } else if (t.columnsKnown) {
        // Without a column list the values go to every column but the
        // identity, in order.
        for (const Column& tc : t.columns) {
          // For a table of id (identity), a and b, "insert t values (1, 2)" fills a and b, and the
          // expected count is two.
          if (tc.identity) continue;
          out->insertColumns.push_back(tc.name);
          columns.push_back(&tc);
        }
      }
      for (const Column* c : columns) {
        // Can only strike a column named in the statement's own list, since the loop above leaves
        // identities out.
        if (c && c->identity) {
          Refuse("Cannot insert explicit value for identity column in table '" + t.table.name +
                 "' when IDENTITY_INSERT is set to OFF.");
        }
      }
      // The server words the error by whether the statement lists its columns. Without a list and
      // with unknown table columns there is no number to compare with, and any count passes.
      auto check = [&](size_t values) {
        if (!s.columns.empty() && values != columns.size()) {
          Refuse(values < columns.size()
                     ? "There are more columns in the INSERT statement than values specified in the VALUES "
                       "clause. The number of values in the VALUES clause must match the number of columns "
                       "specified in the INSERT statement."
                     : "There are fewer columns in the INSERT statement than values specified in the VALUES "
                       "clause. The number of values in the VALUES clause must match the number of columns "
                       "specified in the INSERT statement.");
        }
        if (s.columns.empty() && t.columnsKnown && values != columns.size()) {
          Refuse("Column name or number of supplied values does not match table definition.");
        }
      };
      switch (s.source) {
        case ast::InsertStatement::Source::Values:
          for (const auto& row : s.rows) {
            check(row.size());
            std::vector<ExprPtr> values;
            for (size_t i = 0; i < row.size(); ++i) {
              // An empty scope: a value in a row has no table whose columns it could name.
              Scope none;
              ExprPtr v = Bind(*row[i], none);
              // For an unknown table without a column list `columns` is empty, and the values go
              // in unconverted.
              if (i < columns.size() && columns[i]) {
                v = Assign(std::move(v), columns[i]->type, columns[i]->typed, true);
              }
              values.push_back(std::move(v));
            }
            out->rows.push_back(std::move(values));
          }
          break;
        case ast::InsertStatement::Source::Query: {
          out->query = BindQuery(*s.query, nullptr);
          Query& q = *out->query;
          if (q.columnsKnown) {
            check(q.columns.size());
            for (size_t i = 0; i < q.columns.size() && i < columns.size(); ++i) {
              if (columns[i] && columns[i]->typed && q.columns[i].typed) {
                ConvertColumn(q, i, columns[i]->type, true);
              }
            }
          }
          break;
        }
        case ast::InsertStatement::Source::Exec:
          // What a procedure returns cannot be told here, so neither the count nor the types are
          // checked against the columns.
          out->statements.push_back(BindStatement(*s.exec));
          break;
      }
      break;
    }
    case K::Update: {
      // update t set c = v [from ...] [where ...]: c is the target's, v
      // converts to its type.
      const auto& s = static_cast<const ast::UpdateStatement&>(st);
      Scope scope;
      for (const auto& f : s.from) out->from.push_back(BindSource(*f, scope));
      Source* target = FindTarget(s.target, scope);
      SourcePtr own;
      if (!target) {
        own = std::make_unique<Source>();
        own->table = s.target;
        own->exposed = s.target.name;
        TableInfo info = LookupTable(s.target);
        own->columns = info.columns;
        own->columnsKnown = info.status == TableInfo::Status::Found;
        scope.sources.insert(scope.sources.begin(), own.get());
        // Points at the node and not at `own`, so it stays valid when `own` is moved into the from
        // list below.
        target = own.get();
      }
      // A derived table has no table name of its own, so the name written in the statement stands
      // in.
      out->target.table = target->kind == Source::Kind::Table ? target->table : s.target;
      out->target.exposed = target->exposed;
      out->target.columns = target->columns;
      out->target.columnsKnown = target->columnsKnown;
      if (s.top) out->top = Bind(*s.top, scope);
      for (const auto& a : s.assignments) {
        Assignment ba;
        ba.value = Bind(*a.value, scope);
        if (!a.variable.empty()) {
          auto found = variables_.find(Lower(a.variable));
          if (found == variables_.end()) Refuse("Must declare the scalar variable \"" + a.variable + "\".");
          ba.variable = a.variable;
          ba.value = Assign(std::move(ba.value), found->second, true);
        } else {
          const std::string& name = a.column.back();
          // Both the alias and the table's name are accepted before the column: with "update a ...
          // from t a" a column may be written a.c, and any qualifier that fits neither is refused.
          if (a.column.size() >= 2 && !SameName(a.column[a.column.size() - 2], target->exposed) &&
              !SameName(a.column[a.column.size() - 2], s.target.name)) {
            Refuse("The multi-part identifier \"" + a.column[a.column.size() - 2] + "." + name +
                   "\" could not be bound.");
          }
          const Column* found = nullptr;
          for (const Column& c : target->columns) {
            if (SameName(c.name, name)) found = &c;
          }
          if (!found && target->columnsKnown) Refuse("Invalid column name '" + name + "'.");
          ba.column = found ? found->name : name;
          // For a table of unknown columns there is no type to convert to, and the value stays as
          // bound.
          if (found) ba.value = Assign(std::move(ba.value), found->type, found->typed, true);
        }
        out->assignments.push_back(std::move(ba));
      }
      if (s.where) out->where = Bind(*s.where, scope);
      if (own) {
        // The target stands first among the statement's sources.
        out->from.insert(out->from.begin(), std::move(own));
      }
      break;
    }
    case K::Delete: {
      const auto& s = static_cast<const ast::DeleteStatement&>(st);
      Scope scope;
      for (const auto& f : s.from) out->from.push_back(BindSource(*f, scope));
      Source* target = FindTarget(s.target, scope);
      if (!target) {
        auto own = std::make_unique<Source>();
        own->table = s.target;
        own->exposed = s.target.name;
        TableInfo info = LookupTable(s.target);
        own->columns = info.columns;
        own->columnsKnown = info.status == TableInfo::Status::Found;
        scope.sources.insert(scope.sources.begin(), own.get());
        target = own.get();
        // Moving the unique_ptr does not move the node, so `target` and the pointer in the scope
        // stay valid.
        out->from.insert(out->from.begin(), std::move(own));
      }
      out->target.table = target->kind == Source::Kind::Table ? target->table : s.target;
      out->target.exposed = target->exposed;
      out->target.columns = target->columns;
      out->target.columnsKnown = target->columnsKnown;
      if (s.top) out->top = Bind(*s.top, scope);
      if (s.where) out->where = Bind(*s.where, scope);
      break;
    }
    case K::Truncate: {
      const auto& s = static_cast<const ast::TruncateStatement&>(st);
      out->target = BindTarget(s.table);
      break;
    }
    case K::CreateTable: {
      // create table t (...): its columns are known to what follows.
      const auto& s = static_cast<const ast::CreateTableStatement&>(st);
      TableInfo made;
      made.status = TableInfo::Status::Found;
      for (const auto& c : s.columns) {
        std::string written = WrittenType(c.type);
        std::optional<SqlType> t = ParseSqlType(written, TypeSyntax::Declaration);
        if (!t) Unsupported(c.type.pos, "the type " + written);
        made.columns.push_back(Column{c.name, *t, true, c.identity});
        ExprPtr value;
        if (c.defaultValue) {
          Scope none;
          // Bound in an empty scope, so a default cannot name other columns; it is converted to
          // the column's type here.
          value = Assign(Bind(*c.defaultValue, none), *t, true);
        }
        // One entry per column, null where there is no default, so that the positions match the
        // columns.
        out->defaults.push_back(std::move(value));
      }
      out->target.table = s.table;
      out->target.exposed = s.table.name;
      // Copied before the next line moves `made` into the session.
      out->target.columns = made.columns;
      Record(s.table, std::move(made));
      break;
    }
    case K::CreateIndex: {
      const auto& s = static_cast<const ast::CreateIndexStatement&>(st);
      out->target = BindTarget(s.table);
      if (out->target.columnsKnown) {
        for (const auto& c : s.columns) {
          bool found = false;
          for (const Column& tc : out->target.columns) found = found || SameName(tc.name, c.name);
          if (!found) Refuse("Column name '" + c.name + "' does not exist in the target table or view.");
        }
      }
      break;
    }
    case K::DropTable: {
      const auto& s = static_cast<const ast::DropTableStatement&>(st);
      // A drop under an if may not run: the table may or may not be there.
      for (const auto& t : s.tables) {
        TableInfo gone =
            LookupTable(t, "Cannot drop the table '%s', because it does not exist or you do not have permission.");
        // Unknown sends later lookups to the catalog first and, failing that, lets any column
        // pass. Missing makes a later statement fail unless the table is created again. A table
        // listed twice in one drop is refused at its second mention for the same reason.
        gone.status = conditional_ > 0 ? TableInfo::Status::Unknown : TableInfo::Status::Missing;
        Record(t, gone);
      }
      break;
    }
    case K::If: {
      // if condition statement [else statement]: the branches may not run,
      // so a table missing in them is no error yet.
      const auto& s = static_cast<const ast::IfStatement&>(st);
      Scope none;
      out->condition = Bind(*s.condition, none);
      // Raised only after the condition is bound, because the condition is certain to run and a
      // table missing in it is an error. Both branches are bound at the raised count.
      ++conditional_;
      out->then = BindStatement(*s.then);
      if (s.otherwise) out->otherwise = BindStatement(*s.otherwise);
      --conditional_;
      break;
    }
    case K::Block: {
      const auto& s = static_cast<const ast::BlockStatement&>(st);
      for (const auto& inner : s.statements) out->statements.push_back(BindStatement(*inner));
      break;
    }
    case K::Declare: {
      const auto& s = static_cast<const ast::DeclareStatement&>(st);
      for (const auto& v : s.variables) {
        std::string written = WrittenType(v.type);
        std::optional<SqlType> t = ParseSqlType(written, TypeSyntax::Declaration);
        if (!t) Unsupported(v.type.pos, "the type " + written);
        // Known from here to the end of the batch, even when declared inside a block or a branch,
        // as on the server, where variables belong to the batch.
        variables_[Lower(v.name)] = *t;
        Assignment a;
        a.variable = v.name;
        if (v.init) {
          Scope none;
          a.value = Assign(Bind(*v.init, none), *t, true);
        }
        // A declaration without an initial value still gets an entry, with a null value.
        out->assignments.push_back(std::move(a));
      }
      break;
    }
    case K::SetVariable: {
      const auto& s = static_cast<const ast::SetVariableStatement&>(st);
      auto found = variables_.find(Lower(s.variable));
      if (found == variables_.end()) Refuse("Must declare the scalar variable \"" + s.variable + "\".");
      Scope none;
      Assignment a;
      a.variable = s.variable;
      a.value = Assign(Bind(*s.value, none), found->second, true);
      out->assignments.push_back(std::move(a));
      break;
    }
    case K::Exec: {
      const auto& s = static_cast<const ast::ExecStatement&>(st);
      for (const auto& a : s.arguments) {
        Scope none;
        // A null entry stands for an argument given as `default`; the dump writes it as that word.
        out->arguments.push_back(a.value ? Bind(*a.value, none) : nullptr);
      }
      // The procedure may make tables no one can see from here. From now until BindBatch resets
      // the mark, a table not found counts as unknown rather than as an error.
      session_.tablesUnsure = true;
      break;
    }
    case K::SetOption:
    case K::Transaction:
      break;
  }
  return out;
}

// Printing.

std::string NameText(const std::string& name) {
  if (name.empty()) return name;
  // A name that begins with a digit is bracketed even if all its characters are plain.
  bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above count as letters, so a UTF-8 name with accents is printed without
    // brackets.
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '#' ||
          c == '@' || c == '$' || u >= 0x80)) {
      plain = false;
    }
  }
  if (plain) return name;
  std::string out = "[";
  for (char c : name) {
    out += c;
    // A closing bracket inside the name is doubled: a]b is printed as [a]]b].
    if (c == ']') out += ']';
  }
  return out + "]";
}

std::string TypeText(const Expr& e) { return e.typed ? ToString(e.type) : "?"; }

std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string ArgsText(const Expr& e, size_t from = 0) {
  std::string out;
  for (size_t i = from; i < e.args.size(); ++i) out += " " + (e.args[i] ? ToString(*e.args[i]) : "default");
  return out;
}

std::string SourceText(const Source& s) {
  switch (s.kind) {
    case Source::Kind::Table: {
      const ast::ObjectName& n = s.table;
      std::string name = NameText(n.name);
      if (!n.database.empty()) {
        name = NameText(n.database) + "." + NameText(n.schema) + "." + name;
      } else if (!n.schema.empty()) {
        name = NameText(n.schema) + "." + name;
      }
      std::string out = "(table " + name;
      if (!SameName(s.exposed, s.table.name)) out += " " + NameText(s.exposed);
      return out + ")";
    }
    case Source::Kind::Derived:
      return "(derived " + ToString(*s.query) + " " + NameText(s.exposed) + ")";
    case Source::Kind::Join: {
      // Indexed by the join's enum value, so the order must follow the enum, and a new join kind
      // needs its word here.
      static constexpr const char* kJoins[] = {"join", "left-join", "right-join", "full-join", "cross-join"};
      std::string out =
          std::string("(") + kJoins[static_cast<int>(s.join)] + " " + SourceText(*s.left) + " " + SourceText(*s.right);
      if (s.on) out += " " + ToString(*s.on);
      return out + ")";
    }
  }
  return "";
}

std::string SelectText(const Select& s) {
  std::string out = "(select";
  if (s.distinct) out += " distinct";
  if (s.top) out += " (top " + ToString(*s.top) + ")";
  out += " (items";
  for (const auto& item : s.items) {
    std::string e = ToString(*item.expr);
    if (!item.variable.empty()) {
      out += " (set " + item.variable + " " + e + ")";
    } else if (!item.name.empty() && !(item.expr->kind == ExprKind::Column && item.expr->column == item.name)) {
      out += " (as " + e + " " + NameText(item.name) + ")";
    } else {
      out += " " + e;
    }
  }
  out += ")";
  // The dotted name is quoted as one piece. A dot is not a plain character, so dbo.t is printed as
  // [dbo.t] and #RD stays bare.
  if (s.hasInto) out += " (into " + NameText(ObjectText(s.into)) + ")";
  if (!s.from.empty()) {
    out += " (from";
    for (const auto& f : s.from) out += " " + SourceText(*f);
    out += ")";
  }
  if (s.where) out += " (where " + ToString(*s.where) + ")";
  if (!s.groupBy.empty()) {
    out += " (group-by";
    for (const auto& g : s.groupBy) out += " " + ToString(*g);
    out += ")";
  }
  if (s.having) out += " (having " + ToString(*s.having) + ")";
  return out + ")";
}

std::string ExprList(const char* word, const std::vector<ExprPtr>& items) {
  std::string out = std::string("(") + word;
  for (const auto& e : items) out += " " + ToString(*e);
  return out + ")";
}

std::string AssignmentsText(const std::vector<Assignment>& assignments) {
  std::string out;
  for (const auto& a : assignments) {
    // A variable takes precedence over the column name, and the value is left out when there is
    // none, as for a declare without an initial value. Each entry begins with a space.
    out += " (set " + (a.variable.empty() ? NameText(a.column) : a.variable);
    if (a.value) out += " " + ToString(*a.value);
    out += ")";
  }
  return out;
}

std::string FromText(const std::vector<SourcePtr>& from) {
  if (from.empty()) return "";
  std::string out = " (from";
  for (const auto& f : from) out += " " + SourceText(*f);
  return out + ")";
}

}  // namespace

std::string ToString(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Column: {
      std::string name = e.qualifier.empty() ? NameText(e.column) : NameText(e.qualifier) + "." + NameText(e.column);
      return "(col " + name + " " + TypeText(e) + ")";
    }
    case ExprKind::Literal: {
      if (e.type.IsText())
        return "(lit " + std::string(e.type.IsUnicode() ? "N" : "") + Quote(e.text) + " " + TypeText(e) + ")";
      if (e.type.IsNull()) return "(lit null)";
      return "(lit " + e.text + " " + TypeText(e) + ")";
    }
    case ExprKind::Variable:
      return "(var " + e.text + " " + TypeText(e) + ")";
    case ExprKind::SysVariable:
      return "(sysvar " + e.text + " " + TypeText(e) + ")";
    case ExprKind::Keyword:
      return e.text;
    case ExprKind::Star:
      return "(star " + NameText(e.qualifier) + ")";
    case ExprKind::Unary:
    case ExprKind::Arithmetic:
      return "(" + e.text + " " + TypeText(e) + ArgsText(e) + ")";
    case ExprKind::Concat:
      return "(concat " + TypeText(e) + ArgsText(e) + ")";
    case ExprKind::Compare:
      return "(" + e.text + ArgsText(e) + ")";
    case ExprKind::And:
      return "(and" + ArgsText(e) + ")";
    case ExprKind::Or:
      return "(or" + ArgsText(e) + ")";
    case ExprKind::Not:
      return "(not" + ArgsText(e) + ")";
    case ExprKind::Between:
      return std::string(e.negated ? "(not-between" : "(between") + ArgsText(e) + ")";
    case ExprKind::InList:
      return std::string(e.negated ? "(not-in" : "(in") + ArgsText(e) + ")";
    case ExprKind::InQuery:
      return std::string(e.negated ? "(not-in" : "(in") + ArgsText(e) + " " + ToString(*e.query) + ")";
    case ExprKind::Exists:
      return std::string(e.negated ? "(not-exists " : "(exists ") + ToString(*e.query) + ")";
    case ExprKind::Like:
      return std::string(e.negated ? "(not-like" : "(like") + ArgsText(e) + ")";
    case ExprKind::IsNull:
      return std::string(e.negated ? "(is-not-null" : "(is-null") + ArgsText(e) + ")";
    case ExprKind::Case: {
      std::string out = "(case " + TypeText(e);
      size_t i = 0;
      if (e.hasOperand) out += " " + ToString(*e.args[i++]);
      // Leaves the else out of the pairs. With an operand, two whens and an else there are six
      // arguments and `end` is 5, so the loop prints the pairs at 1 and 3 and stops at 5.
      size_t end = e.args.size() - (e.hasElse ? 1 : 0);
      for (; i + 1 < end; i += 2) {
        out += " (when " + ToString(*e.args[i]) + " " + ToString(*e.args[i + 1]) + ")";
      }
      if (e.hasElse) out += " (else " + ToString(*e.args.back()) + ")";
      return out + ")";
    }
    case ExprKind::Cast:
      return "(cast " + ToString(e.type) + ArgsText(e) + ")";
    case ExprKind::Conversion:
      // The word tells the two apart in the dump: "convert" is a conversion the binder added,
      // while one written in the statement prints as "cast", even if it was written with convert.
      return "(convert " + ToString(e.type) + ArgsText(e) + ")";
    case ExprKind::Function:
      return "(" + e.text + " " + TypeText(e) + ArgsText(e) + ")";
    case ExprKind::Aggregate: {
      std::string out = "(" + e.text + " " + TypeText(e);
      if (e.distinct) out += " distinct";
      if (e.star) out += " *";
      return out + ArgsText(e) + ")";
    }
    case ExprKind::Subquery:
      return "(subquery " + TypeText(e) + " " + ToString(*e.query) + ")";
    case ExprKind::Identity:
      return "(identity " + ToString(e.type) + ArgsText(e) + ")";
  }
  return "";
}

std::string ToString(const Query& q) {
  // Indexed by the operator's enum value. The first member's operator is never printed.
  static constexpr const char* kOps[] = {"", "union", "union-all", "except", "intersect"};
  std::string out;
  for (size_t i = 0; i < q.members.size(); ++i) {
    const QueryMember& m = q.members[i];
    std::string member = m.select ? SelectText(*m.select) : ToString(*m.nested);
    // Nests to the left: members a, b and c joined by union and then except give (except (union a
    // b) c).
    out = i == 0 ? member : "(" + std::string(kOps[static_cast<int>(m.op)]) + " " + out + " " + member + ")";
  }
  if (!q.orderBy.empty()) {
    out = "(order " + out;
    for (const auto& o : q.orderBy) out += " " + ToString(*o.expr) + (o.descending ? " desc" : "");
    out += ")";
  }
  return out;
}

std::string ToString(const Statement& s) {
  using K = ast::StatementKind;
  switch (s.kind) {
    case K::Select:
      return ToString(*s.query);
    case K::Insert: {
      std::string out = "(insert " + NameText(ObjectText(s.target.table));
      if (!s.insertColumns.empty()) {
        out += " (columns";
        for (const auto& c : s.insertColumns) out += " " + NameText(c);
        out += ")";
      }
      for (const auto& row : s.rows) out += " " + ExprList("values", row);
      if (s.query) out += " " + ToString(*s.query);
      for (const auto& e : s.statements) out += " " + ToString(*e);
      return out + ")";
    }
    case K::Update: {
      std::string out = "(update " + NameText(s.target.exposed) + AssignmentsText(s.assignments) + FromText(s.from);
      if (s.where) out += " (where " + ToString(*s.where) + ")";
      return out + ")";
    }
    case K::Delete: {
      std::string out = "(delete " + NameText(s.target.exposed) + FromText(s.from);
      if (s.where) out += " (where " + ToString(*s.where) + ")";
      return out + ")";
    }
    case K::If: {
      std::string out = "(if " + ToString(*s.condition) + " " + ToString(*s.then);
      if (s.otherwise) out += " " + ToString(*s.otherwise);
      return out + ")";
    }
    case K::Block: {
      std::string out = "(begin";
      for (const auto& inner : s.statements) out += " " + ToString(*inner);
      return out + ")";
    }
    case K::Declare:
      return "(declare" + AssignmentsText(s.assignments) + ")";
    case K::SetVariable:
      // There is exactly one assignment here, and substr takes off the space it begins with.
      return AssignmentsText(s.assignments).substr(1);
    case K::Exec: {
      std::string out = "(exec";
      for (const auto& a : s.arguments) out += " " + (a ? ToString(*a) : std::string("default"));
      return out + ")";
    }
    default:
      // The remaining kinds are printed from the parser's tree, which therefore must still exist
      // when a bound batch is dumped.
      return s.source ? ast::ToString(*s.source) : "";
  }
}

std::string ToString(const Batch& batch) {
  std::string out;
  for (const auto& s : batch.statements) out += ToString(*s) + "\n";
  return out;
}

Batch BindBatch(const ast::Batch& batch, Catalog& catalog, Session& session) {
  // The temporary tables of a procedure end with it; what else it made, the
  // catalog shows to the next batch.
  session.tablesUnsure = false;
  Binder binder(catalog, session);
  Batch out;
  for (const auto& s : batch.statements) out.statements.push_back(binder.BindStatement(*s));
  return out;
}

Batch BindBatch(const ast::Batch& batch, Catalog& catalog) {
  // For a batch that stands alone: the session starts empty and is dropped at the end, so tables
  // made here are not known to later calls.
  Session session;
  return BindBatch(batch, catalog, session);
}

}  // namespace scm::db::tsql::bound
