// The sql console of the host, run as a separate process on a database file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ConsoleRun {
  int status;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SqlConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("scm-sql-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ASSERT_EQ(Shell(std::string(SCM_CLI_PATH) + " init-db --db " + Db() + " >/dev/null"), 0);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Db() const { return (dir_ / "company.db").string(); }
  static int Shell(const std::string& command) {
    int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  ConsoleRun Sql(const std::string& input) {
    std::ofstream(dir_ / "in.sql") << input;
    std::string cmd = std::string(SCM_CLI_PATH) + " sql --db " + Db() + " < " + (dir_ / "in.sql").string() + " > " +
                      (dir_ / "out.txt").string() + " 2> " + (dir_ / "err.txt").string();
    ConsoleRun r;
    r.status = Shell(cmd);
    r.out = ReadFile(dir_ / "out.txt");
    r.err = ReadFile(dir_ / "err.txt");
    return r;
  }

  std::filesystem::path dir_;
};

TEST_F(SqlConsole, RunsBatchesSeparatedByGoAndPrintsRows) {
  ConsoleRun r = Sql("insert into tempjz(cmainname,cid) values (N'So_SoMain', 7)\r\n"
              "insert tempjz (cmainname,cid) select 'rdrecord'+N'01', 8\n"
              "go\n"
              "select cmainname, cid from tempjz where cmainname in (N'so_somain', 'RDRECORD01') order by cid\n"
              "  GO  \n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n(1 row affected)\n"
            "\n(1 row affected)\n"
            "cmainname\tcid\n---------\t---\nSo_SoMain\t7\nrdrecord01\t8\n"
            "\n(2 rows affected)\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(SqlConsole, ReportsErrorsOnStandardErrorWithFailingStatus) {
  ConsoleRun r = Sql("select 1 as one\nGO\ndeclare @x int\nGO\n");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.out, "one\n---\n1\n\n(1 row affected)\n");
  EXPECT_NE(r.err.find("declare at line 1, column 1"), std::string::npos) << r.err;
}

// A script and what the server's command-line tool prints for it: every
// result set with its names underlined, and after each statement that has
// one the count the server sends ("(1 row affected)", "(N rows affected)"),
// none under set nocount on.
struct ConsoleCase {
  const char* name;
  std::string script;
  std::string out;
};

const ConsoleCase kConsoleCases[] = {
    {"EverySelectOfABatch",
     "select 1 as a\nselect N'x' as b, 2 as c\nGO\n",
     "a\n-\n1\n\n(1 row affected)\n"
     "b\tc\n-\t-\nx\t2\n\n(1 row affected)\n"},
    {"EachStatementThatChangesRowsCounts",
     "create table #t (id int)\ninsert into #t values (1)\ninsert into #t select 2 union all select 3\n"
     "update #t set id = id where id > 5\ndelete from #t where id >= 2\nGO\n",
     "\n(1 row affected)\n\n(2 rows affected)\n\n(0 rows affected)\n\n(2 rows affected)\n"},
    {"SelectIntoCountsTheRowsItCreates",
     "select cid into #k from tempjz\nGO\ninsert into #k values (1)\nselect cid into #j from #k\nGO\n",
     "\n(0 rows affected)\n\n(1 row affected)\n\n(1 row affected)\n"},
    {"EmptySetShowsItsNamesAndZero",
     "select cmainname, cid from tempjz where 1 = 0\nGO\n",
     "cmainname\tcid\n---------\t---\n\n(0 rows affected)\n"},
    {"NoCountOnPrintsRowsWithoutCounts",
     "set nocount on\ncreate table #t (id int)\ninsert into #t values (1)\nselect id from #t\n"
     "set nocount off\nselect id from #t\nGO\n",
     "id\n--\n1\n"
     "id\n--\n1\n\n(1 row affected)\n"},
    {"NoCountHoldsForLaterBatches",
     "set nocount on\nGO\ninsert into tempjz(cmainname,cid) values (N'a', 1)\nselect cid from tempjz\nGO\n",
     "cid\n---\n1\n"},
    {"IfCountsTheStatementItRuns",
     "if exists (select 1 from tempjz) insert into tempjz(cmainname,cid) values (N'a', 1)\nGO\n"
     "if not exists (select 1 from tempjz) insert into tempjz(cmainname,cid) values (N'a', 2)\nGO\n",
     "\n(1 row affected)\n"},
    {"GoCountRunsTheBatchSoManyTimes",
     "create table #n (id int)\nGO\ninsert into #n values (1)\nGO 3\nselect count(*) as n from #n\ngo\n",
     "\n(1 row affected)\n\n(1 row affected)\n\n(1 row affected)\n"
     "n\n-\n3\n\n(1 row affected)\n"},
    {"GoWithCommentInAnyCase",
     "select 1 as a\n  Go 2 -- twice\nselect 2 as b\n",
     "a\n-\n1\n\n(1 row affected)\na\n-\n1\n\n(1 row affected)\n"
     "b\n-\n2\n\n(1 row affected)\n"},
    {"GoInsideACommentOrTextStaysInTheBatch",
     "select 1 as a\n/*\nGO\n*/\nselect N'x\nGO\ny' as t\nGO\n",
     "a\n-\n1\n\n(1 row affected)\n"
     "t\n-\nx\nGO\ny\n\n(1 row affected)\n"},
    {"ChineseNamesUnderlinedByCharacters",
     "select N'甲' as 名称\nGO\n",
     "名称\n--\n甲\n\n(1 row affected)\n"},
};

void PrintTo(const ConsoleCase& c, std::ostream* os) { *os << c.name; }

class SqlConsoleCases : public SqlConsole, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(SqlConsoleCases, PrintsAsTheServersTool) {
  ConsoleRun r = Sql(GetParam().script);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SqlConsoleCases, ::testing::ValuesIn(kConsoleCases),
                         [](const ::testing::TestParamInfo<ConsoleCase>& info) {
                           return std::string(info.param.name);
                         });

// The tool stops on a GO line it cannot read: neither the batch it would
// end nor anything after it runs.
TEST_F(SqlConsole, UnreadableGoLineStopsTheScriptUnrun) {
  ConsoleRun r = Sql("select 1 as a\nGO\ninsert into tempjz(cmainname,cid) values (N'a', 1)\nGO;\n"
                     "insert into tempjz(cmainname,cid) values (N'b', 2)\nGO\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "a\n-\n1\n\n(1 row affected)\n");
  EXPECT_NE(r.err.find("line 4: Incorrect syntax was encountered while parsing GO"), std::string::npos) << r.err;
  EXPECT_EQ(Sql("select count(*) as n from tempjz\nGO\n").out, "n\n-\n0\n\n(1 row affected)\n");
}

// A statement that fails ends its batch; what ran before it is printed,
// and the next batch runs.
TEST_F(SqlConsole, FailedStatementKeepsWhatRanBeforeIt) {
  ConsoleRun r = Sql("insert into tempjz(cmainname,cid) values (N'a', 1)\nexec sp_nosuch\nGO\n"
                     "select cid from tempjz\nGO\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\n(1 row affected)\ncid\n---\n1\n\n(1 row affected)\n");
  EXPECT_NE(r.err.find("batch 1 (line 1): "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("sp_nosuch"), std::string::npos) << r.err;
}

}  // namespace
