#pragma once

#include <string>

#include "core/module_class.h"
#include "platform/com/registry.h"

namespace scm::purchasing {

// The import module class (module code IM): keeps import requisitions,
// orders, arrival notes, settlements, invoices, customs handbooks, bonded
// bills, the stock records and receipts tied to them and the customs
// declarations of kept orders. Before the host's delete it removes the
// voucher-designer documents of the import orders that go. Created by ProgID
// only.
class ClsImPreData : public core::ModuleClass, public com::Dispatchable<ClsImPreData> {
 public:
  ClsImPreData();
  static const com::MethodTable<ClsImPreData>& Methods();
  std::string TypeName() const override { return "ClsImPreData"; }

  bool ImPreData();
  bool ImOrderPreData();
  bool ImOrderPreDataLinkTmpUp();
  bool ImArrPreDataLinkTmpUp();
  bool ImCreditPreData();
  bool ImCreditPreDataLinkTmpUp();
  bool ImInvoicePreData();
  bool ImInvoicePreDataLinkTmpUp();
  bool ImCiqBookPreData();
  bool ImBondedPreData();
  bool ImAppVouchPreData();
  bool ImCiqBookPreDataLinkST();
  bool IMinPreDataLnkTmpOrder();
  bool IMinPreDataLnkTmpArr();
  bool IMinPreDataLnkTmpInvoice();
  bool ImDocumentPreData();
  bool ImPrivateDocumentPreData();

 private:
  // The designer clean-up before the delete.
  void ImDelOrderDocuments();
  void ImDelOrderDocumentSource(const std::string& header, const std::string& sourceId,
                                const std::string& linkColumn, const std::string& orderColumn);
  std::string ImGetOrderDocHeaderGuids(const std::string& sourceId);
  void ImDelFreeDocuments();

  // The stock start date "YYYY-MM-DD" when stock is in use, else empty.
  std::string m_STStartDate;
};

}  // namespace scm::purchasing
