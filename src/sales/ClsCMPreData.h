#pragma once

#include <string_view>

#include "core/module_class.h"
#include "platform/com/registry.h"

namespace scm::sales {

// Contracts carry-forward: contracts open at the cut-off or with staged
// payments not fully paid, their parents, children, variations, execute and
// balance bills and the logs of all of them. Contracts and their variations
// and logs stay by guid, execute and balance bills by code.
class ClsCMPreData : public core::ModuleClass, public com::Dispatchable<ClsCMPreData> {
 public:
  ClsCMPreData();
  static const com::MethodTable<ClsCMPreData>& Methods();

  bool CMPreData();
  bool ContractPreData();
  bool ContractLnkMainPreData();
  bool ContractLnkVaryPreData();
  bool ContractLnkLogPreData();
  bool ExecuteBillPreData();
  bool ExecuteBillLnkApplyPreData();
  bool ExecuteBillLnkLogPreData();
  bool BalanceBillPreData();
  bool BalanceBillLnkApplyPreData();
  bool BalanceBillLnkLogPreData();

 private:
  // Stores, runs and traces one statement; every statement of the class is
  // traced under the same label.
  int32_t ExecSql(std::string_view sql);
  // The marking methods of this class test no module switch: only the
  // entry method does.
  bool Statements(std::initializer_list<std::string_view> statements);
};

}  // namespace scm::sales
