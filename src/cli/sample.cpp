#include "cli/sample.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/commands.h"
#include "cli/host.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/sqlite/sqlite_backend.h"
#include "platform/error.h"

namespace scm::cli {
namespace {

std::vector<const SampleContributor*>& Registered() {
  static std::vector<const SampleContributor*> contributors;
  return contributors;
}

}  // namespace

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

std::string SampleDeleteScript() {
  std::string script = "-- The host's delete for the sample database: removes the documents dated up to\n"
                       "-- " + std::string(kSampleCutoff) + " that tempjz does not name.\n";
  for (const SampleContributor* c : SampleContributors()) {
    if (c->deleteScript.empty()) continue;
    script += "\n-- " + c->name + "\n" + c->deleteScript;
    if (script.back() != '\n') script += "\n";
    script += "GO\n";
  }
  return script;
}

int Sample(const std::vector<std::string>& args, std::ostream& out) {
  auto options = ParseOptions(args, {"db", "system", "delete-script"});
  if (!options.count("db")) throw UsageError("--db FILE is required");
  std::string dbFile = options["db"];
  std::string systemFile = options.count("system") ? options["system"] : "";
  std::filesystem::path dbPath(dbFile);
  std::string scriptFile = options.count("delete-script")
                               ? options["delete-script"]
                               : (dbPath.parent_path() / (dbPath.stem().string() + "-delete.sql")).string();

  db::ConnectionString cs = db::ConnectionString::Parse(db::SqliteConnectionString(dbFile, systemFile));
  bool systemExisted = std::filesystem::exists(cs.SystemDatabase());
  db::sqlite::CreateDatabaseFiles(cs.DataSource(), cs.SystemDatabase());
  auto conn = db::Connection::Create();
  conn->Open(db::SqliteConnectionString(dbFile, systemFile));
  conn->BeginTrans();
  try {
    for (const SampleContributor* c : SampleContributors()) {
      for (const std::string& batch : SplitBatches(c->documents)) conn->Execute(batch);
    }
    conn->CommitTrans();
  } catch (...) {
    conn->RollbackTrans();
    conn->Close();
    // A half-written sample is of no use to anyone.
    std::error_code ec;
    std::filesystem::remove(cs.DataSource(), ec);
    if (!systemExisted) std::filesystem::remove(cs.SystemDatabase(), ec);
    throw;
  }
  conn->Close();

  std::ofstream script(scriptFile, std::ios::trunc);
  script << SampleDeleteScript();
  if (!script) throw Error(errnum::kConnection, "scmunload", "cannot write the delete script " + scriptFile);

  out << "created sample company database " << cs.DataSource() << " (system database " << cs.SystemDatabase()
      << ")\n"
      << "delete script " << scriptFile << "\n"
      << "cut-off " << kSampleCutoff << ", year " << kSampleYear << "; try:\n"
      << "  scmunload run --db " << dbFile << (systemFile.empty() ? "" : " --system " + systemFile)
      << " --cutoff " << kSampleCutoff << " --delete-script " << scriptFile << "\n";
  return 0;
}

}  // namespace scm::cli
