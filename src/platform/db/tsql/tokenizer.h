#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scm::db::tsql {

// The lexical classes of T-SQL that the translation tells apart.
enum class TokenKind {
  Word,         // select, tempjz, isnull, 供应商编码 (keywords and plain names alike)
  Bracketed,    // [本期结余_数量], [a]]b]
  Quoted,       // "name"
  TempName,     // #RD, ##global
  Variable,     // @RemoteId
  SysVariable,  // @@spid
  Number,       // 12, 0.001, 1e5
  String,       // 'text' with '' inside
  NString,      // N'text'
  Operator,     // <= >= <> != !< !> = < > + - * / % & | ^ ~
  Punct,        // ( ) , . ;
};

struct Token {
  TokenKind kind;
  std::string_view text;  // the token as written, a view into the batch
  size_t offset;          // byte offset of the token in the batch
  bool spaceBefore;       // blanks or a comment stood before it
};

// Cuts a T-SQL batch into tokens; blanks and comments are dropped. Raises on
// an unterminated literal or comment and on a character T-SQL does not know
// here, naming its position.
std::vector<Token> Tokenize(std::string_view sql);

// "line L, column C" of a byte offset (columns count characters, not bytes).
std::string Position(std::string_view sql, size_t offset);

// The name an identifier token stands for: brackets and quotes removed and
// their doubled closers undone; other tokens give their text.
std::string IdentifierValue(const Token& token);

// The value of a 'text' or N'text' literal.
std::string StringValue(const Token& token);

// True when the token is the word `word` (ASCII, any letter case).
bool IsWord(const Token& token, std::string_view word);

// ASCII lower case.
std::string Lower(std::string_view text);

}  // namespace scm::db::tsql
