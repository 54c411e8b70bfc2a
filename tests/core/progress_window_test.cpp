#include "core/progress_window.h"

#include <gtest/gtest.h>

#include "core/diagnostics.h"
#include "core/res_keys.h"
#include "core/run_context.h"
#include "support/fake_suite.h"
#include "support/run_fixture.h"

namespace scm::core {
namespace {

TEST(frmShow, LoadShowsTheTextsOfItsKeys) {
  test::CompanyDb db;
  test::RunFixture run(db);
  frmShow window;
  window.Show();
  EXPECT_EQ(window.Caption, CoreText(340));
  EXPECT_EQ(window.lblCaption.Caption, CoreText(341));
  EXPECT_EQ(window.cmdStart.Caption, GetResText("Vorn.SCM.ZephGXLJZ.frmshow.00003"));
  EXPECT_EQ(window.lblNow.FontName, "Tahoma");
}

TEST(frmShow, ClosingWithoutARunAppendsItsTextOncePerClose) {
  test::CompanyDb db;
  test::RunFixture run(db);
  SetDone(false);
  frmShow window;
  window.Show();
  EXPECT_TRUE(window.cmdCancel.Click());
  EXPECT_EQ(Ctx().gErrText, CoreText(342));
  window.Show();
  window.Close(form::CloseMode::User);
  EXPECT_EQ(Ctx().gErrText, CoreText(342) + CoreText(342));
}

TEST(frmShow, SuccessfulRunClosesWithoutAddingToTheLog) {
  test::CompanyDb db;
  test::RunFixture run(db);
  test::FakeSuite fakes;
  SetDone(false);
  frmShow window;
  window.Show();
  EXPECT_TRUE(window.cmdStart.Click());
  EXPECT_TRUE(GetDone());
  EXPECT_FALSE(window.IsLoaded());
  EXPECT_EQ(Ctx().gErrText, "");
  EXPECT_EQ(window.cmdCancel.Caption, GetResText("Vorn.SCM.ZephGXLJZ.frmshow.00001"));
  EXPECT_TRUE(window.cmdCancel.Enabled);
  EXPECT_FALSE(window.cmdStart.Enabled);
}

TEST(frmShow, FailedRunLeavesItsTextAfterTheDriversEntry) {
  test::CompanyDb db;
  test::RunFixture run(db);
  test::FakeSuite fakes;
  fakes.On("clsMMPreData.PrepareTempJzData_MO_Before").result = false;
  frmShow window;
  window.Show();
  window.cmdStart.Click();
  EXPECT_FALSE(GetDone());
  const std::string& log = Ctx().gErrText;
  ASSERT_GE(log.size(), CoreText(342).size());
  EXPECT_EQ(log.substr(log.size() - CoreText(342).size()), CoreText(342));
  EXPECT_EQ(log.rfind("失败所在函数:", 0), 0u);
}

}  // namespace
}  // namespace scm::core
