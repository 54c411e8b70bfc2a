// Contracts in the sample: a contract in force at the cut-off (it keeps the
// purchase order made against its row), one ended in the year (it goes with
// the order made against it), one set up after the cut-off.
#include "cli/sample.h"

namespace scm::cli {
namespace {

const SampleContributor kContracts{
    "contracts", 10,
    R"sql(
insert into cm_contract_b (guid, strContractID, strContractName, strSetupDate, strEndCaseDate, iStatus, bUseStage)
  values (N'c0000000-0000-0000-0000-000000000001', N'HT2020-01', N'框架采购合同', '2020-10-01', null, 1, 0);
insert into cm_contract_b (guid, strContractID, strContractName, strSetupDate, strEndCaseDate, iStatus, bUseStage)
  values (N'c0000000-0000-0000-0000-000000000002', N'HT2020-02', N'年中采购合同', '2020-03-01', '2020-06-30', 2, 0);
insert into cm_contract_b (guid, strContractID, strContractName, strSetupDate, strEndCaseDate, iStatus, bUseStage)
  values (N'c0000000-0000-0000-0000-000000000003', N'HT2021-01', N'新年采购合同', '2021-01-15', null, 1, 0);
insert into cm_contract_item_b (autoid, guid, RowGUID, strcorritemid, decCount, decMoney)
  values (1, N'c0000000-0000-0000-0000-000000000001', N'c1000000-0000-0000-0000-000000000001', N'INV01', 100, 1000);
insert into cm_contract_item_b (autoid, guid, RowGUID, strcorritemid, decCount, decMoney)
  values (2, N'c0000000-0000-0000-0000-000000000002', N'c1000000-0000-0000-0000-000000000002', N'INV01', 50, 500);
insert into cm_contract_item_b (autoid, guid, RowGUID, strcorritemid, decCount, decMoney)
  values (3, N'c0000000-0000-0000-0000-000000000003', N'c1000000-0000-0000-0000-000000000003', N'INV01', 20, 200);
)sql",
    SampleDelete("cm_contract_b", "guid", "strSetupDate", "cm_contract_b", {{"cm_contract_item_b", "guid"}},
                 "cguid")};

// Generated contracts of no order (those of the purchase chains are written
// with them): one in four in force.
const SampleGenerator kContractsGenerator{"contracts", 10, [](SampleGeneration& g) {
  long n = g.Instances(20, 1);
  g.Series(n, R"sql(insert into cm_contract_b (guid, strContractID, strContractName, strSetupDate, strEndCaseDate, iStatus, bUseStage)
    select printf('c2000000-0000-0000-0000-%012d', k), 'HTS' || k, '销售合同' || k, {d41},
      case when {r42:4}=0 then null else {d41+90} end, case when {r42:4}=0 then 1 else 2 end, 0 from n)sql");
  g.Series(n, R"sql(insert into cm_contract_item_b (autoid, guid, RowGUID, strcorritemid, decCount, decMoney)
    select 12000000+k, printf('c2000000-0000-0000-0000-%012d', k), printf('c3000000-0000-0000-0000-%012d', k),
      printf('INV%04d', 1+{r43:50}), (1+{r44:20})*{unit:cm_contract_item_b.decCount},
      10*(1+{r44:20})*{unit:cm_contract_item_b.decMoney} from n)sql");
}};

}  // namespace
}  // namespace scm::cli
