// ST_InventoryAgeJZ: the inventory-age step of the stock marking. For the
// stock records of the opening window up to the cut-off it works out which
// receipt lines still hold stock at the cut-off, and lists them with the
// quantity still open in the table it is given (tempdb..STInvQC); the
// headers of the window go to the same name + "root" with their verify date
// and source.
//
// The rule, per stock key (warehouse, item, batch, free items, vendor):
//   - the balance at the cut-off is the opening stock (currentstockSTQC)
//     plus the handled movements of the window, receipts in and issues out;
//   - issues take the oldest stock first, so the balance sits in the newest
//     receipts: receipt lines are filled from the newest back until the
//     balance is used up, and each is listed with the part it holds; the
//     rest of the balance is opening stock;
//   - an issue line is used and not listed; a receipt line that holds
//     nothing is not listed either (fully used);
//   - a line nobody has handled yet is still open and listed whole;
//   - a red line (negative quantity) takes part as a movement when the
//     red-record switch is 1; when it is 0 red lines stay out of the ageing
//     and are listed whole.

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/native.h"
#include "platform/db/sqlite/ci_as.h"
#include "platform/db/sqlite/stored_value.h"
#include "platform/decimal.h"
#include "platform/error.h"

namespace scm::db {
namespace {

constexpr const char* kSource = "ST_InventoryAgeJZ";
constexpr const char* kTypes[] = {"01", "08", "09", "10", "11", "32", "34"};

constexpr const char* kKeyColumns =
    "cwhcode, cinvcode, ifnull(cbatch,''), ifnull(cfree1,''), ifnull(cfree2,''), ifnull(cfree3,''), "
    "ifnull(cfree4,''), ifnull(cfree5,''), ifnull(cfree6,''), ifnull(cfree7,''), ifnull(cfree8,''), "
    "ifnull(cfree9,''), ifnull(cfree10,''), ifnull(cvmivencode,'')";
constexpr int kKeyCount = 14;

// The opening window of a header h, with the cut-off and the period begin
// bound as ?1 and ?2.
constexpr const char* kWindow =
    "substr(h.ddate,1,10) <= ?1 AND (ifnull(h.bisstqc,0)=1 OR (substr(h.ddate,1,10) >= ?2 AND "
    "ifnull(h.bpufirst,0)=0 AND ifnull(h.bomfirst,0)=0 AND ifnull(h.biafirst,0)=0))";

// A stock key's parts as read; keys are told apart as the database's
// collation tells the texts apart (any letter's case and trailing blanks
// do not count), so a line finds the balance the engine would group it with.
using StockKey = std::vector<std::string>;

struct KeyOrder {
  bool operator()(const StockKey& a, const StockKey& b) const {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      int c = sqlite::CompareCiAs(a[i], b[i]);
      if (c != 0) return c < 0;
    }
    return a.size() < b.size();
  }
};

StockKey KeyOf(const std::vector<Variant>& row, size_t from) {
  StockKey key;
  key.reserve(kKeyCount);
  for (size_t i = from; i < from + kKeyCount; ++i) key.push_back(row[i].IsNull() ? "" : row[i].AsText());
  return key;
}

// Quantities and amounts are worked exactly, as scaled integers at nine
// places (the most a stock line holds) of up to 38 digits, and listed at
// the six places of the work table's columns.
constexpr DecimalType kWork{kMaxDecimalPrecision, 9};
constexpr DecimalType kListed{38, 6};

Int128 Exact(const Variant& v) {
  switch (v.GetType()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
      return 0;
    case Variant::Type::Decimal:
      return v.Get<Decimal>()->Rescale(kWork).Unscaled();
    case Variant::Type::Double:  // a REAL of a file written before decimals were scaled
      return Decimal::FromDouble(v.AsDouble(), kWork).Unscaled();
    case Variant::Type::Text:
      return Decimal::FromText(v.AsText(), kWork).Unscaled();
    default:
      return Decimal::FromInteger(v.AsInteger(), kWork).Unscaled();
  }
}

Int128 Add(Int128 a, Int128 b) { return decimal_ops::Add(a, b, kWork.precision); }

Variant Listed(Int128 atWorkScale) {
  return sqlite::ToStored(Variant(Decimal::FromUnscaled(atWorkScale, kWork)), kListed);
}

// number * held / quantity at the listed scale, rounded once, half away from
// zero: the part of a line's amount that goes with the part of its quantity
// still held.
Variant ShareListed(Int128 number, Int128 held, Int128 quantity) {
  Int128 product = 0;
  Int128 divisor = 0;
  // number and held are at nine places, the product at eighteen: dividing by
  // quantity (nine places) and by 10^3 leaves six.
  if (__builtin_mul_overflow(number, held, &product) || __builtin_mul_overflow(quantity, Int128{1000}, &divisor)) {
    throw Error(errnum::kDatabase, kSource, decimal_ops::kOverflowExpression);
  }
  if (divisor < 0) {
    divisor = -divisor;
    product = -product;
  }
  Int128 q = product / divisor;
  Int128 r = product % divisor;
  if ((r < 0 ? -r : r) * 2 >= divisor) q += product < 0 ? -1 : 1;
  return sqlite::ToStored(Variant(Decimal::FromUnscaled(q, kListed)), kListed);
}

// "tempdb..STInvQC" gives "STInvQC"; only a plain name in tempdb is taken.
std::string TableName(const std::string& given) {
  std::string lower = given;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string name = lower.rfind("tempdb..", 0) == 0 ? given.substr(8) : given;
  bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_';
  });
  if (!plain) throw Error(errnum::kBadArgument, kSource, "Invalid work table name " + given);
  return name;
}

struct Line {
  const char* type = "";
  int64_t id = 0;
  int64_t autoid = 0;
  std::string date;
  Int128 quantity = 0;  // at kWork's scale
  Int128 number = 0;
  Int128 movement = 0;  // receipts positive
};

void InventoryAgeJZ(ProcedureCall& call) {
  NativeSqlite* backend = NativeSqliteOf(call.Conn());
  if (!backend) throw Error(errnum::kConnection, kSource, "ST_InventoryAgeJZ runs on an open SQLite database only");
  const Variant cutoff(call.Arg("@cEndDate").AsText());
  const Variant begin(call.Arg("@cBeginDate").AsText());
  bool red = !call.Arg("@bRed").IsNull() && call.Arg("@bRed").AsText() == "1";
  std::string table = TableName(call.Arg("@cTableName").AsText());
  std::string qc = "tempdb.\"" + table + "\"";
  std::string root = "tempdb.\"" + table + "root\"";

  backend->ExecuteNative("DROP TABLE IF EXISTS " + qc + "; CREATE TABLE " + qc +
                         " (cvouchtype nvarchar(2) COLLATE CI_AS, id bigint, autoid bigint, iqtty decimal(38,6), "
                         "inum decimal(38,6)); DROP TABLE IF EXISTS " + root + "; CREATE TABLE " + root +
                         " (cvouchtype nvarchar(2) COLLATE CI_AS, id bigint, dVeriDate datetime, csource "
                         "nvarchar(50) COLLATE CI_AS, cbustype nvarchar(50) COLLATE CI_AS, cbuscode nvarchar(200) "
                         "COLLATE CI_AS);");

  // One statement for every listed line: prepared once, its values bound
  // per line.
  std::unique_ptr<NativeSqlite::Prepared> insert =
      backend->PrepareNative("INSERT INTO " + qc + " (cvouchtype, id, autoid, iqtty, inum) VALUES (?, ?, ?, ?, ?)");
  auto list = [&](const Line& line, const Variant& qty, const Variant& num) {
    call.AddRowsAffected(
        insert->Run({Variant(std::string(line.type)), Variant(line.id), Variant(line.autoid), qty, num}));
  };

  // The opening rows are summed here rather than by the engine: a column
  // read as it is keeps its declared type, and so its scale.
  std::map<StockKey, Int128, KeyOrder> balance;
  backend->EachRowNative(std::string("SELECT ") + kKeyColumns + ", iquantity FROM currentstockSTQC", {},
                         [&](const std::vector<Variant>& row) {
                           Int128& b = balance[KeyOf(row, 0)];
                           b = Add(b, Exact(row[kKeyCount]));
                         });

  // The lines are read once, front to back: a line listed whole is written
  // at once, an issue only moves its key's balance, and only the receipts
  // wait for the balance of their key.
  std::map<StockKey, std::vector<Line>, KeyOrder> receipts;
  for (const char* type : kTypes) {
    std::string head = std::string("rdrecord") + type;
    std::string lines = std::string("rdrecords") + type;
    long n = 0;
    backend->QueryNative("INSERT INTO " + root + " SELECT '" + type +
                             "', h.id, h.dVeriDate, h.csource, h.cbustype, h.cbuscode FROM " + head + " h WHERE " +
                             kWindow,
                         {cutoff, begin}, &n);
    call.AddRowsAffected(n);
    backend->EachRowNative(
        "SELECT h.id, b.autoid, ifnull(h.brdflag,0), substr(h.ddate,1,10), ifnull(h.chandler,''), b.iquantity, "
        "b.inum, h.cwhcode, b.cinvcode, ifnull(b.cbatch,''), ifnull(b.cfree1,''), ifnull(b.cfree2,''), "
        "ifnull(b.cfree3,''), ifnull(b.cfree4,''), ifnull(b.cfree5,''), ifnull(b.cfree6,''), ifnull(b.cfree7,''), "
        "ifnull(b.cfree8,''), ifnull(b.cfree9,''), ifnull(b.cfree10,''), ifnull(b.cvmivencode,'') FROM " + head +
            " h JOIN " + lines + " b ON b.id = h.id WHERE " + kWindow,
        {cutoff, begin}, [&](const std::vector<Variant>& row) {
          Line line{type, row[0].AsInteger(), row[1].AsInteger(), row[3].AsText(), Exact(row[5]), Exact(row[6]), 0};
          if (line.quantity == 0) return;
          bool handled = !row[4].AsText().empty();
          if (!handled || (line.quantity < 0 && !red)) {
            list(line, Listed(line.quantity), Listed(line.number));
            return;
          }
          line.movement = row[2].AsInteger() == 1 ? line.quantity : -line.quantity;
          StockKey key = KeyOf(row, 7);
          Int128& b = balance[key];
          b = Add(b, line.movement);
          if (line.movement > 0) receipts[key].push_back(std::move(line));
        });
  }

  for (auto& [key, lines] : receipts) {
    Int128 left = std::max(balance[key], Int128{0});
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
      if (a.date != b.date) return a.date > b.date;
      if (a.id != b.id) return a.id > b.id;
      return a.autoid > b.autoid;
    });
    for (const Line& l : lines) {
      if (left <= 0) break;
      Int128 held = std::min(left, l.movement);
      left -= held;
      Int128 whole = l.quantity < 0 ? -l.quantity : l.quantity;
      list(l, Listed(l.quantity < 0 ? -held : held), ShareListed(l.number, held, whole));
    }
  }
}

const ProcedureRegistrar kInventoryAgeJZ{
    {"ST_InventoryAgeJZ", {"@cEndDate", "@cBeginDate", "@bRed", "@cTableName"}, &InventoryAgeJZ}};

}  // namespace
}  // namespace scm::db
