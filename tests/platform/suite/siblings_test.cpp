#include "platform/suite/siblings.h"

#include <gtest/gtest.h>

#include "platform/suite/progids.h"
#include "support/company_db.h"
#include "support/sibling_doubles.h"

namespace scm::suite {
namespace {

class SiblingsTest : public ::testing::Test {
 protected:
  test::CompanyDb db;
  Variant cn{ObjectPtr(db.Conn())};
  Variant cutoff{"2020-12-31"};
  Variant err{""};
};

TEST_F(SiblingsTest, DefaultPreparationObjectsReturnAnExplicitTrueAndWriteNothing) {
  ObjectPtr ap = com::CreateObject(progid::kPayables);
  com::Args apArgs{&cn, &cutoff};
  EXPECT_EQ(com::CallByName(ap, "ApplyPreData", apArgs), Variant(true));

  ObjectPtr mm = com::CreateObject(progid::kManufacturing);
  com::Args before{&cn, &cutoff, &err};
  EXPECT_EQ(com::CallByName(mm, "PrepareTempJzData_MO_Before", before), Variant(true));
  com::Args after{&cn, &err};
  EXPECT_EQ(com::CallByName(mm, "prepareTempJzData_mo_after", after), Variant(true));

  EXPECT_TRUE(db.TempJz().empty());
  EXPECT_EQ(cn.AsObject(), db.Conn());
  EXPECT_EQ(err.AsText(), "");
  EXPECT_EQ(cutoff.AsText(), "2020-12-31");
}

TEST_F(SiblingsTest, MoverCreatesTempJzAsTheSchemaHasItOnlyWhenMissing) {
  ObjectPtr mover = com::CreateObject(progid::kMover);
  db.Conn()->Execute("insert into tempjz(cmainname,cid) values ('so_somain',1)");
  com::Args args{&cn};
  EXPECT_EQ(com::CallByName(mover, "CreateTempTbl", args), Variant(true));
  EXPECT_EQ(db.Kept("so_somain"), (std::set<std::string>{"1"}));  // an existing table is kept as it is

  db.Native("drop table tempjz");
  EXPECT_EQ(com::CallByName(mover, "CreateTempTbl", args), Variant(true));
  db.Conn()->Execute("insert into tempjz(cmainname,cid,cguid,ccode,csub_id) values ('SO_SOMain',2,'g','c','SA')");
  // Keys compare without regard to case, as every module relies on.
  EXPECT_EQ(db.Scalar("select count(*) from tempjz where cmainname='so_somain'").AsInteger(), 1);
  EXPECT_EQ(db.Scalar("select count(*) from sqlite_master where type='index' and tbl_name='tempjz'").AsInteger(), 3);
  EXPECT_EQ(cn.AsObject(), db.Conn());

  Variant nothing;
  com::Args noConnection{&nothing};
  EXPECT_THROW(com::CallByName(mover, "CreateTempTbl", noConnection), Error);
}

TEST_F(SiblingsTest, MoverCleanDataTakesEveryArgumentAndReturnsZero) {
  ObjectPtr mover = com::CreateObject(progid::kMover);
  Variant cur("live"), tgt("hist"), today(Date::Today()), version("v1"), module("scm");
  Variant errNo(int32_t{0}), errText(""), flag(true);
  com::Args args{&cn, &cur, &tgt, &today, &version, &module, &errNo, &errText, &flag};
  EXPECT_EQ(com::CallByName(mover, "CleanData", args), Variant(int32_t{0}));
  com::Args fewer{&cn, &cur, &tgt, &today, &version, &module, &errNo, &errText};
  EXPECT_THROW(com::CallByName(mover, "CleanData", fewer), Error);
}

TEST_F(SiblingsTest, TestDoublesWriteTheirKeysAndFailAsTold) {
  auto ap = std::make_shared<test::ApDouble>();
  ap->keep = {3, 4};
  auto mm = std::make_shared<test::MmDouble>();
  mm->keepBefore = {7};
  mm->failAfter = "制造数据准备失败";
  {
    auto apGuard = ap->Install();
    auto mmGuard = mm->Install();
    com::Args apArgs{&cn, &cutoff};
    EXPECT_TRUE(com::CallByName(com::CreateObject(progid::kPayables), "ApplyPreData", apArgs).AsBool());
    ObjectPtr m = com::CreateObject(progid::kManufacturing);
    com::Args before{&cn, &cutoff, &err};
    EXPECT_TRUE(com::CallByName(m, "PrepareTempJzData_MO_Before", before).AsBool());
    com::Args after{&cn, &err};
    EXPECT_FALSE(com::CallByName(m, "PrepareTempJzData_MO_After", after).AsBool());
    EXPECT_EQ(err.AsText(), "制造数据准备失败");
  }
  EXPECT_EQ(db.TempJz(), test::Kept({{"ap_applypayvouch", "3"}, {"ap_applypayvouch", "4"}, {"mom_order", "7"}}));
  EXPECT_EQ(ap->cutoffs, (std::vector<std::string>{"2020-12-31"}));
  EXPECT_EQ(mm->calls, (std::vector<std::string>{"Before:2020-12-31", "After"}));
  // The guards put the defaults back.
  EXPECT_NE(dynamic_cast<ClsAPPreData*>(com::CreateObject(progid::kPayables).get()), nullptr);
  EXPECT_NE(dynamic_cast<ClsMMPreData*>(com::CreateObject(progid::kManufacturing).get()), nullptr);
}

}  // namespace
}  // namespace scm::suite
