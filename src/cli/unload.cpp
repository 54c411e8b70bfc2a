// The archive host's part of an unload: builds the XML parameter, hands the
// plug-in the login, the connection and the progress sink, and calls its
// hooks in the life cycle the suite's archive host follows.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/commands.h"
#include "cli/host.h"
#include "core/module_progids.h"
#include "core/run_context.h"
#include "platform/com/registry.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/error.h"
#include "platform/host/progress_sink.h"
#include "platform/suite/login.h"
#include "platform/suite/prompter.h"

namespace scm::cli {
namespace {

const std::vector<std::string> kUnloadOptions{"db",   "system", "cutoff", "year", "source",        "target",
                                              "param", "account", "user",  "lang", "answer", "delete-script",
                                              "connect"};
const std::vector<std::string> kUnloadFlags{"trace", "json"};

std::string ReadFile(const std::string& path, const char* what) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError(std::string("cannot read the ") + what + " file '" + path + "'");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// The parameter the archive host passes to Init.
std::string BuildParameter(std::map<std::string, std::string>& o, const std::string& stem) {
  if (o.count("param")) return ReadFile(o["param"], "parameter");
  if (!o.count("cutoff")) throw UsageError("--cutoff YYYY-MM-DD (or --param FILE) is required");
  std::string cutoff = o["cutoff"];
  std::string year = o.count("year") ? o["year"] : cutoff.substr(0, 4);
  std::string source = o.count("source") ? o["source"] : stem;
  std::string target = o.count("target") ? o["target"] : stem + "_history";
  return "<archive><enddate>" + Escaped(cutoff) + "</enddate><endyear>" + Escaped(year) + "</endyear><sourcedb>" +
         Escaped(source) + "</sourcedb><targetdb>" + Escaped(target) + "</targetdb></archive>";
}

// A host empties tempjz between unloads; the library only inserts into it.
void PrepareTempJz(db::Connection& conn) {
  bool exists = true;
  try {
    conn.Query("select count(*) from tempjz where 1=0");
  } catch (const Error&) {
    exists = false;
  }
  if (!exists) {
    conn.Execute(
        "create table tempjz (cmainname varchar(50) not null, cid bigint null, cguid uniqueidentifier null, "
        "ccode nvarchar(100) null, csub_id nvarchar(100) null)");
  }
  try {
    conn.Execute("create index ix_tempjz_cid on tempjz (cmainname, cid)");
  } catch (const Error&) {
    // The company database has it already.
  }
  conn.Execute("delete from tempjz");
}

// One hook call: its result, and on failure the error log on standard error.
bool Hook(const ObjectPtr& archive, const char* name, std::ostream& err, host::ConsoleSink& sink) {
  Variant strErr{std::string()};
  com::Args args{&strErr};
  bool ok = com::CallByName(archive, name, args).AsBool();
  sink.Finish();
  if (!ok) {
    std::string log = PlainLines(NullToStr(strErr));
    err << "scmunload: " << name << " failed" << (log.empty() ? "" : ":\n" + log);
    if (!log.empty() && log.back() != '\n') err << "\n";
  }
  return ok;
}

struct TraceSwitch {
  std::string path;
  ~TraceSwitch() {
    if (!path.empty()) {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
  }
};

}  // namespace

int Unload(const std::string& command, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto o = ParseOptions(args, kUnloadOptions, kUnloadFlags);
  std::string connectString = HostConnection(o);
  if (o.count("answer") && o["answer"] != "yes" && o["answer"] != "no") {
    throw UsageError("--answer takes yes or no");
  }
  if (o.count("delete-script") && command != "run") throw UsageError("--delete-script belongs to run");
  std::string deleteScript = o.count("delete-script") ? ReadFile(o["delete-script"], "delete script") : "";
  std::string stem = DatabaseStem(o);
  if (stem.empty() && !o.count("param") && !(o.count("source") && o.count("target"))) {
    throw UsageError("the --connect string names no Database: give --source and --target");
  }
  std::string parameter = BuildParameter(o, stem);
  bool json = o.count("json");

  auto conn = db::Connection::Create();
  conn->Open(connectString);

  if (o.count("answer")) {
    suite::SetPrompter(suite::ConsolePrompter::ForProcess(o["answer"] == "yes" ? suite::ConsolePrompter::Preset::Yes
                                                                               : suite::ConsolePrompter::Preset::No));
  }
  TraceSwitch trace;
  if (o.count("trace")) {
    trace.path = (std::filesystem::temp_directory_path() / ("scmunload-trace-" + std::to_string(getpid()))).string();
    std::ofstream(trace.path) << "trace\n";
    setenv("SCM_TRACE_FILE", trace.path.c_str(), 1);
  }

  auto sink = std::make_shared<host::ConsoleSink>(err, isatty(STDERR_FILENO) == 1);
  auto login = suite::Login::Create({o.count("account") ? o["account"] : "001", o.count("user") ? o["user"] : "demo",
                                     o.count("lang") ? o["lang"] : "zh-CN", connectString});
  login->SetConnection(conn);
  ObjectPtr archive = com::CreateObject(progid::kArchive);

  {
    Variant vLogin{ObjectPtr(login)}, vConn{ObjectPtr(conn)}, vSink{ObjectPtr(sink)}, vParam(parameter), strErr{std::string()};
    com::Args initArgs{&vLogin, &vConn, &vSink, &vParam, &strErr};
    if (!com::CallByName(archive, "Init", initArgs).AsBool()) {
      err << "scmunload: Init failed:\n" << PlainLines(NullToStr(strErr)) << "\n";
      return 1;
    }
  }

  if (command == "check") {
    if (!Hook(archive, "Check", err, *sink)) return 1;
    out << (json ? "{\"check\": \"passed\"}\n" : "check passed\n");
    return 0;
  }
  if (command == "before-delete" || command == "after-delete") {
    // A fresh process has every module switch off; the hooks run under the
    // switches of the account.
    if (core::InitModuleFlags() != 1) {
      err << "scmunload: cannot read the module switches:\n" << PlainLines(core::Ctx().gErrText);
      return 1;
    }
    if (!Hook(archive, command == "before-delete" ? "BeforeDelete" : "AfterDelete", err, *sink)) return 1;
    PrintKept(*conn, out, json);
    return 0;
  }

  if (command == "run" && !Hook(archive, "Check", err, *sink)) return 1;
  PrepareTempJz(*conn);
  if (!Hook(archive, "BeforeExport", err, *sink)) return 1;
  if (!Hook(archive, "AfterExport", err, *sink)) return 1;
  if (command == "prepare") {
    PrintKept(*conn, out, json);
    return 0;
  }

  if (!Hook(archive, "BeforeDelete", err, *sink)) return 1;
  if (!o.count("delete-script")) {
    PrintKept(*conn, out, json);
    err << "scmunload: no --delete-script given: stopped after BeforeDelete (nothing deleted, AfterDelete not run)\n";
    return 0;
  }
  // The host's delete: the whole script or nothing.
  conn->BeginTrans();
  try {
    for (const std::string& batch : SplitBatches(deleteScript)) conn->Execute(batch);
    conn->CommitTrans();
  } catch (const Error& e) {
    conn->RollbackTrans();
    err << "scmunload: the delete script failed, nothing was deleted: " << e.Description() << "\n";
    return 1;
  }
  err << "deleted the documents the unload let go\n";
  if (!Hook(archive, "AfterDelete", err, *sink)) return 1;
  PrintKept(*conn, out, json);
  return 0;
}

int Restore(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto o = ParseOptions(args, {"db", "system", "version", "source", "target", "account", "user", "lang", "connect"},
                        {"json"});
  std::string connectString = HostConnection(o);
  if (!o.count("version")) throw UsageError("--version V is required");
  std::string stem = DatabaseStem(o);
  if (stem.empty() && !(o.count("source") && o.count("target"))) {
    throw UsageError("the --connect string names no Database: give --source and --target");
  }
  if (o.count("db") && !std::filesystem::exists(o["db"])) {
    err << "scmunload restore: the company database " << o["db"] << " does not exist\n";
    return 1;
  }
  auto login = suite::Login::Create({o.count("account") ? o["account"] : "001", o.count("user") ? o["user"] : "demo",
                                     o.count("lang") ? o["lang"] : "zh-CN", connectString});
  ObjectPtr facade = com::CreateObject(progid::kCleanPreData);
  Variant vLogin{ObjectPtr(login)}, source(o.count("source") ? o["source"] : stem),
      target(o.count("target") ? o["target"] : stem + "_history"), version(o["version"]), strErr{std::string()};
  com::Args restoreArgs{&vLogin, &source, &target, &version, &strErr};
  if (!com::CallByName(facade, "vornScmRestoreData", restoreArgs).AsBool()) {
    err << "scmunload: restore failed:\n" << PlainLines(NullToStr(strErr));
    return 1;
  }
  PrintKept(*core::gConn(), out, o.count("json") > 0);
  return 0;
}

}  // namespace scm::cli
