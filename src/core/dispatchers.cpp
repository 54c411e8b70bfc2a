#include "core/dispatchers.h"

#include <initializer_list>
#include <vector>

#include "core/diagnostics.h"
#include "core/module_host.h"
#include "core/module_progids.h"
#include "core/run_context.h"
#include "platform/com/registry.h"
#include "platform/error.h"

namespace scm::core {
namespace {

struct Hook {
  Module module;
  const char* progId;
  std::vector<const char*> methods;  // called in order on one instance
};

const std::vector<Hook>& BeforeDeleteHooks() {
  static const std::vector<Hook> hooks{
      {Module::SA, progid::kSales, {"ExecDispGetCost"}},
      {Module::EX, progid::kExport, {"ExPrivateDocumentPreData"}},
      {Module::IM, progid::kImport, {"ImPrivateDocumentPreData"}},
      {Module::IA, progid::kInventoryAccounting, {"IAValuationPreData", "IAIndiviPreData"}},
      {Module::OM, progid::kOutsourcing, {"DoBeforDelete"}},
      {Module::ST, progid::kStock, {"DoBeforDelete"}},
  };
  return hooks;
}

const std::vector<Hook>& AfterDeleteHooks() {
  static const std::vector<Hook> hooks{
      {Module::EX, progid::kExport, {"ExDelOrderGuidResource"}},
      {Module::OM, progid::kOutsourcing, {"DoAfterDelete"}},
      {Module::ST, progid::kStock, {"DoAfterDelete"}},
      {Module::IA, progid::kInventoryAccounting, {"DOIAAfterDelete"}},
  };
  return hooks;
}

bool RunHooks(const std::vector<Hook>& hooks) {
  RunContext& c = Ctx();
  db::ConnectionPtr transaction;  // the connection whose transaction is open
  auto rollBack = [&] {
    if (!transaction) return;
    try {
      transaction->RollbackTrans();
    } catch (...) {
    }
    transaction.reset();
  };
  try {
    for (const Hook& hook : hooks) {
      if (!Enabled(hook.module)) continue;
      ObjectPtr instance = CreateModule(hook.progId);
      if (!instance) continue;
      c.rollbackHook = false;
      transaction = gConn();
      transaction->BeginTrans();
      // The hooks' results are not tested: a hook fails by raising.
      for (const char* method : hook.methods) com::CallByValue(instance, method, {});
      instance.reset();
      if (c.rollbackHook) {
        c.rollbackHook = false;
        rollBack();
      } else {
        transaction->CommitTrans();
        transaction.reset();
      }
    }
    return true;
  } catch (const Error& e) {
    rollBack();
    c.rollbackHook = false;
    AppendErrLog(e.Description(), 16);
    return false;
  } catch (const std::exception& e) {
    rollBack();
    c.rollbackHook = false;
    AppendErrLog(e.what(), 16);
    return false;
  }
}

}  // namespace

bool RunBeforeDeleteHooks() { return RunHooks(BeforeDeleteHooks()); }
bool RunAfterDeleteHooks() { return RunHooks(AfterDeleteHooks()); }

}  // namespace scm::core
