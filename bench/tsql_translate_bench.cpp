// Cost of the T-SQL translation on a realistic marking statement: an insert
// into tempjz from a header joined to its lines with isnull tests, over
// 100,000 lines. Compared with running the already translated statement
// through the sqlite3 API directly.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/sqlite/sqlite_backend.h"
#include "platform/db/sqlite/engine_catalog.h"
#include "platform/db/tsql/bound_emitter.h"
#include "platform/db/tsql/parser.h"

namespace {

using scm::db::Connection;
using scm::db::sqlite::SqliteBackend;

constexpr int kLines = 100000;
constexpr int kLinesPerHeader = 5;

// On the rows built below, this marks 8,571 of the 20,000 headers: those whose number divides by
// none of 3 (closed), 7 (excluded business type) and 4 (date after the limit). A header can match
// through several of its lines, so distinct reduces it to one row.
constexpr const char* kMarking =
    "insert into tempjz(cmainname,cid) select distinct 'dispatchlist',dispatchlist.dlid "
    "from dispatchlist inner join dispatchlists on dispatchlist.dlid=dispatchlists.dlid "
    "where isnull(dispatchlist.ccloser,N'')=N'' and isnull(dispatchlist.cverifier,N'')<>N'' "
    "and ISNULL(dispatchlist.cbustype,N'') not In (N'分期收款',N'委托代销') "
    "and abs(isnull(dispatchlists.iquantity,0))-abs(isnull(dispatchlists.fsettleqty,0))>0 "
    "and isnull(dispatchlist.ddate,'9999-12-31')<=N'2020-12-31'";

struct Database {
  Database() : conn(Connection::Create()) {
    conn->Open(scm::db::SqliteConnectionString(":memory:", ":memory:"));
    scm::db::sqlite::ApplySchema(*conn);
    backend = scm::db::sqlite::BackendOf(*conn);
    // The schema's own dispatch tables give way to these smaller ones.
    backend->ExecuteNative(R"sql(
      DROP TABLE dispatchlist;
      DROP TABLE dispatchlists;
      CREATE TABLE dispatchlist (dlid int PRIMARY KEY, ddate datetime, ccloser nvarchar(20) COLLATE CI_AS,
                                 cverifier nvarchar(20) COLLATE CI_AS, cbustype nvarchar(20) COLLATE CI_AS);
      CREATE TABLE dispatchlists (autoid int PRIMARY KEY, dlid int, iquantity decimal(20,6),
                                  fsettleqty decimal(20,6));
      CREATE INDEX ix_dispatchlists_dlid ON dispatchlists (dlid);
    )sql");
    backend->ExecuteNative("BEGIN");
    for (int h = 0; h < kLines / kLinesPerHeader; ++h) {
      std::string closer = h % 3 == 0 ? "'boss'" : h % 3 == 1 ? "NULL" : "''";
      std::string bus = h % 7 == 0 ? "'分期收款'" : "'普通销售'";
      std::string date = h % 4 == 0 ? "'2021-02-01'" : "'2020-12-31'";
      backend->ExecuteNative("INSERT INTO dispatchlist VALUES (" + std::to_string(h) + "," + date + "," + closer +
                             ",'demo'," + bus + ")");
    }
    for (int l = 0; l < kLines; ++l) {
      int h = l / kLinesPerHeader;
      // The quantities as the file holds a decimal(20,6): value * 10^6.
      backend->ExecuteNative("INSERT INTO dispatchlists VALUES (" + std::to_string(l) + "," + std::to_string(h) +
                             "," + std::to_string((l % 5) * 1000000) + "," + std::to_string((l % 3) * 1000000) + ")");
    }
    backend->ExecuteNative("COMMIT");
  }
  std::shared_ptr<Connection> conn;
  SqliteBackend* backend;
};

// The data is built on the first call and then shared by the benchmarks that run statements.
Database& Db() {
  static Database db;
  return db;
}

// The statement's plan as the embedded database makes it: parsed, bound
// against the catalog, emitted.
std::vector<scm::db::tsql::Step> Plan(const char* sql) {
  namespace tsql = scm::db::tsql;
  tsql::ast::Batch parsed = tsql::ParseBatch(sql);
  scm::db::sqlite::EngineCatalog catalog(*Db().backend);
  tsql::bound::Batch batch = tsql::bound::BindBatch(parsed, catalog);
  tsql::emit::EmitContext context;
  context.batch = sql;
  return tsql::emit::EmitPlan(batch, context);
}

// Clears the previous iteration's rows with the clock stopped; otherwise tempjz would grow with
// each pass and the insert would slow down.
void Empty(benchmark::State& state) {
  state.PauseTiming();
  Db().backend->ExecuteNative("DELETE FROM tempjz");
  state.ResumeTiming();
}

// The library's path: Connection::Execute translates and runs the T-SQL.
void BM_TranslateAndRun(benchmark::State& state) {
  long rows = 0;
  for (auto _ : state) {
    Empty(state);
    rows = Db().conn->Execute(kMarking);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TranslateAndRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same statement, translated once beforehand, through sqlite3 directly.
void BM_TranslatedThroughSqlite(benchmark::State& state) {
  std::string sql = Plan(kMarking).front().sql;
  sqlite3* db = Db().backend->Handle();
  long rows = 0;
  for (auto _ : state) {
    Empty(state);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    rows = sqlite3_changes(db);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TranslatedThroughSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The translation alone (with the catalog reads of its tables).
void BM_TranslateOnly(benchmark::State& state) {
  Db();
  for (auto _ : state) benchmark::DoNotOptimize(Plan(kMarking));
}
BENCHMARK(BM_TranslateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
