// SA_GetDispCost: the cost of the dispatch lines listed in a work table.
//
// The cost of a dispatch line is what its sales-out records dated in the
// period carried out of stock (quantity and cost amount of the record
// lines). Drop-shipment lines have no stock record: their cost is that of
// the purchase invoice line that an invoice line of the listed dispatch
// lines is tied to, dated in the period. Both tables are rebuilt in tempdb
// on every call and their names returned as "tempdb..<name>".

#include "platform/db/procedures.h"
#include "platform/db/native.h"
#include "platform/error.h"
#include "platform/procedures/sales_cost_tables.h"

namespace scm::procedures {
namespace {

void SaGetDispCost(db::ProcedureCall& call) {
  SalesCostInput in = ReadSalesCostInput(call);
  auto* backend = db::NativeSqliteOf(call.Conn());
  if (!backend) throw Error(errnum::kConnection, call.Name(), "The procedure runs on a SQLite database only");

  backend->ExecuteNative(
      "DROP TABLE IF EXISTS tempdb.SA_DispCostIA;"
      "CREATE TABLE tempdb.SA_DispCostIA (idlsid integer, Fnum decimal(26,9), FTotalPrice decimal(26,9));"
      "DROP TABLE IF EXISTS tempdb.SA_DispCostZY;"
      "CREATE TABLE tempdb.SA_DispCostZY (idlsid integer, Fnum decimal(26,9), FTotalPrice decimal(26,9));");
  // The stock lines and the purchase invoice lines hold quantity and amount
  // at the nine places of these columns: their scaled integers copy as they
  // are.
  long n = 0;
  backend->QueryNative(
      "INSERT INTO tempdb.SA_DispCostIA (idlsid, Fnum, FTotalPrice) "
      "SELECT s.iDLsID, s.iQuantity, s.iPrice FROM RdRecords32 s JOIN RdRecord32 h ON h.ID = s.ID "
      "WHERE s.iDLsID IN (SELECT idlsid FROM " + in.list + ") AND " + PeriodCondition(in, "h.dDate"),
      PeriodValues(in), &n);
  call.AddRowsAffected(n);
  backend->QueryNative(
      "INSERT INTO tempdb.SA_DispCostZY (idlsid, Fnum, FTotalPrice) "
      "SELECT b.AutoID, p.iPBVQuantity, p.iMoney FROM SaleBillVouchs b "
      "JOIN PurBillVouchs p ON p.ID = b.iPBVsID JOIN PurBillVouch ph ON ph.PBVID = p.PBVID "
      "WHERE b.iDLsID IN (SELECT idlsid FROM " + in.list + ") AND " + PeriodCondition(in, "ph.dPBVDate"),
      PeriodValues(in), &n);
  call.AddRowsAffected(n);

  call.SetOutput("@stmpIATableName", Variant(std::string("tempdb..SA_DispCostIA")));
  call.SetOutput("@stmpIAZYTableName", Variant(std::string("tempdb..SA_DispCostZY")));
}

const db::ProcedureRegistrar kRegistrar{{"SA_GetDispCost",
                                         {"@tmpDispatchTable", "@dStartDate", "@dEndDate", "@strWhere",
                                          "@stmpIATableName", "@stmpIAZYTableName"},
                                         &SaGetDispCost}};

}  // namespace
}  // namespace scm::procedures
