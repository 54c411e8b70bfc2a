#include "core/diagnostics.h"

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "platform/com/registry.h"
#include "platform/error.h"
#include "platform/suite/progids.h"
#include "support/run_fixture.h"

namespace scm::core {
namespace {

TEST(AppendErrLog, EntryCarriesTheStepIdentityAndDefaultsTheTitle) {
  test::CompanyDb db;
  test::RunFixture run(db);
  AppendErrLog("第一", 0);
  Ctx().gCurProc = "vornScmCleanPreData.ClsPuPreData.PuPreData()";
  Ctx().gCurStep = "采购";
  Ctx().gLastSql = "insert into tempjz select 1";
  std::string title;
  EXPECT_EQ(AppendErrLog("第二", 16, title), 0);
  EXPECT_EQ(title, "供应链卸载");
  EXPECT_EQ(Ctx().gErrText,
            "失败所在函数:\r\n该函数功能:\r\n最后执行的SQL语句:\r\n失败原因:第一\r\n"
            "失败所在函数:vornScmCleanPreData.ClsPuPreData.PuPreData()\r\n该函数功能:采购\r\n"
            "最后执行的SQL语句:insert into tempjz select 1\r\n失败原因:第二\r\n");
}

TEST(ShowProgress, SendsTitleAndDetailWithTheCounter) {
  test::CompanyDb db;
  test::RunFixture run(db);
  Ctx().gStep = 4;
  ShowProgress("卸载", "", -1);
  ShowProgress("卸载", "采购", 9);
  EXPECT_EQ(run.Sink().progress, (std::vector<std::pair<std::string, int32_t>>{{"卸载:", 4}, {"卸载:采购", 9}}));
}

TEST(SendMessage, WithoutASinkRaises) {
  test::CompanyDb db;
  test::RunFixture run(db);
  Ctx().gProgress = nullptr;
  EXPECT_THROW(SendMessage("x", 3, "y"), Error);
}

// A multi-language component whose texts hold placeholders.
class FakeLangMgr : public com::Object {
 public:
  Variant Invoke(std::string_view member, com::Args& args) override {
    if (member == "TextProvider") return Variant(shared_from_this());
    if (member == "GetLangString") {
      std::string key = com::ArgAt(args, 0).AsText();
      if (key == "two") return Variant("{0} 到 {1}，再 {0}");
      if (key == "none") return Variant("没有占位");
      throw Error(errnum::kDatabase, "lang", "unknown key");
    }
    return Object::Invoke(member, args);
  }
};

TEST(GetLangText, FillsTheFirstOccurrenceOfEachPlaceholder) {
  auto guard = com::Registry::Global().Replace(progid::kMultiLanguageComponent,
                                               [] { return ObjectPtr(std::make_shared<FakeLangMgr>()); });
  RunContext saved = Ctx();
  Ctx().moLangMgr = nullptr;
  Ctx().moLangText = nullptr;
  EXPECT_EQ(GetLangText("two"), "{0} 到 {1}，再 {0}");
  EXPECT_EQ(GetLangText("two", {"甲", "乙"}), "甲 到 乙，再 {0}");
  EXPECT_EQ(GetLangText("none", {"甲"}), "none");
  EXPECT_EQ(GetLangText("missing"), "missing");
  Ctx() = saved;
}

}  // namespace
}  // namespace scm::core
