#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/run_context.h"
#include "platform/com/object.h"
#include "platform/db/connection.h"
#include "platform/db/probe.h"
#include "support/company_db.h"

namespace scm::test {

class RecordingSink;

// The archive host's life cycle in this process, on a company database file:
// what `scmunload run` does, one hook at a time, so that a test can look at
// the database (or arm a fault) between the hooks. It puts this thread's run
// context back as it was when destroyed.
class UnloadHost {
 public:
  struct Options {
    std::string cutoff = "2020-12-31";
    std::string year;  // the cut-off's year when empty
    std::string account = "001";
    std::string user = "demo";
    std::string parameter;  // the whole XML parameter; built from the above when empty
  };

  UnloadHost(const std::string& companyFile, Options options);
  ~UnloadHost();
  UnloadHost(const UnloadHost&) = delete;
  UnloadHost& operator=(const UnloadHost&) = delete;

  // Each hook returns its result; a failure's error log is in ErrorLog().
  bool Init();
  bool Check();
  // Empties tempjz as the host does, then BeforeExport and AfterExport.
  bool Prepare();
  bool BeforeExport();
  bool AfterExport();
  bool BeforeDelete();
  // The host's delete: the script's batches (separated by GO lines) in one
  // transaction; raises when a batch fails (after rolling back).
  void Delete(const std::string& script);
  bool AfterDelete();
  // Init, Check, Prepare, BeforeDelete, the delete, AfterDelete; stops at the
  // first failure.
  bool Run(const std::string& deleteScript);

  const std::string& ErrorLog() const { return errorLog_; }
  db::Connection& Conn() const { return *conn_; }
  RecordingSink& Sink() const { return *sink_; }

 private:
  bool Hook(const char* name);

  std::string file_;
  Options options_;
  core::RunContext saved_;
  db::ConnectionPtr conn_;
  std::shared_ptr<RecordingSink> sink_;
  ObjectPtr archive_;
  std::string errorLog_;
};

// Every table of the company and system databases of a file, as sorted text
// rows, with the schema: two snapshots are equal when nothing changed.
using DbSnapshot = std::map<std::string, std::vector<std::string>>;
DbSnapshot Snapshot(const std::string& companyFile);
// The tables where two snapshots differ, with a few rows of each side, for a
// failure message ("" when equal).
std::string SnapshotDiff(const DbSnapshot& expected, const DbSnapshot& actual);

// Makes a sample company database with `scmunload sample` (the binary the
// tests run) in `dir`; gives the file. `extra` is passed on (--docs N ...).
std::string WriteSampleFile(const std::string& dir, const std::string& name, const std::string& extra = "");
std::string ReadText(const std::string& path);

// The rows of tempjz on an open connection (keys in lower case).
KeptSet TempJzOf(db::Connection& connection);

}  // namespace scm::test
