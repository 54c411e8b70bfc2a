#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/decimal.h"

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
//
// `scmunload sample --docs N` writes a generated company database instead:
// each module registers a SampleGenerator that writes its share of the N
// documents set-based (see SampleGeneration). The delete script is the same.
namespace scm::cli {

inline constexpr const char* kSampleCutoff = "2020-12-31";
inline constexpr const char* kSampleYear = "2020";
inline constexpr const char* kSampleAccount = "001";
inline constexpr long kMaxSampleDocs = 10000000;

struct SampleContributor {
  SampleContributor(std::string name, int order, std::string documents, std::string deleteScript);

  std::string name;
  int order;
  std::string documents;
  std::string deleteScript;
};

// The contributors registered so far, in run order.
std::vector<const SampleContributor*> SampleContributors();

// The delete lines of one kind of document: the rows of `header` dated (by
// `date`) up to the cut-off whose `id` tempjz does not name under `key` (in
// its column `tempjzColumn`), and first their lines (table, column holding
// the header id). A null date counts as not yet due, so it stays.
struct SampleLines {
  std::string table;
  std::string headerId;
};
std::string SampleDelete(const std::string& header, const std::string& id, const std::string& date,
                         const std::string& key, const std::vector<SampleLines>& lines = {},
                         const std::string& tempjzColumn = "cid");

// What a module's generator writes with. Statements are SQLite SQL run on the
// company database as they are (the generator writes the storage form
// directly, set-based, so that a million documents write in seconds), with
// these placeholders expanded first:
//   {rS:M}   a pseudo-random integer 0..M-1 of the row number k, the seed and
//            the salt S (same salt, same number: use it to keep a chain's
//            documents consistent)
//   {dS}     a date of the sample's window (mid 2019 to spring 2021, about
//            one in seven after the cut-off) drawn with salt S; {dS+N} the
//            same date N days later
//   {seed}   the seed
//   {unit:T.c}   10^s for the decimal(p,s) (or money) column c of table T:
//            a decimal column holds its value as the scaled integer
//            value*10^s, so a generated whole number x goes in as
//            (x)*{unit:T.c}, an amount of 11.3 per piece as 113*(x)*{unit:T.c}/10
//   {scale:T.c}  that column's scale s (to rescale a copied value with
//            dec_rescale(v, {scale:T1.c1}, {scale:T2.c2}))
class SampleGeneration {
 public:
  SampleGeneration(db::Connection& connection, long docs, std::uint32_t seed);

  long Docs() const { return docs_; }
  std::uint32_t Seed() const { return seed_; }

  // How many instances of a family of `docsPerInstance` documents make up
  // `perMille` thousandths of the documents (at least one).
  long Instances(int perMille, int docsPerInstance) const;

  // Runs `sql` (an INSERT ... SELECT ... FROM n) with n(k) holding 1..count.
  void Series(long count, const std::string& sql);
  // Runs `sql` once (placeholders expanded, k is not available).
  void Native(const std::string& sql);
  // Runs T-SQL batches (separated by lines holding only GO) through the
  // database layer, as the hand-made sample does.
  void TSql(const std::string& batches);

  // The expansion of the placeholders (exposed for tests).
  std::string Expand(const std::string& sql) const;

 private:
  // The declared decimal type of a column (the generator's own mistake when
  // the column is none).
  DecimalType StoredType(const std::string& tableColumn) const;

  db::Connection& connection_;
  long docs_;
  std::uint32_t seed_;
  mutable std::map<std::string, DecimalType> storedTypes_;
};

struct SampleGenerator {
  SampleGenerator(std::string name, int order, std::function<void(SampleGeneration&)> generate);

  std::string name;
  int order;
  std::function<void(SampleGeneration&)> generate;
};

std::vector<const SampleGenerator*> SampleGenerators();

// Writes the sample documents on an open connection to a company database
// holding the schema, in one transaction (rolled back on failure): docs 0
// writes the hand-made sample, docs 1..kMaxSampleDocs a generated database
// of about that many documents, the same for the same seed.
void WriteSample(db::Connection& connection, long docs = 0, std::uint32_t seed = 1);

// The delete script of the sample (hand-made or generated of `docs`).
std::string SampleDeleteScript(long docs = 0);

}  // namespace scm::cli
