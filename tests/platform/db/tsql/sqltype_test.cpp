// The server's typing rules as sqltype.h gives them: declared types, the
// type of a constant, precedence, arithmetic and common types, the
// conversion chart, aggregates and functions. Each table is a case list
// whose operands Operand() reads; an expected "!" is the server's refusal.

#include "platform/db/tsql/sqltype.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "support/company_db.h"

namespace scm::db::tsql {
namespace {

// An operand written as a case reads it: a declared type ("decimal(28,6)"),
// a number constant ("#1.5"), a string constant ("'x'", "N'x'") or "null".
SqlType Operand(std::string_view s) {
  // The special forms are tried before the type parser. An operand must not be empty, because
  // front() needs a character to look at.
  if (s == "null") return SqlType::Null();
  if (s.front() == '#') return NumberLiteralType(s.substr(1));
  // Drops both quotes: 'abc' has five characters, of which the three from position 1 are the text.
  // The flag false marks a constant without the N prefix, and '' passes an empty text.
  if (s.front() == '\'') return StringLiteralType(s.substr(1, s.size() - 2), false);
  // The prefix is compared with a capital N and a quote, so nvarchar(10) falls through to the type
  // parser. For N'x' the size is 4, and one character from position 2 remains.
  if (s.substr(0, 2) == "N'") return StringLiteralType(s.substr(2, s.size() - 3), true);
  auto t = ParseSqlType(s);
  // A misspelt operand is a mistake in the table, not a refusal by the typing rules. Outcome()
  // catches only Error, so this exception passes through it and fails the test instead of turning
  // into an expected "!" text.
  if (!t) throw std::invalid_argument("bad type in a case: " + std::string(s));
  return *t;
}

// The type's text, or "!" and the server's message when it refuses.
template <typename F>
std::string Outcome(F&& f) {
  // The callable runs inside the try, so a refusal raised while an operand is read is caught as
  // well as one raised by the rule under test. That is why callers pass a lambda and not a
  // finished type.
  try {
    return ToString(f());
  } catch (const Error& e) {
    // The mark keeps a refusal apart from a type's text, so one expected column can hold either.
    // The message is compared in full, so a change in its wording fails the case.
    return "!" + e.Description();
  }
}

// The generic lambda serves every case table below, as it needs nothing but a name member. gtest
// wants these names unique within a suite and without blanks or punctuation.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// Declared types as the schema files, the statements and SQLite's catalog
// spell them.
struct ParseCase {
  const char* name;
  const char* text;
  // The same text can name different types by where it stands: nvarchar without a length is
  // nvarchar(1) in a declaration and nvarchar(30) in a conversion, and real in the catalog is
  // float.
  TypeSyntax syntax;
  const char* expected;  // "" when the text names no type
};

// The expected column is the normal spelling that ToString gives, so numeric(18) comes out as
// decimal(18,0) and sysname as nvarchar(128). Limits are tried from outside: precision 39, scale
// above precision, nvarchar(4001), varchar(8001) and length 0 name no type. The catalog cases
// cover SQLite's own words, where text and BLOB stand for the unlimited types, and a bare NUMERIC
// gives no type because it does not tell the scale.
constexpr ParseCase kParseCases[] = {
    {"Decimal", "decimal(20,6)", TypeSyntax::Declaration, "decimal(20,6)"},
    {"DecimalWithBlanksAndCapitals", " DECIMAL (28, 6) ", TypeSyntax::Declaration, "decimal(28,6)"},
    {"NumericWithoutScale", "numeric(18)", TypeSyntax::Declaration, "decimal(18,0)"},
    {"DecimalWithoutSizes", "decimal", TypeSyntax::Declaration, "decimal(18,0)"},
    {"Dec", "dec(38,6)", TypeSyntax::Conversion, "decimal(38,6)"},
    {"NVarChar", "nvarchar(50)", TypeSyntax::Declaration, "nvarchar(50)"},
    {"NVarCharMax", "NVARCHAR(MAX)", TypeSyntax::Declaration, "nvarchar(max)"},
    {"NVarCharDeclaredWithoutLength", "nvarchar", TypeSyntax::Declaration, "nvarchar(1)"},
    {"NVarCharConvertedWithoutLength", "nvarchar", TypeSyntax::Conversion, "nvarchar(30)"},
    {"VarCharLongest", "varchar(7000)", TypeSyntax::Declaration, "varchar(7000)"},
    {"Char", "char(36)", TypeSyntax::Catalog, "char(36)"},
    {"Int", "int", TypeSyntax::Declaration, "int"},
    {"IntegerIsInt", "integer", TypeSyntax::Declaration, "int"},
    {"SqliteInteger", "INTEGER", TypeSyntax::Catalog, "int"},
    {"BigInt", "bigint", TypeSyntax::Declaration, "bigint"},
    {"SmallInt", "smallint", TypeSyntax::Declaration, "smallint"},
    {"TinyInt", "tinyint", TypeSyntax::Declaration, "tinyint"},
    {"Bit", "bit", TypeSyntax::Catalog, "bit"},
    {"DateTime", "datetime", TypeSyntax::Catalog, "datetime"},
    {"Date", "date", TypeSyntax::Declaration, "date"},
    {"SmallDateTime", "smalldatetime", TypeSyntax::Declaration, "smalldatetime"},
    {"DateTime2", "datetime2", TypeSyntax::Declaration, "datetime2(7)"},
    {"Money", "money", TypeSyntax::Declaration, "money"},
    {"Float", "float", TypeSyntax::Declaration, "float"},
    {"FloatOf24BitsIsReal", "float(24)", TypeSyntax::Declaration, "real"},
    {"FloatOf53Bits", "float(53)", TypeSyntax::Declaration, "float"},
    {"Real", "real", TypeSyntax::Conversion, "real"},
    {"SqliteRealIsADouble", "REAL", TypeSyntax::Catalog, "float"},
    {"Text", "text", TypeSyntax::Declaration, "text"},
    {"SqliteTextHoldsAnyText", "text", TypeSyntax::Catalog, "nvarchar(max)"},
    {"NText", "ntext", TypeSyntax::Declaration, "ntext"},
    {"UniqueIdentifier", "uniqueidentifier", TypeSyntax::Declaration, "uniqueidentifier"},
    {"SysName", "sysname", TypeSyntax::Declaration, "nvarchar(128)"},
    {"VarBinaryMax", "varbinary(max)", TypeSyntax::Declaration, "varbinary(max)"},
    {"SqliteBlob", "BLOB", TypeSyntax::Catalog, "varbinary(max)"},
    {"PrecisionBeyond38", "decimal(39,2)", TypeSyntax::Declaration, ""},
    {"ScaleBeyondPrecision", "decimal(10,11)", TypeSyntax::Declaration, ""},
    {"PrecisionZero", "decimal(0)", TypeSyntax::Declaration, ""},
    {"NVarCharBeyond4000", "nvarchar(4001)", TypeSyntax::Declaration, ""},
    {"VarCharBeyond8000", "varchar(8001)", TypeSyntax::Declaration, ""},
    {"NVarCharOfNothing", "nvarchar(0)", TypeSyntax::Declaration, ""},
    {"CharMax", "char(max)", TypeSyntax::Declaration, ""},
    {"IntWithASize", "int(4)", TypeSyntax::Declaration, ""},
    {"SizeNotANumber", "nvarchar(abc)", TypeSyntax::Declaration, ""},
    {"UnclosedSizes", "decimal(10,2", TypeSyntax::Declaration, ""},
    {"UnknownType", "geography", TypeSyntax::Declaration, ""},
    {"SqliteUntyped", "", TypeSyntax::Catalog, ""},
    {"SqliteNumericSaysNothingOfPlaces", "NUMERIC", TypeSyntax::Catalog, ""},
    {"SqliteSizedDecimal", "decimal(28,6)", TypeSyntax::Catalog, "decimal(28,6)"},
};

class ParseType : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseType, GivesTheServersType) {
  const ParseCase& c = GetParam();
  auto type = ParseSqlType(c.text, c.syntax);
  // An empty optional is turned into an empty string, so the refused spellings pass through the
  // same comparison as the others.
  EXPECT_EQ(type ? ToString(*type) : std::string(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseType, ::testing::ValuesIn(kParseCases), CaseName);

// Every column of the company and system databases has a type the binder
// reads from SQLite's catalog.
TEST(ParseType, ReadsEveryColumnOfTheSchema) {
  // The plain tests form a suite called ParseType, while the table runs as Cases/ParseType, so the
  // two fixtures of the same name do not clash in gtest.
  test::CompanyDb db;
  size_t columns = 0;
  // The system database is attached under its own schema name, and each schema has its own
  // sqlite_master, so the catalog is read once for each.
  for (const char* schema : {"main", "ZephSYSTEM"}) {
    std::string sql = std::string("select m.name, p.name, p.type from ") + schema +
                      ".sqlite_master m join pragma_table_info(m.name, '" + schema +
                      "') p where m.type = 'table' and m.name not like 'sqlite%'";
    for (const auto& row : db.Select(sql)) {
      ++columns;
      // An EXPECT lets the loop go on, so one run lists all columns whose type cannot be read. The
      // row holds table, column and declared type, in the order of the select.
      EXPECT_TRUE(ParseSqlType(row[2], TypeSyntax::Catalog).has_value())
          << schema << "." << row[0] << "." << row[1] << " declared " << row[2];
    }
  }
  // Without this floor the test would pass when the catalog query finds nothing, because the loop
  // would then check no column at all.
  EXPECT_GT(columns, 1000u);
}

TEST(TypePrecedence, FollowsTheServersOrder) {
  // Highest first.
  const TypeKind order[] = {TypeKind::DateTime2,  TypeKind::DateTime, TypeKind::SmallDateTime, TypeKind::Date,
                            TypeKind::Float,      TypeKind::Real,     TypeKind::Decimal,       TypeKind::Money,
                            TypeKind::SmallMoney, TypeKind::BigInt,   TypeKind::Int,           TypeKind::SmallInt,
                            TypeKind::TinyInt,    TypeKind::Bit,      TypeKind::NText,         TypeKind::Text,
                            TypeKind::UniqueIdentifier, TypeKind::NVarChar, TypeKind::NChar,   TypeKind::VarChar,
                            TypeKind::Char,       TypeKind::VarBinary, TypeKind::Null};
  // Comparing neighbours is enough: the 22 strict steps chain into a full order of the 23 kinds,
  // and two kinds with equal rank would fail. A new kind has to be put into the list at its place
  // to be covered.
  for (size_t i = 1; i < std::size(order); ++i) {
    EXPECT_GT(Precedence(order[i - 1]), Precedence(order[i]))
        << MessageName(order[i - 1]) << " over " << MessageName(order[i]);
  }
}

struct LiteralCase {
  const char* name;
  const char* text;
  const char* expected;
};

// Precision counts the digits that matter: 0.001 is decimal(3,3) because the leading zero is
// dropped, and 1.50 is decimal(3,2) because the trailing one is kept. 2147483648 is one past the
// largest int and becomes a decimal of its ten digits. Text lengths follow storage: 假 takes two
// bytes in the code page, the emoji takes two UTF-16 units, and an empty text still has length 1.
constexpr LiteralCase kLiteralCases[] = {
    {"One", "#1", "int"},
    {"Zero", "#0", "int"},
    {"LargestInt", "#2147483647", "int"},
    {"BeyondIntIsDecimal", "#2147483648", "decimal(10,0)"},
    {"TwentyDigits", "#12345678901234567890", "decimal(20,0)"},
    {"OneAndAHalf", "#1.5", "decimal(2,1)"},
    {"Thousandth", "#0.001", "decimal(3,3)"},
    {"TrailingZeroCounts", "#1.50", "decimal(3,2)"},
    {"WithoutLeadingZero", "#.5", "decimal(1,1)"},
    {"Amount", "#100.25", "decimal(5,2)"},
    {"Exponent", "#1e3", "float"},
    {"ExponentWithFraction", "#1.5E-2", "float"},
    {"ThirtyNineDigits", "#123456789012345678901234567890123456789",
     "!The number '123456789012345678901234567890123456789' is out of the range for numeric representation "
     "(maximum precision 38)."},
    {"Char", "'x'", "varchar(1)"},
    {"EmptyString", "''", "varchar(1)"},
    {"Word", "'abc'", "varchar(3)"},
    {"UnicodeChar", "N'x'", "nvarchar(1)"},
    {"EmptyUnicode", "N''", "nvarchar(1)"},
    {"ChineseUnicode", "N'假退料'", "nvarchar(3)"},
    {"ChineseInTheCodePage", "'假'", "varchar(2)"},
    {"BeyondTheBasicPlane", "N'😀'", "nvarchar(2)"},
};

class LiteralType : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(LiteralType, GivesTheServersType) {
  // The operand is read inside the lambda, so the refusal of the 39-digit number reaches Outcome()
  // as text.
  EXPECT_EQ(Outcome([&] { return Operand(GetParam().text); }), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LiteralType, ::testing::ValuesIn(kLiteralCases), CaseName);

// The scale of a quotient is max(6, s1 + p2 + 1) and its precision p1 - s1 + s2 + scale. 1.0 is
// decimal(2,1) and the constant 3 counts as decimal(1,0): scale max(6, 3) = 6, precision 1 + 0 + 6
// = 7.
TEST(LiteralType, AConstantMeetsADecimalWithItsOwnDigits) {
  // select 1.0 / 3 gives 0.333333 on the server; an int column, 12 places.
  EXPECT_EQ(ToString(ArithmeticType(ArithmeticOp::Divide, Operand("#1.0"), Operand("#3"))), "decimal(7,6)");
  // An int that is not a constant counts as decimal(10,0), so the scale is 1 + 10 + 1 = 12 and the
  // precision 1 + 0 + 12 = 13.
  EXPECT_EQ(ToString(ArithmeticType(ArithmeticOp::Divide, Operand("#1.0"), Operand("int"))), "decimal(13,12)");
  // The constant is still an int of its own.
  EXPECT_EQ(Operand("#3"), SqlType::Int());
}

struct ArithmeticCase {
  const char* name;
  ArithmeticOp op;
  const char* a;
  const char* b;
  // Either the type's text or "!" with the full message, as Outcome() writes it.
  const char* expected;
};

constexpr ArithmeticOp kAdd = ArithmeticOp::Add, kSub = ArithmeticOp::Subtract, kMul = ArithmeticOp::Multiply,
                       kDiv = ArithmeticOp::Divide, kMod = ArithmeticOp::Modulo;

// A decimal sum has scale max(s1, s2) and one digit more than the wider integral part needs:
// decimal(20,6) plus decimal(28,6) has 22 + 6 + 1 = 29 digits. A product has precision p1 + p2 + 1
// and scale s1 + s2, so decimal(20,6) squared would be (41,12); its 29 integral digits leave 9
// places within 38. A quotient of two decimal(28,6) would be (63,35), and 28 integral digits leave
// 10. Int enters as decimal(10,0) and money as decimal(19,4).
constexpr ArithmeticCase kArithmeticCases[] = {
    {"IntPlusInt", kAdd, "int", "int", "int"},
    {"IntDividedByIntStaysInt", kDiv, "int", "int", "int"},
    {"TinyIntPlusTinyInt", kAdd, "tinyint", "tinyint", "tinyint"},
    {"SmallIntTimesInt", kMul, "smallint", "int", "int"},
    {"IntPlusBigInt", kAdd, "int", "bigint", "bigint"},
    {"BitPlusInt", kAdd, "bit", "int", "int"},
    {"BitPlusBit", kAdd, "bit", "bit", "!Operand data type bit is invalid for add operator."},
    {"SumOfWidestDecimals", kAdd, "decimal(38,6)", "decimal(38,6)", "decimal(38,6)"},
    {"DifferenceOfWidestDecimals", kSub, "decimal(38,6)", "decimal(38,6)", "decimal(38,6)"},
    {"SumOfQuantities", kAdd, "decimal(20,6)", "decimal(28,6)", "decimal(29,6)"},
    {"SumOfScales", kAdd, "decimal(28,6)", "decimal(26,9)", "decimal(32,9)"},
    // The integral part needs max(p1 - s1, p2 - s2) = 28 digits; 38 - 28
    // leaves the scale at 10.
    {"SumBeyond38KeepsTheIntegralPart", kAdd, "decimal(38,10)", "decimal(38,10)", "decimal(38,10)"},
    {"SumBeyond38GivesUpScale", kAdd, "decimal(38,2)", "decimal(20,10)", "decimal(38,2)"},
    {"SumOfWideIntegralsGivesUpScale", kAdd, "decimal(38,4)", "decimal(30,10)", "decimal(38,4)"},
    {"ProductOfAmounts", kMul, "decimal(10,2)", "decimal(10,2)", "decimal(21,4)"},
    {"ProductOfWidestDecimals", kMul, "decimal(38,6)", "decimal(38,6)", "decimal(38,6)"},
    {"ProductReducedToSixPlaces", kMul, "decimal(28,6)", "decimal(26,9)", "decimal(38,6)"},
    {"ProductWithSmallIntegralPart", kMul, "decimal(20,6)", "decimal(20,6)", "decimal(38,9)"},
    {"QuotientOfWidestDecimals", kDiv, "decimal(38,6)", "decimal(38,6)", "decimal(38,6)"},
    {"QuotientOfQuantities", kDiv, "decimal(28,6)", "decimal(28,6)", "decimal(38,10)"},
    {"QuotientOfAmounts", kDiv, "decimal(10,2)", "decimal(5,2)", "decimal(18,8)"},
    {"RemainderOfDecimals", kMod, "decimal(5,2)", "decimal(3,1)", "decimal(4,2)"},
    {"IntPlusDecimal", kAdd, "int", "decimal(28,6)", "decimal(29,6)"},
    {"ConstantPlusDecimal", kAdd, "#1", "decimal(28,6)", "decimal(29,6)"},
    {"MoneyPlusInt", kAdd, "money", "int", "money"},
    {"MoneyTimesMoney", kMul, "money", "money", "money"},
    {"MoneyPlusDecimal", kAdd, "money", "decimal(10,2)", "decimal(20,4)"},
    {"FloatPlusDecimal", kAdd, "float", "decimal(38,6)", "float"},
    {"RealPlusInt", kAdd, "real", "int", "real"},
    {"RealPlusFloat", kAdd, "real", "float", "float"},
    {"FloatRemainder", kMod, "float", "int", "!The data types float and int are incompatible in the modulo operator."},
    {"ConcatenatedTexts", kAdd, "varchar(10)", "varchar(20)", "varchar(30)"},
    {"ConcatenatedUnicodeTexts", kAdd, "nvarchar(50)", "nvarchar(60)", "nvarchar(110)"},
    {"ConcatenationCappedAt4000", kAdd, "nvarchar(3000)", "nvarchar(3000)", "nvarchar(4000)"},
    {"ConcatenationCappedAt8000", kAdd, "varchar(5000)", "varchar(5000)", "varchar(8000)"},
    {"ConcatenationWithUnicodeIsUnicode", kAdd, "varchar(10)", "nvarchar(5)", "nvarchar(15)"},
    {"ConcatenationWithMax", kAdd, "nvarchar(max)", "nvarchar(10)", "nvarchar(max)"},
    {"ConcatenatedChars", kAdd, "char(2)", "char(3)", "char(5)"},
    {"ConcatenatedLiterals", kAdd, "'ab'", "N'c'", "nvarchar(3)"},
    {"TextMinusText", kSub, "'abc'", "'a'", "!Operand data type varchar is invalid for subtract operator."},
    {"TextPlusIntIsAddition", kAdd, "nvarchar(10)", "int", "int"},
    {"IntPlusEmptyText", kAdd, "int", "''", "int"},
    {"DecimalPlusText", kAdd, "decimal(28,6)", "nvarchar(20)", "decimal(29,6)"},
    {"DateTimePlusDays", kAdd, "datetime", "int", "datetime"},
    {"DateTimeMinusDateTime", kSub, "datetime", "datetime", "datetime"},
    {"DateTimeTimesInt", kMul, "datetime", "int", "!Operand data type datetime is invalid for multiply operator."},
    {"DatePlusDays", kAdd, "date", "int", "!Operand type clash: date is incompatible with int"},
    {"GuidPlusText", kAdd, "uniqueidentifier", "nvarchar(10)",
     "!Operand data type uniqueidentifier is invalid for add operator."},
    {"LargeTextPlusText", kAdd, "text", "varchar(10)", "!Operand data type text is invalid for add operator."},
    {"NullPlusInt", kAdd, "null", "int", "int"},
    {"NullPlusNull", kAdd, "null", "null", "int"},
};

class Arithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(Arithmetic, GivesTheServersType) {
  const ArithmeticCase& c = GetParam();
  // Both operands are read inside the lambda too, in the order left, right that the messages
  // depend on.
  EXPECT_EQ(Outcome([&] { return ArithmeticType(c.op, Operand(c.a), Operand(c.b)); }), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Arithmetic, ::testing::ValuesIn(kArithmeticCases), CaseName);

TEST(UnaryOperators, TakeNumbersOnly) {
  // Minus returns the operand's type unchanged, with no digit added for the sign.
  EXPECT_EQ(Outcome([] { return UnaryType("-", Operand("decimal(28,6)")); }), "decimal(28,6)");
  EXPECT_EQ(Outcome([] { return UnaryType("-", Operand("nvarchar(5)")); }),
            "!Operand data type nvarchar is invalid for minus operator.");
  EXPECT_EQ(Outcome([] { return UnaryType("~", Operand("int")); }), "int");
  // A scale of 0 does not make a decimal an integer for this operator. The message calls the type
  // numeric, while ToString writes the same type as decimal, so the two names must not be merged.
  EXPECT_EQ(Outcome([] { return UnaryType("~", Operand("decimal(5,0)")); }),
            "!Operand data type numeric is invalid for '~' operator.");
}

struct MeetingCase {
  const char* name;
  // Says where the two types come together. The rules differ by place: date with int clashes both
  // in a comparison and in an assignment, but the message names the types in opposite order.
  Meeting meeting;
  // For an assignment this is the target column and b is the value put into it; the result is then
  // the target's type. In the other meetings the two are operands side by side.
  const char* a;
  const char* b;
  const char* expected;
};

constexpr Meeting kCmp = Meeting::Comparison, kCase = Meeting::Case, kUnion = Meeting::Union,
                  kSet = Meeting::Assignment;

// Where text meets a number, the number's type wins by precedence, so N'02' against 2 is compared
// as int. Decimals take the wider integral part and the larger scale without the extra digit of a
// sum: decimal(20,6) and decimal(26,9) need 17 + 9 = 26 digits. An int branch brings ten digits,
// so with decimal(10,2) it gives 10 + 2 = decimal(12,2). An assignment keeps the target even if
// the value is wider.
constexpr MeetingCase kMeetingCases[] = {
    {"TextCodeAgainstNumber", kCmp, "N'02'", "#2", "int"},
    {"EmptyTextAgainstInt", kCmp, "int", "''", "int"},
    {"TextAgainstDateTime", kCmp, "datetime", "'2024-12-31'", "datetime"},
    {"TextAgainstGuid", kCmp, "nvarchar(36)", "uniqueidentifier", "uniqueidentifier"},
    {"IntAgainstBigInt", kCmp, "int", "bigint", "bigint"},
    {"IntAgainstDecimal", kCmp, "int", "decimal(28,6)", "decimal(28,6)"},
    {"DecimalsOfDifferentScales", kCmp, "decimal(20,6)", "decimal(26,9)", "decimal(26,9)"},
    {"FloatAgainstDecimal", kCmp, "float", "decimal(38,6)", "float"},
    {"UnicodeAgainstAnsiText", kCmp, "nvarchar(10)", "varchar(20)", "nvarchar(20)"},
    {"BitAgainstText", kCmp, "bit", "nvarchar(1)", "bit"},
    {"MoneyAgainstInt", kCmp, "money", "int", "money"},
    {"DateTimeAgainstInt", kCmp, "datetime", "int", "datetime"},
    {"NullAgainstText", kCmp, "null", "nvarchar(5)", "nvarchar(5)"},
    {"DateAgainstInt", kCmp, "date", "int", "!Operand type clash: date is incompatible with int"},
    {"GuidAgainstInt", kCmp, "uniqueidentifier", "int", "!Operand type clash: uniqueidentifier is incompatible with int"},
    {"LargeTextAgainstText", kCmp, "text", "nvarchar(10)",
     "!The data types text and nvarchar are incompatible in the equal to operator."},
    {"DecimalBranchAndConstantZero", kCase, "#1.5", "#0", "decimal(2,1)"},
    {"IntBranchAndDecimalColumn", kCase, "int", "decimal(10,2)", "decimal(12,2)"},
    {"TextBranchesTakeTheLonger", kCase, "nvarchar(10)", "varchar(30)", "nvarchar(30)"},
    {"TextBranchAndIntBranch", kCase, "nvarchar(10)", "int", "int"},
    {"DateBranchAndTextBranch", kCase, "N'2024-12-31'", "datetime", "datetime"},
    {"MaxTextBranch", kCase, "nvarchar(max)", "nvarchar(10)", "nvarchar(max)"},
    {"UnionOfTexts", kUnion, "varchar(10)", "varchar(20)", "varchar(20)"},
    {"UnionOfIntegers", kUnion, "tinyint", "int", "int"},
    {"UnionOfLiteralsAndColumn", kUnion, "#3", "nvarchar(60)", "int"},
    {"IntoTextColumn", kSet, "nvarchar(20)", "int", "nvarchar(20)"},
    {"TextIntoIntColumn", kSet, "int", "nvarchar(5)", "int"},
    {"WiderDecimalIntoColumn", kSet, "decimal(20,6)", "decimal(38,10)", "decimal(20,6)"},
    {"TextIntoGuidColumn", kSet, "uniqueidentifier", "nvarchar(36)", "uniqueidentifier"},
    {"DateTimeIntoIntColumn", kSet, "int", "datetime",
     "!Implicit conversion from data type datetime to int is not allowed. Use the CONVERT function to run this query."},
    {"IntIntoDateColumn", kSet, "date", "int", "!Operand type clash: int is incompatible with date"},
};

class CommonTypes : public ::testing::TestWithParam<MeetingCase> {};

TEST_P(CommonTypes, GivesTheServersType) {
  const MeetingCase& c = GetParam();
  EXPECT_EQ(Outcome([&] { return CommonType(Operand(c.a), Operand(c.b), c.meeting); }), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommonTypes, ::testing::ValuesIn(kMeetingCases), CaseName);

// 20 needs two integral digits and 3.5 one decimal place, which makes decimal(3,1). The first two
// constants already meet as integers, and their result must still know its digits, or the answer
// would be decimal(11,1).
TEST(CommonTypes, SeveralBranchesMeetLeftToRight) {
  // case ... then 1 when ... then 20 else 3.5 end: the constants meet the
  // decimal with their own digits.
  EXPECT_EQ(ToString(CommonType({Operand("#1"), Operand("#20"), Operand("#3.5")}, Meeting::Case)), "decimal(3,1)");
  // One branch that is no constant is enough to bring the full ten digits of an int: 10 + 1 = 11.
  EXPECT_EQ(ToString(CommonType({Operand("int"), Operand("#20"), Operand("#3.5")}, Meeting::Case)), "decimal(11,1)");
  // The null branch adds nothing to the type, and of the two texts the longer one, with six
  // characters, sets the length.
  EXPECT_EQ(ToString(CommonType({Operand("null"), Operand("nvarchar(4)"), Operand("N'abcdef'")}, Meeting::Case)),
            "nvarchar(6)");
}

struct ConvertibleCase {
  const char* name;
  // The direction counts: int to datetime is implicit, while datetime to int needs an explicit
  // conversion.
  const char* from;
  const char* to;
  Convertibility expected;
};

constexpr Convertibility kImplicit = Convertibility::Implicit, kExplicit = Convertibility::Explicit,
                         kNever = Convertibility::NotAllowed;

// Date and int cannot be converted either way, unlike datetime and int. Text and binary need an
// explicit conversion in both directions, and null goes into a date implicitly.
constexpr ConvertibleCase kConvertibleCases[] = {
    {"TextToInt", "nvarchar(10)", "int", kImplicit},
    {"IntToText", "int", "nvarchar(10)", kImplicit},
    {"TextToDateTime", "varchar(10)", "datetime", kImplicit},
    {"DateTimeToInt", "datetime", "int", kExplicit},
    {"DateToInt", "date", "int", kNever},
    {"IntToDate", "int", "date", kNever},
    {"IntToDateTime", "int", "datetime", kImplicit},
    {"FloatToDateTime", "float", "datetime", kImplicit},
    {"DateTimeToDate", "datetime", "date", kImplicit},
    {"GuidToText", "uniqueidentifier", "nvarchar(36)", kImplicit},
    {"GuidToInt", "uniqueidentifier", "int", kNever},
    {"LargeTextToText", "text", "nvarchar(10)", kImplicit},
    {"IntToLargeText", "int", "text", kNever},
    {"DecimalToFloat", "decimal(28,6)", "float", kImplicit},
    {"BinaryToText", "varbinary(10)", "nvarchar(10)", kExplicit},
    {"TextToBinary", "nvarchar(10)", "varbinary(10)", kExplicit},
    {"NullToDate", "null", "date", kImplicit},
};

class Conversions : public ::testing::TestWithParam<ConvertibleCase> {};

TEST_P(Conversions, FollowTheServersChart) {
  const ConvertibleCase& c = GetParam();
  // The answer is a value, so a forbidden pair is compared like the others and needs no Outcome()
  // around it.
  EXPECT_EQ(Convertible(Operand(c.from), Operand(c.to)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Conversions, ::testing::ValuesIn(kConvertibleCases), CaseName);

struct AggregateCase {
  const char* name;
  Aggregate aggregate;
  const char* argument;
  const char* expected;
};

// Sum widens to the largest type of its family: tinyint to int, smallmoney to money, real to
// float, and a decimal to precision 38 with its own scale. Avg differs for decimals in giving at
// least six places, so decimal(28,2) becomes decimal(38,6) while nine places stay nine. Min and
// Max return the argument's type, and refuse bit and uniqueidentifier.
constexpr AggregateCase kAggregateCases[] = {
    {"SumOfInt", Aggregate::Sum, "int", "int"},
    {"SumOfTinyInt", Aggregate::Sum, "tinyint", "int"},
    {"SumOfBigInt", Aggregate::Sum, "bigint", "bigint"},
    {"SumOfQuantity", Aggregate::Sum, "decimal(28,6)", "decimal(38,6)"},
    {"SumOfNinePlaces", Aggregate::Sum, "decimal(26,9)", "decimal(38,9)"},
    {"SumOfMoney", Aggregate::Sum, "money", "money"},
    {"SumOfSmallMoney", Aggregate::Sum, "smallmoney", "money"},
    {"SumOfFloat", Aggregate::Sum, "float", "float"},
    {"SumOfReal", Aggregate::Sum, "real", "float"},
    {"SumOfBit", Aggregate::Sum, "bit", "!Operand data type bit is invalid for sum operator."},
    {"SumOfText", Aggregate::Sum, "nvarchar(10)", "!Operand data type nvarchar is invalid for sum operator."},
    {"AvgOfInt", Aggregate::Avg, "int", "int"},
    {"AvgOfTwoPlaces", Aggregate::Avg, "decimal(28,2)", "decimal(38,6)"},
    {"AvgOfNinePlaces", Aggregate::Avg, "decimal(26,9)", "decimal(38,9)"},
    {"AvgOfFloat", Aggregate::Avg, "float", "float"},
    {"CountOfText", Aggregate::Count, "nvarchar(10)", "int"},
    {"CountBig", Aggregate::CountBig, "int", "bigint"},
    {"MinOfText", Aggregate::Min, "nvarchar(20)", "nvarchar(20)"},
    {"MaxOfDateTime", Aggregate::Max, "datetime", "datetime"},
    {"MaxOfQuantity", Aggregate::Max, "decimal(28,6)", "decimal(28,6)"},
    {"MaxOfBit", Aggregate::Max, "bit", "!Operand data type bit is invalid for max operator."},
    {"MinOfGuid", Aggregate::Min, "uniqueidentifier", "!Operand data type uniqueidentifier is invalid for min operator."},
};

class Aggregates : public ::testing::TestWithParam<AggregateCase> {};

TEST_P(Aggregates, GiveTheServersType) {
  const AggregateCase& c = GetParam();
  EXPECT_EQ(Outcome([&] { return AggregateType(c.aggregate, Operand(c.argument)); }), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Aggregates, ::testing::ValuesIn(kAggregateCases), CaseName);

struct FunctionCase {
  const char* name;
  const char* function;
  // Holds just the operands that have a type. The date part is a keyword and is left out, so
  // datepart lists one argument and datediff two. The vector is also why the table below is const
  // and not constexpr.
  std::vector<const char*> arguments;  // "#2" is a constant the call can read
  const char* expected;                // "" for a function the system does not know
};

// isnull keeps the type of its first argument, even where that cuts the second, while coalesce
// lets its arguments meet as the branches of a case do: int and decimal(10,2) give decimal(12,2).
// left, right and substring take their length from a constant count, so left of nvarchar(20) by 2
// is nvarchar(2); by a column it stays nvarchar(20). sign and floor drop the scale of a decimal.
// Function names are read in any case.
const FunctionCase kFunctionCases[] = {
    {"IsNullKeepsAnInt", "isnull", {"int", "''"}, "int"},
    {"IsNullCutsToTheFirstLength", "ISNULL", {"nvarchar(2)", "N'abc'"}, "nvarchar(2)"},
    {"IsNullOfAQuantity", "isnull", {"decimal(28,6)", "#0"}, "decimal(28,6)"},
    {"IsNullOfNull", "isnull", {"null", "nvarchar(5)"}, "nvarchar(5)"},
    {"IsNullOfADateIntoAnInt", "isnull", {"int", "datetime"},
     "!Implicit conversion from data type datetime to int is not allowed. Use the CONVERT function to run this query."},
    {"IsNullWithOneArgument", "isnull", {"int"}, "!The isnull function requires 2 argument(s)."},
    {"CoalesceMeetsAsCase", "coalesce", {"int", "decimal(10,2)"}, "decimal(12,2)"},
    {"CoalesceOfNulls", "coalesce", {"null", "null"},
     "!At least one of the arguments to COALESCE must be an expression that is not the NULL constant."},
    {"NullIfKeepsTheFirst", "nullif", {"nvarchar(10)", "N''"}, "nvarchar(10)"},
    {"LeftOfAConstantCount", "left", {"nvarchar(20)", "#2"}, "nvarchar(2)"},
    {"LeftOfAColumnCount", "left", {"nvarchar(20)", "int"}, "nvarchar(20)"},
    {"RightOfChar", "right", {"char(10)", "#2"}, "varchar(2)"},
    {"SubstringOfAConstantLength", "substring", {"nvarchar(50)", "#1", "#10"}, "nvarchar(10)"},
    {"RtrimOfNChar", "rtrim", {"nchar(10)"}, "nvarchar(10)"},
    {"LtrimOfMax", "ltrim", {"varchar(max)"}, "varchar(max)"},
    {"UpperOfText", "upper", {"nvarchar(30)"}, "nvarchar(30)"},
    {"LowerOfANumber", "lower", {"int"}, "varchar(12)"},
    {"ReplaceInUnicode", "replace", {"nvarchar(20)", "N'a'", "N'b'"}, "nvarchar(4000)"},
    {"ReplaceInAnsi", "replace", {"varchar(10)", "'a'", "'b'"}, "varchar(8000)"},
    {"ReplaceInMax", "replace", {"nvarchar(max)", "N'a'", "N'b'"}, "nvarchar(max)"},
    {"LenOfText", "len", {"nvarchar(20)"}, "int"},
    {"LenOfMax", "len", {"nvarchar(max)"}, "bigint"},
    {"LenOfLargeText", "len", {"text"}, "!Argument data type text is invalid for argument 1 of len function."},
    {"CharIndex", "charindex", {"N'a'", "nvarchar(20)"}, "int"},
    {"RoundKeepsTheDecimal", "round", {"decimal(28,6)", "#2"}, "decimal(28,6)"},
    {"RoundOfInt", "round", {"int", "#0"}, "int"},
    {"RoundOfTinyInt", "round", {"tinyint", "#0"}, "int"},
    {"RoundOfFloat", "round", {"float", "#2"}, "float"},
    {"RoundOfMoney", "round", {"money", "#2"}, "money"},
    {"RoundWithOneArgument", "round", {"float"}, "!The round function requires 2 to 3 arguments."},
    {"AbsOfQuantity", "abs", {"decimal(38,6)"}, "decimal(38,6)"},
    {"AbsOfInt", "abs", {"int"}, "int"},
    {"AbsOfText", "abs", {"nvarchar(10)"}, "float"},
    {"SignOfQuantity", "sign", {"decimal(28,6)"}, "decimal(28,0)"},
    {"SignOfInt", "sign", {"int"}, "int"},
    {"FloorOfQuantity", "floor", {"decimal(28,6)"}, "decimal(28,0)"},
    {"CeilingOfFloat", "ceiling", {"float"}, "float"},
    {"GetDate", "getdate", {}, "datetime"},
    {"NewId", "newid", {}, "uniqueidentifier"},
    {"YearOfDateTime", "year", {"datetime"}, "int"},
    {"MonthOfText", "month", {"nvarchar(10)"}, "int"},
    {"DayOfDate", "day", {"date"}, "int"},
    {"YearOfGuid", "year", {"uniqueidentifier"}, "!Operand type clash: uniqueidentifier is incompatible with date"},
    {"DatePart", "datepart", {"datetime"}, "int"},
    {"DateDiff", "datediff", {"datetime", "N'2024-12-31'"}, "int"},
    {"DateAddToDateTime", "dateadd", {"int", "datetime"}, "datetime"},
    {"DateAddToDate", "dateadd", {"int", "date"}, "date"},
    {"DateAddToText", "dateadd", {"#1", "N'2024-12-31'"}, "datetime"},
    {"ObjectId", "object_id", {"N'tempdb..#t'"}, "int"},
    {"IsNumeric", "isnumeric", {"nvarchar(10)"}, "int"},
    {"UnknownFunction", "soundex", {"nvarchar(10)"}, ""},
};

class Functions : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(Functions, GiveTheServersType) {
  const FunctionCase& c = GetParam();
  std::vector<FunctionArgument> arguments;
  for (const char* a : c.arguments) {
    FunctionArgument argument{Operand(a), std::nullopt};
    // Only an int constant hands its value over: "#2" gives 2, read after the mark. The test of
    // the kind comes first because std::stoll would read "1.5" as 1, and a plain "int" operand
    // must stay without a value so that the column cases differ from the constant ones.
    if (a[0] == '#' && argument.type.kind == TypeKind::Int) argument.constant = std::stoll(a + 1);
    arguments.push_back(argument);
  }
  std::string outcome;
  // Outcome() does not fit here, since FunctionType returns an optional. There are three results
  // to keep apart: a type, an empty text for an unknown function, and "!" with the message for a
  // known function called wrongly.
  try {
    auto type = FunctionType(c.function, arguments);
    outcome = type ? ToString(*type) : "";
  } catch (const Error& e) {
    outcome = "!" + e.Description();
  }
  EXPECT_EQ(outcome, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Functions, ::testing::ValuesIn(kFunctionCases), CaseName);

TEST(DecimalResult, CapsAt38KeepingSixPlacesOrFewer) {
  // The integral part wins over the places beyond six; fewer places than
  // six are kept whole, even where the integral part then needs more room.
  EXPECT_EQ(CapDecimal(38, 20), SqlType::Decimal(38, 20));
  // The integral part needs 45 - 20 = 25 digits, so 38 - 25 = 13 places remain.
  EXPECT_EQ(CapDecimal(45, 20), SqlType::Decimal(38, 13));
  // Here the integral part would need 40 digits, more than there are in all. The scale stops at 6,
  // which leaves 32 digits before the point.
  EXPECT_EQ(CapDecimal(60, 20), SqlType::Decimal(38, 6));
  // Four places are already below six, so none are given up, though 45 - 4 = 41 integral digits
  // then shrink to 34.
  EXPECT_EQ(CapDecimal(45, 4), SqlType::Decimal(38, 4));
}

}  // namespace
}  // namespace scm::db::tsql
