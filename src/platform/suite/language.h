#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/registry.h"

namespace scm::suite {

inline constexpr const char* kDefaultLanguage = "zh-CN";

// The resource texts: one compiled-in file "<language>.txt" per language
// (resources/ of the sources), with "key=text" lines; blank lines and lines
// starting with "#" are skipped. Keys are compared exactly.
class ResourceTexts {
 public:
  // The texts compiled into the library.
  static const ResourceTexts& Embedded();

  // Reads one file; lines that are neither blank, a comment nor "key=text",
  // and keys given twice, are reported in `problems` (the first text wins).
  static std::map<std::string, std::string> Parse(std::string_view content,
                                                  std::vector<std::string>* problems = nullptr);

  explicit ResourceTexts(const std::map<std::string, std::string>& files);

  // The text of the key in the language; an empty or unknown language, or a
  // key the language lacks, falls back to the default language.
  std::optional<std::string> Find(std::string_view key, std::string_view language) const;
  // The text of the key in one file ("zh-CN", "zh-CN.multilang"), no fallback.
  std::optional<std::string> FindIn(std::string_view key, std::string_view file) const;
  // As Find, but a key without text yields the key itself, so a missing text
  // never fails its caller.
  std::string Get(std::string_view key, std::string_view language) const;

  std::vector<std::string> Languages() const;

 private:
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts_;
};

// The suite's language component (gLangRes):
//   GetResString(key, language) -> text
//   MessageBox(prompt, buttons, title[, helpfile, context]) -> answer code,
//     answered by the current prompter (prompter.h)
//   ConvertSql(sql&) -> the text unchanged (the database layer translates)
class ClsLangRes : public com::Dispatchable<ClsLangRes> {
 public:
  static const com::MethodTable<ClsLangRes>& Methods();
  std::string TypeName() const override { return "VornLanguage.clsLangRes"; }
};

// The suite's multi-language component (moLangMgr): TextProvider -> a text
// provider (moLangText) of the default language, whose GetLangString(key)
// gives the text as stored, numbered placeholders ("{0}") included; a key
// without text yields the key itself.
class ClsLangMgr : public com::Dispatchable<ClsLangMgr> {
 public:
  static const com::MethodTable<ClsLangMgr>& Methods();
  std::string TypeName() const override { return "VornLanguage.clsLangMgr"; }
};

class LangTextProvider : public com::Dispatchable<LangTextProvider> {
 public:
  explicit LangTextProvider(std::string language = kDefaultLanguage) : language_(std::move(language)) {}
  static const com::MethodTable<LangTextProvider>& Methods();
  std::string GetLangString(std::string_view key) const;
  std::string TypeName() const override { return "VornLanguage.TextProvider"; }

 private:
  std::string language_;
};

}  // namespace scm::suite
