#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/module_class.h"
#include "platform/com/registry.h"
#include "platform/db/connection.h"

namespace scm::stock {

// The stock module class: marking of stock records and documents that stay,
// the stock period-end check, and the rebuild of opening stock, location,
// batch, serial, reservation and month-account data around the host's delete.
// Its methods live in several files: marking (clsSTPreData.cpp), the check
// (clsSTPreData_check.cpp), the before-delete snapshot
// (clsSTPreData_before.cpp), the after-delete rebuild
// (clsSTPreData_after.cpp), the month-account and serial clean-up
// (clsSTPreData_trim.cpp) and the generated reject vouchers
// (clsSTPreData_reject.cpp).
class ClsSTPreData : public core::ModuleClass, public com::Dispatchable<ClsSTPreData> {
 public:
  ClsSTPreData();
  static const com::MethodTable<ClsSTPreData>& Methods();

  bool PreData();
  bool DoBeforDelete();
  bool DoAfterDelete();
  bool DoCheck(std::string& errMsg);

  std::string TypeName() const override { return "clsSTPreData"; }

 private:
  void LoadSTStartPeriod();
  bool RDDataAfterDelete();
  void TrimMonthAccounts();
  void CleanSerialDetails();
  void MakeRejectOpeningVouchers();
  std::string GetSTStartPeriodBegin(db::Connection& conn);
  void GetQCVouchPersons(db::Connection& conn, std::string& maker, std::string& verifier);
  std::string UserIfEmpty(std::string& name);
  bool RDDataBeforDelete();
  void ExecForStockTables(db::Connection& conn, std::string_view tmpl, bool include34);
  bool MarkInvAgeAndGsp();
  void MarkOpenStockDocs();
  void DropTableIfExists(db::Connection& conn, std::string_view name);
  bool GetVoucherIds(const std::string& vouchType, int64_t lineCount, int64_t& firstHeadId, int64_t& firstLineId,
                     int64_t headCount);
  bool RDjzDataForDZ();

  // Runs the inventory-age procedure, which fills tempdb..STInvQC and
  // tempdb..STInvQCroot.
  void RunInventoryAge();
  // Splices a stock-table template, stores it (placeholders of the table
  // pairs still in it) as the last SQL and runs it for every table pair.
  void RunForStockTables(std::string_view tmpl, bool include34, core::SqlParams params = {});
  // The composed tracked-item / proxy-warehouse condition of the vendor and
  // batch totals ("( 1=0 or ... )"); recreates STInv and STwh.
  std::string MakeVenSumCondition();

  // Members of the login object.
  static std::string LoginText(std::string_view member);
  static std::string AccountId() { return LoginText("AccountId"); }

  std::string m_STPeriodBegin;  // "yyyy-mm-dd": first day of the stock start period
};

// The text of a resource key of this library ("Vorn.CL.VornScmCleanPreData.NNNNN").
std::string ClText(const char* number);
// The text of a stock resource key ("Vorn.SCM.ZephGXLJZ.clsstta.NNNNN").
std::string StText(const char* number);

}  // namespace scm::stock
