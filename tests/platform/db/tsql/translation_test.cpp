// T-SQL as the library sends it, run on a real embedded database: each case
// sets up a few rows, runs the statement through the connection and checks
// the rows it returns or leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/procedures.h"
#include "platform/db/recordset.h"
#include "platform/error.h"
#include "support/case_name.h"
#include "support/company_db.h"

namespace scm::db {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Headers and lines shaped like the documents the marking steps read.
constexpr const char* kDocuments = R"sql(
CREATE TABLE hd (id int PRIMARY KEY, ccode nvarchar(30) COLLATE CI_AS, ddate datetime,
                 ccloser nvarchar(20) COLLATE CI_AS, cbustype nvarchar(20) COLLATE CI_AS);
CREATE TABLE ln (autoid int PRIMARY KEY, id int, cinvcode nvarchar(20) COLLATE CI_AS,
                 iquantity decimal(20,6), fout decimal(20,6), cvouchtype nvarchar(4) COLLATE CI_AS);
INSERT INTO hd VALUES (1, 'abc', '2020-12-31', NULL, 'normal'),
                      (2, 'ABD', '2020-12-31 10:00:00', '', NULL),
                      (3, 'xyz', '2021-01-01', 'boss', 'Normal');
-- The quantities as decimal(20,6) columns hold them, value * 10^6: 5, 1; 2, 2; 3, 0; 1, 0; 4, 0.
INSERT INTO ln VALUES (10, 1, 'i1', 5000000, 1000000, '01'), (11, 1, 'i2', 2000000, 2000000, '01'),
                      (12, 2, 'i1', 3000000, 0, '32'), (13, NULL, 'i3', 1000000, 0, '08'), (14, 9, 'i4', 4000000, 0, '08');
)sql";

// A procedure that records its arguments in tempjz, for the exec cases.
const ProcedureRegistrar kRecordArgs{
    {"USP_TsqlRecord", {"@a", "@b", "@c"}, [](ProcedureCall& call) {
       for (const char* p : {"@a", "@b", "@c"}) {
         if (!call.Given(p)) continue;
         const Variant& v = call.Arg(p);
         call.Conn().Execute("insert into tempjz(cmainname,ccode) values (N'" + std::string(p + 1) + "', N'" +
                             (v.IsNull() ? std::string("NULL") : v.AsText()) + "')");
       }
       ResultSet rs;
       rs.columns = {"done"};
       rs.rows = {{Variant(int64_t{1})}};
       call.SetResult(rs);
     }}};

struct Case {
  const char* name;
  const char* fixture;  // SQLite, after the documents
  const char* tsql;     // the statement under test
  const char* check;    // SQLite query of what it left; empty: the rows it returns
  Rows expected;
  const char* skip = nullptr;  // why the case is skipped, while the translation gives other rows
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Rows TextRows(const ResultSet& rs) {
  Rows out;
  for (const auto& row : rs.rows) {
    std::vector<std::string> r;
    for (const auto& v : row) r.push_back(v.IsNull() ? "NULL" : v.AsText());
    out.push_back(std::move(r));
  }
  return out;
}

const Case kCases[] = {
    // Literals and names.
    {"LiteralHoldingIsnullAndNPrefixStaysAsWritten", "",
     "insert into tempjz(cmainname,cid) select N'it''s isnull( N''x'' [a]', 1",
     "select cmainname from tempjz", {{"it's isnull( N'x' [a]"}}},
    {"BracketedNameWithDoubledBracket", "CREATE TABLE \"a]b\" (\"x y\" int)",
     "insert into [a]]b] ([x y]) values (4) select [x y] from [a]]b]", "", {{"4"}}},
    {"ChineseIdentifiers", "CREATE TABLE 供应商 (本期结余_数量 decimal(20,6), 编码 nvarchar(10) COLLATE CI_AS); "
                           "INSERT INTO 供应商 VALUES (0, 'a'), (3000000, 'b')",
     "select 编码 from 供应商 where [本期结余_数量]<>0", "", {{"b"}}},
    {"CompanyDatabaseNameMeansTheMainDatabase", "",
     "insert into [CompanyData_001_2020]..tempjz(cmainname,cid) values (N'a', 1) "
     "insert into CompanyData_001_2020.dbo.tempjz(cmainname,cid) values (N'b', 2)",
     "select cmainname, cid from tempjz order by cid", {{"a", "1"}, {"b", "2"}}},
    {"SystemDatabaseInAnyLetterCase",
     "INSERT INTO ZephSYSTEM.UA_period VALUES ('001', 2020, 12, '2020-12-01', '2020-12-31', 0)",
     "select iid from zephsystem..ua_period with (nolock) where cacc_id='001' and dbegin <='2020-12-01' "
     "union all select iid from ZephSYSTEM..UA_period with(nolock) where dend >= N'2020-12-31'",
     "", {{"12"}, {"12"}}},
    {"TempdbTableAsColumnQualifier", "CREATE TABLE tempdb.dispcost (idlsid int, icostqty int)",
     "insert into tempdb..dispcost values (10, 3) "
     "select tempdb..dispcost.icostqty from ln inner join Tempdb..dispcost on ln.autoid = tempdb..dispcost.idlsid",
     "", {{"3"}}},

    // Select into.
    {"SelectIntoTempKeepsTextsCaseInsensitive", "",
     "select ccode, id into #c from hd where id <= 2 select id from #C where ccode = 'ABC'", "", {{"1"}}},
    {"SelectIntoPermanentAndTempdbTargets", "",
     "select cinvcode into STInv from ln where iquantity > 2 "
     "select id into tempdb..RdrecordsAutoid from hd "
     "select (select count(*) from STInv where cinvcode='I1') as a, (select count(*) from tempdb..rdrecordsautoid) as b",
     "", {{"2", "3"}}},
    {"SelectIntoEmptyCopyHasTheColumns", "",
     "select * into #ST_MonthAccount from ln where 1=2 select count(*) as n from #st_monthaccount", "", {{"0"}}},
    {"SelectIntoNamesColumnsEveryWay", "",
     "select distinct N'SO_Somain' cmainname, convert(int,id) as cid, k = ccode, hd.ddate into #STOrderID "
     "from hd where id = 1 select cmainname, cid, k, ddate from #storderid where cmainname = 'so_somain'",
     "", {{"SO_Somain", "1", "abc", "2020-12-31"}}},
    {"SelectIntoWithIdentityNumbersTheRows", "",
     "select identity(int,1,1) as tmpbid, id into #h from hd order by id "
     "select tmpbid, id from #h order by tmpbid",
     "", {{"1", "1"}, {"2", "2"}, {"3", "3"}}},

    // Insert, update, delete.
    {"InsertWithoutInto", "CREATE TABLE IA_tmpJZDisp (cid int)",
     "Insert IA_tmpJZDisp select autoid from ln where id = 1", "select cid from IA_tmpJZDisp order by cid",
     {{"10"}, {"11"}}},
    {"PlainUpdateWithArithmetic", "",
     "update ln set iquantity = iquantity + 1 - 2, fout = fout * 2 where autoid = 10",
     "select iquantity, fout from ln where autoid = 10", {{"4.000000", "2.000000"}}},
    {"UpdateFromWithTargetRepeatedAndDerivedTable", "",
     "update ln set fout=isnull(ln.fout,0)+b.q from ln inner join "
     "(select id, sum(iquantity) as q from ln group by id) b on ln.id=b.id where ln.id = 1",
     "select autoid, fout from ln where id = 1 order by autoid", {{"10", "8.000000"}, {"11", "9.000000"}}},
    {"UpdateAliasSetQualifiedColumn", "",
     "update a set a.cvouchtype='99', cinvcode =N'' from ln a inner join hd h on a.id = h.id "
     "where not (isnull(h.cbustype,N'PE') = N'NORMAL' and a.iquantity > 4)",
     "select autoid, cvouchtype, cinvcode from ln order by autoid",
     {{"10", "01", "i1"}, {"11", "99", ""}, {"12", "99", ""}, {"13", "08", "i3"}, {"14", "08", "i4"}}},
    {"LeftJoinUpdateWhoseTargetHasNoMatch", "CREATE TABLE tempdb.STInvQC (autoid int, iqtty decimal(20,6)); "
                                            "INSERT INTO tempdb.STInvQC VALUES (10, 2000000)",
     "update a set a.fout = sign(a.iquantity) * (abs(a.iquantity)-abs(isnull(b.iqtty,0))) "
     "from ln a inner join hd h on a.id = h.id left join tempdb..STInvQC b on b.autoid = a.autoid "
     "where h.id = 1",
     "select autoid, fout from ln where id = 1 order by autoid", {{"10", "3.000000"}, {"11", "2.000000"}}},
    {"DeleteWithoutFromAndBlankInOperator", "", "Delete ln Where autoid < = 11 or autoid ! = autoid",
     "select autoid from ln order by autoid", {{"12"}, {"13"}, {"14"}}},
    {"JoinedDeleteTakesRowsWhoseKeyIsNull", "",
     "delete a from ln a left join hd b on a.id =b.id where b.id is null", "select autoid from ln order by autoid",
     {{"10"}, {"11"}, {"12"}}},
    {"DeleteTableFromTableLeftJoin", "",
     "Delete ln From ln Left Join hd On ln.id = hd.id Where hd.id is Null And ln.autoid > = 14",
     "select autoid from ln order by autoid", {{"10"}, {"11"}, {"12"}, {"13"}}},
    {"TruncateTable", "", "truncate table ln", "select count(*) from ln", {{"0"}}},

    // Temporary tables and the catalogue.
    {"TempTableDroppedAndMadeAgainInOtherCase", "",
     "select id into #RD from hd "
     "create index ix_rd on #RD (id) "
     "if exists (select 1 where not object_id('tempdb..#rd') is null ) drop table #rd "
     "create table #rd (id int, cvouchtype nvarchar(12)) "
     "create index ix_rd on #rd (cvouchtype) "
     "insert into #RD values (5, N'A') "
     "select id from tempdb..#Rd where cvouchtype = 'a'",
     "", {{"5"}}},
    {"IndexNamesArePerTable", "CREATE TABLE tempdb.qc (autoid int)",
     "create index ix_tmp on hd (ccode) create index ix_tmp on ln (cinvcode, autoid ) "
     "create index ix_tmp on tempdb..qc (autoid) select id from hd where ccode = 'ABD'",
     "", {{"2"}}},
    {"IfExistsInTempdbSysobjectsDropsTheTable", "CREATE TABLE tempdb.disptmpcost (x int)",
     "if  exists (select name from tempdb..sysobjects where xtype =N'U' and name =N'DispTmpCost')  "
     "drop table tempdb..disptmpcost",
     "select count(*) from tempdb.sqlite_schema where name = 'disptmpcost'", {{"0"}}},
    {"IfExistsWithObjectIdDropsTheTable", "CREATE TABLE IA_tmpJZValu (x int)",
     "If Exists(Select * From sysobjects Where id=object_id(N'ia_tmpjzvalu'))  Drop Table IA_tmpJZValu ",
     "select count(*) from sqlite_schema where name = 'IA_tmpJZValu'", {{"0"}}},
    {"IfExistsOfAMissingTableDoesNothing", "",
     "if exists (select name from sysobjects where xtype =N'U' and name =N'nothere') drop table nothere "
     "if exists (select 1 where not object_id('tempdb..#nothere') is null ) drop table #nothere",
     "select count(*) from tempjz", {{"0"}}},
    {"IfExistsGovernsAnInsert", "INSERT INTO VornCleanConfig VALUES ('gl_mend', 'iyear', 'cid', 'GL')",
     "if exists(select cmainname  from vorncleanconfig where cmainname='GL_MEND') "
     "insert into tempjz(cmainname,cid ) select 'gl_mend',2020 "
     "if exists(select cmainname  from vorncleanconfig where cmainname='nothing') "
     "insert into tempjz(cmainname,cid ) select 'never',1",
     "select cmainname, cid from tempjz", {{"gl_mend", "2020"}}},
    {"CreateTableWithServerTypesAndIdentity", "",
     "create table TempJzDebug2 (iDen bigint identity(1,1) not null, cMainName varchar(50) not null, "
     "cGuid uniqueidentifier, q decimal(38,6), q2 dec(38,6), t tinyint, b bit, d datetime, m nvarchar(max)) "
     "insert into TempJzDebug2 (cMainName) values ('A') insert into TempJzDebug2 (cMainName) values ('b') "
     "select iDen from TempJzDebug2 where cmainname = 'B'",
     "", {{"2"}}},

    // Exec and session.
    {"ExecRoutesPositionalLiterals", "", "exec [CompanyData_001_2020]..USP_TsqlRecord N'x', -3, NULL",
     "select cmainname, ccode from tempjz order by cmainname", {{"a", "x"}, {"b", "-3"}, {"c", "NULL"}}},
    {"BatchOfThreeStatementsWithoutSeparators", "",
     "set nocount on \r\n exec  USP_TsqlRecord N''\r\n set nocount off",
     "select cmainname, ccode from tempjz", {{"a", ""}}},

    // Selects, functions and operators.
    {"TopInsideSubqueryLimitsOnlyThatSelect", "",
     "select id from hd where id in (select top 1 id from hd order by id desc) or id = 1 order by id", "",
     {{"1"}, {"3"}}},
    {"TopInUnionMembers", "", "select top 1 id from hd union all select top (1) autoid from ln", "",
     {{"1"}, {"10"}}},
    {"IsnullInAnyCaseComparesWithoutCase", "",
     "select id from hd where ISNULL(ccloser,N'')=N'' and IsNull(cbustype,'x') <> 'NORMAL' "
     "union all select id from hd where isnull(cbustype,'x') = 'NORMAL' order by 1",
     "", {{"1"}, {"2"}, {"3"}}},
    {"PlusConcatenatesTextAndAddsNumbers", "",
     "select distinct 'rdrecord'+cvouchtype as k, autoid + 1 + 1 as n, cinvcode + cvouchtype as c, "
     "id + autoid as s from ln where autoid = 10",
     "", {{"rdrecord01", "12", "i101", "11"}}},
    {"ConcatenationComparesWithoutCase", "", "select autoid from ln where 'RD'+cvouchtype = 'rd32'", "",
     {{"12"}}},
    {"DecimalCastsRoundToScale", "",
     "select case when cast(0.001 as decimal(38,2)) = 0 then 1 else 0 end, "
     "case when abs(convert(decimal(38,6), 0.1 + 0.2 - 0.3)) > 0 then 1 else 0 end, "
     "cast(2.5 as int), convert(int, '12'), cast(7 as bigint) / 2",
     "", {{"1", "0", "2", "12", "3"}}},
    {"DecimalColumnsDivideExactlyIntegersDoNot",
     "CREATE TABLE unit (cinvcode nvarchar(20) COLLATE CI_AS, iChangRate decimal(20,6), icount int); "
     "INSERT INTO unit VALUES ('i1', 4000000, 4)",
     "select a.iquantity / u.iChangRate, a.iquantity / (u.ichangrate), isnull(a.iquantity,0)/u.icount, "
     "a.autoid / u.icount, 7 / 2 from ln a inner join unit u on u.cinvcode = a.cinvcode where a.autoid = 12",
     // decimal(20,6) / decimal(20,6) is decimal(47,27) before the 38 cap: 20
     // integer digits, so the scale drops to 38 - 20 = 18. decimal(20,6) / int
     // (as decimal(10,0)) is decimal(31,17). int / int stays int.
     "", {{"0.750000000000000000", "0.750000000000000000", "0.75000000000000000", "3", "3"}}},
    {"ConvertDateStyle121", "",
     "select id from hd where convert(nvarchar(10),ddate,121) <= N'2020-12-31' and "
     "convert(nvarchar(23), '2020-12-31', 121) = '2020-12-31 00:00:00.000' order by id",
     "", {{"1"}, {"2"}}},
    {"StringFunctions", "",
     "select left('abcd',2), right(rtrim('rdrecords01  '),2), substring('abcd',0,3), len(N'ab  '), "
     "ltrim('  a'), cast(12 as nvarchar(1)), charindex('B', 'abc'), charindex('', 'abc'), "
     "case when getdate() > '2000-01-01' then 1 else 0 end",
     "", {{"ab", "01", "ab", "2", "a", "1", "2", "0", "1"}}},
    {"LeftAndCharindexCompareWithoutCase", "",
     "select id from hd where left(ccode,2)='AB' and charindex(ccode, 'xxABCyy') <> 0", "", {{"1"}}},
    {"DateOnlyLiteralsAgainstStoredDates", "",
     "select id from hd where isnull(ddate,'9999-12-31') <= N'2020-12-31' order by id", "", {{"1"}}},
    {"GroupByHavingAndDerivedTable", "",
     "select cvouchtype, jsq from ( select cvouchtype,count(autoid) as jsq from ln group by cvouchtype "
     "having count(*) > 1 ) a order by cvouchtype",
     "", {{"01", "2"}, {"08", "2"}}},
    {"PlainSqlPassesUnchanged", "",
     "select h.id from hd h cross join ln l where l.autoid = 12 and h.id between 1 and 2 and h.ccode like N'ab%' "
     "and exists (select 1 from ln where ln.id = h.id) and h.id not in (select 2) and h.id in (1,3)",
     "", {{"1"}}},
    {"SessionIdAsSpid", "", "select @@spid as SPID", "", {{"51"}}},

    // Top percent rounds the row count up: 10 percent of 5 rows is 1 row,
    // 50 percent is 3, 40 percent exactly 2.
    {"TopPercentRoundsTheCountUp", "", "select top 10 percent autoid from ln order by autoid", "", {{"10"}}},
    {"TopPercentOfAHalfRowTakesTheWholeRow", "",
     "insert into tempjz(cmainname,cid) select top 50 percent N'half', autoid from ln order by autoid "
     "insert into tempjz(cmainname,cid) select top 40 percent N'forty', autoid from ln order by autoid "
     "insert into tempjz(cmainname,cid) select top (10) percent N'ten', id from hd order by id",
     "select cmainname, cid from tempjz order by cmainname, cid",
     {{"forty", "10"}, {"forty", "11"}, {"half", "10"}, {"half", "11"}, {"half", "12"}, {"ten", "1"}}},
    // A text compared with a datetime converts by the server's rules: the
    // three forms of one midnight are that instant.
    {"TextMeetsDatetimeAsTheSameInstant",
     "CREATE TABLE dt (id int, t nvarchar(30) COLLATE CI_AS, d datetime);"
     "INSERT INTO dt VALUES (1, '20201231', '2020-12-31'), (2, '2020-12-31 00:00:00', '2020-12-31'),"
     "(3, '2020-12-31', '2020-12-31'), (4, '2020-12-31 00:00:01', '2020-12-31');",
     "select id from dt where t = d order by id", "", {{"1"}, {"2"}, {"3"}}},
    // If ... else runs one branch only.
    {"IfElseRunsOneBranch", "",
     "if 1=1 select 1 else select 2", "", {{"1"}}},
    {"IfElseRunsTheElseBranchWhenTheConditionFails", "",
     "if exists (select 1 from hd where id = 9) insert into tempjz(cmainname,cid) values (N'then', 1) "
     "else insert into tempjz(cmainname,cid) values (N'else', 2) "
     "if exists (select 1 from hd where id = 1) insert into tempjz(cmainname,cid) values (N'then', 3) "
     "else insert into tempjz(cmainname,cid) values (N'else', 4)",
     "select cmainname, cid from tempjz order by cid", {{"else", "2"}, {"then", "3"}}},
    // A table hint changes no result.
    {"TableHintChangesNoResult", "",
     "select id from hd with (tablock) where ccode like 'ab%' order by id", "", {{"1"}, {"2"}}},
    // Character classes in like patterns, compared without case.
    {"LikeCharacterClassIgnoresCase", "",
     "select id from hd where ccode like N'[ab]%' order by id", "", {{"1"}, {"2"}}},
    {"LikeCharacterClassRangeAndNegation", "",
     "select id from hd where ccode like N'[a-b]_[c]' or ccode like N'[^a]%' order by id", "", {{"1"}, {"3"}}},
};

class Translation : public ::testing::TestWithParam<Case> {};

TEST_P(Translation, GivesTheServerResult) {
  const Case& c = GetParam();
  if (c.skip) GTEST_SKIP() << c.skip;
  test::CompanyDb db;
  db.Native(kDocuments);
  if (*c.fixture) db.Native(c.fixture);
  if (*c.check) {
    db.Conn()->Execute(c.tsql);
    EXPECT_EQ(db.Select(c.check), c.expected) << c.tsql;
  } else {
    EXPECT_EQ(TextRows(db.Conn()->Query(c.tsql)), c.expected) << c.tsql;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Translation, ::testing::ValuesIn(kCases),
                         test::CaseName());

TEST(Translation, RowCountsOfStatementsAndNocount) {
  test::CompanyDb db;
  db.Native(kDocuments);
  auto& conn = *db.Conn();
  EXPECT_EQ(conn.Execute("select cwhcode = autoid into #wh from ln where id = 1"), 2);
  EXPECT_EQ(conn.Execute("select autoid into #none from ln where 1=2"), 0);
  EXPECT_EQ(conn.Execute("insert into tempjz(cmainname,cid) values ('a',1) "
                         "insert into tempjz(cmainname,cid) values ('b',2) delete tempjz where cid=1"),
            3);
  EXPECT_EQ(conn.Execute("set nocount on update ln set fout = 0"), -1);
  EXPECT_EQ(conn.Execute("update ln set fout = 1 where id = 2"), -1);  // nocount stays on the connection
  EXPECT_EQ(conn.Execute("set nocount off select autoid into #again from ln"), 5);
}

TEST(Translation, TempTablesLiveAsLongAsTheConnection) {
  test::CompanyDb db;
  db.Native(kDocuments);
  db.Conn()->Execute("select autoid into #RDRoot1 from ln");
  Recordset rs;
  rs.Open("select count(*) as n from #rdroot1", db.Conn());
  EXPECT_EQ(rs.Field("N").AsInteger(), 5);
}

TEST(Translation, FailedSelectIntoLeavesNoTable) {
  test::CompanyDb db;
  db.Native(kDocuments);
  // The fill fails on a conversion the server would refuse, after the table
  // was created; the savepoint takes the table away again.
  EXPECT_THROW(db.Conn()->Execute("select ccode + 1 as x into #bad from hd"), Error);
  EXPECT_EQ(db.Scalar("select count(*) from temp.sqlite_schema where name = '#bad'").AsInteger(), 0);
}

TEST(Translation, ExecResultIsTheFirstResultSet) {
  test::CompanyDb db;
  Recordset rs;
  rs.Open("exec USP_TsqlRecord N'q'", db.Conn());
  EXPECT_EQ(rs.Field("done").AsInteger(), 1);
}

struct Refusal {
  const char* name;
  const char* tsql;
  const char* message;  // part of the error that names the construct and where it is
};

const Refusal kRefusals[] = {
    {"Declare", "declare @x int", "declare at line 1, column 1"},
    {"UnknownVariable", "select ccode from hd where id = @x", "Must declare the scalar variable \"@x\"."},
    {"DateaddOnSecondLine", "select 1\nselect dateadd(d, 1, ddate) from hd", "the function dateadd at line 2, column 8"},
    {"Replace", "select replace(ccode,'a','b') from hd", "the function replace at line 1, column 8"},
    {"CommonTableExpression", "with x as (select 1 as a) select a from x", "common table expression"},
    {"ForXml", "select id from hd for xml auto", "for xml / for browse at line 1, column 19"},
    {"SetOption", "set ansi_nulls on", "set ansi_nulls at line 1, column 1"},
    {"UnterminatedString", "select 'abc", "Unterminated string literal at line 1, column 8"},
    {"RowcountVariable", "select @@rowcount", "@@rowcount"},
    {"Collate", "select ccode collate Chinese_PRC_CI_AS from hd", "collate"},
    {"ExecOutputArgument", "exec USP_TsqlRecord @a output", "Must declare the scalar variable \"@a\"."},
    {"CrossApply", "select a from hd cross apply x", "apply"},
    {"Use", "use CompanyData_001_2020", "statement use"},
    {"DropView", "drop view v", "drop other than drop table"},
    {"SelectIntoUnnamedColumn", "select id, isnull(ccode,'') into #x from hd",
     "An object or column name is missing or empty. For SELECT INTO statements, verify each column has a name."},
    {"DeclareAfterInsert", "insert into tempjz(cmainname,cid) values ('kept',1) declare @x int",
     "declare at line 1, column 53"},
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.tsql; }

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, NamesTheConstructAndRunsNothing) {
  test::CompanyDb db;
  db.Native(kDocuments);
  try {
    db.Conn()->Execute(GetParam().tsql);
    FAIL() << "expected an error for " << GetParam().tsql;
  } catch (const Error& e) {
    EXPECT_NE(e.Description().find(GetParam().message), std::string::npos) << e.Description();
  }
  EXPECT_TRUE(db.TempJz().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused, ::testing::ValuesIn(kRefusals), test::CaseName());

// A column made by a cast keeps the cast's type in the table a select-into
// creates, so a later division by it is exact, as on the server.
TEST(SelectInto, KeepsTheTypeOfACastColumn) {
  test::CompanyDb db;
  db.Native(kDocuments);
  db.Conn()->Execute(
      "select id, cast(0 as decimal(26,9)) as ibillqty, convert(decimal(20,2), 1) qty into tempdb..cost from hd "
      "where id = 1");
  db.Conn()->Execute("update tempdb..cost set ibillqty = 4");
  ResultSet rs = db.Conn()->Query("select 10 / ibillqty, 5 / qty from tempdb..cost");
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_DOUBLE_EQ(rs.rows[0][0].AsDouble(), 2.5);
  EXPECT_DOUBLE_EQ(rs.rows[0][1].AsDouble(), 5.0);
}

}  // namespace
}  // namespace scm::db

namespace scm::db {
namespace {

// An update of a #table from a join measures the #table for itself, and
// leaves no statistics behind that would describe it as it grows later.
TEST(Translation, UpdateOfAWorkTableLeavesNoStatisticsBehind) {
  test::CompanyDb db;
  db.Native(kDocuments);
  auto conn = db.Conn();
  conn->Execute("select cinvcode, sum(iquantity) as q, max(cvouchtype) as t into #w from ln group by cinvcode");
  EXPECT_EQ(conn->Execute("update a set a.t = b.cvouchtype from #w a inner join ln b on a.cinvcode = b.cinvcode "
                          "where b.autoid = 10"),
            1);
  EXPECT_EQ(db.Scalar("select count(*) from temp.sqlite_stat1").AsInteger(), 0);
  Recordset rs;
  rs.Open("select t from #w where cinvcode = 'i1'", conn);
  EXPECT_EQ(rs.Field("t").AsText(), "01");
  // The table grows, and the engine still knows nothing of its size.
  conn->Execute("insert into #w (cinvcode, q, t) select cinvcode, iquantity, cvouchtype from ln");
  EXPECT_EQ(db.Scalar("select count(*) from temp.sqlite_stat1").AsInteger(), 0);
}

}  // namespace
}  // namespace scm::db
