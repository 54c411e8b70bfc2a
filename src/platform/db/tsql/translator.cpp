#include "platform/db/tsql/translator.h"

#include "platform/db/tsql/emitter.h"
#include "platform/db/tsql/splitter.h"

namespace scm::db::tsql {

std::vector<Step> TranslateBatch(std::string_view sql, const Context& context) {
  std::vector<Token> tokens = Tokenize(sql);
  std::vector<StatementRange> statements = SplitStatements(sql, tokens);
  Emitter emitter(sql, std::move(tokens), context);
  std::vector<Step> steps;
  steps.reserve(statements.size());
  for (const auto& s : statements) steps.push_back(TranslateStatement(emitter, s.begin, s.end));
  return steps;
}

}  // namespace scm::db::tsql
