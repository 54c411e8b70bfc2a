#pragma once

// ProgIDs of the module classes that the core creates through the class
// registry. A module class registers itself under its ProgID (with
// com::ClassRegistrar); the driver, the check and the dispatchers find it
// there and call its methods by name. A class not registered is skipped as if
// its module were not in use.
//
// The members the core calls by name (no arguments unless shown; a result
// that is false fails the step or the check; hooks fail by raising):
//   driver        CMPreData, SAPreData, ExPreData, SRPreData, PuPreData, OmPreData, ImPreData,
//                 PreData (stock), IAPreData, clsSAPreData.SettleVouchPreData (after IAPreData),
//                 HYPreData, QmPreData, EBPreData
//   check         clsSTPreData.DoCheck(ErrMsg&), ClsIAPreData.DoCheck(ErrMsg&) and
//                 DoCheckWarn(ErrMsg&), ClsHYPreData.DoCheckWarn(ErrMsg&)
//   before delete clsSAPreData.ExecDispGetCost, ClsExPreData.ExPrivateDocumentPreData,
//                 ClsImPreData.ImPrivateDocumentPreData, ClsIAPreData.IAValuationPreData then
//                 IAIndiviPreData, ClsOmPreData.DoBeforDelete, clsSTPreData.DoBeforDelete
//   after delete  ClsExPreData.ExDelOrderGuidResource, ClsOmPreData.DoAfterDelete,
//                 clsSTPreData.DoAfterDelete, ClsIAPreData.DOIAAfterDelete
// Each delete-phase hook runs in a transaction of its own on the shared
// connection (it must not begin one itself); a hook that handles its own
// failure without raising sets RunContext::rollbackHook to have its work
// rolled back.
namespace scm::progid {

inline constexpr const char* kArchive = "vornScmCleanPreData.clsSCMArchive";
inline constexpr const char* kCleanPreData = "vornScmCleanPreData.ClsCleanPreData";

inline constexpr const char* kContracts = "vornScmCleanPreData.ClsCMPreData";
inline constexpr const char* kSales = "vornScmCleanPreData.clsSAPreData";
inline constexpr const char* kExport = "vornScmCleanPreData.ClsExPreData";
inline constexpr const char* kService = "vornScmCleanPreData.ClsSrPreData";
inline constexpr const char* kPurchasing = "vornScmCleanPreData.ClsPuPreData";
inline constexpr const char* kOutsourcing = "vornScmCleanPreData.ClsOmPreData";
inline constexpr const char* kImport = "vornScmCleanPreData.ClsImPreData";
inline constexpr const char* kStock = "vornScmCleanPreData.clsSTPreData";
inline constexpr const char* kInventoryAccounting = "vornScmCleanPreData.ClsIAPreData";
inline constexpr const char* kHY = "vornScmCleanPreData.ClsHYPreData";
inline constexpr const char* kQuality = "vornScmCleanPreData.ClsQmPreData";
inline constexpr const char* kECommerce = "vornScmCleanPreData.ClsEBPreData";

}  // namespace scm::progid
