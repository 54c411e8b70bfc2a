// IA_GetBillCost: the cost of the sales invoice lines listed in a work
// table (columns idlsid, isbsid).
//
// An invoice line without a dispatch line carries its own cost: what the
// sales-out records made from it (rdrecords32.iSBsID) dated in the period
// carried out of stock; those rows have isbsid set. An invoice line of a
// dispatch line shares the cost of that dispatch line with the other
// invoice lines of it: one set of rows per listed dispatch line, from its
// sales-out records dated in the period, with isbsid 0. The table is rebuilt
// in tempdb on every call and its name returned as "tempdb..IA_BillCost".

#include "platform/db/procedures.h"
#include "platform/db/native.h"
#include "platform/error.h"
#include "platform/procedures/sales_cost_tables.h"

namespace scm::procedures {
namespace {

void IaGetBillCost(db::ProcedureCall& call) {
  SalesCostInput in = ReadSalesCostInput(call);
  auto* backend = db::NativeSqliteOf(call.Conn());
  if (!backend) throw Error(errnum::kConnection, call.Name(), "The procedure runs on a SQLite database only");

  backend->ExecuteNative(
      "DROP TABLE IF EXISTS tempdb.IA_BillCost;"
      "CREATE TABLE tempdb.IA_BillCost (isbsid integer, idlsid integer, Fnum decimal(26,9), "
      "FTotalPrice decimal(26,9));");
  // The stock lines hold quantity and cost at the nine places of these
  // columns: their scaled integers copy as they are.
  long n = 0;
  backend->QueryNative(
      "INSERT INTO tempdb.IA_BillCost (isbsid, idlsid, Fnum, FTotalPrice) "
      "SELECT s.iSBsID, 0, s.iQuantity, s.iPrice FROM RdRecords32 s JOIN RdRecord32 h ON h.ID = s.ID "
      "WHERE s.iSBsID IN (SELECT isbsid FROM " + in.list + " WHERE ifnull(idlsid, 0) = 0) AND " +
          PeriodCondition(in, "h.dDate"),
      PeriodValues(in), &n);
  call.AddRowsAffected(n);
  backend->QueryNative(
      "INSERT INTO tempdb.IA_BillCost (isbsid, idlsid, Fnum, FTotalPrice) "
      "SELECT 0, s.iDLsID, s.iQuantity, s.iPrice FROM RdRecords32 s JOIN RdRecord32 h ON h.ID = s.ID "
      "WHERE s.iDLsID IN (SELECT idlsid FROM " + in.list + " WHERE ifnull(idlsid, 0) <> 0) AND " +
          PeriodCondition(in, "h.dDate"),
      PeriodValues(in), &n);
  call.AddRowsAffected(n);

  call.SetOutput("@stmpIATableName", Variant(std::string("tempdb..IA_BillCost")));
}

const db::ProcedureRegistrar kRegistrar{{"IA_GetBillCost",
                                         {"@tmpDispatchTable", "@dStartDate", "@dEndDate", "@strWhere",
                                          "@stmpIATableName"},
                                         &IaGetBillCost}};

}  // namespace
}  // namespace scm::procedures
