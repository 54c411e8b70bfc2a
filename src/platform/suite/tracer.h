#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/registry.h"
#include "platform/db/connection.h"

namespace scm::suite {

// The debug tracer CleanDebug.ClsCleanDebug:
//   SaveRecords(cn&, sql&, module code[, label])
// writes into TempJzDebug one row per tempjz row that the traced statement
// (or group of statements) added: its key, id, guid, code and sub-id, with
// "<module>:<label>" (or the module code alone) as memo and the statement
// text cut to 7,000 characters.
//
// Which rows were added: the tracer remembers, per connection, the highest
// tempjz rowid it has recorded, and takes the rows above it. The first time
// it meets a connection it takes the rows of the statement that ran last on
// it (SQLite's changes()). This rests on the embedded database's rowid and
// on tempjz only ever growing while a run is traced: after rows were removed
// it starts over as on a first meeting.
//
// Tracing must never break what it traces: the tracer swallows its own
// errors (LastError keeps the last one), never replaces the connection and
// never begins or ends a transaction on it.
class ClsCleanDebug : public com::Dispatchable<ClsCleanDebug> {
 public:
  static constexpr size_t kMaxSqlChars = 7000;
  static constexpr size_t kMaxMemoChars = 100;

  static const com::MethodTable<ClsCleanDebug>& Methods();

  // Returns false when it could not record (see LastError).
  bool SaveRecords(const db::ConnectionPtr& connection, const std::string& sql, const std::string& module,
                   const std::string& label);
  const std::string& LastError() const { return lastError_; }

  std::string TypeName() const override { return "CleanDebug.ClsCleanDebug"; }

 private:
  struct Mark {
    std::weak_ptr<db::Connection> connection;
    int64_t rowid = 0;
  };
  Mark& MarkOf(const db::ConnectionPtr& connection, bool& found);

  std::vector<Mark> marks_;
  std::string lastError_;
};

// The first `count` characters (not bytes) of UTF-8 text.
std::string CutToChars(const std::string& text, size_t count);

}  // namespace scm::suite
