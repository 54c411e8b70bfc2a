// A whole unload at scale on the embedded database: `prepare` and `run` of
// the scmunload host on generated company databases of 10,000, 100,000 and
// 1,000,000 documents (and 10,000,000 with --large; each in a process of its
// own: wall time and peak memory from wait4), the time ratio of each tenfold
// step, the floor of the run and the database layer's own overhead.
//
// The floor is the work no unload of that database can avoid, measured on a
// fresh copy of the same file in the same repetition: read every table once,
// write the set the run kept into tempjz, and run the delete script through
// the host's own T-SQL path.
//
// The overhead: the run once more in this process with every statement the
// engine receives recorded (with the values bound to it), then the recorded
// statements replayed on the engine alone, on a fresh copy of the same
// database. What the replay does not account for is the cost of the layer
// (translation, record sets), the core and the module classes together.
//
// --baseline OTHER/scmunload runs another build of the host (the commit
// before a change) in the same repetitions: it writes its own sample of
// the same documents (its own schema and storage) and runs the same
// command on a copy of it; the table shows its run and the ratio.
//
//   unload_bench [--sizes 10000,100000,1000000] [--large] [--dir DIR] [--top N] [--repeat R] [--keep]
//                [--baseline OTHER/scmunload]
//
// Every measure is the least of R repetitions (3 by default): the machine
// is shared, and the least is the one least disturbed.
//
// --top N lists the N statements that take the most engine time (SQLite's own
// profile of the replay) with their query plans, and the automatic indexes
// SQLite built in the replay (a join that no index of the schema serves);
// with --keep every statement, whole, with its time and plan, goes to
// profile.txt beside the sample of each size.
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/batches.h"
#include "cli/commands.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/native.h"
#include "platform/db/probe.h"
#include "platform/db/sqlite/engine_catalog.h"
#include "platform/db/tsql/bound_emitter.h"
#include "platform/db/tsql/parser.h"
#include "platform/db/sqlite/decimal_functions.h"
#include "platform/db/sqlite/sqlite_backend.h"
#include "platform/db/sqlite/tsql_functions.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kCutoff = "2020-12-31";

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The processor time (user and system) this process has used.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Measure {
  double seconds = 0;
  long peakKb = 0;
  int code = -1;
};

// Runs the host (this build's, or `binary`) in a child process.
Measure Host(const std::vector<std::string>& args, const fs::path& log, const std::string& binary = SCM_CLI_PATH) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);  // the child must not write out what this process has buffered
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    FILE* out = std::freopen(log.c_str(), "w", stdout);
    FILE* err = out ? std::freopen((log.string() + ".err").c_str(), "w", stderr) : nullptr;
    if (!err) _exit(127);
    std::vector<char*> argv;
    std::string path = binary;
    argv.push_back(path.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Measure m;
  m.seconds = Seconds(start);
  m.peakKb = usage.ru_maxrss;
  m.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return m;
}

void CopyDir(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from)) fs::copy_file(e.path(), to / e.path().filename());
}

// A statement the engine received, with the values bound to it.
struct Recorded {
  std::string sql;
  std::vector<scm::Variant> values;
};

// Records what the engine receives, and the T-SQL statements it came from.
class Recorder : public scm::db::Probe {
 public:
  void BeforeStatement(std::string_view tsql) override { tsqlStatements.emplace_back(tsql); }
  void NativeStatement(std::string_view sql) override { statements.push_back({std::string(sql), {}}); }
  void BoundStatement(std::string_view sql, const std::vector<scm::Variant>& values) override {
    statements.push_back({std::string(sql), values});
  }
  std::vector<Recorded> statements;
  std::vector<std::string> tsqlStatements;
};

// SQLite's warnings of the automatic indexes it builds, while `counting`.
struct AutoIndexes {
  bool counting = false;
  long built = 0;
  std::map<std::string, long> on;  // "automatic index on t(c)" -> times
} gAutoIndexes;

void EngineLog(void*, int code, const char* message) {
  if (!gAutoIndexes.counting || code != SQLITE_WARNING_AUTOINDEX) return;
  ++gAutoIndexes.built;
  ++gAutoIndexes.on[message ? message : "?"];
}

// The layer's own work on a run's statements: translating every T-SQL
// statement again (parsed, bound against the catalog, emitted), and reading the
// result rows into record-set values, measured as the extra processor time
// of replaying the engine statements through the layer's native door (which
// converts every row) over replaying them on the engine alone.
struct LayerCost {
  double translation = 0;
  double conversion = 0;
};

double TranslationCpu(const fs::path& dir, const std::vector<std::string>& tsql) {
  auto conn = scm::db::Connection::Create();
  conn->Open(scm::db::SqliteConnectionString((dir / "company.db").string(), (dir / "zephsystem.db").string()));
  scm::db::sqlite::EngineCatalog catalog(*scm::db::NativeSqliteOf(*conn));
  scm::db::tsql::emit::EmitContext context;
  context.sessionId = 51;
  double cpu = CpuSeconds();
  for (const std::string& sql : tsql) {
    try {
      scm::db::tsql::ast::Batch parsed = scm::db::tsql::ParseBatch(sql);
      scm::db::tsql::bound::Session session;
      scm::db::tsql::bound::Batch bound = scm::db::tsql::bound::BindBatch(parsed, catalog, session);
      (void)scm::db::tsql::emit::EmitPlan(bound, context);
    } catch (...) {
    }
  }
  cpu = CpuSeconds() - cpu;
  return cpu;
}

double ConvertedReplayCpu(const fs::path& dir, const std::vector<Recorded>& statements) {
  auto conn = scm::db::Connection::Create();
  conn->Open(scm::db::SqliteConnectionString((dir / "company.db").string(), (dir / "zephsystem.db").string()));
  scm::db::NativeSqlite* native = scm::db::NativeSqliteOf(*conn);
  double cpu = CpuSeconds();
  for (const Recorded& r : statements) {
    if (r.sql.rfind("ATTACH", 0) == 0 || r.sql.rfind("PRAGMA", 0) == 0) continue;
    try {
      (void)native->QueryNative(r.sql, r.values);
    } catch (...) {
    }
  }
  cpu = CpuSeconds() - cpu;
  return cpu;
}

struct Replay {
  double seconds = 0;
  double cpu = 0;
  int failed = 0;
  std::string firstFailure;
  long autoIndexes = 0;
  std::map<std::string, std::pair<double, long>> profile;  // statement -> seconds, runs
  std::map<std::string, std::string> plans;
};

int Profiled(unsigned type, void* context, void* stmt, void* x) {
  if (type != SQLITE_TRACE_PROFILE) return 0;
  auto* replay = static_cast<Replay*>(context);
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
  auto& entry = replay->profile[sql ? std::string(sql) : "?"];
  entry.first += static_cast<double>(*static_cast<sqlite3_int64*>(x)) / 1e9;
  entry.second += 1;
  return 0;
}

std::string Plan(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  std::string plan;
  if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &stmt, nullptr) != SQLITE_OK) return "";
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    plan += "      ";
    plan += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
    plan += "\n";
  }
  sqlite3_finalize(stmt);
  return plan;
}

// Replays the recorded statements on the engine alone.
Replay ReplayOn(const fs::path& dir, const std::vector<Recorded>& statements, bool profile) {
  Replay r;
  sqlite3* db = nullptr;
  sqlite3_open_v2((dir / "company.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  scm::db::sqlite::RegisterTsqlFunctions(db);
  scm::db::sqlite::RegisterDecimalFunctions(db);
  std::string attach = "ATTACH DATABASE '" + (dir / "zephsystem.db").string() + "' AS ZephSYSTEM; ATTACH DATABASE ':memory:' AS tempdb;";
  sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
  if (profile) sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, Profiled, &r);
  auto failed = [&](const std::string& sql) {
    if (!r.failed++) r.firstFailure = std::string(sqlite3_errmsg(db)) + " [" + sql.substr(0, 300) + "]";
  };
  gAutoIndexes = {};
  gAutoIndexes.counting = true;
  auto start = Clock::now();
  double cpu = CpuSeconds();
  // The run's statements come from more than one connection (the id
  // service commits on its own while a hook's transaction is open); on the
  // replay's one connection such an inner transaction joins the outer one.
  int inner = 0;
  for (const Recorded& recorded : statements) {
    const std::string& sql = recorded.sql;
    if (sql.rfind("ATTACH", 0) == 0) continue;
    if (sql == "BEGIN" && !sqlite3_get_autocommit(db)) {
      ++inner;
      continue;
    }
    if ((sql == "COMMIT" || sql == "ROLLBACK") && inner > 0) {
      --inner;
      continue;
    }
    sqlite3_stmt* stmt = nullptr;
    auto one = Clock::now();
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
      failed(sql);
      continue;
    }
    for (size_t i = 0; i < recorded.values.size(); ++i) {
      scm::db::sqlite::BindValue(stmt, static_cast<int>(i + 1), recorded.values[i]);
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    if (sqlite3_finalize(stmt) != SQLITE_OK) failed(sql);
    if (profile && Seconds(one) > 0.02 && !r.plans.count(sql)) {
      // The plan right after the statement, while its tables are there.
      r.plans[sql] = Plan(db, sql);
    }
  }
  r.seconds = Seconds(start);
  r.cpu = CpuSeconds() - cpu;
  gAutoIndexes.counting = false;
  r.autoIndexes = gAutoIndexes.built;
  sqlite3_close_v2(db);
  return r;
}

// The floor on a fresh copy of the sample: every table read once, the kept
// set (the tempjz the run left in `kept`) written, the delete script run as
// the host runs it, in one transaction through the T-SQL path. Wall time.
double Floor(const fs::path& dir, const fs::path& kept) {
  auto start = Clock::now();
  auto conn = scm::db::Connection::Create();
  conn->Open(scm::db::SqliteConnectionString((dir / "company.db").string(), (dir / "zephsystem.db").string()));
  sqlite3* db = scm::db::sqlite::BackendOf(*conn)->Handle();
  std::vector<std::string> tables;
  {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite_%'", -1,
                       &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
  }
  for (const std::string& table : tables) {
    sqlite3_stmt* stmt = nullptr;
    std::string sql = "SELECT * FROM main.\"" + table + "\"";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int i = 0; i < columns; ++i) (void)sqlite3_column_value(stmt, i);
    }
    sqlite3_finalize(stmt);
  }
  std::string script;
  {
    std::ifstream in(dir / "company-delete.sql");
    std::stringstream text;
    text << in.rdbuf();
    script = text.str();
  }
  std::string attach = "ATTACH DATABASE '" + kept.string() + "' AS kept";
  if (sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  conn->BeginTrans();
  if (sqlite3_exec(db, "INSERT INTO main.tempjz SELECT * FROM kept.tempjz", nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(db));
  }
  for (const std::string& batch : scm::cli::SplitBatches(script)) conn->Execute(batch);
  conn->CommitTrans();
  sqlite3_exec(db, "DETACH DATABASE kept", nullptr, nullptr, nullptr);
  conn->Close();
  return Seconds(start);
}

struct Row {
  long docs;
  Measure prepare, run;
  double floor = 0;  // the least of the repetitions
  double runToFloor = 0;  // the run over the floor of its own repetition, the least
  long autoIndexes = 0;
  double inProcess = 0, engine = 0;  // processor time, the least of the repetitions
  Measure baseline;                  // the other build's run, the least
  double layer = -1;                 // translation + row conversion, the least of the repetitions
  int replayFailed = 0;
  size_t statements = 0;
};

std::vector<long> ParseSizes(const std::string& text) {
  std::vector<long> sizes;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) sizes.push_back(std::stol(item));
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes{10000, 100000, 1000000};
  fs::path dir = fs::temp_directory_path() / ("scm_unload_bench_" + std::to_string(getpid()));
  int top = 0;
  bool keep = false;
  sqlite3_config(SQLITE_CONFIG_LOG, EngineLog, nullptr);
  int repeat = 3;
  std::string baseline;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--sizes" && i + 1 < argc) sizes = ParseSizes(argv[++i]);
    else if (a == "--dir" && i + 1 < argc) dir = argv[++i];
    else if (a == "--top" && i + 1 < argc) top = std::stoi(argv[++i]);
    else if (a == "--keep") keep = true;
    else if (a == "--large") sizes.push_back(10000000);
    else if (a == "--repeat" && i + 1 < argc) repeat = std::max(1, std::stoi(argv[++i]));
    else if (a == "--baseline" && i + 1 < argc) baseline = argv[++i];
    else {
      std::cerr << "usage: unload_bench [--sizes 10000,100000,1000000] [--large] [--dir DIR] [--top N] [--repeat R] [--keep] [--baseline OTHER/scmunload]\n";
      return 2;
    }
  }
  std::vector<Row> rows;
  for (long docs : sizes) {
    fs::path base = dir / std::to_string(docs);
    fs::path sample = base / "sample";
    fs::create_directories(sample);
    Row row;
    row.docs = docs;
    Measure made = Host({"sample", "--db", (sample / "company.db").string(), "--docs", std::to_string(docs)},
                        base / "sample.log");
    if (made.code != 0) {
      std::cerr << "sample of " << docs << " documents failed (" << (base / "sample.log.err") << ")\n";
      return 1;
    }
    std::cerr << docs << " documents: sample written in " << made.seconds << " s\n";
    fs::path otherSample = base / "baseline-sample";
    if (!baseline.empty()) {
      fs::create_directories(otherSample);
      Measure other = Host({"sample", "--db", (otherSample / "company.db").string(), "--docs", std::to_string(docs)},
                           base / "baseline-sample.log", baseline);
      if (other.code != 0) {
        std::cerr << "the baseline's sample of " << docs << " documents failed\n";
        return 1;
      }
    }

    Replay replay;
    // A copy goes as soon as it has been measured: at ten million documents
    // each is gigabytes, and copies left behind push the ones still in use
    // out of the page cache (and their writes back to disk) mid-measure.
    auto done = [&](const fs::path& copy) {
      if (!keep) fs::remove_all(copy);
    };
    for (int rep = 0; rep < repeat; ++rep) {
      CopyDir(sample, base / "prepare");
      Measure prepare = Host({"prepare", "--db", (base / "prepare" / "company.db").string(), "--cutoff", kCutoff},
                             base / "prepare.log");
      done(base / "prepare");
      CopyDir(sample, base / "run");
      Measure run = Host({"run", "--db", (base / "run" / "company.db").string(), "--cutoff", kCutoff,
                          "--delete-script", (base / "run" / "company-delete.sql").string()},
                         base / "run.log");
      if (prepare.code != 0 || run.code != 0) {
        std::cerr << "a host run failed: see " << base << "\n";
        return 1;
      }
      if (rep == 0 || prepare.seconds < row.prepare.seconds) row.prepare = prepare;
      if (rep == 0 || run.seconds < row.run.seconds) row.run = run;
      if (!baseline.empty()) {
        CopyDir(otherSample, base / "baseline");
        Measure other = Host({"run", "--db", (base / "baseline" / "company.db").string(), "--cutoff", kCutoff,
                              "--delete-script", (base / "baseline" / "company-delete.sql").string()},
                             base / "baseline.log", baseline);
        if (other.code != 0) {
          std::cerr << "the baseline's run failed: see " << base << "\n";
          return 1;
        }
        if (rep == 0 || other.seconds < row.baseline.seconds) row.baseline = other;
        done(base / "baseline");
        std::cerr << "  baseline run " << other.seconds << " s, " << other.peakKb / 1024 << " MB\n";
      }
      CopyDir(sample, base / "floor");
      double floor = Floor(base / "floor", base / "run" / "company.db");
      done(base / "floor");
      done(base / "run");
      if (rep == 0 || floor < row.floor) row.floor = floor;
      if (rep == 0 || run.seconds / floor < row.runToFloor) row.runToFloor = run.seconds / floor;
      std::cerr << "  prepare " << prepare.seconds << " s, " << prepare.peakKb / 1024 << " MB; run " << run.seconds
                << " s, " << run.peakKb / 1024 << " MB; floor " << floor << " s\n";

      // The layer's overhead: the run in this process, recorded, then replayed.
      CopyDir(sample, base / "inprocess");
      Recorder recorder;
      double cpu = CpuSeconds();
      {
        scm::db::ScopedProbe probe(recorder);
        std::ostringstream out, err;
        int code = scm::cli::Unload("run",
                                    {"--db", (base / "inprocess" / "company.db").string(), "--cutoff", kCutoff,
                                     "--delete-script", (base / "inprocess" / "company-delete.sql").string()},
                                    out, err);
        if (code != 0) {
          std::cerr << "the run in this process failed:\n" << err.str();
          return 1;
        }
      }
      cpu = CpuSeconds() - cpu;
      done(base / "inprocess");
      row.statements = recorder.statements.size();
      CopyDir(sample, base / "replay");
      Replay one = ReplayOn(base / "replay", recorder.statements, top > 0 && rep == 0);
      double translation = TranslationCpu(base / "replay", recorder.tsqlStatements);
      done(base / "replay");
      CopyDir(sample, base / "converted");
      double converted = ConvertedReplayCpu(base / "converted", recorder.statements);
      done(base / "converted");
      double layer = translation + std::max(0.0, converted - one.cpu);
      if (row.layer < 0 || layer < row.layer) row.layer = layer;
      if (rep == 0) replay = one;
      if (rep == 0 || cpu < row.inProcess) row.inProcess = cpu;
      if (rep == 0 || one.cpu < row.engine) row.engine = one.cpu;
      row.replayFailed = std::max(row.replayFailed, one.failed);
      row.autoIndexes = one.autoIndexes;
      std::cerr << "  in process " << cpu << " s of processor time, the engine alone " << one.cpu << " s ("
                << row.statements << " statements, " << one.failed << " failed in the replay"
                << (one.failed ? ", first: " + one.firstFailure : std::string()) << "; " << one.autoIndexes
                << " automatic indexes)\n";
    }
    if (top > 0) {
      std::vector<std::pair<std::string, std::pair<double, long>>> sorted(replay.profile.begin(), replay.profile.end());
      std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
      std::cout << "\nThe statements that take the most engine time at " << docs << " documents:\n";
      for (int i = 0; i < top && i < static_cast<int>(sorted.size()); ++i) {
        std::string text = sorted[i].first;
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::printf("  %8.3f s  %5ld x  %.300s\n", sorted[i].second.first, sorted[i].second.second, text.c_str());
        auto plan = replay.plans.find(sorted[i].first);
        if (plan != replay.plans.end()) std::cout << plan->second;
      }
      if (keep) {
        // Every statement whole, with its time and plan, beside the sample.
        std::ofstream all(base / "profile.txt");
        for (const auto& [text, timing] : sorted) {
          all << timing.first << " s  " << timing.second << " x\n" << text << "\n";
          auto plan = replay.plans.find(text);
          if (plan != replay.plans.end()) all << plan->second;
          all << "\n";
        }
      }
      std::cout << "\nThe automatic indexes SQLite built in the replay at " << docs << " documents:\n";
      for (const auto& [message, times] : gAutoIndexes.on) std::cout << "  " << times << " x  " << message << "\n";
    }
    rows.push_back(row);
    if (!keep) fs::remove_all(base);
  }
  if (!keep) fs::remove_all(dir);

  std::cout << "\n| documents | prepare | ratio | run | ratio | floor | run / floor | peak memory (prepare / run) | "
               "statements | automatic indexes | processor time in process / engine alone | besides the engine | "
               "the layer's own work |\n"
               "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    char line[400];
    auto ratio = [&](double now, double before) {
      return i == 0 ? std::string("") : [&] {
        char b[32];
        std::snprintf(b, sizeof b, "%.1fx", now / before);
        return std::string(b);
      }();
    };
    std::snprintf(line, sizeof line,
                  "| %ld | %.2f s | %s | %.2f s | %s | %.2f s | %.2fx | %ld MB / %ld MB | %zu | %ld | %.2f s / %.2f s | "
                  "%.1f%% | %.1f%% |\n",
                  r.docs, r.prepare.seconds, ratio(r.prepare.seconds, i ? rows[i - 1].prepare.seconds : 1).c_str(),
                  r.run.seconds, ratio(r.run.seconds, i ? rows[i - 1].run.seconds : 1).c_str(), r.floor, r.runToFloor,
                  r.prepare.peakKb / 1024, r.run.peakKb / 1024, r.statements, r.autoIndexes, r.inProcess, r.engine,
                  100.0 * (r.inProcess - r.engine) / r.inProcess, 100.0 * r.layer / r.inProcess);
    std::cout << line;
  }
  if (!baseline.empty()) {
    std::cout << "\n| documents | run | baseline run | run / baseline |\n|---:|---:|---:|---:|\n";
    for (const Row& r : rows) {
      std::printf("| %ld | %.2f s | %.2f s | %.3fx |\n", r.docs, r.run.seconds, r.baseline.seconds,
                  r.run.seconds / r.baseline.seconds);
    }
  }
  return 0;
}
