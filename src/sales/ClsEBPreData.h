#pragma once

#include "core/module_class.h"
#include "platform/com/registry.h"

namespace scm::sales {

// E-commerce carry-forward: trades with an open row or an unaudited refund,
// unaudited refunds, logistics details and statements not yet blended, and
// account statements not yet blended or tied to kept trades. Its date tests
// keep a document dated on the cut-off day itself.
class ClsEBPreData : public core::ModuleClass, public com::Dispatchable<ClsEBPreData> {
 public:
  ClsEBPreData();
  static const com::MethodTable<ClsEBPreData>& Methods();

  bool EBPreData();
  bool EBRefundPreData();
  bool EBProPreData();
  bool EBExpressDetailPreData();
  bool EBExpressStatePreData();
  bool EBAccStatePreData();

 private:
  // Runs the statements in order and traces only the last, with the
  // method's group text as label.
  bool Statements(std::string_view label, std::initializer_list<std::string_view> statements, core::SqlParams params = {});
};

}  // namespace scm::sales
