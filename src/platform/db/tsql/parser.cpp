// The parser: tokens to the syntax tree of ast.h, by recursive descent. Each
// grammar rule is one method with an example of what it reads; what the rule
// does not know raises at once, naming the construct and its place.
#include "platform/db/tsql/parser.h"

#include <algorithm>
#include <unordered_set>

#include "platform/error.h"

namespace scm::db::tsql {
namespace {

using namespace ast;

// The server's reserved words: unbracketed, none of them is a name, so a
// word of this list ends the name, alias or expression before it (this is
// how a statement without a separator ends: "... where a = 1 insert ...").
const std::unordered_set<std::string_view>& ReservedWords() {
  static const std::unordered_set<std::string_view> words = {
      "add", "all", "alter", "and", "any", "as", "asc", "authorization", "backup", "begin", "between", "break",
      "browse", "bulk", "by", "cascade", "case", "cast", "check", "checkpoint", "close", "clustered", "coalesce",
      "collate", "column", "commit", "compute", "constraint", "contains", "containstable", "continue", "convert",
      "create", "cross", "current", "current_date", "current_time", "current_timestamp", "current_user", "cursor",
      "database", "dbcc", "deallocate", "declare", "default", "delete", "deny", "desc", "disk", "distinct",
      "distributed", "double", "drop", "dump", "else", "end", "errlvl", "escape", "except", "exec", "execute",
      "exists", "exit", "external", "fetch", "file", "fillfactor", "for", "foreign", "freetext", "freetexttable",
      "from", "full", "function", "goto", "grant", "group", "having", "holdlock", "identity", "identity_insert",
      "identitycol", "if", "in", "index", "inner", "insert", "intersect", "into", "is", "join", "key", "kill",
      "left", "like", "lineno", "load", "merge", "national", "nocheck", "nonclustered", "not", "null", "nullif",
      "of", "off", "offsets", "on", "open", "opendatasource", "openquery", "openrowset", "openxml", "option", "or",
      "order", "outer", "over", "percent", "pivot", "plan", "precision", "primary", "print", "proc", "procedure",
      "public", "raiserror", "read", "readtext", "reconfigure", "references", "replication", "restore", "restrict",
      "return", "revert", "revoke", "right", "rollback", "rowcount", "rowguidcol", "rule", "save", "schema",
      "securityaudit", "select", "session_user", "set", "setuser", "shutdown", "some", "statistics", "system_user",
      "table", "tablesample", "textsize", "then", "to", "top", "tran", "transaction", "trigger", "truncate",
      "try_convert", "tsequal", "union", "unique", "unpivot", "update", "updatetext", "use", "user", "values",
      "varying", "view", "waitfor", "when", "where", "while", "with", "within", "writetext"};
  return words;
}

bool IsReserved(std::string_view word) {
  if (word.size() > 32) return false;
  char lower[32];
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return ReservedWords().count(std::string_view(lower, word.size())) > 0;
}

// Reserved words that are also functions: left(x, 2), coalesce(a, b).
bool IsFunctionKeyword(const Token& t) {
  return IsWord(t, "left") || IsWord(t, "right") || IsWord(t, "coalesce") || IsWord(t, "nullif") ||
         IsWord(t, "convert") || IsWord(t, "identity");
}

// Table hints the parser knows: with (nolock), (nolock).
bool IsTableHint(const Token& t) {
  static constexpr std::string_view kHints[] = {"nolock", "readuncommitted", "readcommitted", "repeatableread",
                                                "serializable", "holdlock", "updlock", "xlock", "rowlock",
                                                "paglock", "tablock", "tablockx", "readpast", "nowait"};
  for (std::string_view h : kHints) {
    if (IsWord(t, h)) return true;
  }
  return false;
}

// Statement words the parser refuses by name.
bool IsOtherStatementWord(const Token& t) {
  static constexpr std::string_view kWords[] = {
      "use", "print", "while", "return", "goto", "alter", "merge", "raiserror", "save", "waitfor", "grant",
      "revoke", "deny", "dbcc", "fetch", "open", "close", "deallocate", "kill", "backup", "restore", "bulk",
      "readtext", "writetext", "updatetext", "reconfigure", "shutdown", "checkpoint", "break", "continue",
      "throw", "revert", "setuser", "dump", "load"};
  for (std::string_view w : kWords) {
    if (IsWord(t, w)) return true;
  }
  return false;
}

// The words that begin the statements the parser reads.
bool StartsStatementWord(const Token& t) {
  static constexpr std::string_view kWords[] = {"select", "insert", "update", "delete", "truncate", "create",
                                                "drop", "if", "begin", "declare", "set", "exec", "execute",
                                                "commit", "rollback", "with"};
  for (std::string_view w : kWords) {
    if (IsWord(t, w)) return true;
  }
  return false;
}

class Parser {
 public:
  Parser(std::string_view sql, const std::vector<Token>& tokens)
      : sql_(sql), tokens_(tokens), end_{TokenKind::Word, sql.substr(sql.size()), sql.size(), true} {
    // Positions of all tokens in one pass over the text.
    positions_.reserve(tokens_.size() + 1);
    SourcePos p;
    size_t at = 0;
    auto advance = [&](size_t to) {
      for (; at < to && at < sql_.size(); ++at) {
        unsigned char c = static_cast<unsigned char>(sql_[at]);
        if (c == '\n') {
          ++p.line;
          p.column = 1;
        } else if ((c & 0xC0) != 0x80) {
          ++p.column;
        }
      }
      p.offset = to;
    };
    for (const Token& t : tokens_) {
      advance(t.offset);
      positions_.push_back(p);
    }
    advance(sql_.size());
    positions_.push_back(p);
  }

  Batch ParseAll() {
    Batch batch;
    while (!AtEnd()) {
      if (Punct(i_, ';')) {
        ++i_;
        continue;
      }
      batch.statements.push_back(ParseStatement());
      if (!AtEnd() && !Punct(i_, ';') && Tok(i_).kind != TokenKind::Word) Fail(i_, Unexpected(i_));
    }
    return batch;
  }

  ExprPtr ParseWholeExpression() {
    ExprPtr e = ParseExpr();
    if (!AtEnd()) Fail(i_, Unexpected(i_));
    return e;
  }

 private:
  // Tokens.
  bool AtEnd() const { return i_ >= tokens_.size(); }
  const Token& Tok(size_t k) const { return k < tokens_.size() ? tokens_[k] : end_; }
  bool Word(size_t k, std::string_view w) const { return k < tokens_.size() && IsWord(tokens_[k], w); }
  bool Punct(size_t k, char c) const {
    return k < tokens_.size() && tokens_[k].kind == TokenKind::Punct && tokens_[k].text[0] == c;
  }
  bool Op(size_t k, std::string_view op) const {
    return k < tokens_.size() && tokens_[k].kind == TokenKind::Operator && tokens_[k].text == op;
  }
  bool Reserved(size_t k) const { return Tok(k).kind == TokenKind::Word && IsReserved(Tok(k).text); }
  // A name: a word that is no reserved word, [x], "x" or #x.
  bool IsName(size_t k) const {
    if (k >= tokens_.size()) return false;
    switch (tokens_[k].kind) {
      case TokenKind::Word:
        return !IsReserved(tokens_[k].text);
      case TokenKind::Bracketed:
      case TokenKind::Quoted:
      case TokenKind::TempName:
        return true;
      default:
        return false;
    }
  }
  SourcePos PosOf(size_t k) const { return positions_[std::min(k, tokens_.size())]; }
  size_t EndOfPrevious() const {
    const Token& t = tokens_[i_ - 1];
    return t.offset + t.text.size();
  }

  // Errors, in the words of the translation's other refusals.
  [[noreturn]] void Fail(size_t k, const std::string& what) const {
    throw Error(errnum::kUnsupportedSql, "T-SQL", what + " at " + Position(sql_, PosOf(k).offset));
  }
  [[noreturn]] void Unsupported(size_t k, const std::string& construct) const {
    Fail(k, "Unsupported T-SQL construct: " + construct);
  }
  [[noreturn]] void TooDeep(const SourcePos& p) const {
    throw Error(errnum::kUnsupportedSql, "T-SQL",
                std::string(kNestedTooDeeply) + " (line " + std::to_string(p.line) + ", column " +
                    std::to_string(p.column) + ")");
  }
  std::string Unexpected(size_t k) const {
    if (k >= tokens_.size()) return "Unexpected end of the batch";
    return "Unexpected '" + std::string(Tok(k).text.substr(0, 40)) + "'";
  }
  void Expect(char c) {
    if (!Punct(i_, c)) Fail(i_, std::string("'") + c + "' expected");
    ++i_;
  }
  void ExpectWord(std::string_view w) {
    if (!Word(i_, w)) Fail(i_, std::string(w) + " expected");
    ++i_;
  }

  // One more of something open (a case, a query) while it is being read.
  class Open {
   public:
    explicit Open(int& count) : n_(++count) {}
    ~Open() { --n_; }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;

   private:
    int& n_;
  };

  // Recursion guard: every rule that can reach itself again passes one.
  class Nest {
   public:
    Nest(Parser& p, size_t k) : p_(p) {
      if (++p_.depth_ > kMaxNesting) p_.TooDeep(p_.PosOf(k));
    }
    ~Nest() { --p_.depth_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

   private:
    Parser& p_;
  };

  ExprPtr Make(ExprKind kind, size_t k) const { return std::make_unique<Expr>(kind, PosOf(k)); }
  // Computes a node's height from its children, and refuses a tree taller
  // than the passes over it may recurse.
  void Seal(Expr& e) const {
    int h = 0;
    for (const auto& a : e.args) {
      if (a) h = std::max(h, a->height);
    }
    for (const auto& w : e.whens) h = std::max({h, w.when->height, w.then->height});
    if (e.elseValue) h = std::max(h, e.elseValue->height);
    if (e.query) h = std::max(h, e.query->height);
    e.height = h + 1;
    if (e.height > kMaxHeight) TooDeep(e.pos);
  }
  ExprPtr Sealed(ExprPtr e) const {
    Seal(*e);
    return e;
  }

  // Names.
  std::vector<std::string> NameParts();
  ObjectName ParseObjectName();
  TypeName ParseType();

  // Expressions, from the loosest operator to the tightest: or, and, not,
  // the predicates (comparisons, between, in, like, is null, exists), the
  // additive level (+ - & | ^ and the signs), * / %, ~, and the primaries.
  ExprPtr ParseExpr();
  ExprPtr ParseOr();
  ExprPtr ParseAnd();
  ExprPtr ParseNot();
  ExprPtr ParsePredicate();
  ExprPtr ParseAdditive();
  ExprPtr ParseSigned();
  ExprPtr ParseMultiplicative();
  ExprPtr ParseFactor();
  ExprPtr ParsePrimary();
  ExprPtr ParseNameOrCall();
  ExprPtr ParseCall(std::vector<std::string> names, size_t at);
  ExprPtr ParseCase();
  ExprPtr ParseCast();
  std::unique_ptr<Query> ParseParenthesizedQuery();

  // Queries.
  bool StartsQuery(size_t k) const {
    while (Punct(k, '(')) ++k;
    return Word(k, "select");
  }
  std::unique_ptr<Query> ParseQuery();
  QueryMember ParseMember(SetOp op);
  std::unique_ptr<SelectCore> ParseSelectCore();
  SelectItem ParseSelectItem();
  std::string ParseAlias(bool textAllowed);
  std::vector<TableSourcePtr> ParseFromList();
  TableSourcePtr ParseTableSource();
  TableSourcePtr ParseTablePrimary();
  std::vector<std::string> ParseHints();
  ExprPtr ParseTop();
  // The "from ... where ..." that closes an update or a delete.
  template <class S>
  void ParseFromAndWhere(S& s) {
    if (Word(i_, "output")) Unsupported(i_, "output clause");
    if (Word(i_, "from")) {
      ++i_;
      s.from = ParseFromList();
    }
    if (Word(i_, "where")) {
      ++i_;
      if (Word(i_, "current") && Word(i_ + 1, "of")) Unsupported(i_, "where current of (cursors)");
      s.where = ParseExpr();
    }
    if (Word(i_, "option")) Unsupported(i_, "query hints (option)");
  }
  int Height(const SelectCore& s) const;
  int Height(const TableSource& t) const;
  void Seal(TableSource& t) const;
  void Seal(Query& q) const;

  // Statements.
  StatementPtr ParseStatement();
  StatementPtr ParseSelectStatement();
  StatementPtr ParseInsert();
  StatementPtr ParseUpdate();
  StatementPtr ParseDelete();
  StatementPtr ParseTruncate();
  StatementPtr ParseCreate();
  StatementPtr ParseCreateTable(size_t start);
  StatementPtr ParseCreateIndex(size_t start);
  StatementPtr ParseDrop();
  StatementPtr ParseIf();
  StatementPtr ParseBegin();
  StatementPtr ParseDeclare();
  StatementPtr ParseSet();
  std::unique_ptr<ExecStatement> ParseExec();
  StatementPtr ParseTransactionEnd();
  ColumnDef ParseColumnDef();
  TableConstraint ParseTableConstraint();
  std::vector<Identifier> ParseColumnNames();

  std::string_view sql_;
  const std::vector<Token>& tokens_;
  Token end_;
  std::vector<SourcePos> positions_;
  size_t i_ = 0;
  int depth_ = 0;
  int cases_ = 0;    // case expressions open around the one being read
  int queries_ = 0;  // queries open around the one being read, the statement's own included
};

// ---------------------------------------------------------------------------
// Names

// The parts of a dotted name, empty parts kept: "db..t" is {"db", "", "t"},
// "t.[本期结余_数量]" is {"t", "本期结余_数量"}.
std::vector<std::string> Parser::NameParts() {
  std::vector<std::string> parts;
  if (!IsName(i_)) Fail(i_, "Name expected");
  parts.push_back(IdentifierValue(Tok(i_++)));
  while (Punct(i_, '.')) {
    ++i_;
    if (Punct(i_, '.')) {
      parts.emplace_back();
      continue;
    }
    // After a dot even a reserved word is a name: t.[key] and t.key alike.
    if (!(IsName(i_) || Tok(i_).kind == TokenKind::Word) || AtEnd()) break;  // t.* is the caller's
    parts.push_back(IdentifierValue(Tok(i_++)));
  }
  return parts;
}

// A table or procedure name: "tempjz", "#RD", "tempdb..STInvQC",
// "[CompanyData_001_2020]..tempjz", "zephsystem.dbo.ua_account".
ObjectName Parser::ParseObjectName() {
  size_t start = i_;
  if (!IsName(i_)) Fail(i_, "Table name expected");
  std::vector<std::string> parts = NameParts();
  if (Punct(i_ - 1, '.')) Fail(i_, "Name expected after '.'");
  if (parts.size() > 3) Unsupported(start, "four-part names (linked servers)");
  ObjectName n;
  n.pos = PosOf(start);
  n.name = parts.back();
  if (parts.size() >= 2) n.schema = parts[parts.size() - 2];
  if (parts.size() == 3) n.database = parts[0];
  return n;
}

// A data type: "int", "decimal(20,6)", "nvarchar(max)", "[varchar](10)".
TypeName Parser::ParseType() {
  TypeName t;
  t.pos = PosOf(i_);
  if (!(Tok(i_).kind == TokenKind::Word || Tok(i_).kind == TokenKind::Bracketed)) Fail(i_, "Type name expected");
  t.name = Lower(IdentifierValue(Tok(i_++)));
  if (t.name == "double" || t.name == "national") {
    Unsupported(i_ - 1, "type " + t.name + " written in several words");
  }
  if (Punct(i_, '(')) {
    ++i_;
    for (;;) {
      if (Tok(i_).kind == TokenKind::Number || Word(i_, "max")) {
        t.sizes.push_back(Lower(Tok(i_++).text));
      } else {
        Fail(i_, "Type size expected");
      }
      if (Punct(i_, ',')) {
        ++i_;
        continue;
      }
      break;
    }
    Expect(')');
  }
  return t;
}

// ---------------------------------------------------------------------------
// Expressions

ExprPtr Parser::ParseExpr() {
  Nest nest(*this, i_);
  return ParseOr();
}

// Or: "a = 1 or b = 2 or c is null", one node for the whole chain.
ExprPtr Parser::ParseOr() {
  ExprPtr first = ParseAnd();
  if (!Word(i_, "or")) return first;
  ExprPtr node = std::make_unique<Expr>(ExprKind::Or, first->pos);
  node->args.push_back(std::move(first));
  while (Word(i_, "or")) {
    ++i_;
    node->args.push_back(ParseAnd());
  }
  return Sealed(std::move(node));
}

// And: "a.id = b.id and b.bclose = 0".
ExprPtr Parser::ParseAnd() {
  ExprPtr first = ParseNot();
  if (!Word(i_, "and")) return first;
  ExprPtr node = std::make_unique<Expr>(ExprKind::And, first->pos);
  node->args.push_back(std::move(first));
  while (Word(i_, "and")) {
    ++i_;
    node->args.push_back(ParseNot());
  }
  return Sealed(std::move(node));
}

// Not: "not exists (...)", "not a = 1"; "not not x" is read in a loop.
ExprPtr Parser::ParseNot() {
  std::vector<size_t> nots;
  while (Word(i_, "not")) nots.push_back(i_++);
  ExprPtr e = ParsePredicate();
  for (size_t n = nots.size(); n-- > 0;) {
    ExprPtr node = Make(ExprKind::Not, nots[n]);
    node->args.push_back(std::move(e));
    e = Sealed(std::move(node));
  }
  return e;
}

// Predicates: "a <= b", "ddate between '2020-01-01' and '2020-12-31'",
// "cvouchtype not in ('01', '32')", "id in (select id from #t)",
// "ccode like N'%x%' escape '\'", "ccloser is not null", "exists (select ...)".
ExprPtr Parser::ParsePredicate() {
  if (Word(i_, "exists")) {
    ExprPtr node = Make(ExprKind::Exists, i_++);
    node->query = ParseParenthesizedQuery();
    return Sealed(std::move(node));
  }
  ExprPtr left = ParseAdditive();
  const Token& t = Tok(i_);
  if (t.kind == TokenKind::Operator && !AtEnd()) {
    std::string op;
    for (char c : t.text) {
      if (c != ' ' && c != '\t') op += c;
    }
    if (op == "!=") op = "<>";
    if (op == "!<") op = ">=";
    if (op == "!>") op = "<=";
    if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
      ++i_;
      if (Word(i_, "any") || Word(i_, "some") || Word(i_, "all")) {
        Unsupported(i_, "comparison with " + Lower(Tok(i_).text) + " (subquery)");
      }
      ExprPtr node = std::make_unique<Expr>(ExprKind::Compare, left->pos);
      node->op = op;
      node->args.push_back(std::move(left));
      node->args.push_back(ParseAdditive());
      return Sealed(std::move(node));
    }
    return left;
  }
  bool negated = false;
  if (Word(i_, "not") && (Word(i_ + 1, "between") || Word(i_ + 1, "in") || Word(i_ + 1, "like"))) {
    negated = true;
    ++i_;
  }
  if (Word(i_, "between")) {
    ++i_;
    ExprPtr node = std::make_unique<Expr>(ExprKind::Between, left->pos);
    node->negated = negated;
    node->args.push_back(std::move(left));
    node->args.push_back(ParseAdditive());
    ExpectWord("and");
    node->args.push_back(ParseAdditive());
    return Sealed(std::move(node));
  }
  if (Word(i_, "in")) {
    ++i_;
    if (!Punct(i_, '(')) Fail(i_, "'(' expected after in");
    if (Word(i_ + 1, "select")) {
      ExprPtr node = std::make_unique<Expr>(ExprKind::InQuery, left->pos);
      node->negated = negated;
      node->args.push_back(std::move(left));
      node->query = ParseParenthesizedQuery();
      return Sealed(std::move(node));
    }
    ++i_;
    ExprPtr node = std::make_unique<Expr>(ExprKind::InList, left->pos);
    node->negated = negated;
    node->args.push_back(std::move(left));
    for (;;) {
      node->args.push_back(ParseExpr());
      if (!Punct(i_, ',')) break;
      ++i_;
    }
    Expect(')');
    return Sealed(std::move(node));
  }
  if (Word(i_, "like")) {
    ++i_;
    ExprPtr node = std::make_unique<Expr>(ExprKind::Like, left->pos);
    node->negated = negated;
    node->args.push_back(std::move(left));
    node->args.push_back(ParseAdditive());
    if (Word(i_, "escape")) {
      ++i_;
      node->args.push_back(ParseAdditive());
    }
    return Sealed(std::move(node));
  }
  if (Word(i_, "is")) {
    ++i_;
    ExprPtr node = std::make_unique<Expr>(ExprKind::IsNull, left->pos);
    if (Word(i_, "not")) {
      node->negated = true;
      ++i_;
    }
    ExpectWord("null");
    node->args.push_back(std::move(left));
    return Sealed(std::move(node));
  }
  return left;
}

// The additive level: "a + b - c", "'rdrecord' + cvouchtype", "x & 1". The
// signs stand on this level too: "-a * b" is the negation of a * b.
ExprPtr Parser::ParseAdditive() {
  ExprPtr left = ParseSigned();
  for (;;) {
    const Token& t = Tok(i_);
    if (AtEnd() || t.kind != TokenKind::Operator ||
        !(t.text == "+" || t.text == "-" || t.text == "&" || t.text == "|" || t.text == "^")) {
      return left;
    }
    ++i_;
    ExprPtr node = std::make_unique<Expr>(ExprKind::Binary, left->pos);
    node->op = std::string(t.text);
    node->args.push_back(std::move(left));
    node->args.push_back(ParseSigned());
    left = Sealed(std::move(node));
  }
}

// A term with its signs: "-iquantity", "- -1", "+ 5".
ExprPtr Parser::ParseSigned() {
  std::vector<size_t> signs;
  while (Op(i_, "-") || Op(i_, "+")) signs.push_back(i_++);
  ExprPtr e = ParseMultiplicative();
  for (size_t n = signs.size(); n-- > 0;) {
    ExprPtr node = Make(ExprKind::Unary, signs[n]);
    node->op = std::string(Tok(signs[n]).text);
    node->args.push_back(std::move(e));
    e = Sealed(std::move(node));
  }
  return e;
}

// "a.iquantity * u.iChangRate / 100 % 7".
ExprPtr Parser::ParseMultiplicative() {
  ExprPtr left = ParseFactor();
  for (;;) {
    const Token& t = Tok(i_);
    if (AtEnd() || t.kind != TokenKind::Operator || !(t.text == "*" || t.text == "/" || t.text == "%")) return left;
    ++i_;
    ExprPtr node = std::make_unique<Expr>(ExprKind::Binary, left->pos);
    node->op = std::string(t.text);
    node->args.push_back(std::move(left));
    node->args.push_back(ParseFactor());
    left = Sealed(std::move(node));
  }
}

// A factor: "~flags", and a sign after an operator: "2 * -3".
ExprPtr Parser::ParseFactor() {
  std::vector<size_t> prefixes;
  while (Op(i_, "~") || Op(i_, "-") || Op(i_, "+")) prefixes.push_back(i_++);
  ExprPtr e = ParsePrimary();
  if (Word(i_, "collate")) Unsupported(i_, "collate");
  for (size_t n = prefixes.size(); n-- > 0;) {
    ExprPtr node = Make(ExprKind::Unary, prefixes[n]);
    node->op = std::string(Tok(prefixes[n]).text);
    node->args.push_back(std::move(e));
    e = Sealed(std::move(node));
  }
  return e;
}

// Primaries: literals, names, calls, case, cast, @variables, @@spid, a
// scalar subquery "(select max(id) from t)", an expression in parentheses.
ExprPtr Parser::ParsePrimary() {
  const Token& t = Tok(i_);
  if (AtEnd()) Fail(i_, "Expression expected");
  switch (t.kind) {
    case TokenKind::Number: {
      bool exponent = t.text.find_first_of("eE") != std::string_view::npos;
      bool point = t.text.find('.') != std::string_view::npos;
      ExprPtr e = Make(exponent ? ExprKind::Float : point ? ExprKind::Decimal : ExprKind::Integer, i_);
      e->text = std::string(t.text);
      ++i_;
      return e;
    }
    case TokenKind::String:
    case TokenKind::NString: {
      ExprPtr e = Make(t.kind == TokenKind::String ? ExprKind::String : ExprKind::NString, i_);
      e->text = StringValue(t);
      ++i_;
      return e;
    }
    case TokenKind::Variable:
    case TokenKind::SysVariable: {
      ExprPtr e = Make(t.kind == TokenKind::Variable ? ExprKind::Variable : ExprKind::SysVariable, i_);
      e->text = std::string(t.text);
      ++i_;
      return e;
    }
    case TokenKind::Punct:
      if (t.text[0] == '(') {
        if (Word(i_ + 1, "select")) {
          ExprPtr e = Make(ExprKind::Subquery, i_);
          e->query = ParseParenthesizedQuery();
          return Sealed(std::move(e));
        }
        ++i_;
        ExprPtr e = ParseExpr();
        Expect(')');
        return e;
      }
      Fail(i_, "Expression expected");
    case TokenKind::Bracketed:
    case TokenKind::Quoted:
    case TokenKind::TempName:
      return ParseNameOrCall();
    case TokenKind::Operator:
      Fail(i_, "Expression expected");
    case TokenKind::Word:
      break;
  }
  if (IsWord(t, "null")) return Make(ExprKind::Null, i_++);
  if (IsWord(t, "case")) return ParseCase();
  if (IsWord(t, "cast")) return ParseCast();
  if (IsFunctionKeyword(t) && Punct(i_ + 1, '(')) {
    size_t at = i_++;
    return ParseCall({std::string(t.text)}, at);
  }
  if (!IsReserved(t.text)) return ParseNameOrCall();
  if (IsWord(t, "select")) Fail(i_, "A subquery needs parentheses");
  static constexpr std::string_view kKnown[] = {"current_timestamp", "current_user", "session_user", "system_user",
                                                "user", "try_convert", "over", "contains", "freetext", "within",
                                                "openquery", "openrowset", "opendatasource", "openxml",
                                                "tablesample", "pivot", "unpivot"};
  for (std::string_view w : kKnown) {
    if (IsWord(t, w)) Unsupported(i_, Lower(t.text));
  }
  Fail(i_, "Expression expected before '" + std::string(t.text) + "'");
}

// Names and calls: "a.cinvcode", "[本期结余_数量]", "#RD.id", "t.*",
// "isnull(cbustype, '')", "dbo.fn(x)", "count(*)", "count(distinct id)".
ExprPtr Parser::ParseNameOrCall() {
  size_t at = i_;
  std::vector<std::string> parts = NameParts();
  if (Punct(i_ - 1, '.')) {
    if (Op(i_, "*")) {
      ++i_;
      ExprPtr e = Make(ExprKind::Star, at);
      e->names = std::move(parts);
      return e;
    }
    Fail(i_, "Name expected after '.'");
  }
  if (Punct(i_, '(')) {
    if (Tok(i_ - 1).kind == TokenKind::TempName) Fail(i_, Unexpected(i_));
    return ParseCall(std::move(parts), at);
  }
  if (parts.size() > 4) Fail(at, "A column name has at most four parts");
  ExprPtr e = Make(ExprKind::Column, at);
  e->names = std::move(parts);
  return e;
}

ExprPtr Parser::ParseCall(std::vector<std::string> names, size_t at) {
  std::string name = Lower(names.back());
  Expect('(');
  if (names.size() == 1 && name == "convert") {
    // convert(nvarchar(10), ddate, 121): the type first, then the value and
    // the style.
    ExprPtr e = Make(ExprKind::Convert, at);
    e->type = ParseType();
    Expect(',');
    e->args.push_back(ParseExpr());
    if (Punct(i_, ',')) {
      ++i_;
      e->args.push_back(ParseExpr());
    }
    Expect(')');
    return Sealed(std::move(e));
  }
  if (names.size() == 1 && name == "identity") {
    // identity(int,1,1): the column numbering of a select ... into.
    ExprPtr e = Make(ExprKind::Identity, at);
    e->type = ParseType();
    if (Punct(i_, ',')) {
      ++i_;
      e->args.push_back(ParseExpr());
      Expect(',');
      e->args.push_back(ParseExpr());
    }
    Expect(')');
    return Sealed(std::move(e));
  }
  ExprPtr e = Make(ExprKind::Function, at);
  e->names = std::move(names);
  if (Op(i_, "*")) {
    e->star = true;
    ++i_;
  } else if (!Punct(i_, ')')) {
    if (Word(i_, "distinct")) {
      e->distinct = true;
      ++i_;
    } else if (Word(i_, "all")) {
      ++i_;
    }
    for (;;) {
      e->args.push_back(ParseExpr());
      if (!Punct(i_, ',')) break;
      ++i_;
    }
  }
  Expect(')');
  if (Word(i_, "over")) Unsupported(i_, "window functions (over)");
  if (Word(i_, "within")) Unsupported(i_, "within group");
  return Sealed(std::move(e));
}

// Case: "case when bclose = 1 then 'x' else 'y' end" and
// "case cvouchtype when '01' then 1 when '32' then 2 end".
// The server compiles case expressions nested at most 10 deep (inside
// subqueries too) and refuses a deeper one with its own message.
ExprPtr Parser::ParseCase() {
  constexpr int kMaxCases = 10;
  if (cases_ >= kMaxCases) throw Error(errnum::kDatabase, "T-SQL", "Case expressions may only be nested to level 10.");
  Open open(cases_);
  ExprPtr e = Make(ExprKind::Case, i_++);
  if (!Word(i_, "when")) e->args.push_back(ParseExpr());
  while (Word(i_, "when")) {
    ++i_;
    WhenClause w;
    w.when = ParseExpr();
    ExpectWord("then");
    w.then = ParseExpr();
    e->whens.push_back(std::move(w));
  }
  if (e->whens.empty()) Fail(i_, "when expected in case");
  if (Word(i_, "else")) {
    ++i_;
    e->elseValue = ParseExpr();
  }
  ExpectWord("end");
  return Sealed(std::move(e));
}

// Cast: "cast(tempjz.cid as int)", "cast(x as decimal(38,2))".
ExprPtr Parser::ParseCast() {
  ExprPtr e = Make(ExprKind::Cast, i_++);
  Expect('(');
  e->args.push_back(ParseExpr());
  ExpectWord("as");
  e->type = ParseType();
  Expect(')');
  return Sealed(std::move(e));
}

// "(select ...)" where a query must stand: exists, in, a scalar subquery.
std::unique_ptr<Query> Parser::ParseParenthesizedQuery() {
  Expect('(');
  if (!StartsQuery(i_)) Fail(i_, "select expected");
  std::unique_ptr<Query> q = ParseQuery();
  Expect(')');
  return q;
}

// ---------------------------------------------------------------------------
// Queries

// A query: "select ... union all select ... order by 1"; a member may stand
// in parentheses. Intersect binds tighter than union and except, which a
// list of members cannot show, so it is refused beside them.
std::unique_ptr<Query> Parser::ParseQuery() {
  Nest nest(*this, i_);
  // The server nests subqueries (derived tables among them) 32 deep at most.
  Open open(queries_);
  if (queries_ > kMaxSubqueries + 1) TooDeep(PosOf(i_));
  auto q = std::make_unique<Query>();
  q->pos = PosOf(i_);
  q->members.push_back(ParseMember(SetOp::None));
  for (;;) {
    SetOp op;
    size_t at = i_;
    if (Word(i_, "union")) {
      ++i_;
      op = SetOp::Union;
      if (Word(i_, "all")) {
        ++i_;
        op = SetOp::UnionAll;
      }
    } else if (Word(i_, "except")) {
      ++i_;
      op = SetOp::Except;
    } else if (Word(i_, "intersect")) {
      ++i_;
      op = SetOp::Intersect;
    } else {
      break;
    }
    bool intersect = op == SetOp::Intersect;
    for (size_t m = 1; m < q->members.size(); ++m) {
      if ((q->members[m].op == SetOp::Intersect) != intersect) Unsupported(at, "intersect beside union or except");
    }
    if (intersect && q->members.size() > 1 && q->members[1].op != SetOp::Intersect) {
      Unsupported(at, "intersect beside union or except");
    }
    q->members.push_back(ParseMember(op));
  }
  if (Word(i_, "order")) {
    ++i_;
    ExpectWord("by");
    for (;;) {
      OrderItem item;
      item.expr = ParseExpr();
      if (Word(i_, "desc")) {
        item.descending = true;
        ++i_;
      } else if (Word(i_, "asc")) {
        ++i_;
      }
      q->orderBy.push_back(std::move(item));
      if (!Punct(i_, ',')) break;
      ++i_;
    }
  }
  if (Word(i_, "option")) Unsupported(i_, "query hints (option)");
  if (Word(i_, "for")) Unsupported(i_, "for xml / for browse");
  if (Word(i_, "compute")) Unsupported(i_, "compute");
  Seal(*q);
  return q;
}

QueryMember Parser::ParseMember(SetOp op) {
  QueryMember m;
  m.op = op;
  if (Punct(i_, '(')) {
    ++i_;
    m.nested = ParseQuery();
    Expect(')');
    return m;
  }
  if (!Word(i_, "select")) Fail(i_, "select expected");
  m.select = ParseSelectCore();
  return m;
}

// "top 1", "top (10)", "top (@n)", "top 10 percent", "top 5 with ties".
ExprPtr Parser::ParseTop() {
  size_t at = i_++;
  if (Punct(i_, '(')) {
    ++i_;
    ExprPtr e = ParseExpr();
    Expect(')');
    return e;
  }
  if (Tok(i_).kind != TokenKind::Number) Fail(at, "top takes a number or an expression in parentheses");
  return ParsePrimary();
}

// One select: "select distinct top 1 a, b = c into #t from ... where ...
// group by ... having ...".
std::unique_ptr<SelectCore> Parser::ParseSelectCore() {
  auto s = std::make_unique<SelectCore>();
  s->pos = PosOf(i_);
  ++i_;
  if (Word(i_, "distinct")) {
    s->distinct = true;
    ++i_;
  } else if (Word(i_, "all")) {
    ++i_;
  }
  if (Word(i_, "top")) {
    s->top = ParseTop();
    if (Word(i_, "percent")) {
      s->topPercent = true;
      ++i_;
    }
    if (Word(i_, "with") && Word(i_ + 1, "ties")) {
      s->withTies = true;
      i_ += 2;
    }
  }
  for (;;) {
    s->items.push_back(ParseSelectItem());
    if (!Punct(i_, ',')) break;
    ++i_;
  }
  if (Word(i_, "into")) {
    ++i_;
    s->hasInto = true;
    s->into = ParseObjectName();
  }
  if (Word(i_, "from")) {
    ++i_;
    s->from = ParseFromList();
  }
  if (Word(i_, "where")) {
    ++i_;
    s->where = ParseExpr();
  }
  if (Word(i_, "group")) {
    ++i_;
    ExpectWord("by");
    if (Word(i_, "all")) Unsupported(i_, "group by all");
    for (;;) {
      s->groupBy.push_back(ParseExpr());
      if (!Punct(i_, ',')) break;
      ++i_;
    }
    if (Word(i_, "with")) Unsupported(i_, "group by ... with rollup / cube");
  }
  if (Word(i_, "having")) {
    ++i_;
    s->having = ParseExpr();
  }
  return s;
}

// An item of the list: "*", "t.*", "a.cinvcode", "sum(x) as total",
// "sum(x) total", "total = sum(x)", "1 'one'", "@n = count(*)".
SelectItem Parser::ParseSelectItem() {
  SelectItem item;
  item.pos = PosOf(i_);
  if (Op(i_, "*")) {
    item.expr = Make(ExprKind::Star, i_++);
    return item;
  }
  if (Tok(i_).kind == TokenKind::Variable && Op(i_ + 1, "=")) {
    item.variable = std::string(Tok(i_).text);
    i_ += 2;
    item.expr = ParseExpr();
    return item;
  }
  TokenKind k = Tok(i_).kind;
  bool aliasFirst = (k == TokenKind::String || k == TokenKind::NString || k == TokenKind::Bracketed ||
                     k == TokenKind::Quoted || (k == TokenKind::Word && !Reserved(i_))) &&
                    Op(i_ + 1, "=");
  if (aliasFirst) {
    item.alias = k == TokenKind::String || k == TokenKind::NString ? StringValue(Tok(i_)) : IdentifierValue(Tok(i_));
    i_ += 2;
    item.expr = ParseExpr();
    return item;
  }
  item.expr = ParseExpr();
  item.alias = ParseAlias(true);
  return item;
}

// "[as] alias" after a select item (where 'text' may name it too) or a
// table; empty when none follows.
std::string Parser::ParseAlias(bool textAllowed) {
  bool as = Word(i_, "as");
  if (as) ++i_;
  TokenKind k = Tok(i_).kind;
  if (!AtEnd() && (k == TokenKind::Bracketed || k == TokenKind::Quoted || (k == TokenKind::Word && !Reserved(i_)))) {
    return IdentifierValue(Tok(i_++));
  }
  if (!AtEnd() && textAllowed && (k == TokenKind::String || k == TokenKind::NString)) return StringValue(Tok(i_++));
  if (as) Fail(i_, "Alias expected after as");
  return "";
}

// "from a, b inner join c on ... left join (select ...) d on ...".
std::vector<TableSourcePtr> Parser::ParseFromList() {
  std::vector<TableSourcePtr> from;
  for (;;) {
    from.push_back(ParseTableSource());
    if (!Punct(i_, ',')) break;
    ++i_;
  }
  return from;
}

// A table with its joins: "rdrecords32 r inner join rdrecord32 h on r.id =
// h.id left outer join dispatchlists d on ...", "cross join t".
TableSourcePtr Parser::ParseTableSource() {
  Nest nest(*this, i_);
  TableSourcePtr left = ParseTablePrimary();
  for (;;) {
    size_t at = i_;
    JoinKind kind;
    if (Word(i_, "join")) {
      kind = JoinKind::Inner;
      ++i_;
    } else if (Word(i_, "inner")) {
      kind = JoinKind::Inner;
      ++i_;
    } else if (Word(i_, "left") || Word(i_, "right") || Word(i_, "full")) {
      kind = Word(i_, "left") ? JoinKind::Left : Word(i_, "right") ? JoinKind::Right : JoinKind::Full;
      ++i_;
      if (Word(i_, "outer")) ++i_;
    } else if (Word(i_, "cross")) {
      ++i_;
      if (Word(i_, "apply")) Unsupported(at, "cross apply");
      kind = JoinKind::Cross;
    } else if (Word(i_, "outer") && Word(i_ + 1, "apply")) {
      Unsupported(at, "outer apply");
    } else {
      return left;
    }
    if (Word(i_, "loop") || Word(i_, "hash") || Word(i_, "merge") || Word(i_, "remote")) {
      Unsupported(i_, "join hints");
    }
    if (kind != JoinKind::Inner || !Word(at, "join")) ExpectWord("join");
    auto join = std::make_unique<TableSource>(TableSource::Kind::Join, left->pos);
    join->join = kind;
    join->left = std::move(left);
    join->right = ParseTablePrimary();
    if (kind != JoinKind::Cross) {
      ExpectWord("on");
      join->on = ParseExpr();
    }
    Seal(*join);
    left = std::move(join);
  }
}

// A table, "tempjz", "#RD r", "tempdb..x as t with (nolock)", a derived table
// "(select ...) d", or joins in parentheses.
TableSourcePtr Parser::ParseTablePrimary() {
  size_t at = i_;
  if (Punct(i_, '(')) {
    if (StartsQuery(i_ + 1)) {
      auto t = std::make_unique<TableSource>(TableSource::Kind::Derived, PosOf(at));
      ++i_;
      t->query = ParseQuery();
      Expect(')');
      t->alias = ParseAlias(false);
      if (t->alias.empty()) Fail(i_, "A derived table needs an alias");
      if (Punct(i_, '(')) Unsupported(i_, "column names of a derived table");
      Seal(*t);
      return t;
    }
    ++i_;
    TableSourcePtr t = ParseTableSource();
    Expect(')');
    return t;
  }
  if (Tok(i_).kind == TokenKind::Variable) Unsupported(i_, "table variables");
  if (Reserved(i_)) {
    if (Word(i_, "openquery") || Word(i_, "openrowset") || Word(i_, "opendatasource") || Word(i_, "openxml")) {
      Unsupported(i_, Lower(Tok(i_).text));
    }
    Fail(i_, "Table name expected");
  }
  auto t = std::make_unique<TableSource>(TableSource::Kind::Table, PosOf(at));
  t->table = ParseObjectName();
  if (Punct(i_, '(') && !IsTableHint(Tok(i_ + 1))) Unsupported(i_, "table-valued functions");
  t->hints = ParseHints();
  t->alias = ParseAlias(false);
  if (t->hints.empty()) t->hints = ParseHints();
  if (Word(i_, "tablesample")) Unsupported(i_, "tablesample");
  return t;
}

// Table hints: "with (nolock)", "with(nolock, index(ix))" refused beyond the
// plain ones, and the old "(nolock)".
std::vector<std::string> Parser::ParseHints() {
  std::vector<std::string> hints;
  bool with = Word(i_, "with") && Punct(i_ + 1, '(');
  if (!with && !(Punct(i_, '(') && IsTableHint(Tok(i_ + 1)))) return hints;
  i_ += with ? 2 : 1;
  for (;;) {
    if (!IsTableHint(Tok(i_))) Unsupported(i_, "table hint " + std::string(Tok(i_).text));
    hints.push_back(Lower(Tok(i_++).text));
    if (!Punct(i_, ',')) break;
    ++i_;
  }
  Expect(')');
  return hints;
}

int Parser::Height(const SelectCore& s) const {
  int h = 0;
  auto expr = [&](const ExprPtr& e) {
    if (e) h = std::max(h, e->height);
  };
  expr(s.top);
  for (const auto& item : s.items) expr(item.expr);
  for (const auto& t : s.from) h = std::max(h, t->height);
  expr(s.where);
  for (const auto& g : s.groupBy) expr(g);
  expr(s.having);
  return h;
}

void Parser::Seal(TableSource& t) const {
  int h = 0;
  if (t.query) h = std::max(h, t.query->height);
  if (t.left) h = std::max(h, t.left->height);
  if (t.right) h = std::max(h, t.right->height);
  if (t.on) h = std::max(h, t.on->height);
  t.height = h + 1;
  if (t.height > kMaxHeight) TooDeep(t.pos);
}

void Parser::Seal(Query& q) const {
  int h = 0;
  for (const auto& m : q.members) h = std::max(h, m.select ? Height(*m.select) : m.nested->height);
  for (const auto& o : q.orderBy) h = std::max(h, o.expr->height);
  q.height = h + 2;  // the query and its select
  if (q.height > kMaxHeight) TooDeep(q.pos);
}

// ---------------------------------------------------------------------------
// Statements

StatementPtr Parser::ParseStatement() {
  Nest nest(*this, i_);
  const Token& t = Tok(i_);
  StatementPtr s;
  if (t.kind != TokenKind::Word) {
    if (Punct(i_, '(') && StartsQuery(i_)) {
      s = ParseSelectStatement();
    } else {
      Fail(i_, Unexpected(i_));
    }
  } else if (IsWord(t, "select")) {
    s = ParseSelectStatement();
  } else if (IsWord(t, "insert")) {
    s = ParseInsert();
  } else if (IsWord(t, "update")) {
    s = ParseUpdate();
  } else if (IsWord(t, "delete")) {
    s = ParseDelete();
  } else if (IsWord(t, "truncate")) {
    s = ParseTruncate();
  } else if (IsWord(t, "create")) {
    s = ParseCreate();
  } else if (IsWord(t, "drop")) {
    s = ParseDrop();
  } else if (IsWord(t, "if")) {
    s = ParseIf();
  } else if (IsWord(t, "begin")) {
    s = ParseBegin();
  } else if (IsWord(t, "declare")) {
    s = ParseDeclare();
  } else if (IsWord(t, "set")) {
    s = ParseSet();
  } else if (IsWord(t, "exec") || IsWord(t, "execute")) {
    s = ParseExec();
  } else if (IsWord(t, "commit") || IsWord(t, "rollback")) {
    s = ParseTransactionEnd();
  } else if (IsWord(t, "with")) {
    Unsupported(i_, "common table expression (with)");
  } else if (IsWord(t, "else")) {
    Fail(i_, "else without if");
  } else if (IsWord(t, "end")) {
    Fail(i_, "end without begin");
  } else if (IsOtherStatementWord(t) || Reserved(i_)) {
    Unsupported(i_, "statement " + std::string(t.text));
  } else {
    Fail(i_, Unexpected(i_));
  }
  s->endOffset = EndOfPrevious();
  return s;
}

// "select a from t ...", "select ... into #t from ...".
StatementPtr Parser::ParseSelectStatement() {
  auto s = std::make_unique<SelectStatement>(PosOf(i_));
  s->query = ParseQuery();
  return s;
}

// "insert into tempjz(cmainname,cid) select distinct ...", "Insert
// IA_tmpJZDisp select ...", "insert into t (a,b) values (1,'x'), (2,'y')",
// "insert into #t exec USP_x 1".
StatementPtr Parser::ParseInsert() {
  auto s = std::make_unique<InsertStatement>(PosOf(i_));
  ++i_;
  if (Word(i_, "top")) Unsupported(i_, "insert top");
  if (Word(i_, "into")) ++i_;
  if (Tok(i_).kind == TokenKind::Variable) Unsupported(i_, "table variables");
  s->table = ParseObjectName();
  s->hints = ParseHints();
  if (Punct(i_, '(') && !StartsQuery(i_)) s->columns = ParseColumnNames();
  if (Word(i_, "output")) Unsupported(i_, "output clause");
  if (Word(i_, "values")) {
    ++i_;
    s->source = InsertStatement::Source::Values;
    for (;;) {
      Expect('(');
      std::vector<ExprPtr> row;
      for (;;) {
        if (Word(i_, "default")) Unsupported(i_, "default in values");
        row.push_back(ParseExpr());
        if (!Punct(i_, ',')) break;
        ++i_;
      }
      Expect(')');
      s->rows.push_back(std::move(row));
      if (!Punct(i_, ',')) break;
      ++i_;
    }
  } else if (StartsQuery(i_)) {
    s->source = InsertStatement::Source::Query;
    s->query = ParseQuery();
  } else if (Word(i_, "exec") || Word(i_, "execute")) {
    s->source = InsertStatement::Source::Exec;
    s->exec = ParseExec();
  } else if (Word(i_, "default") && Word(i_ + 1, "values")) {
    Unsupported(i_, "insert default values");
  } else {
    Fail(i_, "select or values expected");
  }
  return s;
}

// "(a, b, [c d])": the columns of an insert.
std::vector<Identifier> Parser::ParseColumnNames() {
  std::vector<Identifier> names;
  Expect('(');
  for (;;) {
    if (!IsName(i_)) Fail(i_, "Column name expected");
    names.push_back(Identifier{PosOf(i_), IdentifierValue(Tok(i_))});
    ++i_;
    if (!Punct(i_, ',')) break;
    ++i_;
  }
  Expect(')');
  return names;
}

// "update accinformation set cvalue = N'x' where ...", "update a set
// a.isotype = 0 from ST_TempDataClear_QA a inner join inventory i on ...".
StatementPtr Parser::ParseUpdate() {
  auto s = std::make_unique<UpdateStatement>(PosOf(i_));
  ++i_;
  if (Word(i_, "top")) {
    if (!Punct(i_ + 1, '(')) Fail(i_, "top of an update takes (n)");
    s->top = ParseTop();
  }
  if (Tok(i_).kind == TokenKind::Variable) Unsupported(i_, "table variables");
  s->target = ParseObjectName();
  s->hints = ParseHints();
  ExpectWord("set");
  for (;;) {
    Assignment a;
    a.pos = PosOf(i_);
    if (Tok(i_).kind == TokenKind::Variable) {
      a.variable = std::string(Tok(i_++).text);
    } else {
      if (!IsName(i_)) Fail(i_, "Column name expected in set");
      a.column = NameParts();
      if (Punct(i_ - 1, '.')) Fail(i_, "Name expected after '.'");
    }
    if (!Op(i_, "=")) Fail(i_, "'=' expected in set");
    ++i_;
    a.value = ParseExpr();
    s->assignments.push_back(std::move(a));
    if (!Punct(i_, ',')) break;
    ++i_;
  }
  ParseFromAndWhere(*s);
  return s;
}

// "Delete IA_Valuationass Where Autoid < = 5", "delete from t where ...",
// "delete a from mainbatch a left join rdrecords b on a.rdid = b.autoid
// where b.autoid is null".
StatementPtr Parser::ParseDelete() {
  auto s = std::make_unique<DeleteStatement>(PosOf(i_));
  ++i_;
  if (Word(i_, "top")) {
    if (!Punct(i_ + 1, '(')) Fail(i_, "top of a delete takes (n)");
    s->top = ParseTop();
  }
  if (Word(i_, "from")) ++i_;
  if (Tok(i_).kind == TokenKind::Variable) Unsupported(i_, "table variables");
  s->target = ParseObjectName();
  s->hints = ParseHints();
  ParseFromAndWhere(*s);
  return s;
}

// "truncate table ST_MonthAccount".
StatementPtr Parser::ParseTruncate() {
  auto s = std::make_unique<TruncateStatement>(PosOf(i_));
  ++i_;
  if (!Word(i_, "table")) Fail(i_, "truncate table expected");
  ++i_;
  s->table = ParseObjectName();
  return s;
}

StatementPtr Parser::ParseCreate() {
  size_t start = i_++;
  if (Word(i_, "table")) return ParseCreateTable(start);
  if (Word(i_, "index") || Word(i_, "unique") || Word(i_, "clustered") || Word(i_, "nonclustered")) {
    return ParseCreateIndex(start);
  }
  Unsupported(i_, "create other than create table or create index");
}

// "create table #RD (id int, cvouchtype nvarchar(12) not null)",
// "create table t (iDen bigint identity(1,1) not null, d datetime default
// getdate(), constraint pk_t primary key (iDen))".
StatementPtr Parser::ParseCreateTable(size_t start) {
  auto s = std::make_unique<CreateTableStatement>(PosOf(start));
  ++i_;
  s->table = ParseObjectName();
  if (!Punct(i_, '(')) Fail(i_, "'(' expected");
  ++i_;
  for (;;) {
    if (Word(i_, "constraint") || Word(i_, "primary") || Word(i_, "unique") || Word(i_, "foreign") ||
        Word(i_, "check") || Word(i_, "index")) {
      s->constraints.push_back(ParseTableConstraint());
    } else {
      s->columns.push_back(ParseColumnDef());
    }
    if (!Punct(i_, ',')) break;
    ++i_;
    if (Punct(i_, ')')) break;  // the server takes a comma before the ")"
  }
  Expect(')');
  if (Word(i_, "on") || Word(i_, "with") || Word(i_, "textimage_on")) Unsupported(i_, "options after create table");
  if (s->columns.empty()) Fail(start, "A table needs a column");
  return s;
}

// A column: "cvouchtype nvarchar(12) not null", "id int identity(1,1)
// primary key", "bflag bit default 0", "c nvarchar(10) collate x".
ColumnDef Parser::ParseColumnDef() {
  ColumnDef c;
  c.pos = PosOf(i_);
  if (!IsName(i_)) Fail(i_, "Column name expected");
  c.name = IdentifierValue(Tok(i_++));
  if (Word(i_, "as")) Unsupported(i_, "computed columns");
  c.type = ParseType();
  for (;;) {
    if (Word(i_, "identity")) {
      c.identity = true;
      ++i_;
      if (Punct(i_, '(')) {
        ++i_;
        auto number = [&]() {
          std::string text;
          if (Op(i_, "-")) {
            text = "-";
            ++i_;
          }
          if (Tok(i_).kind != TokenKind::Number) Fail(i_, "Number expected in identity");
          return text + std::string(Tok(i_++).text);
        };
        c.seed = number();
        Expect(',');
        c.increment = number();
        Expect(')');
      }
    } else if (Word(i_, "null")) {
      c.nullable = 1;
      ++i_;
    } else if (Word(i_, "not") && Word(i_ + 1, "null")) {
      c.nullable = 0;
      i_ += 2;
    } else if (Word(i_, "constraint")) {
      ++i_;
      if (!IsName(i_)) Fail(i_, "Constraint name expected");
      ++i_;
    } else if (Word(i_, "default")) {
      ++i_;
      c.defaultValue = ParseAdditive();
    } else if (Word(i_, "primary")) {
      ++i_;
      ExpectWord("key");
      c.primaryKey = true;
      if (Word(i_, "clustered") || Word(i_, "nonclustered")) ++i_;
    } else if (Word(i_, "unique")) {
      c.unique = true;
      ++i_;
      if (Word(i_, "clustered") || Word(i_, "nonclustered")) ++i_;
    } else if (Word(i_, "collate")) {
      ++i_;
      if (Tok(i_).kind != TokenKind::Word) Fail(i_, "Collation name expected");
      c.collation = std::string(Tok(i_++).text);
    } else if (Word(i_, "references") || Word(i_, "foreign") || Word(i_, "check") || Word(i_, "rowguidcol") ||
               Word(i_, "sparse") || Word(i_, "filestream")) {
      Unsupported(i_, "column constraint " + Lower(Tok(i_).text));
    } else {
      break;
    }
  }
  if (!Punct(i_, ',') && !Punct(i_, ')')) Fail(i_, Unexpected(i_) + " in the definition of column " + c.name);
  return c;
}

// "primary key (a, b)", "constraint pk_t primary key clustered (a)",
// "unique (c)".
TableConstraint Parser::ParseTableConstraint() {
  TableConstraint k;
  k.pos = PosOf(i_);
  if (Word(i_, "constraint")) {
    ++i_;
    if (!IsName(i_)) Fail(i_, "Constraint name expected");
    k.name = IdentifierValue(Tok(i_++));
  }
  if (Word(i_, "primary")) {
    ++i_;
    ExpectWord("key");
    k.primaryKey = true;
  } else if (Word(i_, "unique")) {
    ++i_;
  } else {
    Unsupported(i_, "table constraint " + std::string(Tok(i_).text));
  }
  if (Word(i_, "clustered") || Word(i_, "nonclustered")) ++i_;
  Expect('(');
  for (;;) {
    if (!IsName(i_)) Fail(i_, "Column name expected");
    k.columns.push_back(Identifier{PosOf(i_), IdentifierValue(Tok(i_))});
    ++i_;
    if (Word(i_, "asc") || Word(i_, "desc")) ++i_;
    if (!Punct(i_, ',')) break;
    ++i_;
  }
  Expect(')');
  return k;
}

// "create index ix_rd_csource on #RD (csource, cbuscode)",
// "create unique clustered index ix on t (a desc)".
StatementPtr Parser::ParseCreateIndex(size_t start) {
  auto s = std::make_unique<CreateIndexStatement>(PosOf(start));
  if (Word(i_, "unique")) {
    s->unique = true;
    ++i_;
  }
  if (Word(i_, "clustered") || Word(i_, "nonclustered")) s->clustered = Word(i_++, "clustered") ? 1 : 0;
  if (!Word(i_, "index")) Unsupported(i_, "create other than create table or create index");
  ++i_;
  if (!IsName(i_)) Fail(i_, "Index name expected");
  s->name = IdentifierValue(Tok(i_++));
  ExpectWord("on");
  s->table = ParseObjectName();
  Expect('(');
  for (;;) {
    IndexColumn c;
    c.pos = PosOf(i_);
    if (!IsName(i_)) Fail(i_, "Column name expected");
    c.name = IdentifierValue(Tok(i_++));
    if (Word(i_, "desc")) {
      c.descending = true;
      ++i_;
    } else if (Word(i_, "asc")) {
      ++i_;
    }
    s->columns.push_back(std::move(c));
    if (!Punct(i_, ',')) break;
    ++i_;
  }
  Expect(')');
  if (Word(i_, "include") || Word(i_, "where") || Word(i_, "with") || Word(i_, "on")) {
    Unsupported(i_, "index options");
  }
  return s;
}

// "drop table #RD", "drop table tempdb..disptmpcost, #t".
StatementPtr Parser::ParseDrop() {
  auto s = std::make_unique<DropTableStatement>(PosOf(i_));
  ++i_;
  if (!Word(i_, "table")) Unsupported(i_, "drop other than drop table");
  ++i_;
  if (Word(i_, "if") && Word(i_ + 1, "exists")) Unsupported(i_, "drop table if exists");
  for (;;) {
    s->tables.push_back(ParseObjectName());
    if (!Punct(i_, ',')) break;
    ++i_;
  }
  return s;
}

// "if exists (select ...) drop table tempdb..x", "if not exists (...)
// insert ...", "if object_id('tempdb..#t') is not null drop table #t",
// "if @n > 0 begin ... end else update ...".
StatementPtr Parser::ParseIf() {
  auto s = std::make_unique<IfStatement>(PosOf(i_));
  size_t at = i_++;
  if (AtEnd() || StartsStatementWord(Tok(i_))) Fail(at, "if without a condition");
  s->condition = ParseExpr();
  if (AtEnd() || Punct(i_, ';')) Fail(at, "if without a statement");
  s->then = ParseStatement();
  size_t k = i_;
  if (Punct(k, ';') && Word(k + 1, "else")) ++k;
  if (Word(k, "else")) {
    i_ = k + 1;
    if (AtEnd() || Punct(i_, ';')) Fail(k, "else without a statement");
    s->otherwise = ParseStatement();
  }
  return s;
}

// "begin ... end", "begin tran", "begin transaction t1".
StatementPtr Parser::ParseBegin() {
  size_t at = i_++;
  if (Word(i_, "tran") || Word(i_, "transaction")) {
    auto s = std::make_unique<TransactionStatement>(PosOf(at), TransactionStatement::Action::Begin);
    ++i_;
    if (IsName(i_) && Tok(i_).kind != TokenKind::TempName) s->name = IdentifierValue(Tok(i_++));
    return s;
  }
  if (Word(i_, "try") || Word(i_, "catch")) Unsupported(i_, "begin " + Lower(Tok(i_).text));
  if (Word(i_, "distributed")) Unsupported(i_, "distributed transactions");
  auto s = std::make_unique<BlockStatement>(PosOf(at));
  for (;;) {
    if (AtEnd()) Fail(at, "begin without end");
    if (Punct(i_, ';')) {
      ++i_;
      continue;
    }
    if (Word(i_, "end")) {
      ++i_;
      break;
    }
    s->statements.push_back(ParseStatement());
  }
  return s;
}

// "declare @n int = 0, @code nvarchar(30)".
StatementPtr Parser::ParseDeclare() {
  auto s = std::make_unique<DeclareStatement>(PosOf(i_));
  ++i_;
  for (;;) {
    VariableDecl v;
    v.pos = PosOf(i_);
    if (Tok(i_).kind != TokenKind::Variable) {
      if (IsName(i_) && Word(i_ + 1, "cursor")) Unsupported(i_ + 1, "cursors");
      Fail(i_, "Variable expected after declare");
    }
    v.name = std::string(Tok(i_++).text);
    if (Word(i_, "as")) ++i_;
    if (Word(i_, "table")) Unsupported(i_, "table variables");
    if (Word(i_, "cursor")) Unsupported(i_, "cursors");
    v.type = ParseType();
    if (Op(i_, "=")) {
      ++i_;
      v.init = ParseExpr();
    }
    s->variables.push_back(std::move(v));
    if (!Punct(i_, ',')) break;
    ++i_;
  }
  return s;
}

// "set @n = @n + 1", "set nocount on", "set ansi_warnings off".
StatementPtr Parser::ParseSet() {
  size_t at = i_++;
  if (Tok(i_).kind == TokenKind::Variable) {
    auto s = std::make_unique<SetVariableStatement>(PosOf(at));
    s->variable = std::string(Tok(i_++).text);
    if (!Op(i_, "=")) Fail(i_, "'=' expected after set " + s->variable);
    ++i_;
    s->value = ParseExpr();
    return s;
  }
  if (Tok(i_).kind == TokenKind::Word && (Word(i_ + 1, "on") || Word(i_ + 1, "off")) && !Reserved(i_)) {
    auto s = std::make_unique<SetOptionStatement>(PosOf(at));
    s->option = Lower(Tok(i_).text);
    s->on = Word(i_ + 1, "on");
    i_ += 2;
    return s;
  }
  Unsupported(i_, "set option " + std::string(Tok(i_).text));
}

// "exec ST_InventoryAgeJZ N'2020-12-31', N'2020-01-01', 1, N'tempdb..STInvQC'",
// "exec [db]..OM_SP_GetCLYE N'a'", "exec p @code = N'x', @n = -1, @out = @v output",
// "exec @rc = p".
std::unique_ptr<ExecStatement> Parser::ParseExec() {
  auto s = std::make_unique<ExecStatement>(PosOf(i_));
  ++i_;
  if (Punct(i_, '(')) Unsupported(i_, "exec of a text (dynamic SQL)");
  if (Tok(i_).kind == TokenKind::Variable) {
    if (!Op(i_ + 1, "=")) Unsupported(i_, "exec of a procedure named by a variable");
    s->returnVariable = std::string(Tok(i_).text);
    i_ += 2;
  }
  if (!IsName(i_)) Unsupported(i_, "exec of other than a procedure name");
  s->procedure = ParseObjectName();
  auto startsArgument = [&](size_t k) {
    if (k >= tokens_.size()) return false;
    switch (Tok(k).kind) {
      case TokenKind::Number:
      case TokenKind::String:
      case TokenKind::NString:
      case TokenKind::Variable:
        return true;
      case TokenKind::Operator:
        return Op(k, "-") || Op(k, "+");
      case TokenKind::Word:
        return Word(k, "null") || Word(k, "default") || !Reserved(k);
      default:
        return false;
    }
  };
  if (!startsArgument(i_)) return s;
  for (;;) {
    ExecArgument a;
    a.pos = PosOf(i_);
    if (Tok(i_).kind == TokenKind::Variable && Op(i_ + 1, "=")) {
      a.name = std::string(Tok(i_).text);
      i_ += 2;
    }
    size_t at = i_;
    const Token& t = Tok(i_);
    if (AtEnd()) Fail(i_, "Argument expected");
    if (Op(i_, "-") || Op(i_, "+")) {
      if (Tok(i_ + 1).kind != TokenKind::Number) Unsupported(i_, "exec argument other than a literal or variable");
      a.value = ParseSigned();
    } else if (t.kind == TokenKind::Number || t.kind == TokenKind::String || t.kind == TokenKind::NString ||
               t.kind == TokenKind::Variable || Word(i_, "null")) {
      a.value = ParsePrimary();
    } else if (Word(i_, "default")) {
      ++i_;
    } else {
      Unsupported(at, "exec argument other than a literal or variable");
    }
    if (Word(i_, "output") || Word(i_, "out")) {
      if (!a.value || a.value->kind != ExprKind::Variable) Fail(i_, "Only a variable can be an output argument");
      a.output = true;
      ++i_;
    }
    s->arguments.push_back(std::move(a));
    if (!Punct(i_, ',')) break;
    ++i_;
  }
  return s;
}

// "commit", "commit tran", "rollback transaction t1", "commit work".
StatementPtr Parser::ParseTransactionEnd() {
  auto action = Word(i_, "commit") ? TransactionStatement::Action::Commit : TransactionStatement::Action::Rollback;
  auto s = std::make_unique<TransactionStatement>(PosOf(i_), action);
  ++i_;
  if (Word(i_, "tran") || Word(i_, "transaction") || Word(i_, "work")) {
    bool work = Word(i_, "work");
    ++i_;
    if (!work && IsName(i_) && Tok(i_).kind != TokenKind::TempName) s->name = IdentifierValue(Tok(i_++));
  }
  return s;
}

}  // namespace

ast::Batch ParseBatch(std::string_view sql, const std::vector<Token>& tokens) { return Parser(sql, tokens).ParseAll(); }

ast::Batch ParseBatch(std::string_view sql) {
  std::vector<Token> tokens = Tokenize(sql);
  return ParseBatch(sql, tokens);
}

ast::ExprPtr ParseExpression(std::string_view sql) {
  std::vector<Token> tokens = Tokenize(sql);
  return Parser(sql, tokens).ParseWholeExpression();
}

}  // namespace scm::db::tsql
