#pragma once

#include <string>

#include "core/module_class.h"
#include "platform/com/registry.h"

namespace scm::sales {

class ClsExPreDataTestPeer;

// Export (EX): keeps open export documents and those tied to kept ones, hands
// the carry-forward set to P_EX_KeepCostForJZ, and clears designer documents
// and guid resources of export orders around the host's delete.
class ClsExPreData : public core::ModuleClass, public com::Dispatchable<ClsExPreData> {
 public:
  ClsExPreData();
  static const com::MethodTable<ClsExPreData>& Methods();

  bool ExPreData();
  bool ExQuotationPreData();
  bool ExOrderPreData();
  bool ExOrderPreDataLinkTmpQuot();
  bool ExConsignmentPreData();
  bool ExUnConsignmentPreData();
  bool ExConsignmentPreDataLinkTmpUp();
  bool ExUnConsignmentPreDataLinkTmpUp();
  bool ExCreditPreData();
  bool ExCreditPreDataLinkTmpUp();
  bool ExInvoicePreData();
  bool ExInvoicePreDataLinkTmpUp();
  bool ExFarePreData();
  bool ExFarePreDataLinkTmpUp();
  bool ExDrawBackPreData();
  bool ExDrawBackPreDataLinkTmpUp();
  bool ExDrawBackPreDataLinkPurBill();
  bool ExOutPreDataLinkTmpConsignment();
  bool ExProcessPlanPreData();
  bool ExDelOrderGuidResource();
  bool ExDocumentPreData();
  bool ExPrivateDocumentPreData();
  bool KeepCostForJZ();
  bool ExOrderPreDataLinkTmpCM();  // published as a variant holding the result

  std::string TypeName() const override { return "ClsExPreData"; }

 private:
  friend class ClsExPreDataTestPeer;

  // Copies to the history database; reached by no public method.
  bool ExCopyGuidResource();
  bool ExRebuildVoucherDefs();
  bool ExDelReportDefs(const std::string& categoryid);
  bool ExCopyDesignerTables();
  bool ExCopyDesignerViews();
  // The designer clean-up before the delete.
  bool ExDelOrderDocuments();
  bool ExDelOrderDocumentSource(const std::string& header, const std::string& sourceid,
                                const std::string& localTitle, const std::string& rootkey);
  std::string ExGetOrderDocHeaderGuids(const std::string& sourceid);
  bool ExDelFreeDocuments();

  std::string m_PUStartDate;
};

}  // namespace scm::sales
