#include "platform/db/sqlite/stored_value.h"

#include <charconv>

#include "platform/db/tsql/sqltype.h"
#include "platform/error.h"

namespace scm::db::sqlite {
namespace {

constexpr const char* kSource = "SQLite";

[[noreturn]] void Overflow(std::string_view from) {
  throw Error(errnum::kDatabase, kSource,
              "Arithmetic overflow error converting " + std::string(from) + " to data type numeric.");
}

}  // namespace

std::optional<DecimalType> StoredDecimal(std::string_view declaredType) {
  std::optional<tsql::SqlType> t = tsql::ParseSqlType(declaredType, tsql::TypeSyntax::Catalog);
  if (!t) return std::nullopt;
  switch (t->kind) {
    case tsql::TypeKind::Decimal:
      return DecimalType{t->precision, t->scale};
    case tsql::TypeKind::Money:
      return DecimalType{19, 4};
    case tsql::TypeKind::SmallMoney:
      return DecimalType{10, 4};
    default:
      return std::nullopt;
  }
}

Variant ToStored(const Variant& value, DecimalType type) {
  Decimal d;
  switch (value.GetType()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
    case Variant::Type::Missing:
      return Variant::Null();
    case Variant::Type::Boolean:
      // True is -1 as a number of the platform's, but a bit of 1 on the server.
      d = Decimal::FromInteger(value.AsBool() ? 1 : 0, type);
      break;
    case Variant::Type::Int16:
    case Variant::Type::Int32:
    case Variant::Type::Int64:
      d = Decimal::FromInteger(value.AsInteger(), type);
      break;
    case Variant::Type::Double:
      d = Decimal::FromDouble(value.AsDouble(), type);
      break;
    case Variant::Type::Decimal:
      d = value.Get<Decimal>()->Rescale(type);
      break;
    case Variant::Type::Text:
      d = Decimal::FromText(value.AsText(), type);
      break;
    default:
      throw Error(errnum::kTypeMismatch, kSource, "A value of this type cannot be held in a decimal column");
  }
  Int128 v = d.Unscaled();
  constexpr Int128 kMax = 0x7fffffffffffffffLL;
  if (v > kMax || v < -kMax) Overflow("numeric");
  return Variant(static_cast<int64_t>(v));
}

Variant ToStored(const Variant& value, std::string_view declaredType) {
  std::optional<DecimalType> t = StoredDecimal(declaredType);
  return t ? ToStored(value, *t) : value;
}

Variant FromStored(const Variant& raw, DecimalType type) {
  switch (raw.GetType()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
    case Variant::Type::Missing:
      return Variant::Null();
    case Variant::Type::Int16:
    case Variant::Type::Int32:
    case Variant::Type::Int64:
      return Variant(Decimal::FromUnscaled(raw.AsInteger(), type));
    case Variant::Type::Decimal:
      return Variant(raw.Get<Decimal>()->Rescale(type));
    case Variant::Type::Text:
      return Variant(Decimal::FromText(raw.AsText(), type));
    case Variant::Type::Double: {
      // The digits of an expression that a reader took for a number: the
      // SQLite ODBC driver gives "0.5" of a computed column as 0.5. Its
      // shortest spelling is those digits again.
      char buffer[400];
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, raw.AsDouble(), std::chars_format::fixed);
      if (ec != std::errc()) Overflow("float");
      return Variant(Decimal::FromText(std::string_view(buffer, static_cast<size_t>(end - buffer)), type, "float"));
    }
    default:
      throw Error(errnum::kTypeMismatch, kSource, "A decimal column holds a value that is no scaled integer");
  }
}

}  // namespace scm::db::sqlite
