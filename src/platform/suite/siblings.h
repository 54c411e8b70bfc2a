#pragma once

#include "platform/com/registry.h"
#include "platform/db/connection.h"

namespace scm::suite {

// The connection held by a (by-reference) argument; raises "object not set"
// when the argument holds no connection.
db::ConnectionPtr ConnectionOf(const Variant& argument);

// Default stand-ins of the suite's components that the unload creates by
// ProgID. Each keeps its calling convention and never replaces the caller's
// connection; the preparation objects write nothing. Tests put their own in
// their place with com::Registry::Global().Replace.

// vornCwCleanPreData.clsAPPreData
//   ApplyPreData(cn&, cutoff&) -> true (false would mean failure)
class ClsAPPreData : public com::Dispatchable<ClsAPPreData> {
 public:
  static const com::MethodTable<ClsAPPreData>& Methods();
  std::string TypeName() const override { return "vornCwCleanPreData.clsAPPreData"; }
};

// VornMMClean.clsMMPreData
//   PrepareTempJzData_MO_Before(cn&, cutoff&, err&) -> true
//   PrepareTempJzData_MO_After(cn&, err&) -> true
// (false would mean failure, with the reason in err)
class ClsMMPreData : public com::Dispatchable<ClsMMPreData> {
 public:
  static const com::MethodTable<ClsMMPreData>& Methods();
  std::string TypeName() const override { return "VornMMClean.clsMMPreData"; }
};

// vornScmClean.clsScmClean, the unload mover used by the restore
//   CreateTempTbl(cn&) -> true; creates tempjz (as the company schema has
//     it) when the database lacks it, and leaves an existing one as it is
//   CleanData(cn&, curDb, tgtDb, date, version, module, errNo&, errText&,
//     flag) -> 0 (success); moves nothing
class ClsScmClean : public com::Dispatchable<ClsScmClean> {
 public:
  static const com::MethodTable<ClsScmClean>& Methods();
  static void CreateTempTbl(const db::ConnectionPtr& connection);
  std::string TypeName() const override { return "vornScmClean.clsScmClean"; }
};

}  // namespace scm::suite
