// OM_SP_GetCLYE: the balance of material held by outsourcing vendors.
//
//   exec OM_SP_GetCLYE N'<table>', N'<begin date>', N'<end date>'
//
// Creates <table> in the company database with one row per vendor, item and
// free-item combination: [供应商编码], [存货编码], [本期结余_数量],
// [本期结余_金额], cFree1..cFree10. The balance at the end date is
//
//   the opening rows of OM_QCMaterials of the latest year up to the end
//   date's year
//   + the material issued to vendors (stock records 11 of the outsourcing
//     issue kinds) dated up to the end date
//   - the issued material consumed by material settlements (lines of kind
//     '11') dated up to the end date.
//
// Every document counts on its own, so the difference of two balances taken
// before and after a delete is exactly what the removed documents carried;
// with OM_QCMaterials emptied in between, that difference is the old opening
// plus the removed documents' movements, the next year's opening. The begin
// date names the start of the period and must not lie after the end date;
// the balance is a running one and does not depend on it.
#include <string>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/native.h"
#include "platform/error.h"

namespace scm::db {
namespace {

constexpr const char* kName = "OM_SP_GetCLYE";
// Only tables of this family are replaced when they exist already (a table
// left behind by a run that failed half-way); any other name is refused
// rather than dropped.
constexpr std::string_view kWorkPrefix = "OMCLYE_";

std::string Bracketed(const std::string& name) {
  std::string out = "[";
  for (char c : name) {
    out += c;
    if (c == ']') out += ']';
  }
  return out + "]";
}

bool HasWorkPrefix(const std::string& name) {
  if (name.size() < kWorkPrefix.size()) return false;
  for (size_t i = 0; i < kWorkPrefix.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != kWorkPrefix[i]) return false;
  }
  return true;
}

std::string DateArg(const ProcedureCall& call, std::string_view param) {
  const Variant& v = call.Arg(param);
  if (v.GetType() == Variant::Type::Date) return v.AsDate().ToDateString();
  if (auto d = Date::Parse(v.AsText())) return d->ToDateString();
  throw Error(errnum::kDatabase, kName, std::string(kName) + ": " + std::string(param) + " is not a date: '" +
                                            v.AsText() + "'");
}

void GetClye(ProcedureCall& call) {
  NativeSqlite* backend = NativeSqliteOf(call.Conn());
  if (!backend) throw Error(errnum::kDatabase, kName, std::string(kName) + " runs on an open company database only");
  const std::string table = call.Arg("@cTableName").AsText();
  if (table.empty()) throw Error(errnum::kDatabase, kName, std::string(kName) + ": no table name given");
  const std::string begin = DateArg(call, "@dBegin");
  const std::string end = DateArg(call, "@dEnd");
  if (begin > end) {
    throw Error(errnum::kDatabase, kName,
                std::string(kName) + ": the begin date " + begin + " lies after the end date " + end);
  }

  ResultSet existing = backend->QueryNative(
      "SELECT count(*) FROM main.sqlite_master WHERE type='table' AND name=?1 COLLATE CI_AS", {Variant(table)});
  if (existing.rows.at(0).at(0).AsInteger() > 0) {
    if (!HasWorkPrefix(table)) {
      throw Error(errnum::kDatabase, kName,
                  std::string(kName) + ": table " + table + " exists and is not a balance work table");
    }
    backend->ExecuteNative("DROP TABLE main." + Bracketed(table));
  }

  const std::string target = "main." + Bracketed(table);
  backend->ExecuteNative("CREATE TABLE " + target +
                         " ([供应商编码] nvarchar(20) COLLATE CI_AS, [存货编码] nvarchar(60) COLLATE CI_AS,"
                         " [本期结余_数量] decimal(26,6), [本期结余_金额] decimal(26,6),"
                         " cFree1 nvarchar(120) COLLATE CI_AS, cFree2 nvarchar(120) COLLATE CI_AS,"
                         " cFree3 nvarchar(120) COLLATE CI_AS, cFree4 nvarchar(120) COLLATE CI_AS,"
                         " cFree5 nvarchar(120) COLLATE CI_AS, cFree6 nvarchar(120) COLLATE CI_AS,"
                         " cFree7 nvarchar(120) COLLATE CI_AS, cFree8 nvarchar(120) COLLATE CI_AS,"
                         " cFree9 nvarchar(120) COLLATE CI_AS, cFree10 nvarchar(120) COLLATE CI_AS)");

  // Every quantity and amount read here is a decimal of six places, held as
  // its scaled integer: the exact sum of them is the balance at those six
  // places, and amounts that cancel out are zero. dec_sum adds past the
  // 64-bit range; dec_store refuses a balance the column cannot hold.
  long changed = 0;
  backend->QueryNative(
      "INSERT INTO " + target +
          " ([供应商编码],[存货编码],[本期结余_数量],[本期结余_金额],"
          "cFree1,cFree2,cFree3,cFree4,cFree5,cFree6,cFree7,cFree8,cFree9,cFree10)"
          " SELECT ven, inv, dec_store(dec_sum(q)), dec_store(dec_sum(m)), f1,f2,f3,f4,f5,f6,f7,f8,f9,f10 FROM ("
          "  SELECT cVenCode AS ven, cInvCode AS inv, ifnull(iQuantity,0) AS q, ifnull(iMoney,0) AS m,"
          "   cFree1 AS f1, cFree2 AS f2, cFree3 AS f3, cFree4 AS f4, cFree5 AS f5, cFree6 AS f6, cFree7 AS f7,"
          "   cFree8 AS f8, cFree9 AS f9, cFree10 AS f10"
          "  FROM main.OM_QCMaterials"
          "  WHERE iYear = (SELECT max(iYear) FROM main.OM_QCMaterials WHERE iYear <= ?1)"
          "  UNION ALL"
          "  SELECT r.cVenCode, s.cInvCode, ifnull(s.iQuantity,0), ifnull(s.iPrice,0),"
          "   s.cFree1, s.cFree2, s.cFree3, s.cFree4, s.cFree5, s.cFree6, s.cFree7, s.cFree8, s.cFree9, s.cFree10"
          "  FROM main.rdrecord11 r JOIN main.rdrecords11 s ON s.id = r.id"
          "  WHERE r.cVouchType = '11' AND r.cBusType IN ('委外发料','委外盘点补差','委外倒冲') AND r.ddate <= ?2"
          "  UNION ALL"
          "  SELECT h.cVenCode, l.cInvCode, dec_neg(ifnull(l.iQuantity,0)), dec_neg(ifnull(l.iMoney,0)),"
          "   l.cFree1, l.cFree2, l.cFree3, l.cFree4, l.cFree5, l.cFree6, l.cFree7, l.cFree8, l.cFree9, l.cFree10"
          "  FROM main.OM_MatSettleVouch h JOIN main.OM_MatSettleVouchs l ON l.MSID = h.MSID"
          "  WHERE l.cvouchtype = '11' AND h.dDate <= ?2"
          " ) GROUP BY ven, inv, f1,f2,f3,f4,f5,f6,f7,f8,f9,f10",
      {Variant(static_cast<int64_t>(std::stoi(end.substr(0, 4)))), Variant(end)}, &changed);
  call.AddRowsAffected(changed);
}

const ProcedureRegistrar kRegistrar{{kName, {"@cTableName", "@dBegin", "@dEnd"}, &GetClye}};

}  // namespace
}  // namespace scm::db
