// The T-SQL tokenizer: operators, literals, names of every form and the
// positions named by unterminated pieces.

#include "platform/db/tsql/tokenizer.h"

#include <gtest/gtest.h>

#include "platform/db/tsql/binder.h"
#include "platform/db/tsql/bound_emitter.h"
#include "platform/db/tsql/parser.h"
#include "platform/error.h"

namespace scm::db::tsql {
namespace {

std::vector<std::string> Texts(std::string_view sql) {
  std::vector<std::string> out;
  for (const auto& t : Tokenize(sql)) out.emplace_back(t.text);
  return out;
}

TEST(Tokenizer, OperatorsWrittenWithABlankAreOneToken) {
  EXPECT_EQ(Texts("a < = 1 and b > =2 or c ! = d and e<>f"),
            (std::vector<std::string>{"a", "< =", "1", "and", "b", "> =", "2", "or", "c", "! =", "d", "and", "e",
                                      "<>", "f"}));
  // A "<" before another operand stays alone.
  EXPECT_EQ(Texts("a < b"), (std::vector<std::string>{"a", "<", "b"}));
}

TEST(Tokenizer, LiteralsKeepWhatLooksLikeSql) {
  auto tokens = Tokenize("select N'isnull(x, N''y'')' + 'it''s -- no comment' from t -- comment\n/* a /* nested */ b */x");
  ASSERT_EQ(tokens.size(), 7u);
  EXPECT_EQ(tokens[1].kind, TokenKind::NString);
  EXPECT_EQ(StringValue(tokens[1]), "isnull(x, N'y')");
  EXPECT_EQ(tokens[3].kind, TokenKind::String);
  EXPECT_EQ(StringValue(tokens[3]), "it's -- no comment");
  EXPECT_EQ(tokens[6].text, "x");
  EXPECT_TRUE(tokens[6].spaceBefore);
}

TEST(Tokenizer, NamesOfEveryForm) {
  auto tokens = Tokenize("[a]]b] \"q\"\"r\" #RD ##g @p @@spid 供应商编码 ncode n 1.5e3 .5");
  ASSERT_EQ(tokens.size(), 11u);
  EXPECT_EQ(IdentifierValue(tokens[0]), "a]b");
  EXPECT_EQ(IdentifierValue(tokens[1]), "q\"r");
  EXPECT_EQ(tokens[2].kind, TokenKind::TempName);
  EXPECT_EQ(tokens[3].kind, TokenKind::TempName);
  EXPECT_EQ(tokens[4].kind, TokenKind::Variable);
  EXPECT_EQ(tokens[5].kind, TokenKind::SysVariable);
  EXPECT_EQ(tokens[6].kind, TokenKind::Word);
  EXPECT_EQ(tokens[6].text, "供应商编码");
  EXPECT_EQ(tokens[7].kind, TokenKind::Word);  // a name beginning with n is no N'...'
  EXPECT_EQ(tokens[8].kind, TokenKind::Word);
  EXPECT_EQ(tokens[9].kind, TokenKind::Number);
  EXPECT_EQ(tokens[10].kind, TokenKind::Number);
}

TEST(Tokenizer, UnterminatedPiecesNameTheirPosition) {
  for (const char* sql : {"select 'abc", "select [abc", "select 1 /* open", "select\n  \"x"}) {
    try {
      Tokenize(sql);
      FAIL() << sql;
    } catch (const Error& e) {
      EXPECT_NE(e.Description().find("Unterminated"), std::string::npos) << e.Description();
      EXPECT_NE(e.Description().find("line "), std::string::npos) << e.Description();
    }
  }
  EXPECT_EQ(Position("ab\n供应x", 9), "line 2, column 3");
}

// The statements of a batch as the parser cuts them, each by its text.
std::vector<std::string> Statements(std::string_view sql) {
  std::vector<std::string> out;
  for (const auto& s : ParseBatch(sql).statements) {
    std::string_view text = sql.substr(s->pos.offset, s->endOffset - s->pos.offset);
    while (!text.empty() && (text.back() == ';' || text.back() == ' ')) text.remove_suffix(1);
    out.emplace_back(text);
  }
  return out;
}

// A catalog that knows no table: every name binds as one it cannot tell.
class NoCatalog : public bound::Catalog {
 public:
  bound::TableInfo Table(const ast::ObjectName&) override { return {}; }
};

// Translates a batch as the embedded database does, up to its plan.
void Translate(std::string_view sql) {
  ast::Batch parsed = ParseBatch(sql);
  NoCatalog catalog;
  bound::Batch batch = bound::BindBatch(parsed, catalog);
  emit::EmitContext context;
  context.batch = sql;
  (void)emit::EmitPlan(batch, context);
}

TEST(Splitter, CutsBatchesWithoutSeparators) {
  EXPECT_EQ(Statements("set nocount on \r\n exec  USP_STPELockCal N''\r\n set nocount off"),
            (std::vector<std::string>{"set nocount on", "exec  USP_STPELockCal N''", "set nocount off"}));
  EXPECT_EQ(Statements("select a into #RD from t create index ix on #RD (a) create index iy on #RD (b);"),
            (std::vector<std::string>{"select a into #RD from t", "create index ix on #RD (a)",
                                      "create index iy on #RD (b)"}));
}

TEST(Splitter, KeepsTheClausesThatBelongToAStatement) {
  for (const char* sql : {
           "insert into tempjz(cmainname,cid) select 'a',id from t where id in (select id from u)",
           "insert t select 1 union all select 2",
           "update t set a = 1, b = (select max(x) from u) where c in (select 1)",
           "select case when a = 1 then 2 else 3 end from t",
           "if exists (select 1 from t) insert into u select 2",
           "insert into t (a) values (1)",
       }) {
    EXPECT_EQ(Statements(sql).size(), 1u) << sql;
  }
  EXPECT_EQ(Statements("if exists (select 1) drop table x select 1 insert into t values (1) select 2").size(), 4u);
  EXPECT_EQ(Statements("insert into t values (1) select 2").size(), 2u);
}

}  // namespace
}  // namespace scm::db::tsql

namespace scm::db::tsql {
namespace {

// A statement cut off anywhere either still translates or fails with the
// platform error; it never reads past its tokens.
TEST(Translator, EveryPrefixTranslatesOrFailsCleanly) {
  const char* statements[] = {
      "update a set a.ipreuseqty = sign(a.iquantity) * (abs(a.iquantity )-abs(isnull(b.iqtty,0))) from "
      "rdrecords a inner join rdrecord h on a.id=h.id left join tempdb..STInvQC b on b.autoid=a.autoid where h.id>0",
      "if exists (select 1 where not object_id('tempdb..#x') is null ) drop table #x",
      "select identity(int,1,1) as tmpbid, k = [a]]b].c into #h from t with (nolock) where x in (select top 1 y "
      "from u) union all select 1, 'a'+b from v",
      "create table #rd (id int identity(1,1), c nvarchar(12) not null default N'x', d decimal(38,6))",
      "delete a from mainbatch a left join rdrecords b on a.rdid =b.autoid where a.cvouchtype =N'01'",
      "exec [db]..P N'a', -1, 2.5, NULL",
      "select convert(nvarchar(10), ddate, 121), cast(x as decimal(38,2)), case when a=1 then 'x' else 'y' end "
      "from t",
  };
  for (const char* full : statements) {
    std::string text(full);
    for (size_t n = 1; n <= text.size(); ++n) {
      std::string prefix = text.substr(0, n);
      try {
        Translate(prefix);
      } catch (const Error&) {
      }
    }
  }
}

}  // namespace
}  // namespace scm::db::tsql

namespace scm::db::tsql {
namespace {

std::string Parenthesized(int depth) { return "select " + std::string(depth, '(') + "1" + std::string(depth, ')'); }

std::string Repeated(int times, const std::string& text) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string Cases(int depth) {
  std::string sql = "1";
  for (int i = 0; i < depth; ++i) sql = "case when a = " + std::to_string(i) + " then " + sql + " else 0 end";
  return "select " + sql + " from t";
}

std::string Subqueries(int depth) {
  std::string sql = "select 1";
  for (int i = 0; i < depth; ++i) sql = "select (" + sql + ")";
  return sql;
}

// A statement nested beyond what the server compiles is refused with the
// server's message, however deep it goes; one at the limits translates.
TEST(Translator, NestingBeyondTheServersLimitsIsRefusedWithItsMessage) {
  struct Case {
    const char* name;
    std::string sql;
    bool refused;
  };
  const Case cases[] = {
      {"ParenthesesWellInsideTheLimit", Parenthesized(100), false},
      {"ParenthesesOverTheLimit", Parenthesized(1001), true},
      {"ParenthesesFarOverTheLimit", Parenthesized(200000), true},
      {"SubqueriesAtTheLimit", Subqueries(32), false},
      {"SubqueriesOverTheLimit", Subqueries(33), true},
      {"SubqueriesFarOverTheLimit", Subqueries(30000), true},
      {"IfsWellInsideTheLimit", Repeated(100, "if 1 = 1 ") + "select 1", false},
      {"IfsFarOverTheLimit", Repeated(30000, "if 1 = 1 ") + "select 1", true},
      {"IfsOneAfterAnother", Repeated(300, "if 1 = 1 select 1 "), false},
      {"CasesAtTheLimit", Cases(10), false},
      {"CasesOverTheLimit", Cases(11), true},
      {"CasesFarOverTheLimit", Cases(30000), true},
      {"CasesSideBySideAtTheLimit", Cases(10) + " union all " + Cases(10), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Translate(c.sql);
      EXPECT_FALSE(c.refused);
    } catch (const Error& e) {
      EXPECT_TRUE(c.refused) << e.Description();
      const bool cases = std::string(c.name).rfind("Cases", 0) == 0;
      const std::string message = cases ? "Case expressions may only be nested to level 10."
                                        : "Some part of your SQL statement is nested too deeply. Rewrite the query "
                                          "or break it up into smaller queries.";
      EXPECT_EQ(e.Description().rfind(message, 0), 0u) << e.Description();
    }
  }
}

}  // namespace
}  // namespace scm::db::tsql
