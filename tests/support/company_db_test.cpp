// The test database's own writing: values bound natively are stored as the
// file holds them, so a fixture row reads as a document of the live
// database would.
#include "support/company_db.h"

#include <gtest/gtest.h>

#include "platform/db/sqlite/stored_value.h"
#include "support/case_name.h"

namespace {

using scm::DecimalType;
using scm::Variant;
using scm::test::CompanyDb;

struct StoredCase {
  const char* name;
  Variant value;
  const char* stored;  // typeof || ':' || the value as the file holds it
};
// rdrecords01.iQuantity is decimal(20,6).
const StoredCase kStoredCases[] = {
    {"WholeNumber", Variant(int64_t{10}), "integer:10000000"},
    {"Fraction", Variant(1.5), "integer:1500000"},
    {"TextAsTheDocumentShowsIt", Variant("0.1"), "integer:100000"},
    {"RoundedAtTheScale", Variant("2.0000005"), "integer:2000001"},
    {"Negative", Variant(-0.3), "integer:-300000"},
    {"Null", Variant::Null(), "null:"},
};

class CompanyDbStores : public ::testing::TestWithParam<StoredCase> {};

TEST_P(CompanyDbStores, DecimalColumnAsItsScaledInteger) {
  CompanyDb db;
  db.Insert("rdrecords01", "autoid, id, iQuantity, cinvcode", {{1, 1, GetParam().value, "0.5"}});
  EXPECT_EQ(db.Scalar("SELECT typeof(iQuantity) || ':' || ifnull(iQuantity, '') FROM rdrecords01").AsText(),
            GetParam().stored);
  // The text column next to it keeps its text.
  EXPECT_EQ(db.Scalar("SELECT typeof(cinvcode) || ':' || cinvcode FROM rdrecords01").AsText(), "text:0.5");
}

INSTANTIATE_TEST_SUITE_P(Values, CompanyDbStores, ::testing::ValuesIn(kStoredCases), scm::test::CaseName());

TEST(CompanyDb, StoresDecimalsOfAnAttachedDatabaseAndOfATableMadeLater) {
  CompanyDb db;
  db.Native("CREATE TABLE ZephSYSTEM.t_amount (id int, amount money)");
  db.Insert("ZephSYSTEM.t_amount", "id,amount", {{1, 12.34}});
  // money is held as decimal(19,4).
  EXPECT_EQ(db.Scalar("SELECT typeof(amount) || ':' || amount FROM ZephSYSTEM.t_amount").AsText(), "integer:123400");
  // A table the test makes after a first insert into a name it did not know.
  EXPECT_ANY_THROW(db.Insert("t_late", "q", {{1}}));
  db.Native("CREATE TABLE t_late (q decimal(10,2))");
  db.Insert("t_late", "q", {{2.5}});
  Variant raw = db.Scalar("SELECT q FROM t_late");
  EXPECT_EQ(scm::db::sqlite::FromStored(raw, DecimalType{10, 2}).AsText(), "2.50");
}

TEST(CompanyDb, RefusesAValueItsDecimalColumnCannotHold) {
  CompanyDb db;
  // decimal(20,6) holds 14 digits before the point.
  EXPECT_ANY_THROW(db.Insert("rdrecords01", "autoid,id,iQuantity", {{1, 1, "123456789012345"}}));
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM rdrecords01").AsInteger(), 0);
}

}  // namespace
