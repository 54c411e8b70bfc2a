#pragma once

#include <string>

#include "core/module_class.h"
#include "platform/com/registry.h"

namespace scm::purchasing {

// Outsourcing (OM): keeps the outsourcing requisitions, orders, notes,
// receipts, material issues, settlements, invoices, transfers and material
// requisitions that must stay, and carries the outsourced-material balance
// of the removed documents into the next year's opening around the delete.
// Created by ProgID "vornScmCleanPreData.ClsOmPreData"; nothing includes
// this header but the class's own unit.
class ClsOmPreData : public core::ModuleClass, public com::Dispatchable<ClsOmPreData> {
 public:
  ClsOmPreData();
  static const com::MethodTable<ClsOmPreData>& Methods();
  std::string TypeName() const override { return "ClsOmPreData"; }

  bool OmPreData();
  bool OmAppPreData();
  bool OmOdrPreData();
  bool OmOdrPreDataLnkTmpApp();
  bool OmOdrPreDataLnkTmpSo();
  bool OmOdrPreDataLnkTmpEx();
  bool OmOdrHisPreDataLnkTmpOmOdr();
  bool OmArrPreData();
  bool OmRefArrPreData();
  bool OmArrPreDataLnkTmpOmOdr();
  bool OmArrPreDataLnkTmpOmArr();
  bool OminPreData();
  bool OminPreDataLnkTmpOmOdr();
  bool OminPreDataLnkTmpOmArr();
  bool OmPbvPreData();
  bool OmPbvPreDataLnkTmpOmOdr();
  bool OmOutPreData();
  bool OmOutPreDataLnkTmpOmOdr();
  bool OmSettlePreDataLnkTmp();
  bool OmTransPreDataLnkTmpOmOdr();
  bool OmMaterialAppPreDataLnkTmpOmOdr();
  bool OmOdrPreDataLnkTmpOmOdr();
  bool DoBeforDelete();
  bool DoAfterDelete();

 private:
  void MakeClyeTableNames();
  // A table of the current database, "[db]..[name]" (the bare bracketed name
  // when the run names no database).
  static core::SqlValue CurDbTable(const std::string& name);

  std::string m_ClyeTableBefore;
  std::string m_ClyeTableAfter;
};

}  // namespace scm::purchasing
