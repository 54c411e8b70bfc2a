// The typed translation run end to end on a small native SQLite fixture:
// parse, bind, emit, run, and compare the rows with what the server gives.
// The fixture holds values as the company database does (a decimal as its
// scaled integer), so read kFixture and RunBatch() before the case tables.

#include "platform/db/tsql/bound_emitter.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/db/sqlite/decimal_functions.h"
#include "platform/db/sqlite/tsql_functions.h"
#include "platform/db/tsql/parser.h"
#include "platform/error.h"
#include "support/case_name.h"

namespace scm::db::tsql::emit {
namespace {

// A SQLite database made natively, as the company database holds its
// values: a decimal(p,s) column holds the scaled integer (0.1 in
// decimal(38,6) is 100000), a datetime the stored text.
constexpr const char* kFixture = R"sql(
  create table mv (id int, code nvarchar(20), qty decimal(38,6), price decimal(20,2));
  insert into mv values (1, 'K1', 100000, 150), (2, 'k1 ', 200000, 200), (3, 'K1', -300000, 1000),
                        (4, 'K2', 1500000, 150);
  create table src (id int, isrc int, cnote nvarchar(5));
  insert into src values (1, 0, 'ab'), (2, 5, 'É'), (3, null, null);
  create table st (id int, q decimal(20,6), name nvarchar(10));
  create table codes (id int, c nvarchar(5));
  insert into codes values (1, '02'), (2, ' 7 ');
  create table dt (id int, d datetime);
  insert into dt values (1, '2024-12-31'), (2, '2024-12-31 10:00:00');
)sql";

// The binder's catalog read from the SQLite file itself.
class FileCatalog : public bound::Catalog {
 public:
  explicit FileCatalog(sqlite3* db) : db_(db) {}
  bound::TableInfo Table(const ast::ObjectName& name) override {
    bound::TableInfo info;
    // The leading # is tested before the database name, so both #rd and tempdb..#rd go to SQLite's
    // own temp schema. A plain name under tempdb goes to the attached database of that name, and
    // whatever is left goes to main, whichever database it names.
    std::string schema = !name.name.empty() && name.name[0] == '#' ? "temp"
                         : name.database == "tempdb"                ? "tempdb"
                                                                    : "main";
    // An identity column is the INTEGER PRIMARY KEY of an AUTOINCREMENT table.
    std::string sql = "select name, type, pk = 1 and type = 'INTEGER' and (select sql like '%autoincrement%' from " +
                      schema + ".sqlite_schema where name = ?1) from pragma_table_info(?1, ?2)";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, name.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, schema.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string column = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      // A declared type that does not parse still gives a column, with SqlType::Null() for its
      // type and false in the field after it. The column is not lost, and the table still counts
      // as found.
      auto parsed = ParseSqlType(type, TypeSyntax::Catalog);
      info.columns.push_back(bound::Column{column, parsed.value_or(SqlType::Null()), parsed.has_value(),
                                           sqlite3_column_int(stmt, 2) != 0});
    }
    sqlite3_finalize(stmt);
    info.status = info.columns.empty() ? bound::TableInfo::Status::Missing : bound::TableInfo::Status::Found;
    return info;
  }

 private:
  // Borrowed from Db, which closes it, so the Db must outlive the catalog.
  sqlite3* db_;
};

// Owns one in-memory connection with the fixture loaded, and runs on it both native SQL and the
// emitted statements. Each test makes its own Db, so rows inserted by one case are not there for
// another.
class Db {
 public:
  Db() {
    // Each open of :memory: gives a new, empty database that goes away when the connection closes.
    sqlite3_open(":memory:", &db_);
    // SQLite keeps added functions per connection, so they are registered here before any emitted
    // SQL runs. DecimalText() below also depends on one of them, dec_to_text.
    sqlite::RegisterTsqlFunctions(db_);
    sqlite::RegisterDecimalFunctions(db_);
    // Gives names such as tempdb..billcost a schema of their own, apart from the temp schema that
    // holds the # tables. Without it the catalog's query on tempdb.sqlite_schema would not
    // prepare.
    Native("attach database ':memory:' as tempdb");
    Native(kFixture);
  }
  // sqlite3_close refuses to close while a prepared statement is open, which is why Rows(),
  // DecimalText() and the catalog finalize theirs, and Rows() does so before it throws.
  ~Db() { sqlite3_close(db_); }
  sqlite3* Handle() { return db_; }

  // Runs SQLite's own SQL as written, with no parse, bind or emit. The text may hold several
  // statements, as kFixture does; rows are dropped, and the first failure stops the run and
  // throws.
  void Native(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      // The message is copied before sqlite3_free, because the buffer belongs to SQLite's
      // allocator and the Error has to outlive it.
      std::string message = error ? error : "?";
      sqlite3_free(error);
      throw Error(errnum::kDatabase, "SQLite", message);
    }
  }

  // The rows of a statement, "a|b" a row and rows joined by ";"; a decimal
  // column read by its scale, as the server shows it.
  std::string Rows(const std::string& sql, const std::vector<bound::Column>& columns) {
    std::vector<SqlType> types;
    for (const auto& c : columns) types.push_back(c.type);
    return Rows(sql, types);
  }
  // The same by the types of a plan's step; a decimal given as its digits
  // (a text) stands as it is. `selected`, when given, says whether the
  // statement gives rows at all.
  std::string Rows(const std::string& sql, const std::vector<SqlType>& columns, bool* selected = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    // Prepares just the first statement of the text and passes no pointer for the rest, so a
    // caller gives one statement at a time. A failure here adds the SQL to the message, while a
    // failure in a step below does not.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      throw Error(errnum::kDatabase, "SQLite", std::string(sqlite3_errmsg(db_)) + " in " + sql);
    }
    // The column count is known before the first step, so a select that finds nothing still sets
    // this to true, while an insert sets it to false.
    if (selected) *selected = sqlite3_column_count(stmt) > 0;
    std::string out;
    int rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      // A flag marks the first row, not an empty out: a first row holding one empty text adds
      // nothing to out, and the separator before the second row would be lost.
      out += first ? "" : ";";
      first = false;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        if (i) out += "|";
        sqlite3_value* v = sqlite3_column_value(stmt, i);
        if (sqlite3_value_type(v) == SQLITE_NULL) {
          out += "null";
        } else if (i < static_cast<int>(columns.size()) && columns[i].IsDecimal() &&
                   sqlite3_value_type(v) != SQLITE_TEXT) {
          // The scale comes from the caller's type, as the stored value does not carry it: 1500000
          // with scale 6 is written 1.500000, and 150 with scale 2 is written 1.50.
          out += DecimalText(v, columns[i].scale);
        } else {
          // Columns past the end of the type list come here too. With an empty list a decimal
          // column therefore shows its raw integer, which StoresTheScaledInteger relies on.
          out += reinterpret_cast<const char*>(sqlite3_value_text(v));
        }
      }
    }
    // The message is taken before the finalize, while it still belongs to the last step. When that
    // step failed, the rows gathered so far are dropped and the caller gets the error alone.
    std::string message = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw Error(errnum::kDatabase, "SQLite", message);
    return out;
  }

 private:
  // Lets the registered dec_to_text turn a stored value into digits, on the same connection and
  // while the statement in Rows() is still open.
  std::string DecimalText(sqlite3_value* v, int scale) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "select dec_to_text(?1, ?2)", -1, &stmt, nullptr);
    // Binds the value as it is rather than as a 64-bit integer, so dec_to_text gets it in the
    // storage class the column gave.
    sqlite3_bind_value(stmt, 1, v);
    sqlite3_bind_int(stmt, 2, scale);
    // A failure is written into the row as "!" and the message instead of being thrown. The
    // comparison then fails with the cause in view, and the open statement in Rows() still reaches
    // its finalize.
    std::string out = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                                                       : "!" + std::string(sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    return out;
  }

  sqlite3* db_ = nullptr;
};

// Runs the steps of a plan as the plan runner does; `rows` receives the
// rows of the last step that gives rows, an exec as "exec name(args)".
void RunSteps(Db& db, const std::vector<Step>& steps, std::string& rows) {
  // Steps run strictly in order, as a later one may read what an earlier one made. An If step
  // calls this function again with the same rows, so a select inside a branch counts as the
  // batch's last result.
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Kind::Sql: {
        bool selected = false;
        // Passing step.results is what puts the decimal point back into columns that come out as
        // scaled integers.
        std::string out = db.Rows(step.sql, step.results, &selected);
        // An insert after a select leaves the select's rows in place, while a select that finds no
        // rows replaces them with an empty string.
        if (selected) rows = out;
        break;
      }
      case Step::Kind::SelectInto:
        // The first text creates the table and the second fills it, so the order is fixed. Neither
        // gives rows to the caller, and `rows` stays as it was.
        db.Native(step.sql);
        db.Native(step.fill);
        break;
      case Step::Kind::If:
        // The condition is itself a query, and just the exact text "0" picks the otherwise branch;
        // an empty list of steps there does nothing. The vector type is spelled out because a bare
        // {} would fit both overloads of Rows().
        RunSteps(db, db.Rows(step.sql, std::vector<SqlType>{}) != "0" ? step.body : step.otherwise, rows);
        break;
      case Step::Kind::Exec:
        // The procedure is not run. Its call is written out as text in place of rows, replacing
        // what an earlier select left.
        rows = "exec " + step.procedure + "(";
        for (size_t i = 0; i < step.arguments.size(); ++i) {
          // A named argument is written name=value and one given by place as the value alone, so p
          // 1, @flag = 0 becomes exec p(1, @flag=0).
          rows += (i ? ", " : "") + step.arguments[i].name + (step.arguments[i].name.empty() ? "" : "=") +
                  step.arguments[i].value.AsText();
        }
        rows += ")";
        break;
      // There is nothing to do here, as this runner reports no row counts.
      case Step::Kind::NoCount:
        break;
    }
  }
}

// Parses, binds and plans a batch, runs it on the fixture and gives the
// rows of its last result set, or "!" and the message of what failed.
std::string RunBatch(Db& db, std::string_view sql) {
  // The try covers parsing, binding, emitting and running alike, so an Error from whichever stage
  // comes back as text. Rows of earlier statements are then not returned, but what those
  // statements changed stays in the database.
  try {
    FileCatalog catalog(db.Handle());
    // The whole batch is parsed before its first statement runs, so a batch that does not parse
    // changes nothing.
    ast::Batch parsed = ParseBatch(sql);
    // One session serves the whole batch and is handed to each bind in turn; the next RunBatch()
    // call starts with a new one, though the database stays the same.
    bound::Session session;
    std::string rows;
    // Batch by batch statement: a select ... into makes the table the next
    // statement binds against.
    for (auto& statement : parsed.statements) {
      ast::Batch one;
      // The statement is moved out, so parsed must not be used for it again after this point.
      one.statements.push_back(std::move(statement));
      bound::Batch bound = bound::BindBatch(one, catalog, session);
      // The 7 is the session number that the @@spid cases expect. The context gets the text of the
      // whole batch, not of the one statement, because a step's original text is a piece of it, as
      // StepsOfABatch shows.
      RunSteps(db, EmitPlan(bound, EmitContext{7, sql}), rows);
    }
    return rows;
  } catch (const Error& e) {
    // The mark keeps an error apart from rows, so a case that expects a failure is written in the
    // same column as one that expects values.
    return "!" + e.Description();
  }
}

// One line of a case table. The sql may hold several statements, and expected is compared with
// what the last one that gives rows returned.
struct EmitCase {
  const char* name;
  const char* sql;
  const char* expected;  // the server's rows, or "!" and its message
};

// Has no members of its own; it exists so that several tables can be instantiated over the one
// test body below.
class GivesTheServersRows : public ::testing::TestWithParam<EmitCase> {};

// The new Db is why the cases can insert into st with the same ids: st starts empty in each. The
// SQL is added to the failure text, as the case name alone does not show it.
TEST_P(GivesTheServersRows, Case) {
  Db db;
  EXPECT_EQ(RunBatch(db, GetParam().sql), GetParam().expected) << GetParam().sql;
}

// Exact decimals: sums and differences that cancel are zero, products and
// quotients at the server's scale.
const EmitCase kDecimals[] = {
    {"LiteralsThatCancel",
     "select cast(0.1 as decimal(38,6)) + cast(0.2 as decimal(38,6)) - cast(0.3 as decimal(38,6))", "0.000000"},
    {"SumOfMovementsThatCancel", "select sum(qty) from mv where code = N'K1'", "0.000000"},
    {"BalancedGroupIsDropped", "select code from mv group by code having sum(qty) <> 0", "K2"},
    {"SumPlusLiteral", "select sum(qty) + 0.5 from mv where id = 4", "2.000000"},
    {"ProductAtTheServersScale", "select cast(1.5 as decimal(20,6)) * cast(2.25 as decimal(20,6))", "3.375000000"},
    {"QuotientAtTheServersScale", "select cast(1 as decimal(20,6)) / cast(3 as decimal(20,6))", "0.333333333333333333"},
    {"IntegerConstantInAQuotient", "select 1.0 / 3", "0.333333"},
    {"ColumnTimesColumn", "select qty * price from mv where id = 4", "2.250000"},
    {"ScalesMeetInAComparison", "select id from mv where qty = price", "4"},
    {"ColumnAgainstIntegerConstant", "select id from mv where qty < 0", "3"},
    {"AverageAtScaleSix", "select avg(qty) from mv where code = N'K2'", "1.500000"},
    {"NegationAndAbs", "select -qty, abs(qty) from mv where id = 3", "0.300000|0.300000"},
    {"DecimalToInt", "select cast(qty as int) from mv where id = 4", "1"},
    {"DecimalToFloat", "select cast(qty as float) from mv where id = 4", "1.5"},
    {"CaseOfDecimals", "select case when id = 1 then qty else 0 end from mv where id in (1, 2) order by id",
     "0.100000;0.000000"},
    {"DivideByZero", "select qty / 0 from mv where id = 1", "!Divide by zero error encountered."},
    {"IntegerDivideByZero", "select id / (id - 1) from mv where id = 1", "!Divide by zero error encountered."},
    {"IntegerDivisionCuts", "select -7 / 2, 7 % 3 from mv where id = 1", "-3|1"},
    {"WideConstantAgainstAColumn", "select id from mv where qty > -123456789012345678901234.5 order by id", "1;2;3;4"},
    {"WideValueOfADerivedTable",
     "select count(*) from (select qty * cast(100000000000000 as decimal(38,0)) as w from mv) g where w < 0", "1"},
    {"WideSumGroups",
     "select count(*) from (select id * cast(1 as decimal(38,20)) as w from mv group by id * cast(1 as "
     "decimal(38,20))) g",
     "4"},
};
// Code K1 matches ids 1, 2 and 3, so their sum is 100000 + 200000 - 300000 = 0 exactly. In
// ScalesMeetInAComparison id 4 holds 1500000 at scale 6 and 150 at scale 2; both are 1.5, but the
// raw integers differ. The last argument gives the test names, which GoogleTest wants unique
// within a suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Decimals, GivesTheServersRows, ::testing::ValuesIn(kDecimals), test::CaseName());

// Where text meets a number it converts to the number; a text that is no
// number fails the statement.
const EmitCase kPrecedence[] = {
    {"TextCodeEqualsNumber", "select case when N'02' = 2 then 1 else 0 end", "1"},
    {"EmptyTextIsZeroForAnInt", "select id from src where isnull(isrc, '') = '' order by id", "1;3"},
    {"TextPlusNumberAdds", "select '1' + 1", "2"},
    {"TextThatIsNoNumber", "select id from src where N'x' = 2",
     "!Conversion failed when converting the nvarchar value 'x' to data type int."},
    {"TextColumnAgainstANumber", "select id from codes where c = 2", "1"},
    {"TextColumnPlusANumber", "select c + 1 from codes where id = 2", "8"},
    {"TextColumnThatIsNoNumber", "select id from src where cnote = 2",
     "!Conversion failed when converting the nvarchar value 'ab' to data type int."},
    {"TextColumnAsFloat", "select cast(cnote as float) from src where id = 2",
     "!Error converting data type nvarchar to float."},
    {"DateTextOfEitherForm", "select count(*) from dt where d = '20241231'", "1"},
    {"DateTextWithTime", "select id from dt where d = '2024-12-31 10:00:00'", "2"},
    {"DateAgainstDayTexts", "select count(*) from dt where d >= '2024-12-31' and d < '2025-01-01'", "2"},
};
// In EmptyTextIsZeroForAnInt the empty text becomes 0 beside the int column, so id 1 (a stored 0)
// and id 3 (a null) match and id 2 (a 5) does not. Among the codes, '02' converts to 2 and ' 7 '
// to 7, blanks ignored, so adding 1 gives 8. A day without a time means midnight, so '20241231'
// finds id 1 and not the row at ten o'clock.
INSTANTIATE_TEST_SUITE_P(Precedence, GivesTheServersRows, ::testing::ValuesIn(kPrecedence), test::CaseName());

// Text compares without regard to case and trailing blanks, accents kept.
const EmitCase kText[] = {
    {"TrailingBlankAndCase", "select case when N'abc' = N'ABC ' then 1 else 0 end", "1"},
    {"TwoLiterals", "select case when 'abc' = 'ABC' then 1 else 0 end", "1"},
    {"AccentedCapital", "select case when N'É' = N'é' then 1 else 0 end", "1"},
    {"AccentKept", "select case when N'e' = N'é' then 1 else 0 end", "0"},
    {"GroupByFolds", "select count(*) from (select code from mv group by code) g", "2"},
    {"DistinctFolds", "select count(*) from (select distinct code from mv) g", "2"},
    {"UnionFolds", "select count(*) from (select code from mv where id = 1 union select N'k1' ) g", "1"},
    {"InList", "select id from src where cnote in (N'AB', N'x')", "1"},
    {"SimpleCaseOnText", "select case cnote when N'é' then 1 else 0 end from src where id = 2", "1"},
    {"IsNullCutsToTheFirstLength", "select isnull(cnote, N'abcdefgh') from src where id = 3", "abcde"},
    {"NullIfByCollation", "select isnull(nullif(cnote, N'AB'), N'-') from src where id = 1", "-"},
    {"CountDistinctFolds", "select count(distinct code) from mv", "2"},
    {"MinOfText", "select min(code) from mv where id in (1, 2)", "K1"},
    {"UnionAllKeepsEveryRow", "select count(*) from (select code from mv union all select N'k1') g", "5"},
    {"ExistsCorrelated",
     "select id from src s where exists (select 1 from mv where mv.id = s.id and mv.code = N'K1') order by id",
     "1;2;3"},
    {"InQueryOfText", "select count(*) from mv where code in (select N'K2')", "1"},
    {"LeftJoinAndConcat", "select s.cnote + N'/' + m.code from src s left join mv m on m.id = s.id where s.id = 1",
     "ab/K1"},
    {"LikeIgnoresCase", "select id from src where cnote like N'A%'", "1"},
};
// The four codes of mv, 'K1', 'k1 ', 'K1' and 'K2', fold to two values, which is the 2 that group
// by, distinct and count distinct expect. UNION ALL folds nothing, hence 4 + 1 = 5. The isnull
// case is cut to five characters because cnote is nvarchar(5).
INSTANTIATE_TEST_SUITE_P(Text, GivesTheServersRows, ::testing::ValuesIn(kText), test::CaseName());

// Statements: a value stored in a decimal column is rounded to its scale,
// one it cannot hold fails.
const EmitCase kStatements[] = {
    {"InsertRoundsToTheColumnsScale", "insert into st (id, q) values (1, 1.23456789); select q from st", "1.234568"},
    {"InsertRoundsHalfAwayFromZero", "insert into st (id, q) values (1, -0.0000005); select q from st", "-0.000001"},
    {"InsertOfAnInteger", "insert into st values (1, 7, N'x'); select q, name from st", "7.000000|x"},
    {"InsertSelectStoresTheSum",
     "insert into st (id, q) select 1, sum(qty) from mv where code = N'K2'; select q from st", "1.500000"},
    {"InsertBeyondTheColumn", "insert into st (id, q) values (1, 123456789012345.5)",
     "!Arithmetic overflow error converting numeric to data type numeric."},
    {"UpdateWithProduct",
     "insert into st (id, q) values (1, 0.5); update st set q = q * 3 where id = 1; select q from st", "1.500000"},
    {"DeleteByDecimal",
     "insert into st (id, q) values (1, 0.5), (2, 0.25); delete from st where q = 0.5; select id from st", "2"},
    {"SelectIntoKeepsTheScale",
     "select code, sum(qty) as total into #x from mv group by code; select total from #x where code = N'k1'",
     "0.000000"},
    {"UpdateFromAJoin",
     "insert into st (id) values (1), (4); update a set q = m.qty * 2 from st a join mv m on m.id = a.id "
     "where m.qty > 0; select id, q from st order by id",
     "1|0.200000;4|3.000000"},
    {"UpdateFromAList",
     "insert into st (id) values (3); update st set q = mv.qty from mv where mv.id = st.id; select q from st",
     "-0.300000"},
    {"UpdateOfTheTargetUnderALeftJoin",
     "insert into st (id) values (1), (2), (9); update st set q = isnull(m.qty, 0) from st left join mv m "
     "on m.id = st.id; select id, q from st order by id",
     "1|0.100000;2|0.200000;9|0.000000"},
    {"UpdateOfAnAliasJoinedThenLeftJoined",
     "insert into st (id) values (1), (4), (5); update a set q = m.qty + isnull(s.isrc, 0) from st a inner join mv m "
     "on m.id = a.id left join src s on s.id = a.id; select id, q from st order by id",
     "1|0.100000;4|1.500000;5|null"},
    {"UpdateWhereTheOuterSideIsMissing",
     "insert into st (id, q) values (1, 1), (9, 1); update st set q = 0 from st left join mv on mv.id = st.id "
     "where mv.id is null; select id, q from st order by id",
     "1|1.000000;9|0.000000"},
    {"UpdateThroughANestedJoin",
     "insert into st (id) values (1), (4); update st set q = 1 from st inner join "
     "(mv inner join src on src.id = mv.id) on mv.id = st.id left join codes c on c.id = st.id + 10 "
     "where c.id is null; select id, q from st order by id",
     "1|1.000000;4|null"},
    {"DeleteOfTheTargetUnderALeftJoin",
     "insert into st (id) values (1), (7), (8); Delete st From st Left Join mv On st.id = mv.id "
     "Where mv.id is Null And st.id > 7; select id from st order by id",
     "1;7"},
    {"DeleteOfAnAliasUnderARightJoin",
     "insert into st (id) values (1), (9); delete a from mv right join st a on a.id = mv.id where mv.id is null; "
     "select id from st",
     "1"},
    {"DeleteFromAJoin",
     "insert into st (id) values (1), (4), (9); delete st from st join mv on mv.id = st.id and mv.code = N'k1'; "
     "select id from st order by id",
     "4;9"},
    {"Truncate", "insert into st (id) values (1); truncate table st; select count(*) from st", "0"},
    {"SelectIntoOfASumBeyondTheFile",
     "select sum(qty * cast(100000000000000 as decimal(38,0))) as w into #w from mv",
     "!Arithmetic overflow error converting numeric to data type numeric."},
    {"SelectIntoWithIdentity",
     "select identity(int, 1, 1) as n, id, qty into #n from mv where id > 2 order by id desc; "
     "select n, id, qty from #n order by n",
     "1|4|1.500000;2|3|-0.300000"},
    {"DeclareNotYetEmitted", "declare @x int", "!Unsupported T-SQL construct: declare at line 1, column 1"},
    {"TopAndOrder", "select top 1 id from mv order by qty desc", "4"},
    {"FunctionNotYetEmitted", "select datediff(day, d, d) from dt",
     "!Unsupported T-SQL construct: the function datediff at line 1, column 8"},
};
// In UpdateOfAnAliasJoinedThenLeftJoined id 5 has no row in mv, so the inner join leaves it null;
// id 4 has none in src, so isnull adds 0 to 1.5. Under order by id desc, id 4 gets identity 1. In
// SelectIntoOfASumBeyondTheFile the sum is 1.5 times 10^14, which at scale 6 is 1.5 times 10^20,
// above the 9.2 times 10^18 a 64-bit integer holds. A decimal(20,6) has 14 places before the
// point, so 123456789012345.5 with 15 is refused.
INSTANTIATE_TEST_SUITE_P(Statements, GivesTheServersRows, ::testing::ValuesIn(kStatements), test::CaseName());

// Tables the statements make, drop and ask for, and the statements the
// plan runs conditionally.
const EmitCase kTables[] = {
    {"CreateTableWithIdentityAndDefault",
     "create table #t (id int identity(1,1), code nvarchar(5) not null, q decimal(20,6) default 1.5); "
     "insert into #t (code) values (N'a'); insert into #t (code, q) values (N'b', 2); select id, code, q from #t",
     "1|a|1.500000;2|b|2.000000"},
    {"CreatedTextColumnComparesByCollation",
     "create table #t (c nvarchar(10)); insert into #t values (N'ABC'), (N'abc '); "
     "select count(*) from (select distinct c from #t) g",
     "1"},
    {"CreatedDecimalColumnHoldsItsScale",
     "create table ct (q decimal(10,2)); insert into ct values (1.005); select q * 2 from ct", "2.02"},
    {"SameIndexNameOnTwoTables",
     "create table #a (x int); create table #b (x int); create index ix on #a (x); create index ix on #b (x desc); "
     "insert into #b values (3); select x from #b",
     "3"},
    {"IndexOnATableOfTheCompany",
     "create table dl (a int, b int); create index ix_dl on dl (a, b); select count(*) from dl", "0"},
    {"DropTable", "create table dl (id int); drop table dl; select count(*) from sysobjects where name = N'DL'", "0"},
    {"IfExistsInSysobjectsDrops",
     "create table IA_tmpJZDisp (id int); If Exists(Select * From sysobjects Where id=object_id(N'IA_tmpJZDisp')) "
     "Drop Table IA_tmpJZDisp; select count(*) from sysobjects where name = 'ia_tmpjzdisp'",
     "0"},
    {"IfExistsOfAMissingTableDoesNothing",
     "If Exists(Select * From sysobjects Where id=object_id(N'nosuch')) Drop Table nosuch; select 1", "1"},
    {"IfExistsInTempdbSysobjects",
     "create table tempdb..billcost (id int); if exists (select name from tempdb..sysobjects where name ='billcost') "
     "drop table tempdb..billcost; select count(*) from tempdb..sysobjects where name = 'billcost'",
     "0"},
    {"IfObjectIdOfATempTable",
     "create table #rd (id int); if exists (select 1 where not object_id('tempdb..#rd') is null ) drop table #rd; "
     "select case when object_id('tempdb..#rd') is null then 1 else 0 end",
     "1"},
    {"ObjectIdOfTheTypeAsked",
     "create table dl (id int); select case when object_id(N'dl', N'U') = object_id(N'[dbo].[DL]') then 1 else 0 end",
     "1"},
    {"IfElseWithABlock",
     "if exists (select 1 from mv where qty > 100) select 1 else begin insert into st (id) values (5); "
     "select id from st end",
     "5"},
    {"IfThenOfACount", "if (select count(*) from mv) = 4 select N'four' else select N'other'", "four"},
    {"SelectIntoOfANull",
     "select null as x, 1 as y into #n; insert into #n values (5, 2); select x from #n where y = 2", "5"},
    {"SetNoCountBetweenStatements", "set nocount on; insert into st (id) values (3); set nocount off; select id from st",
     "3"},
    {"SetOfAnotherOptionRefused", "set ansi_warnings off",
     "!Unsupported T-SQL construct: set ansi_warnings at line 1, column 1"},
    {"SessionId", "select @@spid", "7"},
    {"SessionIdInACondition",
     "select 1 as a into #x; select count(*) from #x where @@spid = 7", "1"},
};
// 1.005 is stored in decimal(10,2) as 1.01, so twice that is 2.02; rounding after the product
// would give 2.01. SameIndexNameOnTwoTables matters because the server keeps index names per
// table, while SQLite keeps them per schema and both # tables share temp. In IfElseWithABlock the
// largest qty is 1.5, so the else block runs.
INSTANTIATE_TEST_SUITE_P(Tables, GivesTheServersRows, ::testing::ValuesIn(kTables), test::CaseName());

// The rows a select gives its caller: a decimal by its digits, ordered by
// its value; money as decimal(19,4) with the server's arithmetic.
const EmitCase kResults[] = {
    {"DecimalColumnByItsDigits", "select qty, code from mv where id = 4", "1.500000|K2"},
    {"OrderByADecimalOfTheList", "select qty * 10 as q from mv order by q desc",
     "15.000000;2.000000;1.000000;-3.000000"},
    {"OrderByThePlaceOfADecimal", "select qty * 10 as q, id from mv order by 1 desc",
     "15.000000|4;2.000000|2;1.000000|1;-3.000000|3"},
    {"OrderByADecimalColumnOfTheList", "select price from mv order by price", "1.50;1.50;2.00;10.00"},
    {"OrderByADecimalOfAUnion", "select qty from mv union select price from mv order by 1",
     "!Unsupported T-SQL construct: order by a decimal column of a union at line 1, column 56"},
    {"UnionOfDecimals", "select qty from mv where id = 1 union all select price from mv where id = 1",
     "0.100000;1.500000"},
    {"MoneyArithmetic",
     "create table #m (a money, b money); insert into #m values (10.25, 3); select a + b, a - b, a * b, a / b from #m",
     "13.2500|7.2500|30.7500|3.4167"},
    {"MoneyAggregates",
     "create table #m (a money); insert into #m values (10.25), (0.0001), (-3); select sum(a), max(a), avg(a) from #m",
     "7.2501|10.2500|2.4167"},
    {"MoneyAgainstADecimal", "create table #m (a money); insert into #m values (1.5); select count(*) from #m "
     "where a = 1.50",
     "1"},
    {"MoneyConvertedToDecimal",
     "create table #m (a money); insert into #m values (2.12345); select cast(a as decimal(10,2)) from #m", "2.12"},
};
// The ordering cases tell value order from text order: as text, 10.00 would come before 2.00, and
// 2.000000 would lead 15.000000 when descending. In UnionOfDecimals the price 1.50 takes the scale
// of qty and reads 1.500000. Money keeps four places, so 10.25 / 3 gives 3.4167.
INSTANTIATE_TEST_SUITE_P(Results, GivesTheServersRows, ::testing::ValuesIn(kResults), test::CaseName());

// The server's errors where a value does not fit where it goes.
const EmitCase kFit[] = {
    {"InsertOfATextTooLong", "insert into st (id, name) values (1, N'abcdefghijk')",
     "!String or binary data would be truncated."},
    {"UpdateToATextTooLong", "insert into st (id) values (1); update st set name = N'12345678901'",
     "!String or binary data would be truncated."},
    {"InsertSelectOfATextTooLong", "insert into st (id, name) select id, code + N'-----------' from mv",
     "!String or binary data would be truncated."},
    {"TrailingBlanksBeyondTheLengthGo",
     "insert into st (id, name) values (1, N'abcdefghij   '); select name + N'|' from st", "abcdefghij|"},
    {"TextThatFits", "insert into st (id, name) values (1, N'abcdefghij'); select name from st", "abcdefghij"},
    {"TextOfANarrowerColumn", "insert into st (id, name) select id, cnote from src where id = 1; select name from st",
     "ab"},
    {"TextOfAWiderColumnThatFits",
     "insert into st (id, name) select id, code from mv where id = 1; update st set name = (select code + N'x' from "
     "mv where id = 4); select name from st",
     "K2x"},
    {"IntegerArithmeticBeyondInt", "select 2147483647 + 1",
     "!Arithmetic overflow error converting expression to data type int."},
    {"IntegerProductBeyondInt", "select id * 2147483647 from src where id = 2",
     "!Arithmetic overflow error converting expression to data type int."},
    {"SumOfIntsBeyondInt", "select sum(id * 500000000) from src",
     "!Arithmetic overflow error converting expression to data type int."},
    {"SumOfIntsWithinInt", "select sum(id * 300000000) from src", "1800000000"},
    {"NegationOfTheLeastInt", "select -(id - 2147483647 - 3) from src where id = 2",
     "!Arithmetic overflow error converting expression to data type int."},
    {"NegativeIntConstant", "select -2147483647 - 1", "-2147483648"},
    {"BigintArithmeticWithinItsRange", "select cast(2147483647 as bigint) + 1", "2147483648"},
    {"BigintArithmeticBeyond", "select cast(9223372036854775807 as bigint) + 1",
     "!Arithmetic overflow error converting expression to data type bigint."},
    {"BigintIntoAnIntColumn", "insert into src (id) values (cast(3000000000 as bigint))",
     "!Arithmetic overflow error converting expression to data type int."},
    {"DecimalToATextTooShort", "select convert(nvarchar(3), cast(1234.5 as decimal(10,1)))",
     "!Arithmetic overflow error converting numeric to data type nvarchar."},
    {"DecimalToATextThatHoldsIt", "select convert(varchar(6), cast(1234.5 as decimal(10,1)))", "1234.5"},
};
// The ids of src add up to 6, so the sum reaches 3000000000 in one case, beyond 2147483647, and
// 1800000000 in the other, within it. In NegationOfTheLeastInt the inner value is 2 - 2147483647 -
// 3 = -2147483648, which an int holds, but its negation is one too large. The text 1234.5 is six
// characters long, so varchar(6) takes it and nvarchar(3) does not.
INSTANTIATE_TEST_SUITE_P(Fit, GivesTheServersRows, ::testing::ValuesIn(kFit), test::CaseName());

// The steps of a batch: their kinds, what they count, what they give and
// the text each statement was written as.
TEST(EmitPlan, StepsOfABatch) {
  Db db;
  FileCatalog catalog(db.Handle());
  const std::string sql =
      "set nocount on\nselect qty, code from mv\ninsert into st (id) values (1)\ntruncate table st\n"
      "select id into #k from mv\nset nocount off";
  ast::Batch parsed = ParseBatch(sql);
  // The batch can be bound in one go here, unlike in RunBatch(), because no statement reads a
  // table that an earlier one makes; #k comes last. Nothing is run, so the test looks at the plan
  // alone.
  bound::Batch bound = bound::BindBatch(parsed, catalog);
  std::vector<Step> steps = EmitPlan(bound, EmitContext{1, sql});
  // An ASSERT, as the lines below index into the vector and would read past its end if the plan
  // were shorter.
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[0].kind, Step::Kind::NoCount);
  EXPECT_TRUE(steps[0].noCount);
  EXPECT_EQ(steps[1].kind, Step::Kind::Sql);
  // The plain select and the truncate do not count; the insert and the select ... into do.
  EXPECT_FALSE(steps[1].counts);
  ASSERT_EQ(steps[1].results.size(), 2u);
  // The types are those of the columns as declared in kFixture. Rows() needs this scale to place
  // the decimal point.
  EXPECT_EQ(steps[1].results[0], SqlType::Decimal(38, 6));
  EXPECT_EQ(steps[1].results[1], SqlType::NVarChar(20));
  // Just the statement's own text, without the line breaks around it, though EmitPlan was given
  // the whole batch.
  EXPECT_EQ(steps[1].original, "select qty, code from mv");
  EXPECT_TRUE(steps[2].counts);
  EXPECT_EQ(steps[2].original, "insert into st (id) values (1)");
  EXPECT_FALSE(steps[3].counts);
  EXPECT_EQ(steps[4].kind, Step::Kind::SelectInto);
  EXPECT_TRUE(steps[4].counts);
  // The name is quoted because # cannot stand in a bare SQLite identifier, and the temp schema is
  // the one FileCatalog looks in for such names. The creating text and the filling text are
  // separate, in the order RunSteps() uses them.
  EXPECT_NE(steps[4].sql.find("CREATE TABLE temp.\"#k\""), std::string::npos) << steps[4].sql;
  EXPECT_NE(steps[4].fill.find("INSERT INTO temp.\"#k\""), std::string::npos) << steps[4].fill;
  EXPECT_EQ(steps[5].kind, Step::Kind::NoCount);
  EXPECT_FALSE(steps[5].noCount);
}

// exec: each constant as the server reads it, by name or by place.
TEST(EmitPlan, ExecArgumentsAsTheServerReadsThem) {
  Db db;
  FileCatalog catalog(db.Handle());
  const std::string sql = "exec [CompanyData]..ST_InventoryAgeJZ N'2020-12-31', 1, -2.50, @flag = 0, null, 1e2";
  ast::Batch parsed = ParseBatch(sql);
  std::vector<Step> steps = EmitPlan(bound::BindBatch(parsed, catalog), EmitContext{1, sql});
  ASSERT_EQ(steps.size(), 1u);
  const Step& exec = steps[0];
  EXPECT_EQ(exec.kind, Step::Kind::Exec);
  // The database and the brackets of the written name are not part of the procedure's name; the
  // original text below keeps them.
  EXPECT_EQ(exec.procedure, "ST_InventoryAgeJZ");
  EXPECT_EQ(exec.original, sql);
  ASSERT_EQ(exec.arguments.size(), 6u);
  EXPECT_EQ(exec.arguments[0].value.AsText(), "2020-12-31");
  // The way a constant is written decides its type: digits alone give an Int32, a decimal point
  // gives a Decimal that keeps its sign and both places, and 1e2 is read as the double 100.
  EXPECT_EQ(exec.arguments[1].value.GetType(), Variant::Type::Int32);
  EXPECT_EQ(exec.arguments[2].value.GetType(), Variant::Type::Decimal);
  EXPECT_EQ(exec.arguments[2].value.AsText(), "-2.50");
  EXPECT_EQ(exec.arguments[3].name, "@flag");
  EXPECT_EQ(exec.arguments[3].value.AsInteger(), 0);
  // A null given as an argument keeps its place in the list rather than being left out, which is
  // why the count above is six.
  EXPECT_TRUE(exec.arguments[4].value.IsNull());
  EXPECT_EQ(exec.arguments[5].value.AsDouble(), 100.0);
}

// What a batch makes reads back through the catalog as the server declared
// it: the decimal's scale, money, the identity, the text's collation.
TEST(EmitPlan, CreatedTableReadsBackAsDeclared) {
  Db db;
  // An empty string means success without rows; a failure would come back starting with "!".
  EXPECT_EQ(RunBatch(db, "create table ct (id bigint identity(1,1) not null, q decimal(20,6), m money, "
                         "c nvarchar(12), g uniqueidentifier)"),
            "");
  // The bigint identity is declared INTEGER because SQLite allows AUTOINCREMENT on an INTEGER
  // PRIMARY KEY alone, and the catalog's identity test looks for that same type. The other columns
  // keep the type text of the batch, from which their scale and length are read back.
  EXPECT_EQ(db.Rows("select group_concat(name || ' ' || type, ', ') from pragma_table_info('ct')",
                    std::vector<SqlType>{}),
            "id INTEGER, q decimal(20,6), m money, c nvarchar(12), g uniqueidentifier");
  FileCatalog catalog(db.Handle());
  ast::ObjectName name;
  // The database is left empty, so the catalog looks in main.
  name.name = "ct";
  bound::TableInfo info = catalog.Table(name);
  ASSERT_EQ(info.columns.size(), 5u);
  EXPECT_TRUE(info.columns[0].identity);
  EXPECT_EQ(info.columns[2].type, SqlType::Money());
  EXPECT_EQ(RunBatch(db, "insert into ct (c) values (N'x'); select count(*) from ct where c = N'X  '"), "1");
  // This query goes to SQLite directly, with nothing added by the emitter. That 'X' finds the
  // stored 'x' shows that the collation belongs to the column itself.
  EXPECT_EQ(db.Rows("select count(*) from ct where c = 'X'", std::vector<SqlType>{}), "1");
}

// The range check of integer arithmetic fails only what is beyond the
// type: a value a file holds in an int column as SQLite holds it (here a
// REAL) passes as it is.
TEST(BoundEmitter, IntegerRangeCheckPassesWhatIsWithinTheType) {
  Db db;
  // Inserted natively to get past the conversion to int that a translated insert would make.
  // SQLite's integer affinity leaves 1.5 a REAL, as it cannot become an integer without loss.
  db.Native("insert into src values (9, 1.5, 'r')");
  EXPECT_EQ(RunBatch(db, "select isrc + 1 from src where id = 9"), "2.5");
  // A null result has to come through the range check as null, not as an overflow.
  EXPECT_EQ(RunBatch(db, "select isrc + null from src where id = 9"), "null");
}

// The value a decimal column holds is the INTEGER of its scale, so the
// column's index orders it as a number.
TEST(BoundEmitter, StoresTheScaledInteger) {
  Db db;
  EXPECT_EQ(RunBatch(db, "insert into st (id, q) values (1, 1.23456789)"), "");
  // Empty types keep Rows() from placing the decimal point: 1.23456789 at scale 6 is 1234567.89,
  // rounded to 1234568, and typeof shows it is stored as an integer and not as a REAL or text.
  EXPECT_EQ(db.Rows("select typeof(q), q from st", std::vector<SqlType>{}), "integer|1234568");
}

// A constant that does not convert is no fault of the translation: the
// statement translates, and fails when it runs, as on the server, so the
// statements of its batch before it run.
TEST(BoundEmitter, AConstantThatDoesNotConvertFailsWhenItsStatementRuns) {
  Db db;
  FileCatalog catalog(db.Handle());
  ast::Batch parsed = ParseBatch("select id from src where N'x' = 2");
  bound::Session session;
  // The stages are called one by one because RunBatch() turns an Error from whichever stage into
  // the same text, and this test has to tell translating from running.
  bound::Batch bound = bound::BindBatch(parsed, catalog, session);
  std::vector<Step> steps;
  EmitContext context;
  // The assignment sits inside the macro so that the steps are kept for the run below, while an
  // exception from the emitter ends the test here.
  ASSERT_NO_THROW(steps = EmitPlan(bound, context));
  ASSERT_EQ(steps.size(), 1u);
  try {
    db.Rows(steps[0].sql, steps[0].results);
    // Reached when the statement runs through without an error; FAIL records the failure and
    // returns from the test.
    FAIL() << "expected the conversion to fail";
  } catch (const Error& e) {
    // The exact match also shows where the error arose: Rows() adds " in " and the SQL when
    // preparing fails, so a message without them comes from stepping the statement.
    EXPECT_EQ(e.Description(), "Conversion failed when converting the nvarchar value 'x' to data type int.");
  }
}

}  // namespace
}  // namespace scm::db::tsql::emit
