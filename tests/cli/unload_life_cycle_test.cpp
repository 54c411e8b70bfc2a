// The life cycle of a whole unload across host processes: a process killed
// between any two steps (or inside one) and the same command run again give
// the database of one uninterrupted unload; commands out of order and a
// second unload on the same file are refused with nothing changed.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "cli/commands.h"
#include "platform/db/connection_string.h"
#include "platform/db/probe.h"
#include "platform/error.h"
#include "support/unload_host.h"

namespace scm::test {
namespace {

namespace fs = std::filesystem;

constexpr int kKilled = 137;

// Ends the process as a kill would (no unwinding, no rollback, no close)
// before the n-th statement or right after the n-th commit of any
// connection; counts both.
class Killer : public db::Probe {
 public:
  Killer(long atStatement, long atCommit) : atStatement_(atStatement), atCommit_(atCommit) {}
  void BeforeStatement(std::string_view) override {
    if (++statements == atStatement_) _exit(kKilled);
  }
  void Committed() override {
    if (++commits == atCommit_) _exit(kKilled);
  }
  long statements = 0;
  long commits = 0;

 private:
  long atStatement_;
  long atCommit_;
};

// Fails the n-th statement as a failing statement would.
class Fault : public db::Probe {
 public:
  explicit Fault(long at) : at_(at) {}
  void BeforeStatement(std::string_view) override {
    if (++statements_ == at_) throw Error(errnum::kDatabase, "test", "injected fault");
  }

 private:
  long at_;
  long statements_ = 0;
};

// Stops the process right after its n-th commit until the test lets it go
// on: it writes a byte to `ready` and waits for one on `go`.
class Pauser : public db::Probe {
 public:
  Pauser(long atCommit, int ready, int go) : atCommit_(atCommit), ready_(ready), go_(go) {}
  void Committed() override {
    if (++commits_ != atCommit_) return;
    char c = 1;
    if (write(ready_, &c, 1) != 1) _exit(90);
    if (read(go_, &c, 1) != 1) _exit(91);
  }

 private:
  long atCommit_;
  int ready_, go_;
  long commits_ = 0;
};

struct Outcome {
  int code = -1;
  std::string err;
  long statements = 0, commits = 0;
};

// One host command in a process of its own, as the binary runs it (the
// exit codes of main): `setUp` runs first in the child (a probe, another
// user).
Outcome Host(const std::vector<std::string>& args, const std::function<void()>& setUp = {},
             const std::string& input = "") {
  int pipes[2];
  if (pipe(pipes) != 0) throw std::runtime_error("pipe");
  pid_t pid = fork();
  if (pid == 0) {
    close(pipes[0]);
    Killer counter(0, 0);
    db::InstallProbe(&counter);
    if (setUp) setUp();
    std::ostringstream out, err;
    std::istringstream in(input);
    int code;
    try {
      std::vector<std::string> rest(args.begin() + 1, args.end());
      code = args[0] == "sql" ? cli::Sql(rest, in, out, err) : cli::Unload(args[0], rest, out, err);
    } catch (const cli::Refusal& e) {
      err << e.what() << "\n";
      code = 3;
    } catch (const cli::UsageError& e) {
      err << e.what() << "\n";
      code = 2;
    } catch (const Error& e) {
      err << e.Description() << "\n";
      code = 1;
    } catch (const std::exception& e) {
      err << e.what() << "\n";
      code = 1;
    }
    std::string report = std::to_string(counter.statements) + " " + std::to_string(counter.commits) + "\n" + err.str();
    if (write(pipes[1], report.data(), report.size()) < 0) _exit(92);
    _exit(code);
  }
  close(pipes[1]);
  std::string report;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipes[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<size_t>(n));
  close(pipes[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  Outcome o;
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream counts(report);
  counts >> o.statements >> o.commits;
  size_t line = report.find('\n');
  o.err = line == std::string::npos ? report : report.substr(line + 1);
  return o;
}

// The state table's rows without the time each step was done.
DbSnapshot Comparable(DbSnapshot snapshot) {
  for (auto& [table, lines] : snapshot) {
    if (table != "main.\"ScmUnloadState\"") continue;
    for (std::string& line : lines) {
      size_t at = 0;
      for (int i = 0; i < 7 && at != std::string::npos; ++i) at = line.find('|', at + 1);
      if (at != std::string::npos) line.erase(at + 1);
    }
  }
  return snapshot;
}

// The stock class takes the ids of the vouchers it generates after the
// delete from the system database's id service, on a connection of its own
// that commits at once. A kill after that and before the hook commits
// leaves those ids unused, and the re-run takes the next ones: the same rows
// under other ids. This puts the id counter and the generated vouchers
// aside, as their row counts.
DbSnapshot IdsAside(DbSnapshot snapshot) {
  for (const char* table : {"ZephSYSTEM.\"ua_identity\"", "main.\"ScrapVouch\"", "main.\"ScrapVouchs\""}) {
    auto it = snapshot.find(table);
    if (it != snapshot.end()) it->second = {std::to_string(it->second.size()) + " rows"};
  }
  return snapshot;
}

std::vector<std::string> Steps(const std::string& file) {
  db::Connection conn;
  conn.Open(db::SqliteConnectionString(file, ""));
  db::ResultSet rs = conn.Query(
      "select cStep from ScmUnloadState where iRun = (select max(iRun) from ScmUnloadState) order by iStep");
  std::vector<std::string> steps;
  for (const auto& row : rs.rows) steps.push_back(row[0].AsText());
  return steps;
}

class UnloadLifeCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("scm_life_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "start");
    WriteSampleFile((dir_ / "start").string(), "company.db");
    script_ = (dir_ / "start" / "company-delete.sql").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The sample as written, on the one path every run uses (the work tables
  // a hook leaves for a later one are named after the session, which the
  // path gives).
  std::string Fresh() {
    fs::path run = dir_ / "run";
    fs::remove_all(run);
    fs::create_directories(run);
    for (const char* f : {"company.db", "zephsystem.db"}) fs::copy_file(dir_ / "start" / f, run / f);
    return (run / "company.db").string();
  }

  std::vector<std::string> RunArgs(const std::string& file) const {
    return {"run", "--db", file, "--cutoff", "2020-12-31", "--delete-script", script_};
  }

  std::vector<std::string> Args(const std::string& command, const std::string& file) const {
    if (command == "run") return RunArgs(file);
    return {command, "--db", file, "--cutoff", "2020-12-31"};
  }

  // The database one uninterrupted command gives (`run` by default).
  const DbSnapshot& CleanRun(const std::string& command = "run") {
    if (clean_.empty()) {
      std::string file = Fresh();
      Outcome o = Host(Args(command, file));
      EXPECT_EQ(o.code, 0) << o.err;
      cleanStatements_ = o.statements;
      cleanCommits_ = o.commits;
      clean_ = Comparable(Snapshot(file));
    }
    return clean_;
  }

  fs::path dir_;
  std::string script_;
  DbSnapshot clean_;
  long cleanStatements_ = 0, cleanCommits_ = 0;
};

class Killed : public UnloadLifeCycle, public ::testing::WithParamInterface<const char*> {};

TEST_P(Killed, AKillAnywhereAndTheSameCommandAgainGiveTheUninterruptedOne) {
  const std::string command = GetParam();
  const DbSnapshot& clean = CleanRun(command);
  ASSERT_EQ(Steps((dir_ / "run" / "company.db").string()).back(), command == "run" ? "AfterDelete" : "BeforeExport");
  struct Point {
    long statement, commit;
    bool fault;  // a failing statement in place of a kill
  };
  std::vector<Point> points;
  // Right after every commit: between any two steps.
  for (long c = 1; c <= cleanCommits_; ++c) points.push_back({0, c, false});
  // Inside the steps: before statements spread over the whole run.
  constexpr long kInside = 30;
  for (long i = 0; i < kInside; ++i) {
    long statement = 1 + i * (cleanStatements_ - 1) / (kInside - 1);
    points.push_back({statement, 0, false});
    // The same statement failing: the command fails, and running it again
    // completes the unload.
    points.push_back({statement, 0, true});
  }
  std::cout << command << ": " << cleanStatements_ << " statements, " << cleanCommits_ << " commits; killing at "
            << points.size() << " points\n";
  int idGaps = 0;
  for (const Point& p : points) {
    std::string where = p.commit  ? "killed after commit " + std::to_string(p.commit)
                        : p.fault ? "statement " + std::to_string(p.statement) + " failing"
                                  : "killed before statement " + std::to_string(p.statement);
    SCOPED_TRACE(where);
    std::string file = Fresh();
    if (p.fault) {
      Outcome failed = Host(Args(command, file), [p] { db::InstallProbe(new Fault(p.statement)); });
      // Dropping a work table is best effort: such a fault is tolerated.
      if (failed.code == 0) continue;
      // A statement failing inside a module's own check comes back as that
      // check's refusal; anywhere else it fails the command.
      bool moduleCheck = failed.err.find("the check refused the unload") != std::string::npos;
      ASSERT_EQ(failed.code, moduleCheck ? 3 : 1) << failed.err;
      EXPECT_NE(failed.err.find("injected fault"), std::string::npos) << failed.err;
    } else {
      Outcome killed = Host(Args(command, file), [p] { db::InstallProbe(new Killer(p.statement, p.commit)); });
      ASSERT_EQ(killed.code, kKilled) << killed.err;
    }
    Outcome again = Host(Args(command, file));
    ASSERT_EQ(again.code, 0) << again.err;
    DbSnapshot got = Comparable(Snapshot(file));
    if (got.at("ZephSYSTEM.\"ua_identity\"") != clean.at("ZephSYSTEM.\"ua_identity\"")) {
      ++idGaps;
      EXPECT_EQ(SnapshotDiff(IdsAside(clean), IdsAside(got)), "");
    } else {
      EXPECT_EQ(SnapshotDiff(clean, got), "");
    }
    if (HasFailure()) return;
  }
  if (idGaps) {
    std::cout << command << ": " << idGaps << " kills fell between the id service's commit and the stock hook's; "
              << "their re-runs took the next voucher ids\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Host, Killed, ::testing::Values("run", "prepare"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The same on a generated database, where a second preparation after the
// delete would let go of documents the first one kept: a kill right after
// each commit of the run.
class KilledAtScale : public UnloadLifeCycle {
 protected:
  void SetUp() override {
    UnloadLifeCycle::SetUp();
    fs::remove_all(dir_ / "start");
    fs::create_directories(dir_ / "start");
    WriteSampleFile((dir_ / "start").string(), "company.db", "--docs 10000 --seed 3");
  }
};

TEST_F(KilledAtScale, AKillAfterAnyCommitAndTheSameRunAgainGiveTheUninterruptedUnload) {
  const DbSnapshot& clean = CleanRun();
  ASSERT_GT(cleanCommits_, 10);
  for (long c = 1; c <= cleanCommits_; ++c) {
    SCOPED_TRACE("killed after commit " + std::to_string(c));
    std::string file = Fresh();
    ASSERT_EQ(Host(RunArgs(file), [c] { db::InstallProbe(new Killer(0, c)); }).code, kKilled);
    Outcome again = Host(RunArgs(file));
    ASSERT_EQ(again.code, 0) << again.err;
    DbSnapshot got = Comparable(Snapshot(file));
    EXPECT_EQ(SnapshotDiff(IdsAside(clean), IdsAside(got)), "");
    if (HasFailure()) return;
  }
}

// Sequences of host commands that once applied a fix-up twice or deleted
// with the wrong tempjz; each ends in the database of one clean run, and
// every refused command changes nothing.
struct Command {
  std::vector<std::string> args;  // after --db FILE --cutoff 2020-12-31; "@script" is the delete script
  int code;
  std::string says;  // in its messages
};
struct Sequence {
  const char* name;
  std::vector<Command> commands;
};

class UnloadSequences : public UnloadLifeCycle, public ::testing::WithParamInterface<Sequence> {};

TEST_P(UnloadSequences, EndAsOneCleanRun) {
  const DbSnapshot clean = CleanRun();
  std::string file = Fresh();
  fs::path bad = dir_ / "bad-delete.sql";
  std::ofstream(bad) << ReadText(script_) << "\nGO\ndelete from no_such_table\n";
  for (const Command& c : GetParam().commands) {
    std::vector<std::string> args{c.args[0]};
    std::string input;
    if (c.args[0] == "sql") {
      args.insert(args.end(), {"--db", file});
      input = ReadText(script_);
    } else {
      args.insert(args.end(), {"--db", file});
      if (std::find(c.args.begin(), c.args.end(), "--cutoff") == c.args.end()) {
        args.insert(args.end(), {"--cutoff", "2020-12-31"});
      }
    }
    for (size_t i = 1; i < c.args.size(); ++i) {
      args.push_back(c.args[i] == "@script" ? script_ : c.args[i] == "@bad" ? bad.string() : c.args[i]);
    }
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const DbSnapshot before = Snapshot(file);
    Outcome o = Host(args, {}, input);
    ASSERT_EQ(o.code, c.code) << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    if (c.code == 3) {
      EXPECT_EQ(SnapshotDiff(before, Snapshot(file)), "");
    }
  }
  EXPECT_EQ(SnapshotDiff(clean, Comparable(Snapshot(file))), "");
}

INSTANTIATE_TEST_SUITE_P(
    Host, UnloadSequences,
    ::testing::Values(
        Sequence{"RunWithoutAScriptThenWithOne",
                 {{{"run"}, 0, "stopped after the preparation"},
                  {{"run", "--delete-script", "@script"}, 0, "is applied: it is not run again"}}},
        Sequence{"BeforeDeleteThreeTimesThenRun",
                 {{{"prepare"}, 0, "is prepared"},
                  {{"before-delete"}, 0, ""},
                  {{"before-delete"}, 0, "applied already"},
                  {{"before-delete"}, 0, "applied already"},
                  {{"run", "--delete-script", "@script"}, 0, "deleted"}}},
        Sequence{"TheSameRunAgainAfterItFinished",
                 {{{"run", "--delete-script", "@script"}, 0, "is finished"},
                  {{"run", "--delete-script", "@script"}, 0, "nothing was applied again"}}},
        Sequence{"AFailingDeleteScriptThenTheRightOne",
                 {{{"run", "--delete-script", "@bad"}, 1,
                   "the same command continues at BeforeDelete (run --delete-script FILE, or before-delete)): "
                   "Invalid object name 'no_such_table'."},
                  {{"run", "--delete-script", "@script"}, 0, "is finished"}}},
        Sequence{"EachPhaseAloneWithTheDeleteInBetween",
                 {{{"prepare"}, 0, ""},
                  {{"before-delete"}, 0, ""},
                  {{"sql"}, 0, ""},
                  {{"after-delete"}, 0, "is finished"},
                  {{"after-delete"}, 3, "does not come next"},
                  {{"before-delete"}, 3, "does not come next"}}},
        Sequence{"PhasesOutOfOrderAreRefused",
                 {{{"before-delete"}, 3, "no unload is under way"},
                  {{"after-delete"}, 3, "no unload is under way"},
                  {{"prepare"}, 0, ""},
                  {{"after-delete"}, 3, "next: BeforeDelete"},
                  {{"before-delete", "--cutoff", "2020-11-30"}, 3, "give it the same"},
                  {{"run", "--delete-script", "@script"}, 0, "is finished"}}},
        Sequence{"AHalfDoneUnloadIsNotPreparedAgain",
                 {{{"prepare"}, 0, ""},
                  {{"before-delete"}, 0, ""},
                  {{"prepare"}, 3, "is half done"},
                  {{"run", "--cutoff", "2020-11-30", "--delete-script", "@script"}, 3, "other values"},
                  {{"run", "--delete-script", "@script"}, 0, "continuing unload 1"}}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

TEST_F(UnloadLifeCycle, RestartGivesUpAHalfDoneUnloadAndSaysWhatStaysApplied) {
  std::string file = Fresh();
  std::vector<std::string> prepare{"prepare", "--db", file, "--cutoff", "2020-12-31"};
  ASSERT_EQ(Host(prepare).code, 0);
  ASSERT_EQ(Host({"before-delete", "--db", file, "--cutoff", "2020-12-31"}).code, 0);
  prepare.push_back("--restart");
  Outcome o = Host(prepare);
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.err.find("--restart: unload 1 (cut-off 2020-12-31, year 2020; applied: BeforeExport, BeforeDelete SA"),
            std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("what it applied stays applied"), std::string::npos) << o.err;
  EXPECT_EQ(Steps(file), (std::vector<std::string>{"begun", "BeforeExport"}));
  db::Connection conn;
  conn.Open(db::SqliteConnectionString(file, ""));
  EXPECT_EQ(conn.Query("select max(iRun) from ScmUnloadState").rows.at(0).at(0).AsInteger(), 2);
}

TEST_F(UnloadLifeCycle, ASecondUnloadOnTheSameFileIsRefusedWhileTheFirstRuns) {
  const DbSnapshot clean = CleanRun();
  std::string file = Fresh();
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  // The first unload stops after its first delete-phase hook committed
  // (the preparation is the first commit).
  pid_t first = fork();
  if (first == 0) {
    _exit(Host(RunArgs(file), [&] { db::InstallProbe(new Pauser(2, ready[1], go[0])); }).code);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  const DbSnapshot held = Snapshot(file);
  for (const std::vector<std::string>& second :
       {RunArgs(file), std::vector<std::string>{"prepare", "--db", file, "--cutoff", "2020-12-31"},
        std::vector<std::string>{"after-delete", "--db", file, "--cutoff", "2020-12-31"}}) {
    Outcome o = Host(second);
    EXPECT_EQ(o.code, 3) << second[0] << ": " << o.err;
    EXPECT_NE(o.err.find("another unload is running"), std::string::npos) << o.err;
  }
  EXPECT_EQ(SnapshotDiff(held, Snapshot(file)), "");
  ASSERT_EQ(write(go[1], &c, 1), 1);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(SnapshotDiff(clean, Comparable(Snapshot(file))), "");
}

TEST_F(UnloadLifeCycle, TwoUnloadsStartedTogetherNeverInterleave) {
  const DbSnapshot once = CleanRun();
  ASSERT_EQ(Host(RunArgs((dir_ / "run" / "company.db").string())).code, 0);
  const DbSnapshot twice = Comparable(Snapshot((dir_ / "run" / "company.db").string()));
  for (int trial = 0; trial < 5; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    std::string file = Fresh();
    std::vector<std::string> args = RunArgs(file);
    int codes[2];
    pid_t pids[2];
    for (pid_t& pid : pids) {
      pid = fork();
      if (pid == 0) _exit(Host(args).code);
    }
    for (int i = 0; i < 2; ++i) {
      int status = 0;
      waitpid(pids[i], &status, 0);
      codes[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::sort(codes, codes + 2);
    DbSnapshot got = Comparable(Snapshot(file));
    if (codes[0] == 0 && codes[1] == 3) {
      EXPECT_EQ(SnapshotDiff(once, got), "");
    } else {
      // One after the other: the second is a new unload on the reduced
      // database.
      ASSERT_EQ(codes[0], 0);
      ASSERT_EQ(codes[1], 0);
      EXPECT_EQ(SnapshotDiff(twice, got), "");
    }
  }
}

struct NoModuleCase {
  const char* name;
  const char* change;  // T-SQL on the sample
};

class NoModule : public UnloadLifeCycle, public ::testing::WithParamInterface<NoModuleCase> {};

TEST_P(NoModule, CheckAndRunRefuseWithNothingDeleted) {
  std::string file = Fresh();
  ASSERT_EQ(Host({"sql", "--db", file}, {}, GetParam().change).code, 0);
  const DbSnapshot before = Snapshot(file);
  for (const char* command : {"check", "run"}) {
    std::vector<std::string> args{command, "--db", file, "--cutoff", "2020-12-31"};
    if (std::string(command) == "run") args.insert(args.end(), {"--delete-script", script_});
    Outcome o = Host(args);
    EXPECT_EQ(o.code, 3) << command << ": " << o.err;
    EXPECT_NE(o.err.find("modules in use (start dates in AccInformation): none"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("no supply-chain module is in use (CM (CM/dCMFirstDate no date)"), std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("SO_SOMain"), std::string::npos) << o.err;
  }
  EXPECT_EQ(SnapshotDiff(before, Snapshot(file)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Host, NoModule,
    ::testing::Values(NoModuleCase{"StartDatesMissing", "delete from AccInformation where cName like 'd%'"},
                      NoModuleCase{"StartDatesNotDates",
                                   "update AccInformation set cValue = N'', cDefault = null where cName like 'd%'"}),
    [](const ::testing::TestParamInfo<NoModuleCase>& info) { return std::string(info.param.name); });

TEST_F(UnloadLifeCycle, CheckNamesTheModulesInUseAndTheirParameters) {
  std::string file = Fresh();
  Outcome o = Host({"check", "--db", file, "--cutoff", "2020-12-31"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.err.find("PU (PU/dPUStartDate 2019-01-01)"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("SA (SA/dSaleStartDate 2019-01-01)"), std::string::npos) << o.err;
}

// Root writes through any file mode: the run then goes as the unprivileged
// user 65534, for whom the system database is read-only.
TEST_F(UnloadLifeCycle, AReadOnlySystemDatabaseStopsTheRunBeforeTheFirstFixUp) {
  const DbSnapshot clean = CleanRun();
  std::string file = Fresh();
  fs::path run = dir_ / "run";
  fs::permissions(dir_, fs::perms::all);
  fs::permissions(run, fs::perms::all);
  fs::permissions(run / "company.db", fs::perms(0666));
  fs::permissions(run / "zephsystem.db", fs::perms(0444));
  auto unprivileged = [] {
    if (geteuid() != 0) return;
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(93);
  };
  Outcome o = Host(RunArgs(file), unprivileged);
  ASSERT_EQ(o.code, 1) << o.err;
  EXPECT_NE(o.err.find("the system database cannot be written"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("readonly"), std::string::npos) << o.err;
  EXPECT_EQ(Steps(file), (std::vector<std::string>{"begun", "BeforeExport"}));
  fs::permissions(run / "zephsystem.db", fs::perms(0666));
  Outcome again = Host(RunArgs(file), unprivileged);
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(SnapshotDiff(clean, Comparable(Snapshot(file))), "");
}

}  // namespace
}  // namespace scm::test
