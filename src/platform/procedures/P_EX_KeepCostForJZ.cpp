// P_EX_KeepCostForJZ(@cTableName, @cCurDBName, @cTgtDBName): the export
// module's last preparation step. The cost measure of an export order (its
// calculated export cost) belongs to the order: when the order stays in the
// live database, its cost measures stay with it, so that the kept order keeps
// the cost it was priced with. The keys go into the carry-forward table the
// caller names; nothing else is written, and the history database is left to
// the host's copy.
#include <string>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/native.h"
#include "platform/error.h"

namespace scm::db {
namespace {

constexpr const char* kSource = "P_EX_KeepCostForJZ";

std::string BracketQuoted(const std::string& name) {
  std::string out = "[";
  for (char c : name) {
    out += c;
    if (c == ']') out += ']';
  }
  return out + "]";
}

void KeepCostForJZ(ProcedureCall& call) {
  const std::string table = NullToStr(call.Arg("@cTableName"));
  if (table.empty()) throw Error(errnum::kBadArgument, kSource, "The carry-forward table name is empty");
  auto* backend = NativeSqliteOf(call.Conn());
  if (!backend) throw Error(errnum::kConnection, kSource, "The connection is not open");
  const std::string t = BracketQuoted(table);
  long changed = 0;
  backend->QueryNative("insert into " + t +
                           "(cmainname,cid) select distinct 'ex_costmeasure',cm.id from ex_costmeasure cm"
                           " inner join ex_order o on cm.orderguid=o.guid"
                           " inner join " + t + " k on k.cid=o.id and k.cmainname='ex_order'",
                       {}, &changed);
  call.AddRowsAffected(changed);
}

const ProcedureRegistrar kRegistrar{{"P_EX_KeepCostForJZ", {"@cTableName", "@cCurDBName", "@cTgtDBName"}, &KeepCostForJZ}};

}  // namespace
}  // namespace scm::db
