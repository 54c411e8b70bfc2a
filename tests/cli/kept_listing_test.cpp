// The host's listing of tempjz: rows and distinct documents per key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/host.h"
#include "support/company_db.h"

namespace scm::cli {
namespace {

using test::CompanyDb;

struct ListingCase {
  const char* name;
  std::vector<std::vector<Variant>> rows;  // cmainname, cid, cguid, ccode
  std::string listing;                     // "key rows/documents; ..."
  size_t rows_total, documents_total;
};

std::string Listing(const KeptSummary& kept) {
  std::string out;
  for (const auto& k : kept.keys) {
    out += (out.empty() ? "" : "; ") + k.key + " " + std::to_string(k.rows) + "/" + std::to_string(k.documents);
  }
  return out;
}

class KeptListing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(KeptListing, CountsRowsAndDocumentsPerKey) {
  const ListingCase& c = GetParam();
  CompanyDb db;
  for (const auto& row : c.rows) {
    db.Insert("tempjz", "cmainname,cid,cguid,ccode", {row});
  }
  KeptSummary kept = ReadKept(*db.Conn());
  EXPECT_EQ(Listing(kept), c.listing);
  EXPECT_EQ(kept.rows, c.rows_total);
  EXPECT_EQ(kept.documents, c.documents_total);
}

const Variant N = Variant::Null();
Variant T(const char* text) { return Variant(std::string(text)); }

const ListingCase kCases[] = {
    {"Empty", {}, "", 0, 0},
    {"TwoRulesKeepingOneDocumentCountTwoRowsOneDocument",
     {{T("SO_SOMain"), 7, N, N}, {T("SO_SOMain"), 7, N, N}, {T("SO_SOMain"), 8, N, N}},
     "SO_SOMain 3/2", 3, 2},
    {"AKeyInAnotherCaseIsTheSameKey",
     {{T("SO_SOMain"), 7, N, N}, {T("so_somain"), 7, N, N}, {T("so_somain"), 9, N, N}},
     "SO_SOMain 3/2", 3, 2},
    {"KeysInTheOrderOfTheirLowerCase",
     {{T("purbillvouch"), 1, N, N}, {T("pu_appvouch"), 1, N, N}, {T("PO_Pomain"), 1, N, N}},
     "PO_Pomain 1/1; pu_appvouch 1/1; purbillvouch 1/1", 3, 3},
    {"TheIdIsTheFirstOfCidGuidAndCode",
     {{T("cm_contract_b"), N, T("c0000000-0000-0000-0000-000000000001"), T("HT1")},
      {T("cm_contract_b"), N, T("C0000000-0000-0000-0000-000000000001"), N},
      {T("cm_contract_b"), N, N, T("HT1")},
      {T("cm_contract_b"), 1, N, T("HT1")}},
     "cm_contract_b 4/3", 4, 3},
    {"ACodeWithTrailingBlanksIsTheSameCode",
     {{T("JustInVouch"), N, N, T("TZ1")}, {T("JustInVouch"), N, N, T("tz1  ")}, {T("JustInVouch"), N, N, T("TZ2")}},
     "JustInVouch 3/2", 3, 2},
    {"ARowNamingNoDocumentIsOneDocument",
     {{T("transvouch"), N, N, N}, {T("transvouch"), N, N, N}},
     "transvouch 2/1", 2, 1},
    {"AnEmptyCodeIsADocumentApartFromARowNamingNone",
     {{T("transvouch"), N, N, T("")}, {T("transvouch"), N, N, N}, {T("transvouch"), N, N, T(" ")}},
     "transvouch 3/2", 3, 2},
    {"TheSameValueInTwoKindsIsTwoDocuments",
     {{T("JustInVouch"), 1, N, N}, {T("JustInVouch"), N, N, T("1")}},
     "JustInVouch 2/2", 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeptListing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scm::cli
