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
  EXPECT_EQ(r.out, "cmainname\tcid\nSo_SoMain\t7\nrdrecord01\t8\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(SqlConsole, ReportsErrorsOnStandardErrorWithFailingStatus) {
  ConsoleRun r = Sql("select 1 as one\nGO\ndeclare @x int\nGO\n");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.out, "one\n1\n");
  EXPECT_NE(r.err.find("statement declare"), std::string::npos) << r.err;
}

}  // namespace
