#pragma once

// ProgIDs of the suite's components and the sibling components that the
// library creates through the class registry.
namespace scm::progid {

inline constexpr const char* kLanguageComponent = "VornLanguage.clsLangRes";
inline constexpr const char* kMultiLanguageComponent = "VornLanguage.clsLangMgr";
inline constexpr const char* kTracer = "CleanDebug.ClsCleanDebug";
inline constexpr const char* kPayables = "vornCwCleanPreData.clsAPPreData";
inline constexpr const char* kManufacturing = "VornMMClean.clsMMPreData";
inline constexpr const char* kMover = "vornScmClean.clsScmClean";

}  // namespace scm::progid
