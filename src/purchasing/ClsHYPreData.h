#pragma once

#include <string>

#include "core/module_class.h"
#include "platform/com/registry.h"

namespace scm::purchasing {

// "HY" processing (outsourced operations): keeps the processing orders that
// serve a kept manufacturing order or are still open, and the issues,
// receipts, material issues, used vouchers, scrap reports and processing-fee
// invoices tied to them or not yet booked; its DoCheckWarn warns before an
// unload about listed documents without a booking voucher. Created by ProgID
// "vornScmCleanPreData.ClsHYPreData".
class ClsHYPreData : public core::ModuleClass, public com::Dispatchable<ClsHYPreData> {
 public:
  ClsHYPreData();
  static const com::MethodTable<ClsHYPreData>& Methods();
  std::string TypeName() const override { return "ClsHYPreData"; }

  bool HYPreData();
  bool HYMoMainPreData();
  bool HYIssuePreData();
  bool HYMoMainLinkHYIssueData();
  bool HYReceivePreData();
  bool HYMoMainLinkHYReceiveData();
  bool HYReceiveLinkInspectData();
  bool HYReceiveLinkRdrecord11Data();
  bool HYScrapReportPreData();
  bool HYUsedVouchPreData();
  bool HYUsedvouchLinkHYScRapReportData();
  bool HYUsedvouchLinkHYReceiveData();
  bool HYPurbillVouchPreData();
  bool HYUsedvouchLinkHYPurbillVouchData();
  bool HYListReportPreData();
  bool DoCheckWarn(std::string& errMsg);
};

}  // namespace scm::purchasing
