// The debug tracer: after a traced statement it copies the tempjz rows that
// statement added into TempJzDebug with the module code, the label and the
// statement text. It remembers per connection how far tempjz had grown, so a
// row is traced once.

#include "platform/suite/tracer.h"

#include "platform/db/native.h"
#include "platform/error.h"
#include "platform/text.h"
#include "platform/suite/progids.h"
#include "platform/suite/siblings.h"

namespace scm::suite {
namespace {

// A text as a quoted SQL literal.

int64_t IntegerOrZero(const Variant& v) { return v.IsNull() || v.IsEmpty() ? 0 : v.AsInteger(); }

}  // namespace

std::string CutToChars(const std::string& text, size_t count) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A byte that does not continue a UTF-8 sequence starts a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == count) return text.substr(0, i);
      ++chars;
    }
  }
  return text;
}

ClsCleanDebug::Mark& ClsCleanDebug::MarkOf(const db::ConnectionPtr& connection, bool& found) {
  std::erase_if(marks_, [](const Mark& m) { return m.connection.expired(); });
  for (Mark& m : marks_) {
    if (m.connection.lock() == connection) {
      found = true;
      return m;
    }
  }
  found = false;
  marks_.push_back({connection, 0});
  return marks_.back();
}

bool ClsCleanDebug::SaveRecords(const db::ConnectionPtr& connection, const std::string& sql,
                                const std::string& module, const std::string& label) {
  try {
    if (!connection) throw Error(errnum::kObjectNotSet, TypeName(), "no connection to trace");
    bool known = false;
    Mark& mark = MarkOf(connection, known);
    // The rows the last statement added are found by rowid and the engine's
    // own change count, which only SQLite's native SQL reads
    // (the T-SQL that Connection::Query takes has no such function).
    db::NativeSqlite* native = db::NativeSqliteOf(*connection);
    if (!native) throw Error(errnum::kConnection, TypeName(), "tracing needs a SQLite database");
    db::ResultSet now = native->QueryNative("select max(rowid), changes() from tempjz", {});
    int64_t top = IntegerOrZero(now.rows.at(0).at(0));
    int64_t lastChanges = IntegerOrZero(now.rows.at(0).at(1));
    int64_t from = mark.rowid;
    if (!known || top < mark.rowid) from = std::max<int64_t>(0, top - lastChanges);
    if (top > from) {
      std::string memo = CutToChars(label.empty() ? module : module + ":" + label, kMaxMemoChars);
      // The new rows by rowid, which only the engine's own SQL names; the
      // texts go as bound values.
      native->QueryNative(
          "insert into TempJzDebug(cMainName,cId,cGuid,cCode,cMemo,cSql,cSub_id) "
          "select cmainname,cid,cguid,ccode,?,?,csub_id from tempjz where rowid>? and rowid<=? order by rowid",
          {Variant(memo), Variant(CutToChars(sql, kMaxSqlChars)), Variant(from), Variant(top)});
    }
    mark.rowid = top;
    return true;
  } catch (const std::exception& e) {
    lastError_ = e.what();
    return false;
  }
}

const com::MethodTable<ClsCleanDebug>& ClsCleanDebug::Methods() {
  static const com::MethodTable<ClsCleanDebug> table{
      {"SaveRecords",
       [](ClsCleanDebug& self, com::Args& args) {
         // The connection and the statement come by reference; neither is
         // written back. The label is left out by some callers.
         try {
           db::ConnectionPtr connection = ConnectionOf(com::ArgAt(args, 0));
           std::string sql = NullToStr(com::ArgAt(args, 1));
           std::string module = com::HasArg(args, 2) ? NullToStr(com::ArgAt(args, 2)) : std::string();
           std::string label = com::HasArg(args, 3) ? NullToStr(com::ArgAt(args, 3)) : std::string();
           self.SaveRecords(connection, sql, module, label);
         } catch (const std::exception& e) {
           self.lastError_ = e.what();
         }
         return Variant();
       }},
  };
  return table;
}

namespace {
const com::ClassRegistrar<ClsCleanDebug> kTracer{progid::kTracer, "ClsCleanDebug", "", "_ClsCleanDebug", ""};
}

}  // namespace scm::suite
