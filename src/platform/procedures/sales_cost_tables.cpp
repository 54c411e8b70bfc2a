#include "platform/procedures/sales_cost_tables.h"

#include <cctype>
#include <vector>

#include "platform/error.h"
#include "platform/variant.h"

namespace scm::procedures {
namespace {

bool PlainName(std::string_view part) {
  if (part.empty()) return false;
  for (unsigned char c : part) {
    if (!std::isalnum(c) && c != '_' && c != '#' && c != '$') return false;
  }
  return true;
}

std::string Quoted(std::string_view part) { return "\"" + std::string(part) + "\""; }

// "tempdb..disptmpcost", "tempdb.dbo.disptmpcost" or "disptmpcost".
std::string SqliteName(const std::string& procedure, std::string_view name) {
  std::vector<std::string_view> parts;
  size_t pos = 0;
  while (true) {
    size_t dot = name.find('.', pos);
    parts.push_back(name.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos));
    if (dot == std::string_view::npos) break;
    pos = dot + 1;
  }
  auto bad = [&] {
    return Error(errnum::kDatabase, procedure, "Invalid work table name: " + std::string(name));
  };
  if (parts.size() == 1 && PlainName(parts[0])) return Quoted(parts[0]);
  if (parts.size() == 3 && PlainName(parts[0]) && (parts[1].empty() || PlainName(parts[1])) && PlainName(parts[2])) {
    return Quoted(parts[0]) + "." + Quoted(parts[2]);
  }
  throw bad();
}

std::string DateText(const std::string& procedure, const Variant& value, bool required, const char* what) {
  std::string text = value.IsNull() || value.IsEmpty() ? std::string() : value.AsText();
  if (text.empty()) {
    if (required) throw Error(errnum::kDatabase, procedure, std::string("Missing ") + what);
    return text;
  }
  auto date = Date::Parse(text);
  if (!date) throw Error(errnum::kDatabase, procedure, std::string("Invalid ") + what + ": " + text);
  return date->ToDateString();
}

}  // namespace

SalesCostInput ReadSalesCostInput(const db::ProcedureCall& call) {
  SalesCostInput in;
  const std::string& proc = call.Name();
  const Variant& list = call.Arg("@tmpDispatchTable");
  const std::string listName = list.IsNull() || list.IsEmpty() ? std::string() : list.AsText();
  in.list = SqliteName(proc, listName);
  in.startDate = DateText(proc, call.Arg("@dStartDate"), false, "start date");
  in.endDate = DateText(proc, call.Arg("@dEndDate"), true, "end date");
  const Variant& where = call.Arg("@strWhere");
  if (!where.IsNull() && !where.IsEmpty() && !where.AsText().empty()) {
    throw Error(errnum::kDatabase, proc, "A filter text is not accepted");
  }
  return in;
}

std::vector<Variant> PeriodValues(const SalesCostInput& input) {
  std::vector<Variant> values{Variant(input.endDate)};
  if (!input.startDate.empty()) values.emplace_back(input.startDate);
  return values;
}

std::string PeriodCondition(const SalesCostInput& input, std::string_view column) {
  std::string c = std::string(column) + " <= ?1";
  if (!input.startDate.empty()) c += " AND " + std::string(column) + " >= ?2";
  return c;
}

}  // namespace scm::procedures
