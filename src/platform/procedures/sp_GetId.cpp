// sp_GetId: the id service of the system database. It hands out one header
// ("father") id and a block of @iAmount line ("child") ids per call for an
// account and voucher type, from the counters in ua_identity, and returns
// the header id and the last id of the block.

#include <charconv>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/native.h"
#include "platform/error.h"

namespace scm::db {
namespace {

bool ParseAmount(const std::string& text, int64_t& amount) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
  return ec == std::errc() && ptr == text.data() + text.size() && amount >= 0;
}

void SpGetId(ProcedureCall& call) {
  NativeSqlite* backend = NativeSqliteOf(call.Conn());
  if (!backend) throw Error(errnum::kConnection, "sp_GetId", "sp_GetId runs on an open SQLite database only");
  std::string account = call.Arg("@cAcc_Id").IsNull() ? "" : call.Arg("@cAcc_Id").AsText();
  std::string type = call.Arg("@cVouchType").IsNull() ? "" : call.Arg("@cVouchType").AsText();
  int64_t amount = 0;
  if (account.empty() || type.empty() || call.Arg("@iAmount").IsNull() ||
      !ParseAmount(call.Arg("@iAmount").AsText(), amount)) {
    call.SetReturn(int32_t{-1});
    return;
  }
  // The first statement writes, so the write lock is taken at once (waiting
  // out the busy timeout) and no other caller can read the same counters
  // in between; the savepoint makes the statements one step whether or not
  // the caller has a transaction open.
  backend->ExecuteNative("SAVEPOINT sp_getid");
  try {
    backend->QueryNative(
        "INSERT OR IGNORE INTO ZephSYSTEM.ua_identity (cAcc_Id, cVouchType, iFatherId, iChildId) VALUES (?, ?, 0, 0)",
        {Variant(account), Variant(type)});
    // The new counters are read back by a select of their own, inside the
    // savepoint: the SQLite ODBC driver drops the rows of UPDATE ... RETURNING.
    backend->QueryNative(
        "UPDATE ZephSYSTEM.ua_identity SET iFatherId = iFatherId + 1, iChildId = iChildId + ? "
        "WHERE cAcc_Id = ? AND cVouchType = ?",
        {Variant(amount), Variant(account), Variant(type)});
    ResultSet ids = backend->QueryNative(
        "SELECT iFatherId, iChildId FROM ZephSYSTEM.ua_identity WHERE cAcc_Id = ? AND cVouchType = ?",
        {Variant(account), Variant(type)});
    backend->ExecuteNative("RELEASE sp_getid");
    if (ids.rows.size() != 1) {
      call.SetReturn(int32_t{-1});
      return;
    }
    call.SetOutput("@iFatherId", ids.rows[0][0]);
    call.SetOutput("@iChildId", ids.rows[0][1]);
    call.SetReturn(int32_t{0});
  } catch (...) {
    backend->ExecuteNative("ROLLBACK TO sp_getid; RELEASE sp_getid");
    throw;
  }
}

const ProcedureRegistrar kSpGetId{
    {"sp_GetId", {"@RemoteId", "@cAcc_Id", "@cVouchType", "@iAmount", "@iFatherId", "@iChildId"}, &SpGetId}};

}  // namespace
}  // namespace scm::db
