// Bad input to the scmunload binary, one case per row: each exits with its
// code (2 usage, 3 refused, 1 failed), says what was wrong, and leaves every
// database file in the directory as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "cli/commands.h"
#include "core/run_context.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/sqlite/sqlite_backend.h"
#include "support/json.h"
#include "support/unload_host.h"

namespace scm::test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string out, err;
};

// Runs the binary in `dir` with the arguments (a shell word list) and `input`
// on standard input.
Outcome RunIn(const fs::path& dir, const std::string& arguments, const std::string& input = "") {
  std::ofstream(dir / "stdin", std::ios::binary) << input;
  std::string command = "cd '" + dir.string() + "' && '" SCM_CLI_PATH "' " + arguments +
                        " <stdin >stdout 2>stderr";
  int status = std::system(command.c_str());
  Outcome r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadText((dir / "stdout").string());
  r.err = ReadText((dir / "stderr").string());
  return r;
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string Nested(size_t depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  text.reserve(depth * (open.size() + close.size()) + inner.size());
  for (size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

const std::string kParameter =
    "<archive><enddate>2020-12-31</enddate><endyear>2020</endyear><sourcedb>company</sourcedb>"
    "<targetdb>company_history</targetdb></archive>";

struct BadInputCase {
  const char* name;
  std::string arguments;
  int code;
  const char* says;
  std::function<void(const fs::path&)> setUp = nullptr;  // files the case needs
  std::string input = "";                                // standard input
};

void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

const BadInputCase kCases[] = {
    {"CutoffNotADayOfTheMonth", "run --db company.db --cutoff 2024-02-30", 2, "not a day of that month"},
    {"CutoffNotALeapYear", "run --db company.db --cutoff 2021-02-29", 2, "2021-02-29"},
    {"CutoffEmpty", "run --db company.db --cutoff ''", 2, "YYYY-MM-DD"},
    {"CutoffWithoutDashes", "run --db company.db --cutoff 20201231", 2, "YYYY-MM-DD"},
    {"CutoffFiveDigitYear", "run --db company.db --cutoff 10000-01-01", 2, "YYYY-MM-DD"},
    {"CutoffWithSlashes", "prepare --db company.db --cutoff 2020/12/31", 2, "YYYY-MM-DD"},
    {"CutoffOneDigitMonth", "prepare --db company.db --cutoff 2020-6-30", 2, "YYYY-MM-DD"},
    {"CutoffBefore1753", "prepare --db company.db --cutoff 1752-12-31", 2, "1753"},
    {"CutoffMonthThirteen", "check --db company.db --cutoff 2020-13-01", 2, "no month 13"},
    {"YearZero", "run --db company.db --cutoff 2020-12-31 --year 0", 2, "four-digit year"},
    {"YearFiveDigits", "run --db company.db --cutoff 2020-12-31 --year 99999", 2, "four-digit year"},
    {"YearNotANumber", "run --db company.db --cutoff 2020-12-31 --year abc", 2, "'abc'"},
    {"ParamWithCutoff", "prepare --db company.db --param p.xml --cutoff 2020-12-31", 2, "not both",
     [](const fs::path& d) { Write(d / "p.xml", kParameter); }},
    {"UnknownLanguage", "check --db company.db --cutoff 2020-12-31 --lang en-US", 2, "en-US"},
    {"UnknownAccount", "check --db company.db --cutoff 2020-12-31 --account 999", 2, "no periods of that account"},
    {"AnswerMaybe", "check --db company.db --cutoff 2020-12-31 --answer maybe", 2, "yes or no"},
    {"BusyTimeoutNotANumber", "check --db company.db --cutoff 2020-12-31 --busy-timeout soon", 2, "milliseconds"},
    {"UnknownOption", "check --db company.db --cutoff 2020-12-31 --bogus 1", 2, "unknown option '--bogus'"},
    {"FlagWithAValue", "check --db company.db --cutoff 2020-12-31 --json=yes", 2, "takes no value"},
    {"OptionTwice", "check --db company.db --cutoff 2020-12-31 --cutoff=2020-12-30", 2, "given twice"},
    {"DatabaseIsADirectory", "prepare --db sub --cutoff 2020-12-31", 2, "'sub' is a directory",
     [](const fs::path& d) { fs::create_directory(d / "sub"); }},
    {"SystemIsADirectory", "prepare --db company.db --system sub --cutoff 2020-12-31", 2, "'sub' is a directory",
     [](const fs::path& d) { fs::create_directory(d / "sub"); }},
    {"DatabaseNameCarryingAnEntry", "prepare --db 'company.db;System Database=other.db' --cutoff 2020-12-31", 2,
     "does not exist",
     [](const fs::path& d) { fs::copy_file(d / "zephsystem.db", d / "other.db"); }},
    {"DatabaseEmptyFile", "prepare --db empty.db --cutoff 2020-12-31", 2, "empty file",
     [](const fs::path& d) { Write(d / "empty.db", ""); }},
    {"DatabaseMissing", "prepare --db gone.db --cutoff 2020-12-31", 2, "'gone.db' does not exist"},
    {"ParamIsADirectory", "prepare --db company.db --param sub", 2, "is a directory",
     [](const fs::path& d) { fs::create_directory(d / "sub"); }},
    {"ParamNotXml", "prepare --db company.db --param p.xml", 2, "is not XML: ",
     [](const fs::path& d) { Write(d / "p.xml", "<archive><enddate>2020-12-31</archive>"); }},
    {"ParamUtf16", "prepare --db company.db --param p.xml", 2, "UTF-16",
     [](const fs::path& d) {
       std::string utf16 = "\xFF\xFE";
       for (char c : kParameter) utf16 += std::string{c, '\0'};
       Write(d / "p.xml", utf16);
     }},
    {"ParamNestedTooDeeply", "prepare --db company.db --param p.xml", 2, "nested deeper",
     [](const fs::path& d) { Write(d / "p.xml", Nested(150000, "<a>", kParameter, "</a>")); }},
    {"ParamWithoutTargetdb", "prepare --db company.db --param p.xml", 2, "no <targetdb> element",
     [](const fs::path& d) {
       Write(d / "p.xml",
             "<archive><enddate>2020-12-31</enddate><endyear>2020</endyear><sourcedb>c</sourcedb></archive>");
     }},
    {"ParamBadDate", "prepare --db company.db --param p.xml", 2, "<enddate>",
     [](const fs::path& d) {
       Write(d / "p.xml", "<archive><enddate>2020-02-30T00:00:00</enddate><endyear>2020</endyear>"
                          "<sourcedb>c</sourcedb><targetdb>h</targetdb></archive>");
     }},
    {"DeleteScriptIsADirectory", "run --db company.db --cutoff 2020-12-31 --delete-script sub", 2, "is a directory",
     [](const fs::path& d) { fs::create_directory(d / "sub"); }},
    {"DeleteScriptEmpty", "run --db company.db --cutoff 2020-12-31 --delete-script empty.sql", 2, "holds no statement",
     [](const fs::path& d) { Write(d / "empty.sql", ""); }},
    {"DeleteScriptOnlyGoLines", "run --db company.db --cutoff 2020-12-31 --delete-script go.sql", 2,
     "holds no statement", [](const fs::path& d) { Write(d / "go.sql", "\n  \nGO\ngo\n"); }},
    {"DeleteScriptMissing", "run --db company.db --cutoff 2020-12-31 --delete-script gone.sql", 2, "does not exist"},
    {"MonthEndNotClosed", "run --db company.db --cutoff 2020-12-31 --delete-script company-delete.sql", 3,
     "the check refused",
     [](const fs::path& d) {
       if (RunIn(d, "sql --db company.db", "update GL_mend set bflag_PU = 0\nGO\n").code != 0) {
         throw std::runtime_error("cannot open the month");
       }
     }},
    {"RestoreOfAVersionNoTableHolds", "restore --db company.db --version v9", 3, "nothing to restore"},
    // The month-end table gone: the check cannot be carried out, which is a
    // failure, not a refusal.
    {"CheckWithoutItsMonthEndTable", "check --db company.db --cutoff 2020-12-31", 1, "could not be carried out",
     [](const fs::path& d) {
       if (RunIn(d, "sql --db company.db", "drop table GL_mend\nGO\n").code != 0) {
         throw std::runtime_error("cannot drop GL_mend");
       }
     }},
    {"NotACompanyDatabase", "prepare --db plain.db --cutoff 2020-12-31", 1, "Invalid object name 'AccInformation'.",
     [](const fs::path& d) {
       sqlite3* db = nullptr;
       sqlite3_open((d / "plain.db").c_str(), &db);
       sqlite3_exec(db, "create table t (a int); insert into t values (1);", nullptr, nullptr, nullptr);
       sqlite3_close(db);
     }},
    {"ParenthesesNestedTooDeeply", "sql --db company.db", 1, "nested too deeply", nullptr,
     Nested(30000, "(", "1", ")").insert(0, "select ") + "\nGO\n"},
    {"SubqueriesNestedTooDeeply", "sql --db company.db", 1, "nested too deeply", nullptr,
     Nested(5000, "select (", "select 1", ")") + "\nGO\n"},
    {"SqlOnADirectory", "sql --db sub", 2, "'sub' is a directory",
     [](const fs::path& d) { fs::create_directory(d / "sub"); }, "select 1\nGO\n"},
    {"CasesNestedTooDeeply", "sql --db company.db", 1, "nested to level 10", nullptr,
     "select " + Nested(30000, "case when 1 = 1 then ", "1", " end") + "\nGO\n"},
    {"IfsNestedTooDeeply", "sql --db company.db", 1, "nested too deeply", nullptr,
     Nested(30000, "if 1 = 1 ", "select 1", "") + "\nGO\n"},
    {"UnknownCommand", "unload --db company.db", 2, "unknown command"},
    {"SampleOverAnExistingDatabase", "sample --db company.db", 3, "refusing to overwrite"},
    {"SampleIntoASystemDatabaseWithItsAccount", "sample --db second.db", 3, "already holds the periods"},
    {"SampleWithAnUnwritableScript", "sample --db second.db --system s2.db --delete-script nodir/x.sql", 1,
     "cannot write the delete script"},
    {"InitDbOverAnExistingDatabase", "init-db --db company.db", 3, "refusing to overwrite"},
    {"InitDbOverADirectory", "init-db --db sub", 2, "is a directory",
     [](const fs::path& d) { fs::create_directory(d / "sub"); }},
    {"InitDbWithItsSystemInAMissingDirectory", "init-db --db new.db --system nodir/s.db", 1, "nodir/s.db"},
    {"SampleOverADirectory", "sample --db sub", 2, "is a directory",
     [](const fs::path& d) { fs::create_directory(d / "sub"); }},
};

// Every file of the directory that holds a database, as its content.
std::map<std::string, DbSnapshot> Databases(const fs::path& dir) {
  std::map<std::string, DbSnapshot> out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || entry.path().extension() != ".db" || name == "zephsystem.db") continue;
    if (name.find(".partial-") != std::string::npos) continue;
    if (fs::file_size(entry.path()) == 0) continue;
    out[name] = Snapshot(entry.path().string());
  }
  return out;
}

class BadInputTable : public ::testing::TestWithParam<BadInputCase> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("scm_bad_table_" + std::to_string(getpid()) + "_" + GetParam().name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteSampleFile(dir_.string(), "company.db");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(BadInputTable, ExitsWithItsCodeSaysWhyAndChangesNoDatabase) {
  const BadInputCase& c = GetParam();
  if (c.setUp) c.setUp(dir_);
  // A sample killed before it finished left its partial file: it blocks
  // nothing.
  Write(dir_ / ".second.db.partial-1", "");
  const auto before = Databases(dir_);
  ASSERT_FALSE(before.empty());
  Outcome r = RunIn(dir_, c.arguments, c.input);
  EXPECT_EQ(r.code, c.code) << r.err;
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Type mismatch"), std::string::npos) << r.err;
  const auto after = Databases(dir_);
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [file, snapshot] : before) {
    EXPECT_EQ(SnapshotDiff(snapshot, after.at(file)), "") << file;
  }
  // The host never leaves a file of its own behind.
  EXPECT_FALSE(fs::exists(dir_ / "company.db;System Database=other.db"));
  for (const auto& entry : fs::directory_iterator(dir_)) {
    if (entry.path().filename() != ".second.db.partial-1") {
      EXPECT_EQ(entry.path().filename().string().find(".partial-"), std::string::npos) << entry.path();
    }
    EXPECT_NE(entry.path().filename().string(), "s2.db");
  }
}

std::string CaseName(const ::testing::TestParamInfo<BadInputCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, BadInputTable, ::testing::ValuesIn(kCases), CaseName);

// With --json a bad input is reported on standard output too, in the one
// shape every outcome has: the command, its parameters, the outcome and the
// error. (Only the unload commands and restore write JSON; a case that
// already gives --json is left out.)
std::vector<BadInputCase> JsonCases() {
  std::vector<BadInputCase> cases;
  for (const BadInputCase& c : kCases) {
    std::string command = c.arguments.substr(0, c.arguments.find(' '));
    bool writesJson = command == "check" || command == "prepare" || command == "before-delete" ||
                      command == "after-delete" || command == "run" || command == "restore";
    if (writesJson && c.arguments.find("--json") == std::string::npos) cases.push_back(c);
  }
  return cases;
}

class BadInputJson : public BadInputTable {};

TEST_P(BadInputJson, ReportsTheSameOutcome) {
  const BadInputCase& c = GetParam();
  if (c.setUp) c.setUp(dir_);
  Outcome r = RunIn(dir_, c.arguments + " --json", c.input);
  EXPECT_EQ(r.code, c.code) << r.err;
  Json json = Json::Parse(r.out);
  EXPECT_EQ(json["exit"].number, c.code);
  EXPECT_EQ(json["outcome"].string, c.code == 2 ? "usage" : c.code == 3 ? "refused" : "failed");
  EXPECT_EQ(json["parameters"]["json"].kind, Json::Kind::Bool);
  EXPECT_NE(json["error"]["description"].string, "");
  EXPECT_NE(json["error"]["source"].string, "");
  EXPECT_EQ(json["error"]["number"].kind, Json::Kind::Number);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputJson, ::testing::ValuesIn(JsonCases()), CaseName);

class HostOnTheSample : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("scm_host_sample_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteSampleFile(dir_.string(), "company.db");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Any name the file system allows is one file to the host: ";", "=", braces
// and blanks in it change nothing of what the connection opens.
TEST_F(HostOnTheSample, AnyFileNameWorks) {
  const Outcome plain = RunIn(dir_, "prepare --db company.db --cutoff 2020-12-31");
  ASSERT_EQ(plain.code, 0) << plain.err;
  for (const char* name : {"a;b.db", "c=d;System Database=x.db", "{e}}.db", " f .db"}) {
    SCOPED_TRACE(name);
    fs::copy_file(dir_ / "company.db", dir_ / name);
    Outcome r = RunIn(dir_, std::string("prepare --db '") + name + "' --cutoff 2020-12-31");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, plain.out);
    EXPECT_FALSE(fs::exists(dir_ / "x.db"));
  }
}

// The command the sample suggests runs as printed, whatever its file is
// called.
TEST_F(HostOnTheSample, TheSamplesHintRunsAsPrinted) {
  fs::create_directory(dir_ / "a b");
  Outcome sample = RunIn(dir_, "sample --db \"a b/x y;'z.db\"");
  ASSERT_EQ(sample.code, 0) << sample.err;
  size_t hint = sample.out.find("  scmunload run ");
  ASSERT_NE(hint, std::string::npos) << sample.out;
  std::string arguments = sample.out.substr(hint + std::string("  scmunload ").size());
  arguments = arguments.substr(0, arguments.find('\n'));
  Outcome run = RunIn(dir_, arguments);
  EXPECT_EQ(run.code, 0) << arguments << "\n" << run.err;
  EXPECT_NE(run.err.find("deleted the documents the unload let go"), std::string::npos) << run.err;
}

TEST_F(HostOnTheSample, EveryCommandHasItsHelpAndOptionsTakeEquals) {
  for (const char* command : {"check", "prepare", "before-delete", "after-delete", "run", "restore", "sample",
                              "init-db", "sql"}) {
    Outcome help = RunIn(dir_, std::string(command) + " --help");
    EXPECT_EQ(help.code, 0) << command << ": " << help.err;
    EXPECT_NE(help.out.find(std::string("scmunload ") + command), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--db FILE"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Exit codes"), std::string::npos) << help.out;
  }
  Outcome check = RunIn(dir_, "check --db=company.db --cutoff=2020-12-31");
  EXPECT_EQ(check.code, 0) << check.err;
  EXPECT_EQ(check.out, "check passed\n");
}

// Whatever the parameters hold, --json writes text a strict reader takes,
// giving back each value as it was (a byte that is not UTF-8 as U+FFFD).
TEST_F(HostOnTheSample, JsonEscapesEveryCharacterThatNeedsIt) {
  std::string hostile = "q\"b\\s/n\nr\rt\t";
  for (char c = 1; c < 0x20; ++c) hostile += c;
  hostile += "\x7f\xe4\xbe\x9b\xff}{";
  const std::string expected = hostile.substr(0, hostile.size() - 3) + "\xef\xbf\xbd}{";
  const std::string file = (dir_ / "company.db").string();
  for (const char* command : {"check", "prepare"}) {
    SCOPED_TRACE(command);
    core::RunContext saved = core::Ctx();
    std::ostringstream out, err;
    int code = cli::Unload(command, {"--db", file, "--cutoff", "2020-12-31", "--user", hostile, "--json"}, out, err);
    core::Ctx() = saved;
    ASSERT_EQ(code, 0) << err.str();
    Json json = Json::Parse(out.str());
    EXPECT_EQ(json["command"].string, command);
    EXPECT_EQ(json["parameters"]["user"].string, expected);
    EXPECT_EQ(json["outcome"].string, "done");
    EXPECT_EQ(json["exit"].number, 0);
    EXPECT_EQ(json.Has("kept"), std::string(command) == "prepare");
  }
}

// A hook that fails gives the error object its step and statement.
TEST_F(HostOnTheSample, JsonOfAFailedHookNamesTheStepAndStatement) {
  {
    db::Connection conn;
    conn.Open(db::SqliteConnectionString((dir_ / "company.db").string(), ""));
    db::sqlite::BackendOf(conn)->ExecuteNative("DROP TABLE PU_ArrivalVouch");
    conn.Close();
  }
  Outcome r = RunIn(dir_, "prepare --db company.db --cutoff 2020-12-31 --json");
  EXPECT_EQ(r.code, 1) << r.err;
  Json json = Json::Parse(r.out);
  EXPECT_EQ(json["outcome"].string, "failed");
  const Json& error = json["error"];
  EXPECT_EQ(error["source"].string, "BeforeExport");
  EXPECT_NE(error["description"].string.find("Invalid object name 'PU_ArrivalVouch'."), std::string::npos)
      << error["description"].string;
  EXPECT_NE(error["step"].string.find("ClsPuPreData"), std::string::npos) << error["step"].string;
  EXPECT_NE(error["statement"].string.find("PU_ArrivalVouch"), std::string::npos) << error["statement"].string;
}

}  // namespace
}  // namespace scm::test
