// Inventory accounting's valuation style and the history copies of its
// master tables.

#include "core/diagnostics.h"
#include "platform/error.h"
#include "stock/ClsIAPreData.h"

namespace scm::stock {

using core::SqlParams;
using core::SqlValue;

namespace {

// Columns of the copy of one year's inventory history: the live inventory
// master's columns with the history row's valuation type and free-item flags.
const char* const kHisInventoryColumns =
    "inv.cInvCode,inv.cInvAddCode,inv.cInvName,inv.cInvStd,inv.cInvCCode,inv.cVenCode,inv.cReplaceItem,"
    "inv.cPosition,inv.bSale,inv.bPurchase,inv.bSelf,inv.bComsume,inv.bProducing,inv.bService,inv.bAccessary,"
    "inv.iTaxRate,inv.iInvWeight,inv.iVolume,inv.iInvRCost,inv.iInvSPrice,inv.iInvSCost,inv.iInvLSCost,"
    "inv.iInvNCost,inv.iInvAdvance,inv.iInvBatch,inv.iSafeNum,inv.iTopSum,inv.iLowSum,inv.iOverStock,"
    "inv.cInvABC,inv.bInvQuality,inv.bInvBatch,inv.bInvEntrust,inv.bInvOverStock,inv.dSDate,inv.dEDate,"
    "IA_HisInventory.bFree1,IA_HisInventory.bFree2,inv.cInvDefine1,inv.cInvDefine2,inv.cInvDefine3,inv.I_id,"
    "inv.bInvType,inv.iInvMPCost,inv.cQuality,inv.iInvSaleCost,inv.iInvSCost1,inv.iInvSCost2,inv.iInvSCost3,"
    "IA_HisInventory.bFree3,IA_HisInventory.bFree4,IA_HisInventory.bFree5,IA_HisInventory.bFree6,"
    "IA_HisInventory.bFree7,IA_HisInventory.bFree8,IA_HisInventory.bFree9,IA_HisInventory.bFree10,"
    "inv.cCreatePerson,inv.cModifyPerson,inv.dModifyDate,inv.fSubscribePoint,inv.fVagQuantity,"
    "IA_HisInventory.cValueType,inv.bFixExch,inv.fOutExcess,inv.fInExcess,inv.iMassDate,inv.iWarnDays,"
    "inv.fExpensesExch,inv.bTrack,inv.bSerial,inv.bBarCode,inv.iId,inv.cBarCode,inv.cInvDefine4,"
    "inv.cInvDefine5,inv.cInvDefine6,inv.cInvDefine7,inv.cInvDefine8,inv.cInvDefine9,inv.cInvDefine10,"
    "inv.cInvDefine11,inv.cInvDefine12,inv.cInvDefine13,inv.cInvDefine14,inv.cInvDefine15,inv.cInvDefine16,"
    "inv.iGroupType,inv.cGroupCode,inv.cComUnitCode,inv.cAssComUnitCode,inv.cSAComUnitCode,inv.cPUComUnitCode,"
    "inv.cSTComUnitCode,inv.cCAComUnitCode,inv.cFrequency,inv.iFrequency,inv.iDays,inv.dLastDate,inv.iWastage,"
    "inv.bSolitude,inv.cEnterprise,inv.cAddress,inv.cFile,inv.cLabel,inv.cCheckOut,inv.cLicence,"
    "inv.bSpecialties,inv.cDefWareHouse,inv.iHighPrice,inv.iExpSaleRate,inv.cPriceGroup,inv.cOfferGrade,"
    "inv.iOfferRate,inv.cMonth,inv.iAdvanceDate,inv.cCurrencyName,inv.cProduceAddress,inv.cProduceNation,"
    "inv.cRegisterNo,inv.cEnterNo,inv.cPackingType,inv.cEnglishName,inv.bPropertyCheck,inv.cPreparationType,"
    "inv.cCommodity,inv.iRecipeBatch,inv.cNotPatentName,inv.pubufts,inv.bPromotSales,inv.iPlanPolicy,"
    "inv.iROPMethod,inv.iBatchRule,inv.fBatchIncrement,inv.iAssureProvideDays,inv.iTestStyle,inv.iDTMethod,"
    "inv.fDTRate,inv.fDTNum,inv.cDTUnit,inv.iDTStyle,inv.iQTMethod,inv.PictureGUID,inv.bPlanInv,"
    "inv.bProxyForeign,inv.bATOModel,inv.bCheckItem,inv.bPTOModel,inv.bEquipment,inv.cProductUnit,"
    "inv.fOrderUpLimit,inv.cMassUnit,inv.fRetailPrice,inv.cInvDepCode,inv.iAlterAdvance,inv.fAlterBaseNum,"
    "inv.cPlanMethod,inv.bMPS,inv.bROP,inv.bRePlan,inv.cSRPolicy,inv.bBillUnite,inv.iSupplyDay,"
    "inv.fSupplyMulti,inv.fMinSupply,inv.bCutMantissa,inv.cInvPersonCode,inv.iInvTfId,inv.cEngineerFigNo,"
    "inv.bInTotalCost,inv.iSupplyType,inv.bConfigFree1,inv.bConfigFree2,inv.bConfigFree3,inv.bConfigFree4,"
    "inv.bConfigFree5,inv.bConfigFree6,inv.bConfigFree7,inv.bConfigFree8,inv.bConfigFree9,inv.bConfigFree10,"
    "inv.iDTLevel,inv.cDTAQL,inv.bPeriodDT,inv.cDTPeriod,inv.iBigMonth,inv.iBigDay,inv.iSmallMonth,"
    "inv.iSmallDay,inv.bOutInvDT,inv.bBackInvDT,inv.iEndDTStyle,inv.bDTWarnInv,inv.fBackTaxRate,inv.cCIQCode,"
    "inv.cWGroupCode,inv.cWUnit,inv.fGrossW,inv.cVGroupCode,inv.cVUnit,inv.fLength,inv.fWidth,inv.fHeight,"
    "inv.iDTUCounter,inv.iDTDCounter,inv.iBatchCounter,inv.cShopUnit,inv.cPurPersonCode,inv.bImportMedicine,"
    "inv.bFirstBusiMedicine,inv.bForeExpland,inv.cInvPlanCode,inv.fConvertRate,inv.dReplaceDate,inv.bInvModel,"
    "inv.bKCCutMantissa,inv.bReceiptByDT,inv.iImpTaxRate,inv.iExpTaxRate,inv.bExpSale,inv.iDrawBatch,"
    "inv.bCheckBSATP,inv.cInvProjectCode,inv.iTestRule,inv.cRuleCode,IA_HisInventory.bCheckFree1,"
    "IA_HisInventory.bCheckFree2,IA_HisInventory.bCheckFree3,IA_HisInventory.bCheckFree4,"
    "IA_HisInventory.bCheckFree5,IA_HisInventory.bCheckFree6,IA_HisInventory.bCheckFree7,"
    "IA_HisInventory.bCheckFree8,IA_HisInventory.bCheckFree9,IA_HisInventory.bCheckFree10,inv.bBomMain,"
    "inv.bBomSub,inv.bProductBill,inv.iCheckATP,inv.iInvATPId,inv.iPlanTfDay,inv.iOverlapDay,inv.bPiece,"
    "inv.bSrvItem,inv.bSrvFittings,inv.fMaxSupply,inv.fMinSplit,inv.bSpecialOrder,inv.bTrackSaleBill";

// Columns of the copy of one year's warehouse history.
const char* const kHisWarehouseColumns =
    "wah.cWhCode,wah.cWhName,wah.cDepCode,wah.cWhAddress,wah.cWhPhone,wah.cWhPerson,wah.bWhPos,"
    "wah.iWhFundQuota,wah.cMonth,wah.cWhMemo,wah.bFreeze,wah.cBarCode,wah.bMRP,wah.bROP,wah.iFrequency,"
    "wah.cFrequency,wah.iDays,wah.dLastDate,wah.iWHProperty,wah.bShop,wah.bControlSerial,wah.bInCost,"
    "wah.bInAvailCalcu,wah.bProxyWh,wah.iSAConMode,wah.iEXConMode,wah.iSTConMode,wah.bBondedWh,wah.bWhAsset,"
    "wah.fWhQuota,wah.dWhEndDate,IA_HisWarehouse.cWhValueStyle";

}  // namespace

// The valuation style comes from the account parameter; the masters joined
// are the live ones. A history-based choice would need a second database
// connection that the run does not have, so the live masters always apply.
bool ClsIAPreData::LoadValueStyleSources() {
  // The parameter is read through the shared connection, which must exist before this call because
  // it is dereferenced here. NullToStr turns the fetched value into a plain string, so a null
  // parameter cannot match the style name IASubPreData compares against, and that method then
  // takes its warehouse branch.
  m_cValueStyle = NullToStr(core::GetAccInfo(*core::gConn(), "IA", "cValueStyle"));
  // Both table names are set whatever the style is. IASubPreData puts only one of them into its
  // SQL, so it has to call this method before it builds the valuation join.
  m_cWhTable = "warehouse";
  m_cInvTable = "inventory";
  // The result is a constant and says nothing about success. The outcome is in the three members,
  // and IASubPreData ignores the return value.
  return false;
}

// The lists refer to the master by the alias inv or wah, which GetHisTableJoin defines, so a
// renamed alias must change in both places. The copy is made with SELECT INTO, which rejects
// repeated column names. That is why a column such as cValueType or bFree1 is taken from the
// history table instead of the master, not in addition to it.
std::string ClsIAPreData::GetHisTableColumns(const std::string& tableName) {
  if (tableName == "IA_HisInventory") return kHisInventoryColumns;
  if (tableName == "IA_HisWarehouse") return kHisWarehouseColumns;
  // Empty means there is no history copy for this table. The names are compared with exact case,
  // so "ia_hisinventory" ends here too, and CreateTempTable turns the empty list into an error.
  return "";
}

// The left join keeps a history row whose item or warehouse is gone from the live master. Its inv
// or wah columns are then null, while the valuation type and flags from the history row are still
// filled. The text starts with a space because CreateTempTable appends it directly to the table
// name.
std::string ClsIAPreData::GetHisTableJoin(const std::string& tableName) {
  if (tableName == "IA_HisInventory") return " left join inventory  inv on inv.cinvcode= IA_HisInventory.cinvcode";
  if (tableName == "IA_HisWarehouse") return " left join warehouse  wah on wah.cWhCode= IA_HisWarehouse.cWhCode";
  return "";
}

// Runs inside whatever transaction the caller holds and never ends it; a
// failure is logged and reported by the empty result.
std::string ClsIAPreData::CreateTempTable(const db::ConnectionPtr& cnn, const std::string& /*cleanVer*/,
                                          int16_t year, const std::string& tableName) {
  // The checks below throw Error inside this try block, so a bad argument takes the same route as
  // a failed statement: the handler logs it and the caller gets an empty string. An exception of
  // an unrelated type is not caught here and reaches the caller.
  try {
    if (!cnn) throw Error(errnum::kObjectNotSet, "ClsIAPreData", "CreateTempTable: no connection");
    // The column list doubles as the check on the table name. It comes before the first statement,
    // so an unsupported name fails without dropping or creating anything.
    std::string columns = GetHisTableColumns(tableName);
    if (columns.empty()) {
      throw Error(errnum::kBadArgument, "ClsIAPreData", "CreateTempTable: no history copy of table " + tableName);
    }
    // The name depends only on table and year: IA_HisWarehouse and 2023 give
    // Temp_IA_HisWarehouse2023. Two calls with the same pair therefore share one table, and the
    // later call replaces the copy made by the earlier one.
    std::string copy = "Temp_" + tableName + std::to_string(year);
    // This form of the name goes through Ident and is used inside the SQL. It is spliced as Raw
    // below because it is already rendered, and a second pass through Ident would treat the
    // database prefix as part of the identifier.
    std::string name = "Tempdb.." + SqlValue::Ident(copy).Sql();
    // SELECT INTO creates its target and fails if the table exists, so a copy left by an earlier
    // call has to be dropped first. The existence test needs the name as text inside a string
    // literal, while the drop needs it as an identifier, hence the two parameters.
    cnn->Execute(core::Splice("if exists(select id from tempdb..sysobjects where id=object_id(N'Tempdb..{copy}')) "
                              "drop table {name}",
                              {{"copy", SqlValue::Text(copy)}, {"name", SqlValue::Raw(name)}}));
    // A year without history rows still produces a table, with the right columns and no rows, so a
    // name in the result does not mean that data was found. The filter column iyear has no table
    // prefix and would become ambiguous if the joined master had a column of that name.
    cnn->Execute(core::Splice("select {columns} into {name} from {table}{join}  where  iyear={year}",
                              {{"columns", SqlValue::Raw(columns)},
                               {"name", SqlValue::Raw(name)},
                               {"table", SqlValue::Ident(tableName)},
                               {"join", SqlValue::Raw(GetHisTableJoin(tableName))},
                               {"year", SqlValue::Int(year)}}));
    // The caller gets the plain name without the Ident rendering, for example
    // Tempdb..Temp_IA_HisInventory2023. Dropping the table later is not done here; only the next
    // call for the same table and year removes it.
    return "Tempdb.." + copy;
  } catch (const Error& e) {
    core::AppendErrLog(e.Description());
    return "";
  }
}

}  // namespace scm::stock
