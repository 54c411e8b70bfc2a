// The storage codec of decimal columns: what a value bound into a
// decimal(p,s) or money column becomes (its scaled integer, or the server's
// overflow or conversion error), and what a stored scaled integer or an
// expression's exact digits read back as.

#include "platform/db/sqlite/stored_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/decimal.h"
#include "platform/error.h"
#include "support/case_name.h"

namespace scm::db::sqlite {
namespace {

constexpr const char* kOverflow = "Arithmetic overflow error converting numeric to data type numeric.";
constexpr const char* kFloatOverflow = "Arithmetic overflow error converting float to data type numeric.";

// What `run` gives as text: the value's ("NULL" for null, the type's name
// beside a number, so an integer is not mistaken for a decimal), or the
// error's description.
template <class F>
std::string Outcome(F run) {
  try {
    Variant v = run();
    if (v.IsNull()) return "NULL";
    switch (v.GetType()) {
      case Variant::Type::Int64:
        return "int " + v.AsText();
      case Variant::Type::Decimal:
        return "decimal " + v.AsText();
      default:
        return v.AsText();
    }
  } catch (const Error& e) {
    return e.Description();
  }
}

struct ToStoredCase {
  const char* name;
  Variant value;
  const char* declared;
  const char* expected;
};

const ToStoredCase kToStoredCases[] = {
    {"DoubleAtScaleSix", Variant(1.5), "decimal(20,6)", "int 1500000"},
    {"IntegerAtScaleSix", Variant(int64_t{-7}), "decimal(20,6)", "int -7000000"},
    {"Int32AtScaleZero", Variant(int32_t{42}), "numeric(10)", "int 42"},
    {"TrueIsOne", Variant(true), "decimal(2,1)", "int 10"},
    {"FalseIsZero", Variant(false), "decimal(2,1)", "int 0"},
    {"DecimalOfAnotherScale", Variant(Decimal::Parse("2.25")), "decimal(26,9)", "int 2250000000"},
    {"DecimalRoundsHalfAwayFromZero", Variant(Decimal::Parse("2.0000005")), "decimal(20,6)", "int 2000001"},
    {"NegativeDecimalRoundsHalfAwayFromZero", Variant(Decimal::Parse("-0.0000005")), "decimal(20,6)", "int -1"},
    {"BelowHalfRoundsToZero", Variant(Decimal::Parse("-0.00000049")), "decimal(20,6)", "int 0"},
    {"ExactHalfDoubleRoundsAway", Variant(-2.5), "decimal(5,0)", "int -3"},
    {"ExactQuarterDoubleRoundsAway", Variant(0.125), "decimal(5,2)", "int 13"},
    {"Text", Variant("12.5"), "decimal(20,6)", "int 12500000"},
    {"TextWithBlanksAndSign", Variant("  -0.0000005 "), "decimal(20,6)", "int -1"},
    {"TextThatIsNoNumber", Variant("12,5"), "decimal(20,6)", "Error converting data type nvarchar to numeric."},
    {"Null", Variant::Null(), "decimal(20,6)", "NULL"},
    {"Empty", Variant(), "decimal(20,6)", "NULL"},
    {"Money", Variant(Decimal::Parse("12.34565")), "money", "int 123457"},
    {"SmallMoney", Variant(214748.3647), "smallmoney", "int 2147483647"},
    {"SmallMoneyBeyondItsDigits", Variant(1000000.0), "smallmoney", kFloatOverflow},
    {"MoneyTypeNameInCapitals", Variant(int64_t{3}), "MONEY", "int 30000"},
    {"EighteenDigits", Variant(Decimal::Parse("999999999999.999999")), "decimal(20,6)", "int 999999999999999999"},
    // decimal(20,6) holds twenty digits on the server; the file holds what
    // 64 bits hold, and refuses the rest rather than round it.
    {"TwentyDigitsAreBeyondThe64BitRange", Variant(Decimal::Parse("99999999999999.999999")), "decimal(20,6)",
     kOverflow},
    {"BeyondThePrecision", Variant(Decimal::Parse("1234.5")), "decimal(5,2)", kOverflow},
    {"TextBeyondThePrecision", Variant("1234.5"), "decimal(5,2)",
     "Arithmetic overflow error converting nvarchar to data type numeric."},
    {"DoubleBeyondThePrecision", Variant(1e6), "decimal(8,2)", kFloatOverflow},
    {"LargestThe64BitRangeHolds", Variant(Decimal::Parse("9223372036854.775807")), "decimal(38,6)",
     "int 9223372036854775807"},
    {"BeyondThe64BitRange", Variant(Decimal::Parse("9223372036854.775808")), "decimal(38,6)", kOverflow},
    {"NegativeBeyondThe64BitRange", Variant(Decimal::Parse("-10000000000000")), "decimal(38,6)", kOverflow},
    {"OtherTypesPassAsTheyAre", Variant(1.5), "float", "1.5"},
    {"TextColumnKeepsText", Variant("0042"), "nvarchar(20)", "0042"},
    {"IntegerColumnKeepsTheInteger", Variant(int64_t{5}), "int", "int 5"},
};

// Failures name the case, not its bytes.
void PrintTo(const ToStoredCase& c, std::ostream* os) { *os << c.name; }

class ToStoredTest : public ::testing::TestWithParam<ToStoredCase> {};

TEST_P(ToStoredTest, GivesTheScaledIntegerOrTheServersError) {
  const ToStoredCase& c = GetParam();
  EXPECT_EQ(Outcome([&] { return ToStored(c.value, c.declared); }), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToStoredTest, ::testing::ValuesIn(kToStoredCases), test::CaseName());

struct FromStoredCase {
  const char* name;
  Variant raw;
  DecimalType type;
  const char* expected;
};

const FromStoredCase kFromStoredCases[] = {
    {"ScaledInteger", Variant(int64_t{1500000}), {20, 6}, "decimal 1.500000"},
    {"NegativeScaledInteger", Variant(int64_t{-1}), {20, 6}, "decimal -0.000001"},
    {"ZeroKeepsTheScale", Variant(int64_t{0}), {26, 9}, "decimal 0.000000000"},
    {"ScaleZero", Variant(int32_t{42}), {10, 0}, "decimal 42"},
    {"Money", Variant(int64_t{123457}), {19, 4}, "decimal 12.3457"},
    {"LargestStored", Variant(INT64_MAX), {38, 6}, "decimal 9223372036854.775807"},
    {"ExactDigitsOfAnExpression", Variant("12.500000"), {20, 6}, "decimal 12.500000"},
    {"WideDigitsOfAnExpression", Variant("-12345678901234567890123456.123456789"), {38, 9},
     "decimal -12345678901234567890123456.123456789"},
    // The SQLite ODBC driver gives the digits "0.5" of a computed column as
    // a number.
    {"DigitsReadAsANumber", Variant(-0.5), {20, 1}, "decimal -0.5"},
    {"DigitsOfMoneyReadAsANumber", Variant(123456789012.3456), {19, 4}, "decimal 123456789012.3456"},
    {"DecimalTakesTheColumnsScale", Variant(Decimal::Parse("2.5")), {20, 6}, "decimal 2.500000"},
    {"Null", Variant::Null(), {20, 6}, "NULL"},
    {"ScaledIntegerBeyondThePrecision", Variant(int64_t{123456}), {5, 2}, kOverflow},
};

// Failures name the case, not its bytes.
void PrintTo(const FromStoredCase& c, std::ostream* os) { *os << c.name; }

class FromStoredTest : public ::testing::TestWithParam<FromStoredCase> {};

TEST_P(FromStoredTest, GivesTheDecimalTheColumnHolds) {
  const FromStoredCase& c = GetParam();
  EXPECT_EQ(Outcome([&] { return FromStored(c.raw, c.type); }), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FromStoredTest, ::testing::ValuesIn(kFromStoredCases), test::CaseName());

TEST(StoredValue, EveryValueOfEighteenDigitsComesBackExactly) {
  const DecimalType type{18, 6};
  const char* values[] = {"999999999999.999999", "-999999999999.999999", "0.000001", "300.300000", "0.000000"};
  for (const char* text : values) {
    SCOPED_TRACE(text);
    Variant stored = ToStored(Variant(text), type);
    ASSERT_EQ(stored.GetType(), Variant::Type::Int64);
    Variant back = FromStored(stored, type);
    ASSERT_EQ(back.GetType(), Variant::Type::Decimal);
    EXPECT_EQ(back.AsText(), text);
  }
}

TEST(StoredValue, ScaledIntegersOrderAsTheValues) {
  const DecimalType type{20, 6};
  const char* ascending[] = {"-2.5", "-0.000001", "0", "0.000001", "0.1", "0.3", "2.5", "10"};
  std::optional<int64_t> previous;
  for (const char* text : ascending) {
    SCOPED_TRACE(text);
    int64_t v = ToStored(Variant(text), type).AsInteger();
    if (previous) {
      EXPECT_LT(*previous, v);
    }
    previous = v;
  }
}

struct DeclaredCase {
  const char* name;
  const char* declared;
  std::optional<DecimalType> expected;
};

const DeclaredCase kDeclaredCases[] = {
    {"Decimal", "decimal(20,6)", DecimalType{20, 6}},
    {"NumericInCapitals", "NUMERIC(18)", DecimalType{18, 0}},
    {"DecimalAlone", "decimal", DecimalType{18, 0}},
    {"Money", "money", DecimalType{19, 4}},
    {"SmallMoney", "smallmoney", DecimalType{10, 4}},
    {"Float", "float", std::nullopt},
    {"Integer", "int", std::nullopt},
    {"Text", "nvarchar(60)", std::nullopt},
    {"Date", "datetime", std::nullopt},
    {"NoType", "", std::nullopt},
};

// Failures name the case, not its bytes.
void PrintTo(const DeclaredCase& c, std::ostream* os) { *os << c.name; }

class StoredDecimalTest : public ::testing::TestWithParam<DeclaredCase> {};

TEST_P(StoredDecimalTest, KnowsTheDecimalOfADeclaredType) {
  const DeclaredCase& c = GetParam();
  std::optional<DecimalType> got = StoredDecimal(c.declared);
  ASSERT_EQ(got.has_value(), c.expected.has_value());
  if (got) {
    EXPECT_EQ(got->precision, c.expected->precision);
    EXPECT_EQ(got->scale, c.expected->scale);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredDecimalTest, ::testing::ValuesIn(kDeclaredCases), test::CaseName());

}  // namespace
}  // namespace scm::db::sqlite
