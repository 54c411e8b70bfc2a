// "HY" processing orders of type 1 whose line holds the source id 0: an
// empty text compared with the id converts to 0, so such a line counts as
// one without a source, kept while open, and not kept through the
// manufacturing order as a line with a source is.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/diagnostics.h"
#include "core/run_context.h"
#include "support/company_db.h"
#include "support/run_fixture.h"

namespace scm::purchasing {
namespace {

using core::Module;
using test::CompanyDb;
using test::RunFixture;
using Ids = std::set<std::string>;

TEST(HySourceId, ALineWithSourceZeroCountsAsHavingNoSource) {
  CompanyDb db;
  RunFixture run(db);
  run.Enable({Module::HY});
  const Variant null = Variant::Null();
  db.Insert("tempjz", "cmainname,cid", {{"mom_order", 900}});
  db.Insert("hy_momain", "id,vouchertype,ddate",
            {{1, 1, "2020-12-31"}, {2, 1, "2020-12-31"}, {3, 1, "2020-12-31"}, {4, 1, "2020-12-31"}});
  db.Insert("hy_modetails", "autoid,id,iproorderid,isourceautoid,cbcloser",
            {{1, 1, null, 0, null},    // source 0, line open: no source, stays
             {2, 2, 900, 0, "张三"},   // source 0, closed, kept order: no source, goes
             {3, 3, null, 5, null},    // a source, order not kept: goes
             {4, 4, 900, 5, "张三"}}); // a source, kept order: stays
  ASSERT_TRUE(RunFixture::Call(run.Create("vornScmCleanPreData.ClsHYPreData"), "HYMoMainPreData"))
      << core::Ctx().gErrText;
  EXPECT_EQ(db.Kept("hy_momain"), (Ids{"1", "4"}));
}

}  // namespace
}  // namespace scm::purchasing
