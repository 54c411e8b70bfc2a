// `scmunload sample`: writes the sample company database from the modules'
// registered contributors (fixed documents) or generators (--docs N, set-based,
// dates in a window around the cut-off), plus its delete script. Read
// sample.h first; the document SQL is T-SQL run through the database layer.

#include "cli/sample.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/commands.h"
#include "cli/host.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/sqlite/sqlite_backend.h"
#include "platform/db/sqlite/stored_value.h"
#include "platform/error.h"

namespace scm::cli {
namespace {

// A function-local static is built on the first call, so contributors at namespace scope in other
// source files can register whatever order those files are initialised in.
std::vector<const SampleContributor*>& Registered() {
  static std::vector<const SampleContributor*> contributors;
  return contributors;
}

std::vector<const SampleGenerator*>& RegisteredGenerators() {
  static std::vector<const SampleGenerator*> generators;
  return generators;
}

// The sample's window of dates: 640 days from 2019-07-01, so that about one
// document in seven is dated after the cut-off 2020-12-31.
constexpr const char* kWindowStart = "2019-07-01";
// Offsets run from 0 to 639, the last being 2021-03-31. The cut-off lies at offset 549, which
// leaves 90 of the 640 days after it.
constexpr int kWindowDays = 640;

// A pseudo-random number of the row number k: an affine step, a square (so
// that two salts do not give numbers a constant apart) and a second step,
// all modulo the prime 2^31-1, so that no product leaves 64 bits.
std::string Hash(std::uint32_t seed, long salt, long mod) {
  // Without the cast, seed * 7919 would be computed in 32 bits and wrap for larger seeds. Seed 1
  // and salt 41 give 7919 + 4293889 + 17 = 4301825.
  std::string b = std::to_string(static_cast<long long>(seed) * 7919 + salt * 104729 + 17);
  std::string x = "((k*1103515245+" + b + ")%2147483647)";
  return "(((((" + x + "*" + x + ")+" + std::to_string(salt * 31 + 7) + ")%2147483647)*48271)%2147483647%" +
         std::to_string(mod) + ")";
}

long ParseLong(const std::string& text, const std::string& what) {
  // Digits only, so a sign or a space is refused; 18 digits fit a 64-bit long, so std::stol cannot
  // overflow there.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
    throw UsageError(what + " takes a whole number, not '" + text + "'");
  }
  return std::stol(text);
}

// A file name as the shell takes it back in the hint: quoted when it holds
// anything but plain characters.
std::string ShellWord(const std::string& word) {
  if (!word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._/-+") ==
                           std::string::npos) {
    return word;
  }
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

SampleGeneration::SampleGeneration(db::Connection& connection, long docs, std::uint32_t seed)
    : connection_(connection), docs_(docs), seed_(seed) {}

long SampleGeneration::Instances(int perMille, int docsPerInstance) const {
  // Each division drops its remainder: 1000 documents at 36 per mille, two to an instance, give 36
  // / 2 = 18. With 20 documents the first division already gives 0, which is raised to 1.
  long n = docs_ * perMille / 1000 / docsPerInstance;
  return n < 1 ? 1 : n;
}

std::string SampleGeneration::Expand(const std::string& sql) const {
  std::string out;
  out.reserve(sql.size() * 2);
  size_t i = 0;
  while (i < sql.size()) {
    size_t open = sql.find('{', i);
    if (open == std::string::npos) {
      out.append(sql, i, std::string::npos);
      break;
    }
    out.append(sql, i, open - i);
    size_t close = sql.find('}', open);
    if (close == std::string::npos) throw Error(errnum::kDatabase, "scmunload", "unclosed placeholder in " + sql);
    std::string name = sql.substr(open + 1, close - open - 1);
    i = close + 1;
    if (name == "seed") {
      out += std::to_string(seed_);
    } else if (name.rfind("unit:", 0) == 0) {
      // At most 10^18: a column of a larger scale holds no whole number in
      // 64 bits.
      int scale = StoredType(name.substr(5)).scale;
      if (scale > 18) throw Error(errnum::kDatabase, "scmunload", "{" + name + "} has no unit within 64 bits");
      out += std::to_string(static_cast<std::int64_t>(decimal_ops::Pow10(scale)));
    } else if (name.rfind("scale:", 0) == 0) {
      out += std::to_string(StoredType(name.substr(6)).scale);
    } else if (name.size() > 1 && name[0] == 'r' && name.find(':') != std::string::npos) {
      size_t colon = name.find(':');
      out += Hash(seed_, std::stol(name.substr(1, colon - 1)), std::stol(name.substr(colon + 1)));
    } else if (name.size() > 1 && name[0] == 'd') {
      size_t plus = name.find('+');
      long salt = std::stol(name.substr(1, plus == std::string::npos ? std::string::npos : plus - 1));
      long later = plus == std::string::npos ? 0 : std::stol(name.substr(plus + 1));
      out += "date('" + std::string(kWindowStart) + "','+'||" + Hash(seed_, salt, kWindowDays) + "||' days'";
      if (later) out += ",'+" + std::to_string(later) + " days'";
      out += ")";
    } else {
      throw Error(errnum::kDatabase, "scmunload", "unknown placeholder {" + name + "}");
    }
  }
  return out;
}

DecimalType SampleGeneration::StoredType(const std::string& tableColumn) const {
  auto cached = storedTypes_.find(tableColumn);
  if (cached != storedTypes_.end()) return cached->second;
  size_t dot = tableColumn.find('.');
  db::sqlite::SqliteBackend* backend = db::sqlite::BackendOf(connection_);
  if (dot != std::string::npos && backend) {
    // pragma_table_info takes the names as values, so nothing of them is
    // read as SQL.
    db::ResultSet rs = backend->QueryNative("select type from pragma_table_info(?) where name = ? collate nocase",
                                            {Variant(tableColumn.substr(0, dot)), Variant(tableColumn.substr(dot + 1))});
    if (!rs.rows.empty()) {
      if (std::optional<DecimalType> type = db::sqlite::StoredDecimal(rs.rows[0][0].AsText())) {
        return storedTypes_[tableColumn] = *type;
      }
    }
  }
  throw Error(errnum::kDatabase, "scmunload", "'" + tableColumn + "' names no decimal column of the company database");
}

void SampleGeneration::Series(long count, const std::string& sql) {
  if (count < 1) return;
  // The recursion stops once k reaches count, so count 3 yields 1, 2, 3. The clause belongs to one
  // statement only, so sql must be a single statement that reads n.
  Native("with recursive n(k) as (select 1 union all select k+1 from n where k<" + std::to_string(count) + ") " +
         sql);
}

void SampleGeneration::Native(const std::string& sql) {
  db::sqlite::SqliteBackend* backend = db::sqlite::BackendOf(connection_);
  if (!backend) throw Error(errnum::kConnection, "scmunload", "the generated sample is written on the embedded database only");
  backend->ExecuteNative(Expand(sql));
}

void SampleGeneration::TSql(const std::string& batches) {
  for (const std::string& batch : SplitBatches(batches)) connection_.Execute(batch);
}

SampleGenerator::SampleGenerator(std::string name_, int order_, std::function<void(SampleGeneration&)> generate_)
    : name(std::move(name_)), order(order_), generate(std::move(generate_)) {
  // The list keeps the address, not a copy, so a generator must stay in place for as long as the
  // list is used; static objects do.
  RegisteredGenerators().push_back(this);
}

std::vector<const SampleGenerator*> SampleGenerators() {
  std::vector<const SampleGenerator*> out = RegisteredGenerators();
  // Sorting a copy leaves the registry untouched. The order matters: inventory accounting, at 120,
  // reads stock records that must already have been written.
  std::stable_sort(out.begin(), out.end(), [](const SampleGenerator* a, const SampleGenerator* b) {
    return a->order != b->order ? a->order < b->order : a->name < b->name;
  });
  return out;
}

void WriteSample(db::Connection& conn, long docs, std::uint32_t seed) {
  if (docs < 0 || docs > kMaxSampleDocs) {
    throw Error(errnum::kDatabase, "scmunload", "a generated sample holds 1 to " + std::to_string(kMaxSampleDocs) +
                                                    " documents, not " + std::to_string(docs));
  }
  conn.BeginTrans();
  try {
    if (docs == 0) {
      for (const SampleContributor* c : SampleContributors()) {
        for (const std::string& batch : SplitBatches(c->documents)) conn.Execute(batch);
      }
    } else {
      SampleGeneration generation(conn, docs, seed);
      for (const SampleGenerator* g : SampleGenerators()) g->generate(generation);
    }
    // The commit is inside the try, so a failed commit is rolled back and rethrown like a failed
    // insert.
    conn.CommitTrans();
  } catch (...) {
    conn.RollbackTrans();
    throw;
  }
}

SampleContributor::SampleContributor(std::string name_, int order_, std::string documents_,
                                     std::string deleteScript_)
    : name(std::move(name_)), order(order_), documents(std::move(documents_)), deleteScript(std::move(deleteScript_)) {
  Registered().push_back(this);
}

std::vector<const SampleContributor*> SampleContributors() {
  std::vector<const SampleContributor*> out = Registered();
  std::stable_sort(out.begin(), out.end(), [](const SampleContributor* a, const SampleContributor* b) {
    return a->order != b->order ? a->order < b->order : a->name < b->name;
  });
  return out;
}

// For ex_order the condition reads ddate<=N'2020-12-31' and id not in (the cid values of tempjz
// under ex_order). An empty date, as for EB_Trade, leaves the choice to tempjz alone.
std::string SampleDelete(const std::string& header, const std::string& id, const std::string& date,
                         const std::string& key, const std::vector<SampleLines>& lines,
                         const std::string& tempjzColumn) {
  // `not in` over a set holding a null matches nothing: the null keys of
  // other documents are left out of it.
  std::string due = (date.empty() ? std::string("1=1") : date + "<=N'" + std::string(kSampleCutoff) + "'") + " and " +
                    id + " not in (select " + tempjzColumn + " from tempjz where cmainname=N'" + key + "' and " +
                    tempjzColumn + " is not null)";
  std::string script;
  for (const SampleLines& l : lines) {
    // Lines go before their header because the subquery finds them through header rows that must
    // still exist.
    script += "delete from " + l.table + " where " + l.headerId + " in (select " + id + " from " + header +
              " where " + due + ");\n";
  }
  script += "delete from " + header + " where " + due + ";\n";
  return script;
}

std::string SampleDeleteScript(long) {
  std::string script = "-- The host's delete for the sample database: removes the documents dated up to\n"
                       "-- " + std::string(kSampleCutoff) + " that tempjz does not name.\n";
  for (const SampleContributor* c : SampleContributors()) {
    if (c->deleteScript.empty()) continue;
    script += "\n-- " + c->name + "\n" + c->deleteScript;
    // GO separates batches only on a line of its own, so a script without a final newline gets
    // one.
    if (script.back() != '\n') script += "\n";
    script += "GO\n";
  }
  return script;
}

int Sample(const std::vector<std::string>& args, std::ostream& out) {
  auto options = ParseOptions(args, {"db", "system", "delete-script", "docs", "seed"});
  if (!options.count("db")) throw UsageError("--db FILE is required");
  long docs = 0;
  std::uint32_t seed = 1;
  if (options.count("docs")) {
    docs = ParseLong(options["docs"], "--docs");
    if (docs < 1 || docs > kMaxSampleDocs) {
      throw UsageError("--docs takes 1 to " + std::to_string(kMaxSampleDocs) + " documents");
    }
  }
  if (options.count("seed")) {
    long value = ParseLong(options["seed"], "--seed");
    if (value > 4294967295L) throw UsageError("--seed takes 0 to 4294967295");
    seed = static_cast<std::uint32_t>(value);
  }
  std::string dbFile = options["db"];
  std::string systemFile = options.count("system") ? options["system"] : "";
  namespace fs = std::filesystem;
  fs::path dbPath(dbFile);
  std::string scriptFile = options.count("delete-script")
                               ? options["delete-script"]
                               : (dbPath.parent_path() / (dbPath.stem().string() + "-delete.sql")).string();

  db::ConnectionString cs = db::ConnectionString::Parse(db::SqliteConnectionString(dbFile, systemFile));
  const std::string company = cs.DataSource(), system = cs.SystemDatabase();
  std::error_code ec;
  for (const std::string& file : {company, system, scriptFile}) {
    if (fs::is_directory(file, ec)) throw UsageError("'" + file + "' is a directory: give a file name");
  }
  if (fs::exists(company, ec)) {
    throw Refusal("refusing to overwrite the existing database " + company + ": give another --db, or remove it");
  }
  bool systemExisted = fs::exists(system, ec);
  if (systemExisted) {
    // Companies share a system database, but the sample's account has its
    // periods there once.
    auto probe = db::Connection::Create();
    probe->Open(db::SqliteConnectionString(":memory:", system));
    db::ResultSet rs = probe->Query("select count(*) from ZephSYSTEM..UA_period where cAcc_Id = '001'");
    probe->Close();
    if (!rs.rows.empty() && rs.rows[0][0].AsInteger() > 0) {
      throw Refusal("the system database " + system +
                    " already holds the periods of account 001 (another sample's): give --system FILE for a new "
                    "one, or another directory");
    }
  }

  // Everything is written under temporary names beside the files and renamed
  // at the end: a sample that fails or is killed leaves no file that a
  // second attempt would refuse to overwrite.
  const std::string suffix = ".partial-" + std::to_string(getpid());
  auto partial = [&](const std::string& file) {
    fs::path path(file);
    return (path.parent_path() / ("." + path.filename().string() + suffix)).string();
  };
  const std::string companyPartial = partial(company);
  const std::string systemPartial = systemExisted ? system : partial(system);
  const std::string scriptPartial = partial(scriptFile);
  auto removePartials = [&] {
    std::error_code ignored;
    for (const std::string& file : {companyPartial, scriptPartial}) fs::remove(file, ignored);
    if (!systemExisted) fs::remove(systemPartial, ignored);
    for (const std::string& file : {companyPartial, systemPartial}) {
      for (const char* side : {"-wal", "-shm", "-journal"}) {
        if (file != system) fs::remove(file + side, ignored);
      }
    }
  };
  try {
    db::sqlite::CreateDatabaseFiles(companyPartial, systemPartial);
    auto conn = db::Connection::Create();
    try {
      conn->Open(db::SqliteConnectionString(companyPartial, systemPartial));
      WriteSample(*conn, docs, seed);
    } catch (...) {
      conn->Close();
      throw;
    }
    conn->Close();
    {
      std::ofstream script(scriptPartial, std::ios::trunc);
      script << SampleDeleteScript(docs);
      script.close();
      if (!script) throw Error(errnum::kConnection, "scmunload", "cannot write the delete script " + scriptFile);
    }
    // The system database first: a company never stands without it.
    if (!systemExisted) fs::rename(systemPartial, system);
    fs::rename(companyPartial, company);
    fs::rename(scriptPartial, scriptFile);
  } catch (const fs::filesystem_error& e) {
    removePartials();
    throw Error(errnum::kConnection, "scmunload", std::string("cannot write the sample: ") + e.what());
  } catch (...) {
    removePartials();
    throw;
  }

  out << "created " << (docs ? "generated (" + std::to_string(docs) + " documents, seed " + std::to_string(seed) + ") " : "")
      << "sample company database " << cs.DataSource() << " (system database " << cs.SystemDatabase() << ")\n"
      << "delete script " << scriptFile << "\n"
      << "cut-off " << kSampleCutoff << ", year " << kSampleYear << "; try:\n"
      << "  scmunload run --db " << ShellWord(dbFile) << (systemFile.empty() ? "" : " --system " + ShellWord(systemFile))
      << " --cutoff " << kSampleCutoff << " --delete-script " << ShellWord(scriptFile) << "\n";
  return 0;
}

}  // namespace scm::cli
