// The inventory-accounting valuation pruning on links whose voucher type is
// held as text: the link's type compared with a number converts the text to
// the number, so a link typed '02' is an issue-side link like one typed '2'
// and stays while next year's opening books its ledger row again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/diagnostics.h"
#include "core/run_context.h"
#include "platform/com/object.h"
#include "support/company_db.h"
#include "support/run_fixture.h"

namespace scm::stock {
namespace {

using core::Module;
using test::CompanyDb;
using test::RunFixture;
using Rows = std::vector<std::vector<std::string>>;

class AccountLogin : public com::Object {
 public:
  Variant Invoke(std::string_view member, com::Args& args) override {
    if (member == "AccountId") return Variant("001");
    return Object::Invoke(member, args);
  }
};

TEST(IAValuationCodes, IssueLinkTypedWithALeadingZeroStaysForNextYearsOpening) {
  CompanyDb db;
  RunFixture run(db, "2020-12-31", "2020");
  run.Enable({Module::IA});
  core::Ctx().gLogin = std::make_shared<AccountLogin>();
  db.Insert("AccInformation", "cSysID,cName,cValue", {{"IA", "dIAFirstDate", "2019-01-01"}});
  // Issue 50 (type 32) of 2020, booked again by next year's opening row 900;
  // issue 60 (type 01) of 2020 is not.
  db.Insert("IA_Subsidiary", "AutoID,ID,cVouType,cSrcVouType,iYear,cBatchCode",
            {{900, 50, "33", "32", 2021, Variant::Null()},
             {10, 50, "32", Variant::Null(), 2020, "98"},
             {11, 60, "01", Variant::Null(), 2020, "97"}});
  db.Insert("IA_Individual", "Autoid,cInID,cOutID,cOutVouType,cVouType",
            {{1, "90", 50, "32", "02"},  // issue-side link to issue 50, type written with a zero: stays
             {2, "91", 50, "32", "2"},   // the same link typed 2: stays
             {3, "10", 70, "01", "1"},   // receipt-side link to the ledger row 10: stays
             {4, "92", 50, "32", "03"},  // another type on issue 50: goes
             {5, "97", 60, "01", "02"}}); // issue 60 is not booked again: goes (and sets the watermark)
  ASSERT_TRUE(RunFixture::Call(run.Create("vornScmCleanPreData.ClsIAPreData"), "IAIndiviPreData"))
      << core::Ctx().gErrText;
  EXPECT_EQ(db.Select("select Autoid from IA_Individual order by Autoid"), (Rows{{"1"}, {"2"}, {"3"}}));
}

}  // namespace
}  // namespace scm::stock
