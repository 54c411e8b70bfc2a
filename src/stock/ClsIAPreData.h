#pragma once

#include <cstdint>
#include <string>

#include "core/module_class.h"
#include "platform/com/registry.h"

namespace scm::stock {

// Inventory accounting: the checks before an unload, the documents whose
// costing is not complete at the cut-off, the pruning of valuation links
// before the host's delete and the booking fix-ups after it.
class ClsIAPreData : public core::ModuleClass, public com::Dispatchable<ClsIAPreData> {
 public:
  ClsIAPreData();
  static const com::MethodTable<ClsIAPreData>& Methods();
  std::string TypeName() const override { return "ClsIAPreData"; }

  bool DoCheck(std::string& errMsg);
  bool DoCheckWarn(std::string& errMsg);
  bool IAPreData();
  bool IASaleOutPreData();
  bool IAJTLPreData();
  bool IARDRecordPreData();
  bool IAVMIPreData();
  bool IAZYPreData();
  bool IAPurSettleVouchPreData();
  bool IASubPreData();
  bool IASubLinkedPreData();
  bool IAJustVouPreData();
  bool IAValuationPreData();
  bool IAIndiviPreData();
  bool IASaEXLinkedPreData();
  bool IAOMSettleVouchsPreData();
  bool DOIAAfterDelete();
  // Builds "Tempdb..Temp_<table><year>": one year's rows of a history master
  // table joined to the live master. The empty text on failure (logged).
  std::string CreateTempTable(const db::ConnectionPtr& cnn, const std::string& cleanVer, int16_t year,
                              const std::string& tableName);

  // The rule every selection of this module shares: a line is not booked at
  // the cut-off when it has no booking accountant, or its booking date (a
  // missing one read as 9999-12-01) is after the cut-off.
  static std::string NotBooked(std::string_view alias, std::string_view dateColumn = "dkeepdate");

 private:
  void Init();
  void IASaleOutDispPreData();
  bool bJustOpen(int year);
  struct Watermarks {
    int64_t iSubAutoid = 0;
    int64_t iEnSubAutoid = 0;
    int64_t iIndiAutoid = 0;
    int64_t iValuAutoid = 0;
  };
  Watermarks GetPreyearID(int year);
  void IAAfterDeleteForRD32();
  void IAAfterDeleteForSaleBill();
  bool LoadValueStyleSources();
  static std::string GetHisTableColumns(const std::string& tableName);
  static std::string GetHisTableJoin(const std::string& tableName);

  // Fails a check with the text of a key: an error-log entry and a message.
  void CheckFailure(const std::string& key, int16_t type);
  // Reads one number from the first row of a query (0 without a row).
  int64_t ReadNumber(std::string_view tmpl, std::string_view field, core::SqlParams params = {});
  core::SqlValue First() const { return core::SqlValue::Text(m_dIAFirstDate); }

  std::string m_dIAFirstDate;
  std::string m_cValueStyle;
  std::string m_cWhTable;
  std::string m_cInvTable;
};

}  // namespace scm::stock
