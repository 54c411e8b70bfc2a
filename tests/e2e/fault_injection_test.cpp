// Fault injection: a failure at any statement of the preparation or of a
// delete-phase hook must leave the database as it was before that unit of
// work, and the error log must say where it failed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>

#include "core/run_context.h"
#include "support/fault_injector.h"
#include "support/run_fixture.h"
#include "support/unload_host.h"

namespace scm::test {
namespace {

namespace fs = std::filesystem;

// At most about this many fault runs per phase (each is a whole run on a copy
// of the sample): beyond it every k-th statement fails, plus the first and
// the last statement of each step or hook.
constexpr long kBudget = 150;

class FaultInjection : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("scm_faults_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = WriteSampleFile(dir_.string(), "company.db");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A copy of the sample (with its system database) in a directory of its
  // own, for the clean runs: what they commit must not reach the file the
  // fault runs start from.
  std::string Copy(const std::string& name) {
    fs::path to = dir_ / name;
    fs::remove_all(to);
    fs::create_directories(to);
    for (const char* f : {"company.db", "zephsystem.db"}) fs::copy_file(dir_ / f, to / f);
    return (to / "company.db").string();
  }

  // Fails every statement of a delete-phase hook in turn (`phase` runs it on a
  // host that has run Init on a copy of `start`): each failing run returns
  // false, names the statement, and leaves the database as it was before the
  // failing hook, with the work of the hooks before it committed.
  void DeletePhaseFaults(const char* name, const std::string& start, const std::function<bool(UnloadHost&)>& phase);

  fs::path dir_;
  std::string file_;
  FaultInjector faults_;
};

bool IsDrop(const std::string& sql) {
  std::string lower;
  for (char c : sql) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t at = lower.find_first_not_of(" \t\r\n");
  if (at == std::string::npos) return false;
  if (lower.compare(at, 10, "drop table") == 0) return true;
  // if exists (...) drop table #name
  if (lower.compare(at, 2, "if") != 0) return false;
  size_t drop = lower.rfind("drop table ");
  return drop != std::string::npos && lower.find(' ', drop + 11) == std::string::npos &&
         lower.find("insert") == std::string::npos && lower.find("update") == std::string::npos &&
         lower.find("delete") == std::string::npos;
}

// The table a drop statement names, in lower case, without # or brackets.
std::string DroppedTable(const std::string& sql) {
  std::string name = sql.substr(sql.rfind(' ') + 1);
  std::string out;
  for (char c : name) {
    if (c != '#' && c != '[' && c != ']') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// A snapshot without one table (its rows and its catalogue line).
DbSnapshot Without(DbSnapshot snapshot, const std::string& table) {
  for (auto it = snapshot.begin(); it != snapshot.end();) {
    std::string lower;
    for (char c : it->first) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "main.\"" + table + "\"") {
      it = snapshot.erase(it);
      continue;
    }
    if (it->first.rfind("catalogue of ", 0) == 0) {
      auto& lines = it->second;
      lines.erase(std::remove_if(lines.begin(), lines.end(),
                                 [&](const std::string& line) {
                                   std::string l;
                                   for (char c : line) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                                   return l.rfind("table " + table + ":", 0) == 0;
                                 }),
                  lines.end());
    }
    ++it;
  }
  return snapshot;
}

std::string Between(const std::string& log, const std::string& label) {
  size_t at = log.find(label);
  if (at == std::string::npos) return "";
  at += label.size();
  return log.substr(at, log.find("\r\n", at) - at);
}

TEST_F(FaultInjection, APreparationFailingAtAnyStatementReturnsFalseNamesItAndChangesNothing) {
  db::ScopedProbe probe(faults_);
  // A clean run counts the statements and the steps they belong to.
  std::vector<long> boundaries;
  KeptSet cleanKept;
  {
    UnloadHost host(Copy("run"), {});
    ASSERT_TRUE(host.Init() && host.Check()) << host.ErrorLog();
    host.Conn().Execute("delete from tempjz");
    faults_.Reset();
    faults_.Record(true);
    core::Ctx().gCurProc.clear();  // what Check left there is no step of the preparation
    ASSERT_TRUE(host.BeforeExport()) << host.ErrorLog();
    faults_.Record(false);
    cleanKept = TempJzOf(host.Conn());
    for (size_t i = 0; i < faults_.Steps().size(); ++i) {
      if (i == 0 || faults_.Steps()[i] != faults_.Steps()[i - 1]) boundaries.push_back(static_cast<long>(i) + 1);
    }
  }
  const std::vector<std::string> statements = faults_.Statements();
  const std::vector<std::string> steps = faults_.Steps();
  const long count = static_cast<long>(statements.size());
  ASSERT_GT(count, 50);
  std::vector<long> points = FaultPoints(count, boundaries, kBudget);
  std::cout << "preparation: " << count << " statements in " << boundaries.size() << " steps; failing "
            << points.size() << " of them in turn\n";

  const DbSnapshot before = Snapshot(file_);  // tempjz empty, as the host leaves it
  int tolerated = 0, unnamed = 0;
  for (long n : points) {
    // Each run starts from the sample as it was written (tempjz empty, as
    // the host leaves it): a run that succeeds commits.
    std::string file = Copy("run");  // the clean run's path: the session-stamped names match
    UnloadHost host(file, {});
    // The check runs first on the same connection, as the host runs it: the
    // work tables it leaves change the preparation's road.
    ASSERT_TRUE(host.Init() && host.Check()) << host.ErrorLog();
    host.Conn().Execute("delete from tempjz");
    core::Ctx().gCurProc.clear();
    faults_.Reset(n);
    bool ok = host.BeforeExport();
    const std::string& failed = statements[static_cast<size_t>(n - 1)];
    ASSERT_EQ(faults_.Failed(), failed) << "statement " << n << ": the run took another road";
    if (ok) {
      // Dropping a work table is best effort: a drop that fails leaves the
      // table, which changes nothing that stays.
      EXPECT_TRUE(IsDrop(failed)) << "statement " << n << " failed but the preparation succeeded: " << failed;
      EXPECT_EQ(TempJzOf(host.Conn()), cleanKept) << "statement " << n << ": " << failed;
      ++tolerated;
      continue;
    }
    const std::string& log = host.ErrorLog();
    EXPECT_NE(log.find(FaultInjector::kMessage), std::string::npos) << "statement " << n << "\n" << log;
    EXPECT_NE(log.find(failed), std::string::npos) << "statement " << n << ": the log does not name it\n" << log;
    EXPECT_EQ(Between(log, "失败所在函数:"), steps[static_cast<size_t>(n - 1)]) << "statement " << n << "\n" << log;
    std::string diff = SnapshotDiff(before, Snapshot(file));
    EXPECT_EQ(diff, "") << "statement " << n << " (" << failed << ") left changes";
    if (steps[static_cast<size_t>(n - 1)].empty()) ++unnamed;
    if (HasFatalFailure()) return;
  }
  std::cout << "preparation: " << unnamed << " failing statements ran before any step (reading the module "
            << "switches); their log names the statement only\n";
  std::cout << "preparation: " << tolerated << " failed drops of work tables were tolerated\n";
}

std::string CopyTo(const std::string& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(fs::path(from).parent_path())) {
    fs::copy_file(entry.path(), to / entry.path().filename());  // with a write-ahead log left open
  }
  return (to / "company.db").string();
}

void FaultInjection::DeletePhaseFaults(const char* name, const std::string& start,
                                       const std::function<bool(UnloadHost&)>& phase) {
  db::ScopedProbe probe(faults_);
  // The clean run: the state before each hook is the state the last commit
  // (or rollback) left; the statements between two of them are one hook's.
  std::vector<long> ends;
  std::vector<DbSnapshot> states{Snapshot(start)};
  // Every run works on the same path: the work tables a hook leaves for a
  // later one are named after the session, which the path gives.
  std::string clean = CopyTo(start, dir_ / "run");
  {
    UnloadHost host(clean, {});
    ASSERT_TRUE(host.Init()) << host.ErrorLog();
    ASSERT_EQ(core::InitModuleFlags(), 1) << core::Ctx().gErrText;
    faults_.Reset();
    faults_.Record(true);
    auto end = [&](long count) {
      ends.push_back(count);
      states.push_back(Snapshot(clean));
    };
    faults_.onCommit = end;
    faults_.onRollback = end;
    bool ok = phase(host);
    faults_.onCommit = nullptr;
    faults_.onRollback = nullptr;
    faults_.Record(false);
    ASSERT_TRUE(ok) << host.ErrorLog();
  }
  const std::vector<std::string> statements = faults_.Statements();
  const long count = static_cast<long>(statements.size());
  ASSERT_GT(count, 0);
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(ends.back(), count) << "statements after the last hook's commit";
  std::vector<long> boundaries{1};
  for (long e : ends) boundaries.push_back(e + 1);
  std::vector<long> points = FaultPoints(count, boundaries, kBudget);
  std::cout << name << ": " << count << " statements in " << ends.size() << " hooks; failing " << points.size()
            << " of them in turn\n";

  int handled = 0, tolerated = 0;
  for (long n : points) {
    size_t hook = 0;
    while (hook < ends.size() && n > ends[hook]) ++hook;
    std::string file = CopyTo(start, dir_ / "run");
    UnloadHost host(file, {});
    ASSERT_TRUE(host.Init()) << host.ErrorLog();
    ASSERT_EQ(core::InitModuleFlags(), 1) << core::Ctx().gErrText;
    faults_.Reset(n);
    bool ok = phase(host);
    const std::string& failed = statements[static_cast<size_t>(n - 1)];
    ASSERT_EQ(faults_.Failed(), failed) << name << " statement " << n << ": the run took another road";
    // (the message is an XML document: the statement's text is escaped there)
    bool warned = false;
    std::string mark = std::string(FaultInjector::kMessage) + " at statement " + std::to_string(n) + ":";
    for (const auto& m : host.Sink().messages) warned = warned || m.find(mark) != std::string::npos;
    if (ok && warned) {
      // A hook that handles its own failure warns through the progress sink,
      // has its work rolled back and lets the later hooks run: the tables it
      // touched are as before it, every other table as after the clean run.
      DbSnapshot expected = states.back();
      int shared = 0;
      for (const auto& [table, rows] : states[hook]) {
        auto after = states[hook + 1].find(table);
        if (after != states[hook + 1].end() && after->second == rows) continue;  // not this hook's
        if (states[hook + 1][table] != states.back()[table]) {
          ++shared;  // a later hook changes it too: not comparable
          expected.erase(table);
          continue;
        }
        expected[table] = rows;
      }
      DbSnapshot actual = Snapshot(file);
      for (auto it = actual.begin(); it != actual.end();) {
        it = expected.count(it->first) || states.back().count(it->first) == 0 ? std::next(it) : actual.erase(it);
      }
      EXPECT_EQ(SnapshotDiff(expected, actual), "") << name << " statement " << n << " (hook " << hook + 1 << ": "
                                                    << failed << ", " << shared << " tables not comparable)";
      ++handled;
      continue;
    }
    if (IsDrop(failed)) {
      // A best-effort drop of a work table: the table stays (empty) and the
      // run goes on as the clean one; or a later statement of the hook trips
      // over the table left behind, and the hook fails as any other.
      std::string table = DroppedTable(failed);
      if (ok) {
        EXPECT_EQ(SnapshotDiff(Without(states.back(), table), Without(Snapshot(file), table)), "")
            << name << " statement " << n << ": " << failed;
      } else {
        EXPECT_EQ(SnapshotDiff(states[hook], Snapshot(file)), "") << name << " statement " << n << ": " << failed;
        EXPECT_NE(Between(host.ErrorLog(), "失败原因:"), "") << name << " statement " << n;
      }
      ++tolerated;
      continue;
    }
    EXPECT_FALSE(ok) << name << " statement " << n << " failed but the hooks succeeded: " << failed;
    const std::string& log = host.ErrorLog();
    EXPECT_NE(log.find(failed), std::string::npos) << name << " statement " << n << ": the log does not name it\n"
                                                   << log;
    std::string diff = SnapshotDiff(states[hook], Snapshot(file));
    EXPECT_EQ(diff, "") << name << " statement " << n << " (hook " << hook + 1 << ": " << failed
                        << ") did not leave the state before its hook";
    if (HasFatalFailure()) return;
  }
  std::cout << name << ": " << handled << " failures were handled by their hook (warned and rolled back), "
            << tolerated << " failed drops of work tables were tolerated\n";
}

TEST_F(FaultInjection, AFailingDeletePhaseHookLeavesItsTablesAsBeforeItAndKeepsTheEarlierHooksWork) {
  std::string run = Copy("run");
  {
    UnloadHost host(run, {});
    ASSERT_TRUE(host.Init() && host.Check() && host.Prepare()) << host.ErrorLog();
  }
  std::string prepared = CopyTo(run, dir_ / "prepared");
  DeletePhaseFaults("before-delete", prepared, [](UnloadHost& host) { return host.BeforeDelete(); });
  if (HasFatalFailure()) return;

  // After the host's delete.
  run = CopyTo(prepared, dir_ / "run");
  {
    UnloadHost host(run, {});
    ASSERT_TRUE(host.Init()) << host.ErrorLog();
    ASSERT_EQ(core::InitModuleFlags(), 1);
    ASSERT_TRUE(host.BeforeDelete()) << host.ErrorLog();
    host.Delete(ReadText((dir_ / "company-delete.sql").string()));
  }
  std::string deleted = CopyTo(run, dir_ / "deleted");
  DeletePhaseFaults("after-delete", deleted, [](UnloadHost& host) { return host.AfterDelete(); });
}

}  // namespace
}  // namespace scm::test
