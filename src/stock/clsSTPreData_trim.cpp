// Month-account trim and serial-detail clean-up after the host's delete.

#include "core/diagnostics.h"
#include "core/run_context.h"
#include "platform/error.h"
#include "stock/clsSTPreData.h"
#include "stock/clsSTPreData_util.h"

namespace scm::stock {

using core::SqlValue;

namespace {

// Serial-number detail tables and the line table each detail row belongs to.
constexpr std::pair<const char*, const char*> kSerialDetails[] = {
    {"ST_SNDetail_InvPosAjust", "AdjustPVouchs"},
    {"ST_SNDetail_MaOut", "rdrecords11"},
    {"ST_SNDetail_OtherIN", "rdrecords08"},
    {"ST_SNDetail_OtherOut", "rdrecords09"},
    {"ST_SNDetail_PROIN", "rdrecords10"},
    {"ST_SNDetail_PUIN", "rdrecords01"},
    {"ST_SNDetail_QA", "scrapvouchs"},
    {"ST_SNDetail_QARecord", "scrapvouchs"},
    {"ST_SNDetail_QC", "rdrecords34"},
    {"ST_SNDetail_QCQu", "St_QCQualifiedSNdetail"},
    {"ST_SNDetail_QCScrap", "St_QCQualifiedSNdetail"},
    {"ST_SNDetail_QCUnQ", "scrapvouchs"},
    {"ST_SNDetail_SaleOut", "rdrecords32"},
    {"ST_SNDetail_SNAdjVouch", "ST_SNAdjustVouchs"},
    {"ST_SNDetail_Tran", "transvouchs"},
};

constexpr const char* kMonthAccountColumns =
    "iYear,iMonth,iNum,iQuantity,cWhCode,cDepCode,cInvCode,cFree1,cFree2,cFree3,cFree4,cFree5,cFree6,cFree7,cFree8,"
    "cFree9,cFree10,cvmivencode,cBatch,dVDate,dmdate,iMassDate,cMassUnit,iExpiratDateCalcu,cExpirationdate,"
    "dExpirationdate";
constexpr const char* kMonthAccountsColumns =
    "iYear,iMonth,iNum,iQuantity,crdcode,cbustype,cWhCode,cDepCode,cInvCode,cFree1,cFree2,cFree3,cFree4,cFree5,"
    "cFree6,cFree7,cFree8,cFree9,cFree10,cvmivencode,cbvencode,cBatch,dVDate,dmdate,iMassDate,cMassUnit,"
    "iExpiratDateCalcu,cExpirationdate,dExpirationdate,cItem_class,cItemCode,cName,cItemCName,cDefine1,cDefine2,"
    "cDefine3,cDefine4,cDefine5,cDefine6,cDefine7,cDefine8,cDefine9,cDefine10,cDefine11,cDefine12,cDefine13,"
    "cDefine14,cDefine15,cDefine16,cDefine22,cDefine23,cDefine24,cDefine25,cDefine26,cDefine27,cDefine28,cDefine29,"
    "cDefine30,cDefine31,cDefine32,cDefine33,cDefine34,cDefine35,cDefine36,cDefine37";
constexpr const char* kMonthAccountCheckColumns =
    "iYear,iMonth,cVouchtype,iNum,iQuantity,iVNum,iVQuantity,cWhCode,cInvCode,cFree1,cFree2,cFree3,cFree4,cFree5,"
    "cFree6,cFree7,cFree8,cFree9,cFree10,cvmivencode,cBatch,isodid,isotype,dVDate,dmdate,iMassDate,cMassUnit,"
    "iExpiratDateCalcu,cExpirationdate,dExpirationdate,cinvouchtype,iTrackid";

constexpr std::pair<const char*, const char*> kMonthAccounts[] = {
    {"ST_MonthAccount", kMonthAccountColumns},
    {"ST_MonthAccounts", kMonthAccountsColumns},
    {"ST_MonthAccountv", kMonthAccountColumns},
    {"ST_MonthAccountVs", kMonthAccountsColumns},
    {"ST_MonthAccountCheck", kMonthAccountCheckColumns},
};

}  // namespace

void ClsSTPreData::CleanSerialDetails() {
  Exec("delete from St_QCQualifiedSNdetail where ddate <=N'{cutoff}' and isnull(chandler,'')<>''");
  Exec(R"sql(delete b from ST_SNAdjustVouchs b inner join ST_SNAdjustVouch a on a.id =b.id where a.ddate <=N'{cutoff}'
 delete   from ST_SNAdjustVouch   where ddate <=N'{cutoff}')sql");
  for (const auto& [detail, line] : kSerialDetails) {
    Exec(" delete a from {detail} a left join {line} b  on a.ivouchsid =b.autoid where b.autoid is null ",
         {{"detail", SqlValue::Raw(detail)}, {"line", SqlValue::Raw(line)}});
  }
}

void ClsSTPreData::TrimMonthAccounts() {
  db::Connection& conn = *core::gConn();
  Variant year = FirstRowValue(
      conn,
      core::Splice("  Select iyear,iid From ZephSYSTEM..UA_period  with (nolock)   where cacc_id=N'{acc}' and dbegin "
                   "<='{cutoff}' and dend >='{cutoff}'",
                   {{"acc", SqlValue::Text(AccountId())}}),
      "iyear");
  const auto y = SqlValue::Int(year.AsInteger());

  bool departments = !conn.Query("select top 1 cdepcode from ST_MonthAccount where isnull(cdepcode,N'')<>N'' ").rows.empty();
  bool defineSelected =
      !conn.Query("select top 1 id from ST_DefineSet where citemname like N'cdefine%' and bSel=N'Y'").rows.empty();
  bool departmentFree =
      !conn.Query("select citemname from ST_DefineSet where citemname=N'cdepcode' and isnull(bSel,N'')=N'' ").rows.empty();
  if (departments && departmentFree) conn.Execute(std::string("exec st_adjust_monthaccount ") + (defineSelected ? "1" : "0"));

  // Every copy is made before any table is emptied; the hook's transaction
  // keeps the tables whole if anything fails in between.
  for (const auto& [table, columns] : kMonthAccounts) {
    DropTableIfExists(conn, std::string("#") + table);
    Exec("select * into #{t} from {t} where 1=2", {{"t", SqlValue::Raw(table)}});
  }
  for (const auto& [table, columns] : kMonthAccounts) {
    Exec("insert into #{t}({cols}) select {cols} from {t} where iYear>{y} or (iYear={y} and imonth =12)",
         {{"t", SqlValue::Raw(table)}, {"cols", SqlValue::Raw(columns)}, {"y", y}});
  }
  for (const auto& [table, columns] : kMonthAccounts) {
    Exec("truncate table {t}", {{"t", SqlValue::Raw(table)}});
  }
  for (const auto& [table, columns] : kMonthAccounts) {
    Exec("insert into {t}({cols}) select {cols} from #{t}", {{"t", SqlValue::Raw(table)}, {"cols", SqlValue::Raw(columns)}});
  }
  for (const auto& [table, columns] : kMonthAccounts) DropTableIfExists(conn, std::string("#") + table);
}

}  // namespace scm::stock
