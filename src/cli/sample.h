#pragma once

#include <string>
#include <vector>

// The sample company database of `scmunload sample`. Each module adds its
// part in a file of its own under src/cli/sample/, registering a contributor:
//
//   static const scm::cli::SampleContributor kPurchasing{
//       "purchasing", 70,
//       R"sql(insert into pu_appvouch (id, ddate, ...) values (1, '2020-12-20', ...)
//             ...)sql",
//       R"sql(delete from pu_appvouch where ddate<='2020-12-31'
//               and id not in (select cid from tempjz where cmainname='pu_appvouch'))sql"};
//
// The documents are T-SQL run through the database layer when the sample is
// written (batches separated by lines holding only GO); the delete lines go
// into the sample's delete script, the host's delete that removes what the
// unload let go (documents dated up to the cut-off kSampleCutoff that tempjz
// does not name). Contributors run in the order of their `order`, then name.
namespace scm::cli {

inline constexpr const char* kSampleCutoff = "2020-12-31";
inline constexpr const char* kSampleYear = "2020";
inline constexpr const char* kSampleAccount = "001";

struct SampleContributor {
  SampleContributor(std::string name, int order, std::string documents, std::string deleteScript);

  std::string name;
  int order;
  std::string documents;
  std::string deleteScript;
};

// The contributors registered so far, in run order.
std::vector<const SampleContributor*> SampleContributors();

// The delete script of the whole sample.
std::string SampleDeleteScript();

}  // namespace scm::cli
