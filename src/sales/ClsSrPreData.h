#pragma once

#include "core/module_class.h"
#include "platform/com/registry.h"

namespace scm::sales {

// Service management (SR): keeps service products and agreements still in
// force, unchecked agreement settlements, unfinished requests, bills and
// complaints, initiative services and expense vouchers after the cut-off,
// and the documents tied to kept ones.
class ClsSrPreData : public core::ModuleClass, public com::Dispatchable<ClsSrPreData> {
 public:
  ClsSrPreData();
  static const com::MethodTable<ClsSrPreData>& Methods();

  bool SRPreData();
  bool SRProPreData();
  bool SRAGBillPreData();
  bool SRAgBillLinkSRAgJsData();
  bool SRSerBillLinkSRAgJsData();
  bool SRProductsLinkSRAGBillData();
  bool SRProductsLinkSRSerRequestData();
  bool SRProductsLinkSRServiceBillData();
  bool SRInitiativeSrvPreData();
  bool SRServiceRequestPreData();
  bool SRServiceRequestLinkSrSerbillData();
  bool SRServiceBillPreData();
  bool SRSerbillLinkSrServiceRequestData();
  bool SRServiceExpensePreData();
  bool SRServiceExpenseLinkSRServicebillData();
  bool SRAGJSBillPreData();
  bool SRFeedbackPreData();
  bool SRServiceFeedbackLinkSRServiceRequestData();
  bool SRServiceFeedBackLinkSRServicebillData();
  bool SRComplaintPreData();
  bool SRCusFeedbackLinkSRComplaintData();
  bool Rdrecords08LinkSRSerbillData();
  bool Rdrecords09LinkSRSerbillData();

  std::string TypeName() const override { return "ClsSrPreData"; }
};

}  // namespace scm::sales
