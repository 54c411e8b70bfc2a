// Export in the sample: an open quotation and an order not yet closed stay,
// a closed quotation and an order closed in the year go.
#include "cli/sample.h"

namespace scm::cli {
namespace {

// Supplies the export share of the sample in two forms: fixed T-SQL rows with their delete lines,
// and a generator whose statements share the row number k. In the generator, multiples of 3 become
// quotations and the remaining rows become chains, so the statements of a chain must all carry the
// same filter. Links are never looked up: each id and guid is computed again from k. The delete
// lines also cover consignments and invoices, which only the generator writes, because one delete
// script serves both forms.
const SampleContributor kExport{
    "export", 50,
    R"sql(
insert into ex_quotation (id, ccode, cCloser, ddate) values (1601, N'CK1601', null, '2020-11-01');
insert into ex_quotation (id, ccode, cCloser, ddate) values (1602, N'CK1602', N'demo', '2020-02-01');
insert into ex_order (id, ccode, guid, ddate, dclosedate, ibustypeid, cCloser)
  values (1701, N'CD1701', N'e0000000-0000-0000-0000-000000000001', '2020-10-01', null, 1, null);
insert into ex_orderdetail (autoid, id, guids, cinvcode, fInvoiceQty) values (17011, 1701, N'e1000000-0000-0000-0000-000000000001', N'INV02', 0);
insert into ex_order (id, ccode, guid, ddate, dclosedate, ibustypeid, cCloser)
  values (1702, N'CD1702', N'e0000000-0000-0000-0000-000000000002', '2020-02-01', '2020-05-01', 1, N'demo');
insert into ex_orderdetail (autoid, id, guids, cinvcode, fInvoiceQty) values (17021, 1702, N'e1000000-0000-0000-0000-000000000002', N'INV02', 3);
)sql",
    SampleDelete("ex_quotation", "id", "ddate", "ex_quotation") +
        SampleDelete("ex_order", "id", "ddate", "ex_order", {{"ex_orderdetail", "id"}}) +
        SampleDelete("ex_consignment", "id", "ddate", "ex_consignment", {{"ex_consignmentdetail", "id"}}) +
        SampleDelete("ex_invoice", "id", "ddate", "ex_invoice", {{"ex_invoicedetail", "id"}})};

// Generated export quotations, and export chains order -> consignment ->
// invoice: one quotation in three open, one order in four not closed, one
// consignment in six not invoiced in full (the others closed).
const SampleGenerator kExportGenerator{"export", 50, [](SampleGeneration& g) {
  long n = g.Instances(36, 2);
  // The first quotation comes at k=3, so a run so small that n is 1 or 2 writes none.
  g.Series(n, R"sql(insert into ex_quotation (id, ccode, cCloser, ddate)
    select 40000000+k, 'CK' || k, case when {r71:3}=0 then null else 'demo' end, {d72} from n where k%3=0)sql");
  // Salt 73 is drawn in both tests so that closer and close date are null together; two salts
  // would give half-closed orders.
  g.Series(n, R"sql(insert into ex_order (id, ccode, guid, ddate, dclosedate, ibustypeid, cCloser)
    select 40000000+k, 'CD' || k, printf('e0000000-0000-0000-0000-%012d', k), {d72},
      case when {r73:4}=0 then null else {d72+45} end, 1, case when {r73:4}=0 then null else 'demo' end from n where k%3<>0)sql");
  g.Series(n, R"sql(insert into ex_orderdetail (autoid, id, guids, cinvcode, fInvoiceQty)
    select (40000000+k)*10+1, 40000000+k, printf('e1000000-0000-0000-0000-%012d', k), printf('INV%04d', 1+{r74:50}),
      (1+{r75:9})*{unit:ex_orderdetail.fInvoiceQty} from n where k%3<>0)sql");
  g.Series(n, R"sql(insert into ex_consignment (id, ccode, cvouchtype, ccloser, ddate, ibustypeid)
    select 40000000+k, 'XH' || k, 'EX24', case when {r76:6}=0 then null else 'demo' end, {d72+10}, 1 from n where k%3<>0)sql");
  g.Series(n, R"sql(insert into ex_consignmentdetail (autoid, id, guids, guid_source, objectid_source, iorderautoid, fquantity,
      foutqty, finvoiceqty)
    select (40000000+k)*10+1, 40000000+k, printf('e2000000-0000-0000-0000-%012d', k),
      printf('e1000000-0000-0000-0000-%012d', k), 'EX23', (40000000+k)*10+1, (1+{r75:9})*{unit:ex_consignmentdetail.fquantity},
      (1+{r75:9})*{unit:ex_consignmentdetail.foutqty},
      (case when {r76:6}=0 then {r75:9} else 1+{r75:9} end)*{unit:ex_consignmentdetail.finvoiceqty} from n where k%3<>0)sql");
  // The delete lines judge each document by its own date: an order of 2020-12-20 falls before the
  // cut-off, its invoice of 2021-01-04 after it.
  g.Series(n, R"sql(insert into ex_invoice (id, ccode, cvouchtype, ddate, carverifier, idrawbackstyle, icompensate)
    select 40000000+k, 'CF' || k, 'ex26', {d72+15}, 'demo', 2, 0 from n where k%3<>0)sql");
  g.Series(n, R"sql(insert into ex_invoicedetail (autoid, id, cordercode, objectid_source, guid_source, cbaccounter, dkeepdate)
    select (40000000+k)*10+1, 40000000+k, 'CD' || k, 'ex24', printf('e2000000-0000-0000-0000-%012d', k), 'demo', {d72+25}
    from n where k%3<>0)sql");
}};

}  // namespace
}  // namespace scm::cli
