// The parser: T-SQL text to the tree, shown in its s-expression form. The
// expression cases follow the server's operator precedence (~, then * / %,
// then the signs with + - & ^ |, then the comparisons, not, and, or).
#include "platform/db/tsql/parser.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/error.h"

namespace scm::db::tsql {
namespace {

using namespace ast;

struct TreeCase {
  const char* name;
  const char* sql;
  const char* tree;
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const ::testing::TestParamInfo<TreeCase>& info) { return info.param.name; }

class ExpressionTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(ExpressionTree, ParsesToTheServersTree) {
  EXPECT_EQ(ToString(*ParseExpression(GetParam().sql)), GetParam().tree) << GetParam().sql;
}

const TreeCase kExpressions[] = {
    // Precedence and associativity.
    {"MultiplicationBeforeAddition", "a + b * c", "(+ a (* b c))"},
    {"AdditiveLeftToRight", "a - b + c", "(+ (- a b) c)"},
    {"MultiplicativeLeftToRight", "a * b / c % d", "(% (/ (* a b) c) d)"},
    {"SignAppliesToTheProduct", "-a * b", "(- (* a b))"},
    {"SignAfterAnOperator", "2 * -3", "(* 2 (- 3))"},
    {"SignsRepeat", "- - 1", "(- (- 1))"},
    {"BitwiseNotBindsTightest", "~a * b", "(* (~ a) b)"},
    {"BitwiseAndOnTheAdditiveLevel", "a & b + c", "(+ (& a b) c)"},
    {"BitwiseOrAndXorLeftToRight", "a | b ^ c", "(^ (| a b) c)"},
    {"ComparisonAfterArithmetic", "a + b = c * d", "(= (+ a b) (* c d))"},
    {"NotBeforeAndBeforeOr", "not a = 1 and b = 2 or c = 3", "(or (and (not (= a 1)) (= b 2)) (= c 3))"},
    {"AndBindsTighterThanOr", "a = 1 or b = 2 and c = 3", "(or (= a 1) (and (= b 2) (= c 3)))"},
    {"AndChainIsOneNode", "a = 1 and b = 2 and c = 3", "(and (= a 1) (= b 2) (= c 3))"},
    {"ParenthesesOverride", "(a + b) * c", "(* (+ a b) c)"},
    {"RedundantParentheses", "((a))", "a"},
    // Comparison operators in every spelling.
    {"NotEqualWithBang", "a != b", "(<> a b)"},
    {"NotLessIsGreaterOrEqual", "a !< b", "(>= a b)"},
    {"NotGreaterIsLessOrEqual", "a !> b", "(<= a b)"},
    {"OperatorWrittenWithABlank", "Autoid < = 5", "(<= Autoid 5)"},
    // Predicates.
    {"BetweenTakesItsAnd", "x between 1 and 2 and y = 3", "(and (between x 1 2) (= y 3))"},
    {"NotBetweenOfSums", "x not between a + 1 and b", "(not-between x (+ a 1) b)"},
    {"InList", "cvouchtype in ('01', '32', N'委外')", "(in cvouchtype '01' '32' N'委外')"},
    {"NotInSubquery", "id not in (select cid from tempjz where cmainname = N'x')",
     "(not-in id (select (items cid) (from tempjz) (where (= cmainname N'x'))))"},
    {"LikeWithEscape", "ccode like N'%x!%%' escape '!'", "(like ccode N'%x!%%' (escape '!'))"},
    {"NotLike", "a not like 'x%'", "(not-like a 'x%')"},
    {"IsNull", "ccloser is null", "(is-null ccloser)"},
    {"IsNotNull", "ccloser is not null", "(is-not-null ccloser)"},
    {"NotExists", "not exists (select 1 from t where t.id = h.id)",
     "(not (exists (select (items 1) (from t) (where (= t.id h.id)))))"},
    // Case, cast, convert and calls.
    {"SearchedCase", "case when a = 1 then 'x' when a = 2 then 'y' else 'z' end",
     "(case (when (= a 1) 'x') (when (= a 2) 'y') (else 'z'))"},
    {"SimpleCaseWithoutElse", "case cvouchtype when '01' then 1 end", "(case cvouchtype (when '01' 1))"},
    {"CastToDecimal", "cast(x as decimal(38,6))", "(cast x decimal(38,6))"},
    {"CastToTextOfMaxLength", "CAST(x AS NVARCHAR(max))", "(cast x nvarchar(max))"},
    {"ConvertWithStyle", "convert(nvarchar(10), ddate, 121)", "(convert nvarchar(10) ddate 121)"},
    {"ConvertToDec", "CONVERT(Dec(38, 6), iquantity)", "(convert dec(38,6) iquantity)"},
    {"IsnullCall", "ISNULL(a.cbustype, '')", "(isnull a.cbustype '')"},
    {"CountStar", "count(*)", "(count *)"},
    {"CountDistinct", "count(distinct id)", "(count distinct id)"},
    {"CallWithoutArguments", "getdate()", "(getdate)"},
    {"LeftAndRightAreCalls", "LEFT(cmainname, 2) + right(x, 1)", "(+ (left cmainname 2) (right x 1))"},
    {"SchemaQualifiedCall", "dbo.fn(x, 1)", "(dbo.fn x 1)"},
    {"ScalarSubquery", "(select max(id) from t) + 1", "(+ (select (items (max id)) (from t)) 1)"},
    {"SubqueryAsArgument", "isnull((select sum(x) from t), 0)", "(isnull (select (items (sum x)) (from t)) 0)"},
    // Names and literals.
    {"BracketedNames", "t.[本期结余_数量] + [a]]b].[x y]", "(+ t.本期结余_数量 [a]]b].[x y])"},
    {"TempTableColumn", "#RD.id", "#RD.id"},
    {"EmptySchemaPart", "db..t.c", "db..t.c"},
    {"ReservedWordAfterADot", "t.key", "t.key"},
    {"Concatenation", "'rdrecord' + cvouchtype", "(+ 'rdrecord' cvouchtype)"},
    {"TextWithQuote", "'it''s'", "'it''s'"},
    {"UnicodeText", "N'x'", "N'x'"},
    {"Numbers", "12 + 1.50 + .5 + 1e5", "(+ (+ (+ 12 1.50) .5) 1e5)"},
    {"NullAndVariables", "isnull(@RemoteId, null) + @@spid", "(+ (isnull @RemoteId null) @@spid)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionTree, ::testing::ValuesIn(kExpressions), CaseName);

struct KindCase {
  const char* name;
  const char* sql;
  ExprKind kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class LiteralKind : public ::testing::TestWithParam<KindCase> {};

// The binder types a literal by its kind: 1 int, 1.5 decimal(2,1), 1e5
// float, 'x' varchar, N'x' nvarchar.
TEST_P(LiteralKind, IsTheKindItsSpellingGives) { EXPECT_EQ(ParseExpression(GetParam().sql)->kind, GetParam().kind); }

const KindCase kKinds[] = {
    {"Integer", "12", ExprKind::Integer},
    {"Decimal", "1.50", ExprKind::Decimal},
    {"DecimalWithoutLeadingDigit", ".5", ExprKind::Decimal},
    {"Float", "2.5E-3", ExprKind::Float},
    {"Text", "'x'", ExprKind::String},
    {"UnicodeText", "N'x'", ExprKind::NString},
    {"Null", "NULL", ExprKind::Null},
    {"Variable", "@n", ExprKind::Variable},
    {"SystemVariable", "@@SPID", ExprKind::SysVariable},
};

INSTANTIATE_TEST_SUITE_P(Cases, LiteralKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

class StatementTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(StatementTree, ParsesToTheServersTree) {
  EXPECT_EQ(ToString(ParseBatch(GetParam().sql)), GetParam().tree) << GetParam().sql;
}

const TreeCase kStatements[] = {
    // Selects.
    {"TopWithOrderBy", "select top 1 * from IA_HisOption where iYear > 2019 order by iYear desc, cId",
     "(query (select (top 1) (items *) (from IA_HisOption) (where (> iYear 2019))) (order-by (desc iYear) cId))"},
    {"TopInParenthesesPercent", "select top (10) percent a.* from a",
     "(select (top 10 percent) (items a.*) (from a))"},
    {"AliasesOfEveryForm", "select distinct a.id, total = sum(b.x), count(*) n, 1 'one', c as [d e] from a",
     "(select distinct (items a.id (as (sum b.x) total) (as (count *) n) (as 1 one) (as c [d e])) (from a))"},
    {"SelectIntoWithIdentity", "select identity(int,1,1) as tmpbid, id into #h from t with (nolock)",
     "(select (items (as (identity int 1 1) tmpbid) id) (into #h) (from (as t (with nolock))))"},
    {"SelectIntoTempdbWithOldHint", "select cwhcode into tempdb..wh from warehouse w (nolock) where bWhPos = 1",
     "(select (items cwhcode) (into tempdb..wh) (from (as warehouse w (with nolock))) (where (= bWhPos 1)))"},
    {"JoinsOfEveryKind",
     "select * from a inner join b on a.id = b.id left outer join c on c.id = b.id right join d on 1 = 1 "
     "full join e on e.x = a.x cross join f join g on g.id = a.id",
     "(select (items *) (from (inner-join (cross-join (full-join (right-join (left-join (inner-join a b (= a.id b.id)) "
     "c (= c.id b.id)) d (= 1 1)) e (= e.x a.x)) f) g (= g.id a.id))))"},
    {"JoinsInParentheses", "select * from a left join (b inner join c on b.id = c.id) on a.id = b.id",
     "(select (items *) (from (left-join a (inner-join b c (= b.id c.id)) (= a.id b.id))))"},
    {"DerivedTableOfAUnion",
     "select * from a, (select id from b union all select id from c) as d where a.id = d.id",
     "(select (items *) (from a (as (query (select (items id) (from b)) union-all (select (items id) (from c))) d)) "
     "(where (= a.id d.id)))"},
    {"GroupByHaving", "select a, sum(x) from t group by a, b having count(*) > 1",
     "(select (items a (sum x)) (from t) (group-by a b) (having (> (count *) 1)))"},
    {"SetOperatorsWithOrderBy", "select id from a union select id from b except select id from c order by 1",
     "(query (select (items id) (from a)) union (select (items id) (from b)) except (select (items id) (from c)) "
     "(order-by 1))"},
    {"MembersInParentheses", "(select a from t) union (select b from u)",
     "(query (select (items a) (from t)) union (select (items b) (from u)))"},
    {"VariableAssignment", "select @n = count(*) from t", "(select (items (set @n (count *))) (from t))"},
    {"CompanyDatabaseNames", "select * from [CompanyData_001_2020]..tempjz, zephsystem.dbo.ua_account",
     "(select (items *) (from CompanyData_001_2020..tempjz zephsystem.dbo.ua_account))"},
    // Changes.
    {"InsertValuesOfSeveralRows", "insert into t (a, [b c]) values (1, N'x'), (-2, null)",
     "(insert t (columns a [b c]) (values (1 N'x') ((- 2) null)))"},
    {"InsertSelectWithoutInto", "Insert IA_tmpJZDisp select ReD.DLID from #t ReD",
     "(insert IA_tmpJZDisp (select (items ReD.DLID) (from (as #t ReD))))"},
    {"InsertSelectInParentheses", "insert into t (a) (select b from u)", "(insert t (columns a) (select (items b) (from u)))"},
    {"InsertExec", "insert into #t exec USP_x 1, N'a'", "(insert #t (exec USP_x 1 N'a'))"},
    {"UpdateWithArithmetic", "update zephsystem..ua_identity set ifatherid = ifatherid + 5 - 1 where cacc_id = N'001'",
     "(update zephsystem..ua_identity (set (= ifatherid (- (+ ifatherid 5) 1))) (where (= cacc_id N'001')))"},
    {"UpdateFromJoin",
     "update a set a.isotype = 0, cfree = N'' from ST_TempDataClear_QA a inner join inventory i on a.cinvcode = i.cinvcode",
     "(update a (set (= a.isotype 0) (= cfree N'')) (from (inner-join (as ST_TempDataClear_QA a) (as inventory i) "
     "(= a.cinvcode i.cinvcode))))"},
    {"UpdateTopWithHint", "update top (10) t with (rowlock) set @v = a", "(update (top 10) t (with rowlock) (set (= @v a)))"},
    {"DeleteWithoutFrom", "Delete IA_Valuationass Where Autoid < = 5", "(delete IA_Valuationass (where (<= Autoid 5)))"},
    {"DeleteJoined", "delete a from mainbatch a left join rdrecords b on a.rdid = b.autoid where b.autoid is null",
     "(delete a (from (left-join (as mainbatch a) (as rdrecords b) (= a.rdid b.autoid))) (where (is-null b.autoid)))"},
    {"DeleteFromTemp", "delete from #t", "(delete #t)"},
    {"TruncateTable", "truncate table ST_MonthAccount", "(truncate-table ST_MonthAccount)"},
    // Definitions.
    {"CreateTableOfEveryColumnForm",
     "create table #RD (iDen bigint identity(1,1) not null, cvouchtype nvarchar(12) null, d datetime default getdate(), "
     "q decimal(20,6) default 0, k int primary key, c nvarchar(10) collate Chinese_PRC_CI_AS, "
     "constraint pk_rd primary key clustered (iDen, k), unique (c))",
     "(create-table #RD (iDen bigint (identity 1 1) not-null) (cvouchtype nvarchar(12) null) "
     "(d datetime (default (getdate))) (q decimal(20,6) (default 0)) (k int primary-key) "
     "(c nvarchar(10) (collate Chinese_PRC_CI_AS)) (constraint pk_rd (primary-key iDen k)) (unique c))"},
    {"CreateIndex", "create index ix_rd_csource on #RD (csource, cbuscode desc)",
     "(create-index ix_rd_csource #RD csource (desc cbuscode))"},
    {"CreateUniqueClusteredIndex", "create unique clustered index ix on tempdb..t (a asc)",
     "(create-index unique clustered ix tempdb..t a)"},
    {"DropTables", "drop table #RD, tempdb..disptmpcost", "(drop-table #RD tempdb..disptmpcost)"},
    // Control of flow and the session.
    {"IfExistsDrop", "if exists (select name from tempdb..sysobjects where xtype = N'U' and name = N'x') drop table tempdb..x",
     "(if (exists (select (items name) (from tempdb..sysobjects) (where (and (= xtype N'U') (= name N'x'))))) "
     "(drop-table tempdb..x))"},
    {"IfObjectIdElse", "if object_id('tempdb..#t') is not null drop table #t; else select 1",
     "(if (is-not-null (object_id 'tempdb..#t')) (drop-table #t) (select (items 1)))"},
    {"IfBlockElse", "if @n > 0 begin select 1; select 2 end else update t set a = 1",
     "(if (> @n 0) (begin (select (items 1)) (select (items 2))) (update t (set (= a 1))))"},
    {"DeclareAndSet", "declare @n int = 0, @c nvarchar(30) set @n = @n + 1 set nocount on",
     "(declare (@n int 0) (@c nvarchar(30)))\n(set @n (+ @n 1))\n(set nocount on)"},
    {"Transactions", "begin tran update t set a = 1 commit tran rollback transaction t1",
     "(begin-tran)\n(update t (set (= a 1)))\n(commit)\n(rollback t1)"},
    {"ExecWithLiterals", "exec ST_InventoryAgeJZ N'2020-12-31',N'2020-01-01',1,N'tempdb..STInvQC'",
     "(exec ST_InventoryAgeJZ N'2020-12-31' N'2020-01-01' 1 N'tempdb..STInvQC')"},
    {"ExecWithNamedOutputAndDefault", "execute @rc = [db]..OM_SP_GetCLYE @a = N'a', @b = -1.5, @c = @v output, default",
     "(exec db..OM_SP_GetCLYE (= @a N'a') (= @b (- 1.5)) (output (= @c @v)) default (return @rc))"},
    // Statements without separators end where their grammar does.
    {"BatchWithoutSeparators", "select a from t insert into u select b from v update w set c = 1 delete x",
     "(select (items a) (from t))\n(insert u (select (items b) (from v)))\n(update w (set (= c 1)))\n(delete x)"},
    {"SemicolonsBetweenStatements", ";select 1;; select 2;", "(select (items 1))\n(select (items 2))"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatementTree, ::testing::ValuesIn(kStatements), CaseName);

struct RefusalCase {
  const char* name;
  const char* sql;
  const char* message;  // the whole description
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheConstructAndItsPlace) {
  try {
    Batch batch = ParseBatch(GetParam().sql);
    FAIL() << "parsed: " << ToString(batch);
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), errnum::kUnsupportedSql);
    EXPECT_EQ(e.Description(), GetParam().message);
  }
}

const RefusalCase kRefusals[] = {
    {"CommonTableExpression", "with c as (select 1 a) select a from c",
     "Unsupported T-SQL construct: common table expression (with) at line 1, column 1"},
    {"ComparisonWithAny", "select a from t where a = any (select b from u)",
     "Unsupported T-SQL construct: comparison with any (subquery) at line 1, column 27"},
    {"WindowFunction", "select row_number() over (order by a) from t",
     "Unsupported T-SQL construct: window functions (over) at line 1, column 21"},
    {"CollateInAnExpression", "select a collate Latin1_General_CI_AS from t",
     "Unsupported T-SQL construct: collate at line 1, column 10"},
    {"CrossApply", "select * from t cross apply f(t.a) x", "Unsupported T-SQL construct: cross apply at line 1, column 17"},
    {"TableVariableInFrom", "select * from @t", "Unsupported T-SQL construct: table variables at line 1, column 15"},
    {"TableVariableDeclared", "declare @t table (a int)", "Unsupported T-SQL construct: table variables at line 1, column 12"},
    {"DynamicSql", "exec (@sql)", "Unsupported T-SQL construct: exec of a text (dynamic SQL) at line 1, column 6"},
    {"ExecArgumentExpression", "exec p 1 + 1", "Unexpected '+' at line 1, column 10"},
    {"Merge", "merge t using u on 1 = 1", "Unsupported T-SQL construct: statement merge at line 1, column 1"},
    {"While", "select 1\nwhile 1 = 1 select 1", "Unsupported T-SQL construct: statement while at line 2, column 1"},
    {"FourPartName", "select * from srv.db.dbo.t", "Unsupported T-SQL construct: four-part names (linked servers) at line 1, column 15"},
    {"IntersectBesideUnion", "select a from t intersect select b from u union select c from v",
     "Unsupported T-SQL construct: intersect beside union or except at line 1, column 43"},
    {"DropView", "drop view v", "Unsupported T-SQL construct: drop other than drop table at line 1, column 6"},
    {"CreateView", "create view v as select 1",
     "Unsupported T-SQL construct: create other than create table or create index at line 1, column 8"},
    {"SetIsolationLevel", "set transaction isolation level read committed",
     "Unsupported T-SQL construct: set option transaction at line 1, column 5"},
    {"TextAfterAStatement", "select a from t\n  where a = 1 1", "Unexpected '1' at line 2, column 15"},
    {"WordAfterAnAlias", "select a from t x wher", "Unexpected 'wher' at line 1, column 19"},
    {"ListWithoutItems", "select from t", "Expression expected before 'from' at line 1, column 8"},
    {"ConditionCutShort", "select a from t where", "Expression expected at line 1, column 22"},
    {"CaseWithoutEnd", "select case when a = 1 then 2 from t", "end expected at line 1, column 31"},
    {"CompoundAssignment", "update t set a += 1", "'=' expected in set at line 1, column 16"},
    {"InsertWithoutSource", "insert into t (a) (1)", "select or values expected at line 1, column 19"},
    {"IfWithoutStatement", "if 1 = 1", "if without a statement at line 1, column 1"},
    {"IfWithoutCondition", "if drop table t", "if without a condition at line 1, column 1"},
    {"BeginWithoutEnd", "begin select 1", "begin without end at line 1, column 1"},
    {"ElseWithoutIf", "select 1 else select 2", "else without if at line 1, column 10"},
    {"DerivedTableWithoutAlias", "select * from (select 1 a)", "A derived table needs an alias at line 1, column 27"},
    {"UnbalancedParenthesis", "select (1 + 2 from t", "')' expected at line 1, column 15"},
    {"ColumnPositionCountsCharacters", "select N'供应商', from t",
     "Expression expected before 'from' at line 1, column 16"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Refusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Repeat(std::string_view text, int n) {
  std::string out;
  out.reserve(text.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

struct NestingCase {
  const char* name;
  std::function<std::string(int)> sql;  // the shape nested n times
  // A shape the server limits on its own (case expressions: 10 deep), with
  // its own message; 0 for the shapes only the general limit stops.
  int ownLimit = 0;
  const char* ownMessage = "";
};

void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }

const NestingCase kNestings[] = {
    {"Parentheses", [](int n) { return "select " + Repeat("(", n) + "1" + Repeat(")", n); }},
    {"Subqueries", [](int n) { return "select " + Repeat("(select ", n) + "1" + Repeat(")", n); }},
    {"InSubqueries", [](int n) { return Repeat("select 1 where 1 in (", n) + "select 1" + Repeat(")", n); }},
    {"DerivedTables", [](int n) { return "select * from " + Repeat("(select * from ", n) + "t" + Repeat(") x", n); }},
    {"ParenthesizedJoins", [](int n) { return "select * from " + Repeat("(", n) + "t" + Repeat(")", n); }},
    {"Joins", [](int n) { return "select * from t" + Repeat(" join t on 1 = 1", n); }},
    {"Cases", [](int n) { return "select " + Repeat("case when 1 = 1 then ", n) + "1" + Repeat(" end", n); }, 10,
     "Case expressions may only be nested to level 10."},
    {"Functions", [](int n) { return "select " + Repeat("abs(", n) + "1" + Repeat(")", n); }},
    {"AdditionChain", [](int n) { return "select 1" + Repeat(" + 1", n); }},
    {"Nots", [](int n) { return "select 1 where " + Repeat("not ", n) + "1 = 1"; }},
    {"Signs", [](int n) { return "select " + Repeat("- ", n) + "1"; }},
    {"Ifs", [](int n) { return Repeat("if 1 = 1 ", n) + "select 1"; }},
    {"Blocks", [](int n) { return Repeat("begin ", n) + "select 1" + Repeat(" end", n); }},
};

class Nesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(Nesting, ModerateDepthParses) {
  EXPECT_NO_THROW(ParseBatch(GetParam().sql(GetParam().ownLimit ? GetParam().ownLimit : 30)));
}

// 100,000 levels fail with the server's message, without exhausting the
// stack of the parser or of anything that walks its tree.
TEST_P(Nesting, HundredThousandLevelsFailAsTheServerFails) {
  std::string sql = GetParam().sql(100000);
  try {
    ParseBatch(sql);
    FAIL() << "parsed";
  } catch (const Error& e) {
    if (GetParam().ownLimit) {
      EXPECT_EQ(e.Description(), GetParam().ownMessage);
    } else {
      EXPECT_EQ(e.Description().rfind(std::string(kNestedTooDeeply), 0), 0u) << e.Description();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Nesting, ::testing::ValuesIn(kNestings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Parser, NodesKnowWhereTheyStand) {
  std::string sql = "select a,\n  供应商 + 1 from t\ndelete t where id = 2";
  Batch batch = ParseBatch(sql);
  ASSERT_EQ(batch.statements.size(), 2u);
  const auto& select = static_cast<const SelectStatement&>(*batch.statements[0]);
  const Expr& sum = *select.query->members[0].select->items[1].expr;
  EXPECT_EQ(sum.pos.line, 2);
  EXPECT_EQ(sum.pos.column, 3);
  EXPECT_EQ(sum.pos.offset, sql.find("供应商"));
  const Expr& one = *sum.args[1];
  EXPECT_EQ(one.pos.column, 9);  // characters, not bytes
  const auto& del = *batch.statements[1];
  EXPECT_EQ(del.pos.line, 3);
  EXPECT_EQ(sql.substr(del.pos.offset, del.endOffset - del.pos.offset), "delete t where id = 2");
  EXPECT_EQ(sql.substr(0, select.endOffset), "select a,\n  供应商 + 1 from t");
}

TEST(Parser, TreeHeightCountsEveryLevel) {
  EXPECT_EQ(ParseExpression("1")->height, 1);
  EXPECT_EQ(ParseExpression("a + b * c")->height, 3);
  EXPECT_EQ(ParseExpression("a = 1 and b = 2 and c = 3")->height, 3);
  // A subquery counts the levels of its query.
  EXPECT_GT(ParseExpression("(select (select 1 + 1))")->height, ParseExpression("(select 1 + 1)")->height);
}

}  // namespace
}  // namespace scm::db::tsql

namespace scm::db::tsql {
namespace {

// "select case when 1=1 then case when ... then 1 end end": `depth` cases,
// each inside the then-part of the one around it, or inside a subquery of it.
std::string NestedCases(int depth, bool throughSubqueries) {
  std::string sql = "select ";
  for (int i = 0; i < depth; ++i) sql += throughSubqueries ? "case when 1=1 then (select " : "case when 1=1 then ";
  sql += "1";
  for (int i = 0; i < depth; ++i) sql += throughSubqueries ? ") end" : " end";
  return sql;
}

TEST(Parser, CaseExpressionsNestTenDeepAtMost) {
  for (bool subqueries : {false, true}) {
    EXPECT_NO_THROW(ParseBatch(NestedCases(10, subqueries)));
    try {
      ParseBatch(NestedCases(11, subqueries));
      ADD_FAILURE() << "11 nested cases parsed";
    } catch (const Error& e) {
      EXPECT_EQ(e.Description(), "Case expressions may only be nested to level 10.");
    }
    // Cases side by side are no nesting.
    std::string sideBySide = "select ";
    for (int i = 0; i < 12; ++i) sideBySide += (i ? ", " : "") + std::string("case when 1=1 then 1 end");
    EXPECT_NO_THROW(ParseBatch(sideBySide));
  }
}

}  // namespace
}  // namespace scm::db::tsql
