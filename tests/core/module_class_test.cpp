#include "core/module_class.h"

#include <gtest/gtest.h>

#include "core/diagnostics.h"
#include "platform/com/registry.h"
#include "platform/error.h"
#include "support/run_fixture.h"

namespace scm::core {
namespace {

// A module class of two marking methods, one of which fails.
class ClsFakePreData : public ModuleClass, public com::Dispatchable<ClsFakePreData> {
 public:
  ClsFakePreData() : ModuleClass("ClsFakePreData", "PU", Module::PU) {}
  static const com::MethodTable<ClsFakePreData>& Methods() {
    static const com::MethodTable<ClsFakePreData> table{
        {"FakePreData", com::BoolMethod(&ClsFakePreData::FakePreData)},
        {"BrokenPreData", com::BoolMethod(&ClsFakePreData::BrokenPreData)},
    };
    return table;
  }
  bool FakePreData() {
    return Entry("FakePreData", "purpose", [&] {
      Mark("请购单", {R"sql(insert into tempjz(cmainname,cid) select distinct 'pu_appvouch',cid from tempjz
                      where cmainname='seed' and ccode<='{cutoff}')sql"});
    });
  }
  bool BrokenPreData() {
    return Entry("BrokenPreData", "broken purpose", [&] {
      Mark("坏", {"insert into tempjz(cmainname,cid) select 'x', id from no_such_table"});
    });
  }
};

const com::ClassRegistrar<ClsFakePreData> kFake{"vornScmCleanPreData.ClsFakePreData", "ClsFakePreData",
                                                "{00000000-0000-0000-0000-0000000000F1}", "_ClsFakePreData",
                                                "{00000000-0000-0000-0000-0000000000F2}"};

TEST(ModuleClass, MarksThroughTheRegistryWithTheCutoffSpliced) {
  test::CompanyDb db;
  db.Insert("tempjz", "cmainname,cid,ccode", {{"seed", 1, "2020-12-31"}, {"seed", 2, "2021-01-01"}});
  test::RunFixture run(db);
  run.Enable({Module::PU});
  auto obj = run.Create("vornScmCleanPreData.ClsFakePreData");
  EXPECT_TRUE(test::RunFixture::Call(obj, "fakepredata"));
  EXPECT_EQ(db.Kept("pu_appvouch"), (std::set<std::string>{"1"}));
  EXPECT_EQ(Ctx().gCurProc, "vornScmCleanPreData.ClsFakePreData.FakePreData()");
}

TEST(ModuleClass, SwitchOffWritesNothing) {
  test::CompanyDb db;
  db.Insert("tempjz", "cmainname,cid,ccode", {{"seed", 1, "2020-12-31"}});
  test::RunFixture run(db);
  run.Enable({});
  EXPECT_TRUE(test::RunFixture::Call(run.Create("vornScmCleanPreData.ClsFakePreData"), "FakePreData"));
  EXPECT_TRUE(db.Kept("pu_appvouch").empty());
}

TEST(ModuleClass, FailingStatementRaisesTheModuleErrorWithTheStatementStored) {
  test::CompanyDb db;
  test::RunFixture run(db);
  run.Enable({Module::PU});
  try {
    test::RunFixture::Call(run.Create("vornScmCleanPreData.ClsFakePreData"), "BrokenPreData");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), kModuleErrorNumber);
    EXPECT_EQ(e.Source(), "Error");
    EXPECT_NE(e.Description().find("no_such_table"), std::string::npos) << e.Description();
  }
  EXPECT_EQ(Ctx().gLastSql, "insert into tempjz(cmainname,cid) select 'x', id from no_such_table");
  EXPECT_EQ(Ctx().gCurStep, "broken purpose");
}

}  // namespace
}  // namespace scm::core
