// The generated company database of `scmunload sample --docs N`.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <strings.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/sample.h"
#include "platform/db/connection_string.h"
#include "platform/db/sqlite/sqlite_backend.h"
#include "platform/db/sqlite/stored_value.h"
#include "support/case_name.h"
#include "support/company_db.h"

namespace {

namespace fs = std::filesystem;
using scm::Decimal;
using scm::DecimalType;
using scm::Variant;
using scm::test::CompanyDb;

// Every document table of the generator with its id and date columns.
struct Kind {
  const char* table;
  const char* id;
  const char* date;  // "" where the document has none
  // Compared as text with tempjz.cmainname, so its case matters and may differ from the table's:
  // SO_SOMain is named so_somain there, while EB_Trade keeps its capitals.
  const char* key;
  // Where tempjz holds the id: cguid for contracts and service documents, ccode for JustInVouch,
  // whose id is a code, and cid for the rest.
  const char* tempjzColumn;
};
// A row added here must be a kind that WriteSample fills: the tests expect documents of it before
// the unload, fewer after it and some named in tempjz. With a date column it also needs documents
// on both sides of 2020-12-31.
const Kind kKinds[] = {
    {"cm_contract_b", "guid", "strSetupDate", "cm_contract_b", "cguid"},
    {"po_pomain", "poid", "dpodate", "po_pomain", "cid"},
    {"PU_ArrivalVouch", "id", "ddate", "pu_arrivalvouch", "cid"},
    {"rdrecord01", "id", "ddate", "rdrecord01", "cid"},
    {"PurBillVouch", "PBVID", "dPBVDate", "purbillvouch", "cid"},
    {"pu_appvouch", "id", "ddate", "pu_appvouch", "cid"},
    {"PU_PriceJustMain", "ID", "ddate", "pu_pricejustmain", "cid"},
    {"SO_SOMain", "ID", "dDate", "so_somain", "cid"},
    {"DispatchList", "DLID", "dDate", "dispatchlist", "cid"},
    {"rdrecord32", "ID", "dDate", "rdrecord32", "cid"},
    {"SaleBillVouch", "SBVID", "dDate", "salebillvouch", "cid"},
    {"EB_Trade", "autoid", "", "EB_Trade", "cid"},
    {"EB_RefundOrder", "autoid", "", "EB_RefundOrder", "cid"},
    {"SR_ServiceRequest", "oid", "dCreateddate", "SR_ServiceRequest", "cguid"},
    {"SR_ServiceBill", "oid", "dCreateddate", "SR_ServiceBill", "cguid"},
    {"ex_quotation", "id", "ddate", "ex_quotation", "cid"},
    {"ex_order", "id", "ddate", "ex_order", "cid"},
    {"ex_consignment", "id", "ddate", "ex_consignment", "cid"},
    {"ex_invoice", "id", "ddate", "ex_invoice", "cid"},
    {"im_order", "id", "ddate", "im_order", "cid"},
    {"im_credit", "id", "ddate", "im_credit", "cid"},
    {"om_momain", "moid", "ddate", "om_momain", "cid"},
    {"OM_MatSettleVouch", "MSID", "dDate", "om_matsettlevouch", "cid"},
    {"hy_momain", "id", "ddate", "hy_momain", "cid"},
    {"qminspectvoucher", "id", "ddate", "qminspectvoucher", "cid"},
    {"rdrecord08", "id", "ddate", "rdrecord08", "cid"},
    {"rdrecord09", "id", "ddate", "rdrecord09", "cid"},
    {"rdrecord10", "id", "ddate", "rdrecord10", "cid"},
    {"rdrecord11", "id", "ddate", "rdrecord11", "cid"},
    {"JustInVouch", "cJvCode", "dJvDate", "JustInVouch", "ccode"},
    {"transvouch", "id", "dtvdate", "transvouch", "cid"},
    {"scrapvouch", "Id", "dDate", "scrapvouch", "cid"},
    {"AdjustPVouch", "id", "dDate", "AdjustPVouch", "cid"},
};

long Count(const CompanyDb& db, const std::string& sql) { return static_cast<long>(db.Scalar(sql).AsInteger()); }

// A digest of every generated row, to compare two databases.
std::string Digest(const CompanyDb& db) {
  // One line per kind, made of the row count, the summed length of the ids and the joined dates.
  // Ids 1, 2 and 10 give 3/4/ and then their dates.
  std::string out;
  for (const Kind& k : kKinds) {
    // sum and group_concat give NULL on an empty table, and NULL joined with || makes the whole
    // text NULL; ifnull keeps such a table visible as 0/0/. Kinds without a date column join their
    // ids instead.
    out += std::string(k.table) + ":" + db.Scalar(std::string("select count(*) || '/' || ifnull(sum(length(") + k.id +
                                                  ")),0) || '/' || ifnull(group_concat(" +
                                                  (*k.date ? k.date : k.id) + "),'') from " + k.table)
                                          .AsText() +
           "\n";
  }
  // Receipt lines add quantity, item and booking state. An unbooked line has no cbaccounter, and
  // without the '-' its whole text would be NULL and group_concat would skip it.
  out += db.Scalar("select group_concat(iquantity || cinvcode || ifnull(cbaccounter,'-')) from rdrecords01").AsText();
  return out;
}

TEST(SampleGenerator, WritesAboutTheDocumentsAskedForOfEveryKind) {
  CompanyDb db;
  scm::cli::WriteSample(*db.Conn(), 5000, 3);
  long total = 0;
  for (const Kind& k : kKinds) {
    long n = Count(db, std::string("select count(*) from ") + k.table);
    EXPECT_GT(n, 0) << k.table;
    total += n;
    // The kind is already counted in total; without a date column there is no cut-off to test.
    if (!*k.date) continue;
    // Both sides of the cut-off.
    EXPECT_GT(Count(db, std::string("select count(*) from ") + k.table + " where " + k.date + "<='2020-12-31'"), 0)
        << k.table;
    // Dates are compared as yyyy-mm-dd text, whose order is date order; the cut-off day itself
    // belongs to the earlier side.
    EXPECT_GT(Count(db, std::string("select count(*) from ") + k.table + " where " + k.date + ">'2020-12-31'"), 0)
        << k.table;
  }
  // The kinds share out the 5000 documents: the sum may fall short by less than a tenth but may
  // not exceed the request.
  EXPECT_GT(total, 4500);
  EXPECT_LE(total, 5000);
  // Open and closed, linked across modules, booked in the ledger.
  EXPECT_GT(Count(db, "select count(*) from po_pomain where cCloser is null"), 0);
  EXPECT_GT(Count(db, "select count(*) from po_pomain where cCloser is not null"), 0);
  // A left join with a null test counts orphans, so 0 means that each purchase order line finds
  // its contract line.
  EXPECT_EQ(Count(db, "select count(*) from po_podetails d left join VWContractPosa c on c.RowGUID=d.contractrowguid "
                      "where c.guid is null"),
            0);
  EXPECT_EQ(Count(db, "select count(*) from rdrecords01 s left join PU_ArrivalVouchs a on a.autoid=s.iarrsid "
                      "left join po_podetails p on p.id=s.iposid where a.autoid is null or p.id is null"),
            0);
  // Testing the order line is enough for both joins: a missing dispatch line leaves d.iSOsID null,
  // and then no order line matches either.
  EXPECT_EQ(Count(db, "select count(*) from rdrecords32 s left join DispatchLists d on d.iDLsID=s.iDLsID "
                      "left join SO_SODetails o on o.iSOsID=d.iSOsID where o.iSOsID is null"),
            0);
  EXPECT_GT(Count(db, "select count(*) from SO_SODetails d inner join VWContractPosa c on c.RowGUID=d.ccontractrowguid"),
            0);
  EXPECT_GT(Count(db, "select count(*) from IA_Subsidiary"), 0);
  // A ledger row of type 01 points at a receipt line by autoid, and that line must carry
  // cbaccounter.
  EXPECT_EQ(Count(db, "select count(*) from IA_Subsidiary i left join rdrecords01 s on s.autoid=i.ID and i.cVouType='01' "
                      "where i.cVouType='01' and (s.autoid is null or s.cbaccounter is null)"),
            0);
  EXPECT_EQ(Count(db, "select count(*) from GL_mend where iYear=2020 and iPeriod=12 and bflag_PU=1"), 1);
  EXPECT_EQ(Count(db, "select count(*) from ZephSYSTEM.UA_period where iYear=2020"), 12);
  EXPECT_GT(Count(db, "select count(*) from AccInformation"), 0);
}

TEST(SampleGenerator, IsTheSameForTheSameSeedAndDiffersForAnother) {
  CompanyDb a, b, c;
  scm::cli::WriteSample(*a.Conn(), 3000, 11);
  scm::cli::WriteSample(*b.Conn(), 3000, 11);
  scm::cli::WriteSample(*c.Conn(), 3000, 12);
  EXPECT_EQ(Digest(a), Digest(b));
  EXPECT_NE(Digest(a), Digest(c));
}

TEST(SampleGenerator, RefusesSizesOutOfRangeAndWritesNothing) {
  CompanyDb db;
  // -1L rather than -1, since the elements of a braced list must have one type.
  for (long docs : {-1L, scm::cli::kMaxSampleDocs + 1}) {
    EXPECT_ANY_THROW(scm::cli::WriteSample(*db.Conn(), docs, 1)) << docs;
  }
  // A successful call fills this table, so no rows here means that the size was rejected before
  // writing.
  EXPECT_EQ(Count(db, "select count(*) from AccInformation"), 0);
}

TEST(SampleGenerator, PlaceholdersExpandToNumbersOfTheRowAndTheSeed) {
  CompanyDb db;
  scm::cli::SampleGeneration g(*db.Conn(), 100, 5);
  std::string sql = g.Expand("select {r1:10}, {d2}, {d2+3}, {seed} from n");
  EXPECT_EQ(sql.find('{'), std::string::npos) << sql;
  EXPECT_NE(sql.find("%10)"), std::string::npos) << sql;
  EXPECT_NE(sql.find("'+3 days'"), std::string::npos) << sql;
  // An unknown placeholder throws instead of reaching the database as text.
  EXPECT_ANY_THROW(g.Expand("select {x1} from n"));
  // A number of the window stays in it, the day after lands a day later.
  db.Native("create table t (a, b, c)");
  // Using d2 twice in a row must give the same draw, or c would not be one day after b: 2019-12-31
  // goes with 2020-01-01.
  g.Series(500, "insert into t select {r1:10}, {d2}, {d2+1} from n");
  EXPECT_EQ(Count(db, "select count(*) from t where a<0 or a>9"), 0);
  EXPECT_EQ(Count(db, "select count(distinct a) from t"), 10);
  EXPECT_EQ(Count(db, "select count(*) from t where b<'2019-07-01' or b>'2021-03-31'"), 0);
  EXPECT_EQ(Count(db, "select count(*) from t where c<>date(b,'+1 day')"), 0);
}

// A decimal column's unit and scale come from its declared type, so that a
// generated quantity lands as the scaled integer of that column.
TEST(SampleGenerator, UnitPlaceholdersFollowTheDeclaredScale) {
  CompanyDb db;
  scm::cli::SampleGeneration g(*db.Conn(), 100, 5);
  EXPECT_EQ(g.Expand("{unit:rdrecords01.iQuantity}"), "1000000");  // decimal(20,6)
  EXPECT_EQ(g.Expand("{unit:RdRecords32.IQUANTITY}"), "1000000000");  // decimal(26,9)
  EXPECT_EQ(g.Expand("{scale:cm_contract_item_b.decMoney}"), "8");  // decimal(28,8)
  db.Native("create table t_money (m money, q decimal(30,20))");
  EXPECT_EQ(g.Expand("{unit:t_money.m}"), "10000");
  for (const char* wrong : {"{unit:rdrecords01.cinvcode}", "{unit:rdrecords01.nothing}", "{unit:nothing.iQuantity}",
                            "{unit:rdrecords01}", "{unit:t_money.q}"}) {
    EXPECT_ANY_THROW(g.Expand(wrong)) << wrong;
  }
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A whole unload of a generated database: what tempjz names is still there,
// nothing dated after the cut-off went, what the delete removed was dated
// up to it and not named.
TEST(SampleGenerator, AWholeUnloadKeepsEveryNamedDocumentAndEveryLaterOne) {
  // The process id keeps runs side by side apart; remove_all clears what an earlier process with
  // that id left.
  fs::path dir = fs::temp_directory_path() / ("scmunload_generator_test_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The cd lets arguments use bare file names. A run that does not end by exiting, such as one
  // stopped by a signal, gives -1.
  auto run = [&](const std::string& arguments) {
    std::string command = "cd '" + dir.string() + "' && '" SCM_CLI_PATH "' " + arguments + " >out 2>err";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(run("sample --db company.db --docs 4000 --seed 9"), 0) << Read(dir / "err");
  EXPECT_EQ(Read(dir / "company-delete.sql"), scm::cli::SampleDeleteScript(4000));

  // Counts before, on a copy of the generated database.
  CompanyDb before;
  // Size and seed match the command above, so this holds the rows company.db had before the run.
  scm::cli::WriteSample(*before.Conn(), 4000, 9);
  ASSERT_EQ(run("run --db company.db --cutoff 2020-12-31 --delete-script company-delete.sql"), 0) << Read(dir / "err");

  auto conn = scm::db::Connection::Create();
  conn->Open(scm::db::SqliteConnectionString((dir / "company.db").string(), ""));
  auto scalar = [&](const std::string& sql) { return conn->Query(sql).rows.at(0).at(0).AsInteger(); };
  for (const Kind& k : kKinds) {
    std::string what = k.table;
    // Counts ids named in tempjz but absent from the table; one such row is a document lost.
    EXPECT_EQ(scalar(std::string("select count(*) from tempjz where cmainname=N'") + k.key + "' and " +
                     k.tempjzColumn + " not in (select " + k.id + " from " + k.table + ")"),
              0)
        << what << ": a named document was deleted";
    if (*k.date) {
      std::string later = std::string("select count(*) from ") + k.table + " where " + k.date + ">'2020-12-31'";
      EXPECT_EQ(scalar(later), Count(before, later)) << what << ": a later document was deleted";
    }
    std::string all = std::string("select count(*) from ") + k.table;
    // Strictly fewer, for an unload that deletes nothing would pass the checks above.
    EXPECT_LT(scalar(all), Count(before, all)) << what << ": nothing went";
    EXPECT_GT(scalar(std::string("select count(*) from tempjz where cmainname=N'") + k.key + "'"), 0)
        << what << ": nothing stayed";
  }
  conn->Close();
  fs::remove_all(dir);
}

// The decimal columns of the company database, with their declared types.
struct DecimalColumn {
  std::string table;
  std::string column;
  DecimalType type;
};

std::vector<DecimalColumn> DecimalColumns(const CompanyDb& db) {
  std::vector<DecimalColumn> out;
  for (const auto& row : db.Select("select m.name, p.name, p.type from sqlite_master m, pragma_table_info(m.name) p "
                                   "where m.type = 'table'")) {
    if (auto type = scm::db::sqlite::StoredDecimal(row[2])) out.push_back({row[0], row[1], *type});
  }
  return out;
}

DecimalType DeclaredDecimal(const CompanyDb& db, const std::string& table, const std::string& column) {
  for (const DecimalColumn& c : DecimalColumns(db)) {
    if (strcasecmp(c.table.c_str(), table.c_str()) == 0 && strcasecmp(c.column.c_str(), column.c_str()) == 0) {
      return c.type;
    }
  }
  ADD_FAILURE() << table << "." << column << " is no decimal column";
  return {};
}

std::vector<std::vector<Variant>> NativeRows(const CompanyDb& db, const std::string& sql) {
  return scm::db::sqlite::BackendOf(*db.Conn())->QueryNative(sql, {}).rows;
}

// The hand-made sample's documents are T-SQL, stored by the translation;
// the generated ones are written natively by the generator.
struct SampleKind {
  const char* name;
  long docs;
};
const SampleKind kSampleKinds[] = {{"HandMade", 0}, {"Generated", 2000}};

class SampleStorage : public ::testing::TestWithParam<SampleKind> {};

// A decimal column holds its value as the scaled integer value*10^s: a REAL
// or a text in one is a value the exact decimals cannot read.
TEST_P(SampleStorage, DecimalColumnsHoldIntegersOnly) {
  CompanyDb db;
  scm::cli::WriteSample(*db.Conn(), GetParam().docs, 7);
  long filled = 0;
  for (const DecimalColumn& c : DecimalColumns(db)) {
    std::string from = " from \"" + c.table + "\" where \"" + c.column + "\" is not null";
    EXPECT_EQ(Count(db, "select count(*)" + from + " and typeof(\"" + c.column + "\") <> 'integer'"), 0)
        << c.table << "." << c.column;
    if (Count(db, "select count(*)" + from) > 0) ++filled;
  }
  EXPECT_GT(filled, 10);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SampleStorage, ::testing::ValuesIn(kSampleKinds), scm::test::CaseName());

// Values of the hand-made sample read back as the documents give them.
struct KnownValue {
  const char* name;
  const char* table;
  const char* column;
  const char* where;
  const char* value;  // as the server shows it: every digit of the scale
};
const KnownValue kKnownValues[] = {
    {"InvoiceSumWithAHalf", "PurBillVouchs", "iSum", "ID = 5021", "282.500000000"},
    {"InvoiceSumWhole", "PurBillVouchs", "iSum", "ID = 5011", "1130.000000000"},
    {"ReceiptQuantity", "rdrecords01", "iQuantity", "autoid = 11", "10.000000"},
    {"ContractMoney", "cm_contract_item_b", "decMoney", "autoid = 1", "1000.00000000"},
};

class SampleKnownValue : public ::testing::TestWithParam<KnownValue> {};

TEST_P(SampleKnownValue, ReadsBackAsTheDocumentGivesIt) {
  const KnownValue& c = GetParam();
  CompanyDb db;
  scm::cli::WriteSample(*db.Conn(), 0, 1);
  auto rows = NativeRows(db, std::string("select ") + c.column + " from " + c.table + " where " + c.where);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(scm::db::sqlite::FromStored(rows[0][0], DeclaredDecimal(db, c.table, c.column)).AsText(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Values, SampleKnownValue, ::testing::ValuesIn(kKnownValues), scm::test::CaseName());

// Generated amounts read back as the generator means them: a column is a
// fixed multiple of a quantity (or the same value copied into a column of
// another scale), and the quantity is a whole number of its range.
struct GeneratedRelation {
  const char* name;
  const char* table;
  const char* column;
  const char* byTable;
  const char* byColumn;
  const char* on;  // joins a (table) with b (byTable)
  const char* factor;
  int byMin, byMax;
};
const GeneratedRelation kGeneratedRelations[] = {
    {"ContractMoneyTenPerPiece", "cm_contract_item_b", "decMoney", "cm_contract_item_b", "decCount", "a.rowid = b.rowid",
     "10", 1, 20},
    {"ReceiptPriceTenPerPiece", "rdrecords01", "iPrice", "rdrecords01", "iQuantity", "a.rowid = b.rowid", "10", 1, 20},
    {"PurchaseInvoiceSumElevenThirtyPerPiece", "PurBillVouchs", "iSum", "PurBillVouchs", "iPBVQuantity",
     "a.rowid = b.rowid", "11.3", 1, 20},
    {"DispatchSumHundredPerPiece", "DispatchLists", "iSum", "DispatchLists", "iQuantity", "a.rowid = b.rowid", "100", 1,
     20},
    {"SalesOutPriceSixtyPerPiece", "rdrecords32", "iPrice", "rdrecords32", "iQuantity", "a.rowid = b.rowid", "60", 1, 20},
    {"LedgerInQuantityIsTheReceipts", "IA_Subsidiary", "iAInQuantity", "rdrecords01", "iQuantity",
     "a.ID = b.autoid and a.cVouType = '01'", "1", 1, 20},
    {"LedgerOutQuantityIsTheOtherIssues", "IA_Subsidiary", "iAOutQuantity", "rdrecords09", "iQuantity",
     "a.ID = b.autoid and a.cVouType = '09'", "1", 1, 10},
    {"LedgerOutPriceIsTheSalesOuts", "IA_Subsidiary", "iAOutPrice", "rdrecords32", "iPrice",
     "a.ID = b.AutoID and a.cVouType = '32'", "1", 60, 1200},
};

class GeneratedValue : public ::testing::TestWithParam<GeneratedRelation> {};

TEST_P(GeneratedValue, ReadsBackAsTheGeneratorMeansIt) {
  const GeneratedRelation& c = GetParam();
  CompanyDb db;
  scm::cli::WriteSample(*db.Conn(), 2000, 5);
  DecimalType type = DeclaredDecimal(db, c.table, c.column), byType = DeclaredDecimal(db, c.byTable, c.byColumn);
  Decimal factor = Decimal::Parse(c.factor);
  auto rows = NativeRows(db, std::string("select a.") + c.column + ", b." + c.byColumn + " from " + c.table +
                                 " a inner join " + c.byTable + " b on " + c.on);
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    Decimal value = *scm::db::sqlite::FromStored(row[0], type).Get<Decimal>();
    Decimal by = *scm::db::sqlite::FromStored(row[1], byType).Get<Decimal>();
    ASSERT_EQ(by, Decimal::FromInteger(by.ToInt64())) << by.ToString();
    ASSERT_GE(by.ToInt64(), c.byMin) << by.ToString();
    ASSERT_LE(by.ToInt64(), c.byMax) << by.ToString();
    ASSERT_EQ(value, by * factor) << value.ToString() << " for " << by.ToString();
  }
}

INSTANTIATE_TEST_SUITE_P(Relations, GeneratedValue, ::testing::ValuesIn(kGeneratedRelations), scm::test::CaseName());

}  // namespace
