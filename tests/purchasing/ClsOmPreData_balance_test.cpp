// The outsourced-material balance around the host's delete: before-delete
// takes the balance, the host deletes, after-delete writes next year's
// opening as the old opening plus what the removed documents carried.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/diagnostics.h"
#include "core/run_context.h"
#include "platform/db/connection_string.h"
#include "platform/db/sqlite/sqlite_backend.h"
#include "platform/error.h"
#include "support/company_db.h"
#include "support/run_fixture.h"

namespace scm::purchasing {
namespace {

using core::Module;
using test::CompanyDb;
using test::RunFixture;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kProgId = "vornScmCleanPreData.ClsOmPreData";
const Variant kNull = Variant::Null();

// The year's documents, with what the host deletes marked in the comments.
//   opening 2020: V1/I1 10 at 100; an older row of 2019 that the 2020
//                 opening already carries
//   V1/I1: issue 6 at 60 and its settlement 6 at 60, both removed
//   V1/I2: issue 3 at 30 and a settlement 1 at 10, both removed
//   V2/I1: issue 5 at 50 and a settlement 2 at 20, both kept (open)
//   V3/I3: issue 2 at 25 and a settlement 2 at 20, both removed
//   V4/I4: issue 7 at 70 dated after the cut-off, kept
void InsertYear(const std::function<void(const std::string&, const std::string&,
                                         std::initializer_list<std::vector<Variant>>)>& insert) {
  insert("OM_QCMaterials", "iYear,cVenCode,cInvCode,iQuantity,iMoney,cFree1",
         {{2019, "V1", "I1", 4, 40, kNull}, {2020, "V1", "I1", 10, 100, kNull}});
  insert("rdrecord11", "id,cVouchType,cBusType,cVenCode,ddate",
         {{1, "11", "委外发料", "V1", "2020-03-01"},
          {2, "11", "委外发料", "V1", "2020-04-01"},
          {3, "11", "委外发料", "V2", "2020-11-01"},
          {4, "11", "委外倒冲", "V3", "2020-05-01"},
          {5, "11", "委外发料", "V4", "2021-01-02"}});
  insert("rdrecords11", "AutoID,id,cInvCode,iQuantity,iPrice,cFree1",
         {{10, 1, "I1", 6, 60, kNull},
          {20, 2, "I2", 3, 30, "红"},
          {30, 3, "I1", 5, 50, kNull},
          {40, 4, "I3", 2, 25, kNull},
          {50, 5, "I4", 7, 70, kNull}});
  insert("OM_MatSettleVouch", "MSID,cVenCode,dDate",
         {{100, "V1", "2020-03-20"}, {200, "V1", "2020-04-20"}, {300, "V2", "2020-11-20"}, {400, "V3", "2020-05-20"}});
  insert("OM_MatSettleVouchs", "autoid,MSID,cvouchtype,irdsid,cInvCode,iQuantity,iMoney,cFree1",
         {{1, 100, "11", 10, "I1", 6, 60, kNull},
          {2, 200, "11", 20, "I2", 1, 10, "红"},
          {3, 300, "11", 30, "I1", 2, 20, kNull},
          {4, 400, "11", 40, "I3", 2, 20, kNull}});
}

// The host's delete of what did not stay.
constexpr const char* kHostDelete =
    "DELETE FROM rdrecords11 WHERE id IN (1,2,4); DELETE FROM rdrecord11 WHERE id IN (1,2,4);"
    "DELETE FROM OM_MatSettleVouchs WHERE MSID IN (100,200,400); DELETE FROM OM_MatSettleVouch WHERE MSID IN (100,200,400);";

constexpr const char* kOpening =
    "SELECT iYear, cVenCode, cInvCode, ifnull(cFree1,''), iQuantity, iMoney FROM OM_QCMaterials "
    "ORDER BY cVenCode, cInvCode";

const Rows kExpectedOpening{
    {"2021", "V1", "I1", "", "10.000000", "100.000000"},  // the old opening; the removed movements cancel out
    {"2021", "V1", "I2", "红", "2.000000", "20.000000"},  // what the removed issue left with the vendor
    {"2021", "V3", "I3", "", "0.000000", "5.000000"},     // no quantity left, but an amount
};

std::string WorkTables(const CompanyDb& db) {
  auto rows = db.Select("SELECT group_concat(name) FROM sqlite_master WHERE name LIKE 'OMCLYE%'");
  return rows.at(0).at(0);
}

TEST(ClsOmPreDataBalance, NextOpeningIsTheOldOpeningPlusWhatTheRemovedDocumentsCarried) {
  CompanyDb db;
  RunFixture run(db);
  run.Enable({Module::OM});
  InsertYear([&](auto& t, auto& c, auto rows) { db.Insert(t, c, rows); });
  EXPECT_TRUE(RunFixture::Call(run.Create(kProgId), "DoBeforDelete"));
  const std::string spid = std::to_string(db.Conn()->SessionId());
  EXPECT_EQ(WorkTables(db), "OMCLYE_" + spid + "_2020");
  db.Native(kHostDelete);
  EXPECT_TRUE(RunFixture::Call(run.Create(kProgId), "DoAfterDelete"));
  EXPECT_EQ(db.Select(kOpening), kExpectedOpening);
  EXPECT_EQ(WorkTables(db), "NULL");
  EXPECT_EQ(core::Ctx().gCurProc, "vornScmCleanPreData.ClsOmPreData.DoAfterDelete()");
}

TEST(ClsOmPreDataBalance, BeforeDeleteReportsOneProgressLine) {
  CompanyDb db;
  RunFixture run(db);
  run.Enable({Module::OM});
  EXPECT_TRUE(RunFixture::Call(run.Create(kProgId), "DoBeforDelete"));
  ASSERT_EQ(run.Sink().progress.size(), 1u);
  EXPECT_EQ(run.Sink().progress[0].first, core::GetResText("Vorn.SCM.ZephGXLJZ.clsom.00515") + ":" +
                                              core::GetResText("Vorn.CL.VornScmCleanPreData.00346"));
}

TEST(ClsOmPreDataBalance, AfterDeleteWithoutBeforeTableFailsAndLeavesTheOpeningAlone) {
  CompanyDb db;
  RunFixture run(db);
  run.Enable({Module::OM});
  InsertYear([&](auto& t, auto& c, auto rows) { db.Insert(t, c, rows); });
  Rows before = db.Select(kOpening);
  try {
    RunFixture::Call(run.Create(kProgId), "DoAfterDelete");
    FAIL() << "expected the module error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), core::kModuleErrorNumber);
    EXPECT_NE(e.Description().find("OMCLYE_"), std::string::npos) << e.Description();
    EXPECT_NE(e.Description().find("before-delete"), std::string::npos) << e.Description();
  }
  EXPECT_EQ(db.Select(kOpening), before);
  EXPECT_EQ(WorkTables(db), "NULL");
}

class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() / ("scm-om-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// before-delete and after-delete run as two processes, each with its own
// connection to the company database file; the work table of the first is
// found by the second.
TEST(ClsOmPreDataBalance, BeforeAndAfterDeleteOnSeparateConnectionsMeetTheSameWorkTable) {
  TempDir dir;
  db::sqlite::CreateDatabaseFiles(dir.File("company.db"), dir.File("system.db"));
  const std::string cs = db::SqliteConnectionString(dir.File("company.db"), dir.File("system.db"));
  CompanyDb scratch;  // the run fixture's language component and sink
  RunFixture run(scratch);
  run.Enable({Module::OM});
  // As the host names it: the statements qualify their tables with it.
  core::Ctx().gCurDbName = "CompanyData_001_2020";
  {
    auto first = db::Connection::Create();
    first->Open(cs);
    core::Ctx().conn = first;
    InsertYear([&](const std::string& table, const std::string& columns, auto rows) {
      for (const auto& row : rows) {
        std::string values;
        for (const auto& v : row) {
          if (!values.empty()) values += ",";
          values += v.IsNull() ? std::string("NULL") : v.IsNumeric() ? v.AsText() : "'" + v.AsText() + "'";
        }
        first->Execute("insert into " + table + "(" + columns + ") values (" + values + ")");
      }
    });
    EXPECT_TRUE(RunFixture::Call(run.Create(kProgId), "DoBeforDelete"));
    db::sqlite::BackendOf(*first)->ExecuteNative(kHostDelete);
    first->Close();
  }
  auto second = db::Connection::Create();
  second->Open(cs);
  core::Ctx().conn = second;
  EXPECT_TRUE(RunFixture::Call(run.Create(kProgId), "DoAfterDelete"));
  db::ResultSet rs;
  db::sqlite::BackendOf(*second)->ExecuteNative(kOpening, &rs);
  Rows opening;
  for (const auto& row : rs.rows) {
    std::vector<std::string> r;
    for (const auto& v : row) r.push_back(v.AsText());
    opening.push_back(r);
  }
  EXPECT_EQ(opening, kExpectedOpening);
  second->Close();
}

}  // namespace
}  // namespace scm::purchasing
