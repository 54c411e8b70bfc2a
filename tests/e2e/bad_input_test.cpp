// Bad input to a whole unload: a database that cannot be written, a table or
// a column missing, and hostile text in the names a user gives. Each fails
// clearly (or runs as usual) and changes nothing it must not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "core/run_context.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/probe.h"
#include "platform/db/sqlite/sqlite_backend.h"
#include "support/unload_host.h"

namespace scm::test {
namespace {

namespace fs = std::filesystem;

struct Result {
  int code = -1;
  std::string err;
};

class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("scm_bad_input_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    file_ = WriteSampleFile(dir_.string(), "company.db");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the scmunload binary in the test directory; `prefix` goes before
  // it (a command that runs it as another user).
  Result Run(const std::string& arguments, const std::string& prefix = "") {
    fs::path err = dir_ / "stderr";
    std::string command = "cd '" + dir_.string() + "' && " + prefix + " '" SCM_CLI_PATH "' " + arguments +
                          " </dev/null >/dev/null 2>'" + err.string() + "'";
    int status = std::system(command.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = ReadText(err.string());
    return r;
  }

  fs::path dir_;
  std::string file_;
};

// Root writes through any file mode, so a read-only file is only read-only
// to the process when it runs as somebody else: as root the binary is run
// as the unprivileged user 65534.
TEST_F(BadInput, AReadOnlyDatabaseFileFailsWithTheCauseAndStaysAsItWas) {
  std::string prefix;
  if (geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null") != 0) {
      GTEST_SKIP() << "running as root without setpriv: file modes would not stop the writes";
    }
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    if (Run("--version", prefix).code != 0) {
      GTEST_SKIP() << "running as root, and the unprivileged user cannot run the binary where it was built";
    }
  }
  const std::string company = ReadText(file_);
  const std::string system = ReadText((dir_ / "zephsystem.db").string());
  for (const char* f : {"company.db", "zephsystem.db"}) fs::permissions(dir_ / f, fs::perms(0444));
  for (const char* command : {"prepare --db company.db --cutoff 2020-12-31",
                              "run --db company.db --cutoff 2020-12-31 --delete-script company-delete.sql"}) {
    Result r = Run(command, prefix);
    EXPECT_EQ(r.code, 1) << command << "\n" << r.err;
    EXPECT_NE(r.err.find("readonly"), std::string::npos) << command << "\n" << r.err;
  }
  EXPECT_EQ(ReadText(file_), company);
  EXPECT_EQ(ReadText((dir_ / "zephsystem.db").string()), system);
  EXPECT_FALSE(fs::exists(dir_ / "company.db-wal"));
}

// The database keeps its write-ahead log beside the file: a directory the
// user cannot write refuses the log though the file itself is writable, and
// the message says so (as root the binary runs as user 65534, as above).
TEST_F(BadInput, AnUnwritableDirectoryIsNamedAsTheCause) {
  std::string prefix;
  if (geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "running as root without setpriv";
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    if (Run("--version", prefix).code != 0) GTEST_SKIP() << "the unprivileged user cannot run the binary";
  }
  const DbSnapshot before = Snapshot(file_);
  for (const char* f : {"company.db", "zephsystem.db"}) fs::permissions(dir_ / f, fs::perms(0666));
  fs::permissions(dir_, fs::perms(0555));
  Result r = Run("prepare --db company.db --cutoff 2020-12-31", prefix);
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("is not writable"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("-wal"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("readonly database"), std::string::npos) << r.err;
  EXPECT_EQ(SnapshotDiff(before, Snapshot(file_)), "");
}

// Another connection holds the write lock: after a second the host says it
// is waiting, and when the busy timeout runs out the statement fails naming
// the lock, with nothing changed.
TEST_F(BadInput, ALockHeldElsewhereIsAnnouncedAndEndsTheWaitAtTheTimeout) {
  const DbSnapshot before = Snapshot(file_);
  db::Connection holder;
  holder.Open(db::SqliteConnectionString(file_, ""));
  holder.BeginTrans();
  holder.Execute("update GL_mend set bflag_PU = bflag_PU");
  Result r = Run("prepare --db company.db --cutoff 2020-12-31 --busy-timeout 1500");
  holder.RollbackTrans();
  holder.Close();
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("waiting for a lock on company.db"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("longer than the busy timeout"), std::string::npos) << r.err;
  EXPECT_EQ(SnapshotDiff(before, Snapshot(file_)), "");
}

// A table or a column the preparation reads is gone: the preparation stops at
// the statement that reads it, says so, and leaves tempjz (and everything
// else) as it was.
TEST_F(BadInput, AMissingTableOrColumnStopsThePreparationAtTheStatementThatReadsIt) {
  const std::string pristine = (dir_ / "pristine").string();
  fs::create_directories(pristine);
  for (const char* f : {"company.db", "zephsystem.db"}) fs::copy_file(dir_ / f, fs::path(pristine) / f);
  struct Case {
    const char* change;  // on the engine itself
    const char* says;    // in the error log
    const char* step;    // the step that failed
  } cases[] = {
      {"DROP TABLE PU_ArrivalVouch", "Invalid object name 'PU_ArrivalVouch'.", "ClsPuPreData"},
      {"ALTER TABLE SO_SOMain RENAME COLUMN cCloser TO cCloserGone", "Invalid column name 'ccloser'.", "ClsSAPreData"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    for (const char* f : {"company.db", "zephsystem.db"}) {
      fs::copy_file(fs::path(pristine) / f, dir_ / f, fs::copy_options::overwrite_existing);
    }
    {
      db::Connection conn;
      conn.Open(db::SqliteConnectionString(file_, ""));
      db::sqlite::BackendOf(conn)->ExecuteNative(c.change);
      // The index the host makes on tempjz before a preparation: its own
      // work, not the preparation's.
      conn.Execute("create index ix_tempjz_cid on tempjz (cmainname, cid)");
      conn.Close();
    }
    const DbSnapshot before = Snapshot(file_);
    Result r = Run("prepare --db company.db --cutoff 2020-12-31");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("BeforeExport failed"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("最后执行的SQL语句:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.step), std::string::npos) << r.err;
    // tempjz was empty, as the sample leaves it, and stays so.
    EXPECT_EQ(SnapshotDiff(before, Snapshot(file_)), "");
  }
}

// Splits a T-SQL statement into its quoted tokens ('literals', [identifiers],
// "identifiers", each decoded: doubled closers made single) and the text
// outside them.
struct Tokens {
  std::string outside;
  std::vector<std::string> quoted;
  bool unterminated = false;
};

Tokens Split(std::string_view sql) {
  Tokens t;
  for (size_t i = 0; i < sql.size(); ++i) {
    char c = sql[i];
    if (c != '\'' && c != '[' && c != '"') {
      t.outside += c;
      continue;
    }
    const char close = c == '[' ? ']' : c;
    std::string content;
    size_t j = i + 1;
    for (;; ++j) {
      if (j >= sql.size()) {
        t.unterminated = true;
        break;
      }
      if (sql[j] == close) {
        if (j + 1 < sql.size() && sql[j + 1] == close) {
          content += close;
          ++j;
          continue;
        }
        break;
      }
      content += sql[j];
    }
    t.quoted.push_back(content);
    t.outside += ' ';
    i = j;
  }
  return t;
}

TEST(BadInputTokens, SplitFindsHostileTextOutsideAWronglyQuotedLiteral) {
  EXPECT_EQ(Split("select 'O''Brien [x]' from [a'b]]c]").outside, "select   from  ");
  Tokens wrong = Split("select 'O'Brien [x]' from t");
  EXPECT_NE(wrong.outside.find("Brien"), std::string::npos);
  EXPECT_TRUE(wrong.unterminated);
  EXPECT_NE(Split("select [a'b]c] from t").outside.find("c]"), std::string::npos);
}

class Recorder : public db::Probe {
 public:
  void BeforeStatement(std::string_view tsql) override { statements.emplace_back(tsql); }
  std::vector<std::string> statements;
};

// Runs one command of the host in this process (so that the probe sees its
// statements), putting the run context back afterwards.
int Host(const std::string& command, const std::vector<std::string>& args, std::string* err) {
  core::RunContext saved = core::Ctx();
  std::ostringstream out, errors;
  int code = command == "restore" ? cli::Restore(args, out, errors) : cli::Unload(command, args, out, errors);
  core::Ctx() = saved;
  *err = errors.str();
  return code;
}

KeptSet KeptIn(const std::string& file) {
  db::Connection conn;
  conn.Open(db::SqliteConnectionString(file, ""));
  KeptSet kept = TempJzOf(conn);
  conn.Close();
  return kept;
}

// Quotes and brackets in the names the host passes on reach SQL only inside
// literals or identifiers whose closers are doubled: no statement changes,
// and the unload keeps exactly what it keeps with plain names.
TEST_F(BadInput, QuotesAndBracketsInNamesReachSqlOnlyQuoted) {
  const std::string hostileDir = (dir_ / "hostile").string();
  fs::create_directories(hostileDir);
  for (const char* f : {"company.db", "zephsystem.db"}) fs::copy_file(dir_ / f, fs::path(hostileDir) / f);
  const std::string hostile = (fs::path(hostileDir) / "company.db").string();
  const std::string script = (dir_ / "company-delete.sql").string();
  const std::string account = "0'1";
  {
    // The account's periods and numbering, as the plain account has them.
    db::Connection conn;
    conn.Open(db::SqliteConnectionString(hostile, ""));
    conn.Execute("insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) "
                 "select '0''1', iYear, iId, dBegin, dEnd from ZephSYSTEM..UA_period where cAcc_Id = '001'");
    conn.Execute("insert into ZephSYSTEM..ua_identity (cAcc_Id, cVouchType, iFatherId, iChildId) "
                 "select '0''1', cVouchType, iFatherId, iChildId from ZephSYSTEM..ua_identity where cAcc_Id = '001'");
    // A table restored by version: one row of the hostile version, one of
    // another.
    conn.Execute("create table so_old (id int, ccleanver nvarchar(20))");
    conn.Execute("insert into so_old values (1, 'v''1]')");
    conn.Execute("insert into so_old values (2, 'v2')");
    conn.Execute("insert into VornCleanConfig (cmainname, cidname, cjzkeyname, cjzmodule) values "
                 "('so_old', 'id', 'cid', 'scm')");
    conn.Close();
  }

  std::string err;
  ASSERT_EQ(Host("run", {"--db", file_, "--cutoff", "2020-12-31", "--delete-script", script}, &err), 0) << err;
  const KeptSet plain = KeptIn(file_);
  ASSERT_FALSE(plain.empty());

  Recorder recorder;
  {
    db::ScopedProbe probe(recorder);
    ASSERT_EQ(Host("run",
                   {"--db", hostile, "--cutoff", "2020-12-31", "--delete-script", script, "--source", "a'b]c",
                    "--target", "t'[x]", "--account", account, "--user", "O'Brien [x]"},
                   &err),
              0)
        << err;
    EXPECT_EQ(KeptIn(hostile), plain);
    int restore = Host("restore", {"--db", hostile, "--version", "v'1]", "--source", "a'b]c", "--target", "t'[x]",
                                   "--account", account, "--user", "O'Brien [x]"},
                       &err);
    EXPECT_EQ(restore, 0) << err;
    KeptSet restored = KeptIn(hostile);
    EXPECT_EQ(restored.count({"so_old", "1"}), 1u);
    EXPECT_EQ(restored.count({"so_old", "2"}), 0u);
  }
  ASSERT_GT(recorder.statements.size(), 100u);

  const std::vector<std::string> values{"a'b]c", "t'[x]", account, "O'Brien [x]", "v'1]"};
  std::map<std::string, int> reached;
  for (const std::string& sql : recorder.statements) {
    Tokens t = Split(sql);
    EXPECT_FALSE(t.unterminated) << sql;
    // Outside quoted tokens a statement has no closer and no piece of the
    // names: a name that broke out of its quotes would leave one there.
    EXPECT_EQ(t.outside.find(']'), std::string::npos) << sql;
    for (const char* piece : {"Brien", "b]c", "t'", "v'1"}) {
      EXPECT_EQ(t.outside.find(piece), std::string::npos) << piece << " in " << sql;
    }
    for (const std::string& value : values) {
      for (const std::string& q : t.quoted) {
        if (q.find(value) != std::string::npos) {
          ++reached[value];
          break;
        }
      }
    }
  }
  for (const std::string& value : values) {
    EXPECT_GT(reached[value], 0) << "'" << value << "' never reached SQL: the test shows nothing for it";
    std::cout << "'" << value << "' reached " << reached[value] << " statements, each time quoted\n";
  }
}

}  // namespace
}  // namespace scm::test
