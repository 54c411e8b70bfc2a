// Every statement the library sends in a whole run parses: the run of the
// sample database and of a generated one, with a probe recording each
// statement the embedded database receives (those of the stored procedures
// written in C++ and of the host's delete script included). And every one
// binds: names and types against the catalog of the database as it stands
// when the statement runs. And every one emits: the typed translation
// writes the SQLite of each, refusing none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/db/native.h"
#include "platform/db/sqlite/engine_catalog.h"
#include "platform/db/tsql/binder.h"
#include "platform/db/tsql/bound_emitter.h"
#include "platform/db/tsql/parser.h"
#include "platform/error.h"
#include "support/unload_host.h"

namespace scm::test {
namespace {

namespace fs = std::filesystem;

class StatementRecorder : public db::Probe {
 public:
  void BeforeStatement(std::string_view tsql) override { statements.emplace(tsql); }
  std::set<std::string> statements;
};

struct SampleCase {
  const char* name;
  const char* options;  // for scmunload sample
};

class LibraryStatementsParse : public ::testing::TestWithParam<SampleCase> {};

TEST_P(LibraryStatementsParse, EveryStatementOfAWholeRunParses) {
  fs::path dir = fs::temp_directory_path() / ("scm_parse_" + std::to_string(getpid()) + "_" + GetParam().name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string file = WriteSampleFile(dir.string(), "company.db", GetParam().options);
  StatementRecorder recorder;
  {
    db::ScopedProbe probe(recorder);
    UnloadHost host(file, {});
    ASSERT_TRUE(host.Run(ReadText((dir / "company-delete.sql").string()))) << host.ErrorLog();
  }
  fs::remove_all(dir);
  ASSERT_GT(recorder.statements.size(), 200u);
  for (const std::string& sql : recorder.statements) {
    try {
      db::tsql::ast::Batch batch = db::tsql::ParseBatch(sql);
      EXPECT_EQ(batch.statements.size(), 1u) << sql;
    } catch (const Error& e) {
      ADD_FAILURE() << e.Description() << "\n" << sql;
    }
  }
}

namespace bound = db::tsql::bound;

// The expressions of a bound statement that have no type, and the stars of
// tables whose columns no one could tell.
struct Untyped {
  size_t count = 0;
  void Of(const bound::Expr* e) {
    if (!e) return;
    if (!e->typed) ++count;
    for (const auto& a : e->args) Of(a.get());
    if (e->query) Of(*e->query);
  }
  void Of(const bound::Source& s) {
    if (s.query) Of(*s.query);
    if (s.left) Of(*s.left);
    if (s.right) Of(*s.right);
    Of(s.on.get());
  }
  void Of(const bound::Query& q) {
    for (const auto& m : q.members) {
      if (m.nested) Of(*m.nested);
      if (!m.select) continue;
      const bound::Select& s = *m.select;
      Of(s.top.get());
      for (const auto& item : s.items) Of(item.expr.get());
      for (const auto& f : s.from) Of(*f);
      Of(s.where.get());
      for (const auto& g : s.groupBy) Of(g.get());
      Of(s.having.get());
    }
    for (const auto& o : q.orderBy) Of(o.expr.get());
  }
  void Of(const bound::Statement& s) {
    if (s.query) Of(*s.query);
    for (const auto& row : s.rows) {
      for (const auto& v : row) Of(v.get());
    }
    for (const auto& a : s.assignments) Of(a.value.get());
    for (const auto& f : s.from) Of(*f);
    Of(s.where.get());
    Of(s.top.get());
    Of(s.condition.get());
    if (s.then) Of(*s.then);
    if (s.otherwise) Of(*s.otherwise);
    for (const auto& inner : s.statements) Of(*inner);
    for (const auto& a : s.arguments) Of(a.get());
  }
};

// Binds each statement as it is about to run, on the host's connection:
// its temporary tables and the tables made before are there to see, and
// the session keeps those of the other connections. A statement may be
// refused only where the engine fails it too: the library drops a work
// table that may not be there and lets the drop fail. Every expression of
// them gets its type: the catalog tells every table they read.
class StatementBinder : public db::Probe {
 public:
  void BeforeStatement(std::string_view tsql) override {
    if (!engine) return;
    db::sqlite::EngineCatalog catalog(*engine);
    try {
      db::tsql::ast::Batch parsed = db::tsql::ParseBatch(tsql);
      bound::Batch batch = bound::BindBatch(parsed, catalog, session);
      Untyped untyped;
      for (const auto& statement : batch.statements) untyped.Of(*statement);
      if (untyped.count > 0) failures.push_back("untyped: " + bound::ToString(batch));
      ++bound;
      try {
        std::vector<db::tsql::Step> steps = db::tsql::emit::EmitPlan(batch, db::tsql::emit::EmitContext{1, tsql});
        if (steps.empty()) failures.push_back("no steps: " + std::string(tsql));
        for (const auto& step : steps) Prepares(step, tsql);
        ++emitted;
      } catch (const Error& e) {
        failures.push_back("emit: " + e.Description() + "\n" + std::string(tsql));
      }
    } catch (const Error& e) {
      if (!NamesAMissingTable(e.Description(), catalog)) failures.push_back(e.Description() + "\n" + std::string(tsql));
    }
  }
  db::NativeSqlite* engine = nullptr;
  bound::Session session;
  size_t bound = 0;
  size_t emitted = 0;
  std::vector<std::string> failures;

 private:
  // The SQLite of a step is SQLite the engine takes: it prepares on the
  // database as it stands (the branches of an if run later, the rows of a
  // select ... into go to a table not made yet).
  void Prepares(const db::tsql::Step& step, std::string_view tsql) {
    using Kind = db::tsql::Step::Kind;
    if (step.kind != Kind::Sql && step.kind != Kind::If && step.kind != Kind::SelectInto) return;
    if (step.sql.rfind("DROP TABLE", 0) == 0) return;  // of a table that may not be there, as above
    // The statistics an update of a #table takes for itself: their table
    // is there once the step before it has run.
    if (step.sql.find("sqlite_stat1") != std::string::npos) return;
    try {
      engine->PrepareNative(step.sql);
    } catch (const Error& e) {
      failures.push_back("prepare: " + e.Description() + "\n" + step.sql + "\n" + std::string(tsql));
    }
  }

  // "Cannot drop the table '#x', ..." of a table the connection does not hold.
  static bool NamesAMissingTable(const std::string& message, bound::Catalog& catalog) {
    const std::string prefix = "Cannot drop the table '";
    if (message.rfind(prefix, 0) != 0) return false;
    db::tsql::ast::ObjectName name;
    name.name = message.substr(prefix.size(), message.find('\'', prefix.size()) - prefix.size());
    return catalog.Table(name).status == bound::TableInfo::Status::Missing;
  }
};

class LibraryStatementsBind : public ::testing::TestWithParam<SampleCase> {};

TEST_P(LibraryStatementsBind, EveryStatementOfAWholeRunBinds) {
  fs::path dir = fs::temp_directory_path() / ("scm_bind_" + std::to_string(getpid()) + "_" + GetParam().name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string file = WriteSampleFile(dir.string(), "company.db", GetParam().options);
  StatementBinder binder;
  {
    db::ScopedProbe probe(binder);
    UnloadHost host(file, {});
    binder.engine = db::NativeSqliteOf(host.Conn());
    ASSERT_NE(binder.engine, nullptr);
    ASSERT_TRUE(host.Run(ReadText((dir / "company-delete.sql").string()))) << host.ErrorLog();
    binder.engine = nullptr;
  }
  fs::remove_all(dir);
  EXPECT_GT(binder.bound, 200u);
  EXPECT_EQ(binder.emitted, binder.bound);
  for (const std::string& failure : binder.failures) ADD_FAILURE() << failure;
}

const SampleCase kSamples[] = {
    {"Sample", ""},
    {"GeneratedCompany", "--docs 2000"},
};

INSTANTIATE_TEST_SUITE_P(Runs, LibraryStatementsParse, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Runs, LibraryStatementsBind, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scm::test
