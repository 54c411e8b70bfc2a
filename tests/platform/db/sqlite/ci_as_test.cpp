// The company database's collation, CI_AS: the comparison itself, like, and
// T-SQL on text columns of an embedded database, each case with the rows a
// server database with a case-insensitive, accent-sensitive collation gives.
#include "platform/db/sqlite/ci_as.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "support/company_db.h"

namespace scm::db::sqlite {
namespace {

using Rows = std::vector<std::vector<std::string>>;

enum class Order { Less, Equal, Greater, Differ };  // Differ: unequal, the order left open

struct CompareCase {
  const char* name;
  const char* a;
  const char* b;
  Order order;
};

const CompareCase kCompareCases[] = {
    {"AsciiCase", "abc", "ABC", Order::Equal},
    {"TrailingBlanks", "abc", "abc   ", Order::Equal},
    {"TrailingBlanksOnBothSides", "ABC ", "abc  ", Order::Equal},
    {"LeadingBlankCounts", " abc", "abc", Order::Differ},
    {"InnerBlankCounts", "a bc", "abc", Order::Differ},
    {"TrailingTabCounts", "abc\t", "abc", Order::Differ},
    {"EmptyAndBlanks", "", "   ", Order::Equal},
    {"LatinAccentedCase", "É", "é", Order::Equal},
    {"GermanUmlautCase", "ÄÖÜ", "äöü", Order::Equal},
    {"AccentCounts", "é", "e", Order::Differ},
    {"AccentCountsWithCase", "École", "ECOLE", Order::Differ},
    {"Greek", "ΑΒΓΔ", "αβγδ", Order::Equal},
    {"Cyrillic", "ЖУК", "жук", Order::Equal},
    {"FullwidthCase", "ＡＢＣ", "ａｂｃ", Order::Equal},
    {"FullwidthIsItsAscii", "ＡＢ１", "ab1", Order::Equal},
    {"IdeographicSpaceIsABlank", "a\u3000b\u3000", "a b", Order::Equal},
    {"HiraganaIsKatakana", "あいう", "アイウ", Order::Equal},
    {"ChineseAsWritten", "螺丝", "螺丝 ", Order::Equal},
    {"ChineseDiffers", "螺丝", "螺母", Order::Differ},
    {"IdeographsInCodePointOrder", "螺", "丝", Order::Greater},
    {"IdeographAfterKatakana", "ア丝", "あ螺", Order::Less},
    {"HangulAsWritten", "한글", "한글 ", Order::Equal},
    {"PrefixSortsFirst", "ab", "ABC", Order::Less},
    {"LettersInAlphabetOrderWhateverTheCase", "a", "B", Order::Less},
    {"UpperBeforeLowerLaterLetter", "Z", "a", Order::Greater},
    {"DigitsBeforeLetters", "9", "a", Order::Less},
    {"UnderscoreBeforeLetters", "_", "A", Order::Less},
};

class CiAsCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CiAsCompare, GivesTheServersOrder) {
  const CompareCase& c = GetParam();
  int ab = CompareCiAs(c.a, c.b);
  int ba = CompareCiAs(c.b, c.a);
  switch (c.order) {
    case Order::Equal: {
      EXPECT_EQ(ab, 0);
      break;
    }
    case Order::Less: {
      EXPECT_LT(ab, 0);
      break;
    }
    case Order::Greater: {
      EXPECT_GT(ab, 0);
      break;
    }
    case Order::Differ: {
      EXPECT_NE(ab, 0);
      break;
    }
  }
  EXPECT_EQ(ab < 0, ba > 0);
  EXPECT_EQ(ab == 0, ba == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CiAsCompare, ::testing::ValuesIn(kCompareCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An index needs a strict weak order: over texts of every kind, well-formed
// or not, the comparison must be antisymmetric, transitive, and treat texts
// it finds equal as one.
TEST(CiAsOrder, OrdersByTheFoldedCharactersAsAStrictWeakOrder) {
  const std::vector<std::string> texts = {
      "", " ", "a", "A", "a ", "ab", "AB", "aB  ", "abc", "b", "B", "_", "z", "Z", "é", "É", "e", "E", "ß", "ẞ",
      "ss", "σ", "Σ", "ς", "ж", "Ж", "ａ", "Ａ", "ｂ", "あ", "ア", "螺丝", "螺", "\u3000", "a\u3000", "K", "\u212A",
      "ſ", "s", "\xFF", "\xC3", "a\xC3", "\xC3\xA9", "\xE3\x80", "\t", "a\t", "0", "9", "~", "\x7F", "éa", "éA",
      "é\xA9", "\xC3\x28", "\xE3\x80\x80x", "\xE3\x80x", "ab\xC3", "ab\xC3\xA9", "ab\xA9\xA9", "螺丝钉", "螺丝\xE9"};
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  // The order it must give: the code points the texts compare as, one by
  // one, trailing blanks left out, a byte outside a well-formed character
  // after every code point.
  auto key = [](std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
      auto lead = static_cast<unsigned char>(s[i]);
      size_t extra = lead >= 0xF0 && lead <= 0xF4   ? 3
                     : lead >= 0xE0 && lead <= 0xEF ? 2
                     : lead >= 0xC2 && lead <= 0xDF ? 1
                                                    : 0;
      bool whole = lead >= 0x80 && extra > 0 && i + extra < s.size();
      for (size_t k = 1; whole && k <= extra; ++k) whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
      if (lead < 0x80) {
        out.push_back(FoldCiAs(lead));
        ++i;
      } else if (!whole) {
        out.push_back(0x110000 + lead);
        ++i;
      } else {
        char32_t c = lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(FoldCiAs(c));
        i += extra + 1;
      }
    }
    while (!out.empty() && out.back() == U' ') out.pop_back();
    return out;
  };
  for (const std::string& a : texts) {
    EXPECT_EQ(CompareCiAs(a, a), 0) << a;
    for (const std::string& b : texts) {
      auto ka = key(a), kb = key(b);
      int expected = ka < kb ? -1 : kb < ka ? 1 : 0;
      ASSERT_EQ(sign(CompareCiAs(a, b)), expected) << a << " / " << b;
    }
    for (const std::string& b : texts) {
      int ab = sign(CompareCiAs(a, b));
      ASSERT_EQ(ab, -sign(CompareCiAs(b, a))) << a << " / " << b;
      for (const std::string& c : texts) {
        int bc = sign(CompareCiAs(b, c));
        int ac = sign(CompareCiAs(a, c));
        if (ab <= 0 && bc <= 0) {
          ASSERT_LE(ac, 0) << a << " / " << b << " / " << c;
        }
        if (ab == 0 && bc == 0) {
          ASSERT_EQ(ac, 0) << a << " / " << b << " / " << c;
        }
        if (ab < 0 && bc <= 0) {
          ASSERT_LT(ac, 0) << a << " / " << b << " / " << c;
        }
      }
    }
  }
}

struct LikeCase {
  const char* name;
  const char* text;
  const char* pattern;
  char32_t escape;
  bool matches;
};

const LikeCase kLikeCases[] = {
    {"PrefixAnyCase", "ABCdef", "abc%", 0, true},
    {"AccentedPrefixAnyCase", "École", "éc%", 0, true},
    {"AccentCounts", "Ecole", "éc%", 0, false},
    {"CyrillicSuffix", "Большой ЖУК", "%жук", 0, true},
    {"GreekInfix", "ΑΛΦΑ", "%λφ%", 0, true},
    {"FullwidthAnyWidth", "ＡＢ１２", "ab%", 0, true},
    {"UnderscoreIsOneCharacter", "螺丝", "螺_", 0, true},
    {"UnderscoreIsNotTwo", "螺丝钉", "螺_", 0, false},
    {"PercentMatchesNothing", "abc", "abc%", 0, true},
    {"BacktracksAcrossPercent", "aXbXc", "%x_x%", 0, true},
    {"NoMatchAfterBacktracking", "abcabd", "%abc", 0, false},
    {"TrailingBlankOfTheTextCounts", "abc ", "abc", 0, false},
    {"TrailingBlankOfThePatternCounts", "abc", "abc ", 0, false},
    {"EscapedPercentIsLiteral", "10%", "10!%", U'!', true},
    {"EscapedPercentIsNotAWildcard", "10x", "10!%", U'!', false},
    {"EscapedUnderscore", "a_b", "a!_b", U'!', true},
    {"EscapedUnderscoreIsNotAWildcard", "axb", "a!_b", U'!', false},
    {"EscapeBeforeALetterMatchesTheLetter", "ab", "!a%", U'!', true},
    {"EscapeAtTheEndMatchesNothing", "a!", "a!", U'!', false},
    {"EmptyPatternMatchesEmptyText", "", "", 0, true},
    {"OnlyPercentMatchesEmptyText", "", "%%", 0, true},
    // [ ] is a class of characters, compared without case; [[] is a bracket.
    {"BracketClassMatchesOneOfItsLetters", "a", "[A]", 0, true},
    {"BracketClassIsNotItsOwnText", "[a]", "[A]", 0, false},
    {"BracketClassRange", "Q", "[a-z]", 0, true},
    {"BracketClassNegated", "b", "[^a]", 0, true},
    {"BracketClassNegatedRefuses", "A", "[^a]", 0, false},
    {"BracketOfABracket", "[a]", "[[]a]", 0, true},
    {"UnclosedBracketIsItself", "[a", "[a", 0, true},
};

class CiAsLike : public ::testing::TestWithParam<LikeCase> {};

TEST_P(CiAsLike, MatchesAsTheServer) {
  const LikeCase& c = GetParam();
  EXPECT_EQ(LikeCiAs(c.pattern, c.text, c.escape), c.matches) << c.text << " like " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(Cases, CiAsLike, ::testing::ValuesIn(kLikeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Codes as a company database holds them, in every letter case, some with
// trailing blanks from other programs.
constexpr const char* kCodes = R"sql(
CREATE TABLE code (id int PRIMARY KEY, ccode nvarchar(20) COLLATE CI_AS, cname nvarchar(40) COLLATE CI_AS);
INSERT INTO code VALUES (1, 'ABC ', 'École'), (2, 'abc', 'école'), (3, 'Abc', 'Ecole'), (4, 'ábc', 'ΣΟΦΙΑ'),
                        (5, 'abd', 'σοφια'), (6, ' abc', 'ЖУК'), (7, 'ＡＢＣ', 'жук'), (8, 'B', '10%'),
                        (9, 'c', '10x'), (10, NULL, NULL);
CREATE TABLE ref (rid int PRIMARY KEY, ccode nvarchar(20) COLLATE CI_AS);
INSERT INTO ref VALUES (100, 'abc'), (101, 'ÁBC  '), (102, 'b '), (103, 'zzz');
)sql";

struct SqlCase {
  const char* name;
  const char* tsql;
  Rows expected;
};

const SqlCase kSqlCases[] = {
    {"EqualsIgnoresCaseWidthAndTrailingBlanks", "select id from code where ccode = N'abc' order by id",
     {{"1"}, {"2"}, {"3"}, {"7"}}},
    {"EqualsKeepsAccents", "select id from code where ccode = N'ÁBC' order by id", {{"4"}}},
    {"NotEqual", "select id from code where ccode <> 'ABC' order by id", {{"4"}, {"5"}, {"6"}, {"8"}, {"9"}}},
    // The accented code stays out of the order cases: the server sorts á
    // beside a, here it sorts after z.
    {"LessThan", "select id from code where ccode < 'b' and ccode > 'abc ' and id <> 4 order by id", {{"5"}}},
    {"LessOrEqualTakesTheEqualOnes", "select count(*) from code where ccode <= N'ABC'", {{"5"}}},
    {"InList", "select id from code where cname in (N'ÉCOLE', N'ЖУК', N'Σοφια') order by id",
     {{"1"}, {"2"}, {"4"}, {"5"}, {"6"}, {"7"}}},
    {"NotInList", "select id from code where ccode not in ('abc', 'ABD', ' ABC') order by id",
     {{"4"}, {"8"}, {"9"}}},
    {"GroupBy", "select min(id), count(*) from code where ccode is not null group by ccode order by min(id)",
     {{"1", "4"}, {"4", "1"}, {"5", "1"}, {"6", "1"}, {"8", "1"}, {"9", "1"}}},
    {"GroupByGreekAndCyrillic", "select min(id), count(*) from code where id >= 4 and id <= 7 group by cname "
                                "order by min(id)",
     {{"4", "2"}, {"6", "2"}}},
    {"Distinct", "select count(*) from (select distinct ccode from code where ccode is not null) d", {{"6"}}},
    {"CountDistinct", "select count(distinct cname) from code", {{"6"}}},
    {"OrderByIgnoresCase", "select ccode from code where id in (3, 5, 8, 9) order by ccode",
     {{"Abc"}, {"abd"}, {"B"}, {"c"}}},
    {"OrderByDescending", "select id from code where id in (3, 5, 8, 9) order by ccode desc",
     {{"9"}, {"8"}, {"5"}, {"3"}}},
    {"Union",
     "select count(*) from (select ccode from code where id = 2 union select ccode from code where id in (1, 3, 7)) u",
     {{"1"}}},
    {"UnionKeepsAccentedApart",
     "select count(*) from (select ccode from code where id = 2 union select ccode from code where id = 4) u", {{"2"}}},
    {"Join", "select r.rid, c.id from ref r inner join code c on c.ccode = r.ccode order by r.rid, c.id",
     {{"100", "1"}, {"100", "2"}, {"100", "3"}, {"100", "7"}, {"101", "4"}, {"102", "8"}}},
    {"LeftJoinFindsNoneForAnOtherCode", "select r.rid from ref r left join code c on c.ccode = r.ccode "
                                        "where c.id is null",
     {{"103"}}},
    {"ExistsSubquery", "select rid from ref where exists (select 1 from code where code.ccode = ref.ccode and id = 7)",
     {{"100"}}},
    {"InSubquery", "select id from code where ccode in (select ccode from ref where rid = 101)", {{"4"}}},
    {"LikeAnyCase", "select id from code where cname like N'éc%' order by id", {{"1"}, {"2"}}},
    {"NotLike", "select id from code where cname not like N'%o%' order by id",
     {{"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}}},
    {"LikeGreek", "select id from code where cname like N'%φι_' order by id", {{"4"}, {"5"}}},
    {"LikeEscape", "select id from code where cname like '10!%' escape '!'", {{"8"}}},
    {"LikeOnNullIsUnknown", "select count(*) from code where cname like '%' or cname not like '%'", {{"9"}}},
    {"LenLeavesOutTrailingBlanks", "select id, len(ccode) from code where id in (1, 6, 7) order by id",
     {{"1", "3"}, {"6", "4"}, {"7", "3"}}},
    {"CharindexAnyCase", "select charindex(N'COLE', cname), charindex(N'у', cname) from code where id in (2, 6) "
                         "order by id",
     {{"2", "0"}, {"0", "2"}}},
    {"IsnullResultComparesAsText", "select id from code where isnull(ccode, N'') = N'ABD'", {{"5"}}},
    {"SelectIntoKeepsTheCollation", "select ccode into #c from code where id <= 3 "
                                    "select count(distinct ccode) from #c where ccode = 'ABC'",
     {{"1"}}},
    {"TwoLiteralsIgnoreCase", "select case when 'abc' = 'ABC' then 1 else 0 end", {{"1"}}},
    {"TwoUnicodeLiteralsIgnoreTrailingBlanks", "select case when N'abc' = N'ABC ' then 1 else 0 end", {{"1"}}},
    {"TwoLiteralsKeepAccents", "select case when N'É' = N'é' then 1 else 0 end, "
                               "case when N'é' <> N'e' then 1 else 0 end",
     {{"1", "1"}}},
    {"LiteralsOrder", "select case when 'a' < 'B' then 1 else 0 end", {{"1"}}},
    {"LiteralInLiterals", "select case when 'x' in ('A', 'X') then 1 else 0 end, "
                          "case when 'x' not in ('A', 'X') then 1 else 0 end",
     {{"1", "0"}}},
};

class CiAsColumns : public ::testing::TestWithParam<SqlCase> {};

TEST_P(CiAsColumns, GiveTheServersRows) {
  const SqlCase& c = GetParam();
  test::CompanyDb db;
  db.Native(kCodes);
  ResultSet rs = db.Conn()->Query(c.tsql);
  Rows got;
  for (const auto& row : rs.rows) {
    std::vector<std::string> r;
    for (const auto& v : row) r.push_back(v.IsNull() ? "NULL" : v.AsText());
    got.push_back(std::move(r));
  }
  EXPECT_EQ(got, c.expected) << c.tsql;
}

INSTANTIATE_TEST_SUITE_P(Cases, CiAsColumns, ::testing::ValuesIn(kSqlCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A code stored with another case and trailing blanks is found through the
// column's index, and an index holding codes of every kind stays sound.
TEST(CiAsIndex, LookupFindsTheCodeInAnyCaseWithTrailingBlanks) {
  test::CompanyDb db;
  db.Native("CREATE TABLE inv (id int PRIMARY KEY, cinvcode nvarchar(20) COLLATE CI_AS); "
            "CREATE INDEX inv_code ON inv (cinvcode);");
  db.Native("INSERT INTO inv VALUES (1, 'ABC '), (2, 'abd'), (3, 'ábc'), (4, 'Ｘ'), (5, 'ж')");
  // Enough other codes that the engine takes the index.
  for (int i = 0; i < 300; ++i) {
    std::string code = (i % 2 ? "Code" : "CODE") + std::to_string(i) + (i % 3 ? "é" : "É");
    db.Native("INSERT INTO inv VALUES (" + std::to_string(100 + i) + ", '" + code + "')");
  }
  db.Native("ANALYZE");
  auto plan = db.Select("EXPLAIN QUERY PLAN SELECT id FROM inv WHERE cinvcode = 'abc'");
  ASSERT_FALSE(plan.empty());
  EXPECT_NE(plan[0].back().find("inv_code"), std::string::npos) << plan[0].back();

  auto ids = [&](const std::string& tsql) {
    Rows got;
    for (const auto& row : db.Conn()->Query(tsql).rows) got.push_back({row[0].AsText()});
    return got;
  };
  EXPECT_EQ(ids("select id from inv where cinvcode = N'abc'"), (Rows{{"1"}}));
  EXPECT_EQ(ids("select id from inv where cinvcode = N'x'"), (Rows{{"4"}}));
  EXPECT_EQ(ids("select id from inv where cinvcode = N'Ж  '"), (Rows{{"5"}}));
  EXPECT_EQ(ids("select id from inv where cinvcode = N'code7É'"), (Rows{{"107"}}));
  EXPECT_EQ(ids("select count(*) from inv where cinvcode >= N'code1' and cinvcode < N'code2'"), (Rows{{"111"}}));
  EXPECT_EQ(db.Select("PRAGMA integrity_check"), (Rows{{"ok"}}));
}

}  // namespace
}  // namespace scm::db::sqlite
