#include "platform/db/procedures.h"

#include <gtest/gtest.h>

#include "platform/db/command.h"
#include "platform/error.h"
#include "support/company_db.h"

namespace scm::db {
namespace {

using test::CompanyDb;

// A procedure that adds its two inputs, writes the sum to an output, returns
// 7 and leaves a row behind, so every path back to the caller is visible.
const ProcedureRegistrar kAddProc{{"test_AddNumbers", {"@a", "@b", "@sum"}, [](ProcedureCall& call) {
                                     int64_t sum = call.Arg("@a").AsInteger() + call.Arg("@b").AsInteger();
                                     call.SetOutput("@sum", Variant(sum));
                                     call.Conn().Execute("insert into tempjz(cmainname,cid) values ('sum', " +
                                                         std::to_string(sum) + ")");
                                     call.SetReturn(Variant(int32_t{7}));
                                   }}};

TEST(Command, OutputParametersAndReturnValueComeBack) {
  CompanyDb db;
  Command cmd;
  cmd.ActiveConnection = db.Conn();
  cmd.CommandText = "test_addnumbers";  // names ignore case
  cmd.Type = CommandType::StoredProc;
  auto& params = cmd.GetParameters();
  params.Append(cmd.CreateParameter("RETURN_VALUE", DataType::Integer, ParameterDirection::ReturnValue));
  params.Append(cmd.CreateParameter("@a", DataType::Integer, ParameterDirection::Input, 0, Variant(int32_t{2})));
  params.Append(cmd.CreateParameter("@b", DataType::Integer, ParameterDirection::Input, 0, Variant(int32_t{40})));
  params.Append(cmd.CreateParameter("@Sum", DataType::Integer, ParameterDirection::Output));
  cmd.Execute();
  EXPECT_EQ(params.Item("@sum").Value().AsInteger(), 42);
  EXPECT_EQ(params.Item("RETURN_VALUE").Value().AsInteger(), 7);
  EXPECT_EQ(db.TempJz(), test::Kept({{"sum", "42"}}));
}

TEST(Command, UnknownProcedureIsAClearError) {
  CompanyDb db;
  Command cmd;
  cmd.ActiveConnection = db.Conn();
  cmd.CommandText = "USP_NoSuchProcedure";
  cmd.Type = CommandType::StoredProc;
  try {
    cmd.Execute();
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(e.Description().find("USP_NoSuchProcedure"), std::string::npos) << e.Description();
  }
}

TEST(ProcedureRegistry, BindsPositionalArgumentsAndRejectsSurplus) {
  CompanyDb db;
  auto call = ProcedureRegistry::Global().Call(
      *db.Conn(), "dbo.TEST_ADDNUMBERS", {{"", Variant(int32_t{1})}, {"", Variant(int32_t{2})}});
  EXPECT_EQ(call.Arg("@sum").AsInteger(), 3);
  EXPECT_THROW(ProcedureRegistry::Global().Call(*db.Conn(), "test_AddNumbers",
                                                {{"", Variant(1)}, {"", Variant(2)}, {"", Variant(3)}, {"", Variant(4)}}),
               Error);
  EXPECT_THROW(ProcedureRegistry::Global().Call(*db.Conn(), "test_AddNumbers", {{"@c", Variant(1)}}), Error);
}

TEST(ProcedureRegistry, BareNameDropsDatabaseAndOwner) {
  EXPECT_EQ(BareProcedureName("zephsystem..sp_GetId"), "sp_GetId");
  EXPECT_EQ(BareProcedureName("[dbo].[SA_GetDispCost]"), "SA_GetDispCost");
  EXPECT_EQ(BareProcedureName("USP_STPELockCal"), "USP_STPELockCal");
}

}  // namespace
}  // namespace scm::db
