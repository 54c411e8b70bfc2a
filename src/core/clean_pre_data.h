#pragma once

#include <string>

#include "platform/com/registry.h"
#include "platform/db/connection.h"
#include "platform/variant.h"

namespace scm::core {

// The facade behind the archive hooks: each method empties the error log,
// runs one routine of the core and hands back its result; on false the error
// log replaces cErrMsg, on true cErrMsg stays as the caller passed it, and a
// run-time error puts its description in front of cErrMsg. It has no members:
// all state lives in the run context.
class ClsCleanPreData : public com::Dispatchable<ClsCleanPreData> {
 public:
  static const com::MethodTable<ClsCleanPreData>& Methods();
  std::string TypeName() const override { return "ClsCleanPreData"; }

  bool vornScmCleanData(std::string& cErrMsg);
  bool Init(const Date& datCleardate, const ObjectPtr& oLogin, const std::string& iYear, const std::string& iMonth,
            const std::string& sCurDbName, const Variant& sTgtDbName, std::string& cErrMsg);
  bool vornScmCleanDataCheck(std::string& cErrMsg);
  bool vornScmCleanDataForBus(std::string& cErrMsg);
  bool vornScmCleanDataForBusDel(std::string& cErrMsg);
  bool vornScmCleanDataForBusHis(std::string& cErrMsg);
  bool vornScmCleanDataForBusHisBefore(std::string& cErrMsg);
  bool vornScmRestoreData(const ObjectPtr& oLogin, const std::string& sCurDbName, const Variant& sTgtDbName,
                          const std::string& sCleanVer, std::string& cErrMsg);
};

// The two empty history hooks.
bool RunHisHooks();
bool RunHisBeforeHooks();

}  // namespace scm::core
