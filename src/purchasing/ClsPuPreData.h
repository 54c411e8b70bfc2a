#pragma once

#include <string>

#include "core/module_class.h"
#include "platform/com/registry.h"

namespace scm::purchasing {

// The purchasing module class (module code PU): keeps the requisitions,
// orders, arrival, return and refusal notes, receipts, VMI vouchers,
// invoices, price adjustments and vendor approvals that are open at the
// cut-off, and the orders of contracts, sales orders and export orders kept
// by the modules that run before it. Created by ProgID only.
class ClsPuPreData : public core::ModuleClass, public com::Dispatchable<ClsPuPreData> {
 public:
  ClsPuPreData();
  static const com::MethodTable<ClsPuPreData>& Methods();
  std::string TypeName() const override { return "ClsPuPreData"; }

  bool PuPreData();
  bool AppPreData();
  bool AppHisPreDataLnkTmpApp();
  bool PoPreData();
  bool PoPreDataLnkTmpApp();
  bool PoPreDataLnkTmpCm();
  bool PoPreDataLnkTmpSo();
  bool PoPreDataLnkTmpEx();
  bool PoHisPreDataLnkTmpPo();
  bool ArrPreData();
  bool RefArrPreData();
  bool ArrPreDataLnkTmpPo();
  bool ArrPreDataLnkTmpArr();
  bool PuinPreData();
  bool PuinPreDataLnkTmpPo();
  bool PuinPreDataLnkTmpArr();
  bool VmiPreData();
  bool SaleOutPreData();
  bool PbvPreData();
  bool PbvPreDataLnkTmpPo();
  bool JustPreData();
  bool PricePreData();
  bool VenVfyPreData();
  bool VenInvVfyPreData();

 private:
  // The purchasing start date "YYYY-MM-DD" (dStartDate of PU), empty until
  // PuPreData has read it or when the account has none.
  std::string m_PUStartDate;
  void LoadStartDate();
};

}  // namespace scm::purchasing
