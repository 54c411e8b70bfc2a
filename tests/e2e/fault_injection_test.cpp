// Fault injection: a failure at any statement of the preparation or of a
// delete-phase hook must leave the database as it was before that unit of
// work, and the error log must say where it failed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "support/fault_injector.h"
#include "support/unload_host.h"

namespace scm::test {
namespace {

namespace fs = std::filesystem;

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

  fs::path dir_;
  std::string file_;
  FaultInjector faults_;
};

bool IsDrop(const std::string& sql) {
  std::string lower;
  for (char c : sql) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t at = lower.find_first_not_of(" \t\r\n");
  return at != std::string::npos && lower.compare(at, 10, "drop table") == 0;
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
    UnloadHost host(Copy("clean"), {});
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
  std::vector<long> points = FaultPoints(count, boundaries, 400);
  std::cout << "preparation: " << count << " statements in " << boundaries.size() << " steps; failing "
            << points.size() << " of them in turn\n";

  const DbSnapshot before = Snapshot(file_);
  int tolerated = 0, unnamed = 0;
  for (long n : points) {
    // Each run starts from the sample as it was written (tempjz empty, as
    // the host leaves it): a run that succeeds commits.
    std::string file = Copy("run");
    UnloadHost host(file, {});
    ASSERT_TRUE(host.Init()) << host.ErrorLog();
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

}  // namespace
}  // namespace scm::test
