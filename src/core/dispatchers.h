#pragma once

namespace scm::core {

// The delete-phase dispatchers behind BeforeDelete and AfterDelete. Each hook
// of a module in use runs on a fresh instance of its class, in a transaction
// of its own on the shared connection: committed when the hook ends, rolled
// back when it fails (or asks for it through rollbackHook). A failing hook
// stops the later ones and makes the dispatcher return false; the earlier
// hooks' work stays. The switches are those the last check or driver run
// left in the run context.
bool RunBeforeDeleteHooks();
bool RunAfterDeleteHooks();

}  // namespace scm::core
