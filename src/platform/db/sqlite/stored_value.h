#pragma once

#include <optional>
#include <string_view>

#include "platform/decimal.h"
#include "platform/variant.h"

// How the company and system database files hold a decimal. A column
// declared decimal(p,s) or numeric(p,s) holds its value as the scaled
// integer value * 10^s, a 64-bit INTEGER: exact for every value of up to
// 18 digits, and in numeric order, so an index on it orders as the values
// do. money holds its value as decimal(19,4), smallmoney as decimal(10,4).
// Every other type is held as SQLite holds it. A value a column cannot hold
// exactly (more than p digits, or beyond the 64-bit range) fails with the
// server's overflow error; it is never rounded to fit.
//
// Whatever reads or writes the file without the T-SQL translation (the
// stored procedures, the generator of sample databases, tests) goes through
// these, as the translated statements do through the dec_* functions.
namespace scm::db::sqlite {

// The decimal a declared column type stands for: "decimal(20,6)",
// "NUMERIC(18)", "money"; empty for every other type.
std::optional<DecimalType> StoredDecimal(std::string_view declaredType);

// The value to bind for a column of the given decimal type: a number, or a
// text that is one, as its scaled integer (rounded half away from zero at
// the scale, as the server converts). NULL stays NULL.
Variant ToStored(const Variant& value, DecimalType type);
// The same for a declared column type; a value for a column of any other
// type is returned as it is.
Variant ToStored(const Variant& value, std::string_view declaredType);

// A decimal read back: a scaled INTEGER as the column holds it, or the
// exact digits of an expression ("12.500000", or the number a reader made
// of them, 12.5), as the decimal it stands for. NULL stays NULL.
Variant FromStored(const Variant& raw, DecimalType type);

}  // namespace scm::db::sqlite
