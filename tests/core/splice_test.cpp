#include <gtest/gtest.h>

#include "core/module_class.h"
#include "core/run_context.h"
#include "platform/error.h"

namespace scm::core {
namespace {

class SpliceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Ctx();
    Ctx().gCutoff = "2020-12-31";
    Ctx().gYear = "2020";
  }
  void TearDown() override { Ctx() = saved_; }
  RunContext saved_;
};

TEST_F(SpliceTest, FillsCutoffYearAndFormattedValues) {
  EXPECT_EQ(Splice("ddate<=N'{cutoff}' and iyear={year}"), "ddate<=N'2020-12-31' and iyear=2020");
  EXPECT_EQ(Splice("cname=N'{name}' from {table} where id={id} {rest}",
                   {{"name", SqlValue::Text("O'Brien")},
                    {"table", SqlValue::Ident("odd]name")},
                    {"id", SqlValue::Int(-7)},
                    {"rest", SqlValue::Raw("and 1=1")}}),
            "cname=N'O''Brien' from [odd]]name] where id=-7 and 1=1");
}

TEST_F(SpliceTest, CutoffQuotesAreDoubled) {
  Ctx().gCutoff = "2020-12-31' or 1=1 --";
  EXPECT_EQ(Splice("ddate<=N'{cutoff}'"), "ddate<=N'2020-12-31'' or 1=1 --'");
}

TEST_F(SpliceTest, UnknownOrOpenPlaceholderRaises) {
  EXPECT_THROW(Splice("select {nope}"), Error);
  EXPECT_THROW(Splice("select '{'"), Error);
}

TEST_F(SpliceTest, YearThatIsNotANumberRaises) {
  for (const char* bad : {"", "20x0", "2020; drop table tempjz", "99999", "-2020"}) {
    Ctx().gYear = bad;
    EXPECT_THROW(Splice("iyear={year}"), Error) << bad;
  }
}

}  // namespace
}  // namespace scm::core
