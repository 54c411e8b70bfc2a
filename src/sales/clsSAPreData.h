#pragma once

#include <string>
#include <string_view>

#include "core/module_class.h"
#include "platform/com/registry.h"

namespace scm::sales {

// Sales carry-forward: activities, quotations, pre-orders, orders, returns
// applications, dispatch lists, sign-ins, consignment settlements, invoices,
// expense and sale-pay vouchers, packaging leases, price adjustments and
// sale plans that must stay, with the stock records of kept dispatch lists;
// and, before the host's delete, the cost fix-up of kept dispatch, order and
// invoice lines (ExecDispGetCost).
class clsSAPreData : public core::ModuleClass, public com::Dispatchable<clsSAPreData> {
 public:
  clsSAPreData();
  static const com::MethodTable<clsSAPreData>& Methods();

  bool SAPreData();
  bool QuoPreData();
  bool PreOrderPreData();
  bool OrderPreData();
  bool OrderPreDataLnkTmpPre();
  bool OrderPreDataLnkTmpQuo();
  bool OrderPreDataLnkTmpCm();
  bool OrderHistoryPreData();
  bool DispatchPreData();
  bool DispatchPreDataLnkTmpSO();
  bool DispatchHistoryPreData();
  bool SignPreData();
  bool SalebillvouchPreData();
  bool SalebillvouchPreDataLnkTmpSO();
  bool SalebillvouchPreDataLnkTmpDL();
  bool SalebillvouchPreDataLnkTmpSe();
  bool Rdrecord32PreDataLnkTmpSe();
  bool Rdrecord09PreDataLnkTmpSe();
  bool SettleVouchPreData();
  bool ExpenseVouchPreData();
  bool SalePayVouchPreData();
  bool SA_InvPricePreData();
  bool SA_CusPricePreData();
  bool SA_WrapLeaseData();
  bool SalePlanPreData();
  void ExecDispGetCost();
  bool ActivitiesPlanPreData();
  bool ActivitiesPreData();
  bool SA_PerPricePreData();
  bool SalePayPreDataLnkTmpSO();
  bool SalePayPreDataLnkTmpDL();
  bool SalePayPreDataLnkTmpBill();
  bool SalePayPreDataLnkTmpContract();
  bool SalePayPreDataLnkTmpQuo();
  bool ReturnsApplyPreData();
  bool DispatchPreDataLnkTmpReturnsApp();

 private:
  // One statement of the cost fix-up: spliced and executed without touching
  // the step identity; `step` names it in the warning when it fails.
  void CostExec(const std::string& step, std::string_view tmpl, core::SqlParams params = {});
  // Asks the dispatcher to roll the fix-up back and sends a warning naming
  // the failed step.
  void Warn(const std::string& step, const std::string& reason);
};

}  // namespace scm::sales
